#!/bin/sh
# Runs fuzz targets for a given number of seconds in all: fuzz/run-fuzz.sh
# BUILD_DIR SECONDS [TARGET...].  The targets are engine (druv_fuzz),
# check, sim, export and viewer (<target>_fuzz); without names all of them
# run in turn, each for an equal share of the time.  A target's working
# corpus grows in BUILD_DIR/<target>/corpus, starting from its checked-in
# seeds and regression inputs (fuzz/corpus and fuzz/crashes for the engine,
# fuzz/<target>/corpus and fuzz/<target>/crashes for the others); every
# crash, hang or leak is saved in BUILD_DIR/<target>/artifacts and the
# target starts again, so one finding does not end the time given.  Each
# run's log stays in BUILD_DIR/<target>/logs; the closing lines say how
# many inputs ran and what was found, per target.
set -u
build=$(cd "$1" && pwd)
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- engine check sim export viewer
share=$((seconds / $#))
status=0

for target in "$@"; do
	case $target in
	engine)
		program=$build/druv_fuzz
		seeds="$root/fuzz/corpus $root/fuzz/crashes"
		options="-dict=$root/fuzz/druv.dict -max_len=4096 -close_fd_mask=3"
		out=$build/engine ;;
	check | sim | export | viewer)
		program=$build/${target}_fuzz
		seeds="$root/fuzz/$target/corpus"
		[ -d "$root/fuzz/$target/crashes" ] && seeds="$seeds $root/fuzz/$target/crashes"
		options="-dict=$root/fuzz/nets.dict -max_len=16384"
		out=$build/$target ;;
	*)
		echo "run-fuzz.sh: no target '$target' (engine, check, sim, export, viewer)" >&2
		exit 2 ;;
	esac
	mkdir -p "$out/corpus" "$out/artifacts" "$out/logs"
	start=$(date +%s)
	end=$((start + share))
	total=0
	found=0
	while [ "$(date +%s)" -lt "$end" ]; do
		left=$((end - $(date +%s)))
		log="$out/logs/fuzz-$(date +%Y%m%d-%H%M%S).log"
		# shellcheck disable=SC2086 # options and seeds are word lists
		"$program" -max_total_time="$left" $options -timeout=10 \
			-rss_limit_mb=2048 -print_final_stats=1 \
			-artifact_prefix="$out/artifacts/" \
			"$out/corpus" $seeds >"$log" 2>&1
		runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
		total=$((total + ${runs:-0}))
		if grep -q 'Test unit written to' "$log"; then
			found=$((found + 1))
			echo "$target: finding (log $log):"
			grep -E '^SUMMARY|^==[0-9]+==ERROR|Test unit written|_fuzz:' "$log" | head -n 5
		fi
	done
	echo "$target: fuzzing ran $(( $(date +%s) - start )) s, $total inputs executed, $found finding(s); artifacts in $out/artifacts"
	[ "$found" -eq 0 ] || status=1
done
exit $status
