#!/bin/sh
# Runs fuzz targets for a given number of seconds in all: fuzz/run-fuzz.sh
# BUILD_DIR SECONDS [TARGET...].  The targets are engine (druv_fuzz),
# check, sim, export, viewer and ivl (<target>_fuzz); without names all of them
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
[ $# -gt 0 ] || set -- engine check sim export viewer ivl
share=$((seconds / $#))
status=0
# A report names five frames of where its memory was allocated and freed,
# not thirty: recording the stack of every allocation was a tenth of an
# engine job's time.  A finding's input replays with the whole stack in
# the test build, or here with ASAN_OPTIONS set otherwise.
ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=5}
export ASAN_OPTIONS

for target in "$@"; do
	case $target in
	engine)
		program=$build/druv_fuzz
		seeds="$root/fuzz/corpus $root/fuzz/crashes"
		options="-dict=$root/fuzz/druv.dict -max_len=4096 -close_fd_mask=3"
		timeout=10
		out=$build/engine ;;
	check | sim | export | viewer)
		program=$build/${target}_fuzz
		seeds="$root/fuzz/$target/corpus"
		[ -d "$root/fuzz/$target/crashes" ] && seeds="$seeds $root/fuzz/$target/crashes"
		options="-dict=$root/fuzz/nets.dict -max_len=16384"
		timeout=10
		out=$build/$target ;;
	ivl)
		# One input is one compilation by druv-iverilog (a fraction of a
		# second, at most 25 s under the target's own time limit); iverilog's
		# own faults, outside our module, are kept apart.
		program=$build/ivl_fuzz
		seeds="$root/fuzz/ivl/corpus"
		[ -d "$root/fuzz/ivl/crashes" ] && seeds="$seeds $root/fuzz/ivl/crashes"
		options="-max_len=4096 -close_fd_mask=1 -report_slow_units=100"
		timeout=60
		out=$build/ivl
		IVL_FUZZ_OWN=$out/iverilog-own
		export IVL_FUZZ_OWN
		mkdir -p "$IVL_FUZZ_OWN" ;;
	*)
		echo "run-fuzz.sh: no target '$target' (engine, check, sim, export, viewer, ivl)" >&2
		exit 2 ;;
	esac
	mkdir -p "$out/corpus" "$out/artifacts" "$out/logs"
	start=$(date +%s)
	end=$((start + share))
	total=0
	found=0
	while [ "$(date +%s)" -lt "$end" ]; do
		left=$((end - $(date +%s)))
		# The process number keeps the logs of jobs started in the same
		# second apart (several jobs of one target may share its corpus).
		log="$out/logs/fuzz-$(date +%Y%m%d-%H%M%S)-$$.log"
		# shellcheck disable=SC2086 # options and seeds are word lists
		# -reload: jobs of one target sharing its corpus read each other's
		# finds every 10 s (every second, libFuzzer's default, the rereading
		# of thousands of files took a tenth of a job's time).
		"$program" -max_total_time="$left" $options -timeout=$timeout \
			-rss_limit_mb=2048 -print_final_stats=1 -reload=10 \
			-artifact_prefix="$out/artifacts/" \
			"$out/corpus" $seeds >"$log" 2>&1
		runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
		total=$((total + ${runs:-0}))
		if grep -q 'Test unit written to' "$log"; then
			found=$((found + 1))
			echo "$target: finding (log $log):"
			grep -E '^SUMMARY|^==[0-9]+==ERROR|Test unit written|_fuzz:' "$log" | grep -v '^ivl_fuzz: [0-9]* inputs' | head -n 5
		fi
	done
	[ "$target" = ivl ] && grep -h '^ivl_fuzz: [0-9]* inputs' "$out"/logs/*.log | tail -n 1
	echo "$target: fuzzing ran $(( $(date +%s) - start )) s, $total inputs executed, $found finding(s); artifacts in $out/artifacts"
	[ "$found" -eq 0 ] || status=1
done
exit $status
