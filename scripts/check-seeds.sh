#!/bin/sh
# The long mode of the net checks: druv-gen's seeds FIRST to LAST (1 to 1000
# by default) through druv-iverilog, druv (default options, -add 2 -mul 2,
# and -P with the functions the design calls) and druv-check, with the
# programs of the given build (build/release by default).  Prints one line
# per run that is not sound (seed, options, the kinds of finding), then a
# count; exits 0 only when every run is sound.
#
#   scripts/check-seeds.sh [FIRST] [LAST] [build]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
first=${1:-1}
last=${2:-1000}
build=${3:-build/release}
case $build in
/*) ;;
*) build="$top/$build" ;;
esac
bin="$build/engine"
for p in druv druv-iverilog druv-check druv-gen; do
	if [ ! -x "$bin/$p" ]; then
		echo "check-seeds: $bin/$p is missing (make build first)" >&2
		exit 2
	fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=0
unsound=0
# check_run NAME OPTIONS...: one druv run and its verdict in $work/run.
check_run() {
	name=$1
	shift
	rm -rf "$work/run"
	mkdir "$work/run"
	cp "$work/dat" "$work/run/dat"
	runs=$((runs + 1))
	if ! (cd "$work/run" && "$bin/druv" dat "$@" >/dev/null 2>"$work/run/druv.err"); then
		echo "seed $seed $name: druv failed: $(head -1 "$work/run/druv.err")"
		unsound=$((unsound + 1))
		return
	fi
	status=0
	(cd "$work/run" && "$bin/druv-check" --kinds >"$work/run/check.out" 2>&1) || status=$?
	if [ "$status" -ne 0 ]; then
		echo "seed $seed $name: $(head -1 "$work/run/check.out")"
		unsound=$((unsound + 1))
	fi
}

seed=$first
while [ "$seed" -le "$last" ]; do
	"$bin/druv-gen" "$seed" -o "$work/design.v"
	if ! "$bin/druv-iverilog" -o "$work/dat" "$work/design.v" 2>"$work/compile.err"; then
		echo "seed $seed: druv-iverilog refused the design: $(head -1 "$work/compile.err")"
		unsound=$((unsound + 1))
		seed=$((seed + 1))
		continue
	fi
	check_run default
	check_run add2mul2 -add 2 -mul 2
	funcs=$("$bin/druv-gen" "$seed" --funcs)
	if [ -n "$funcs" ]; then
		# shellcheck disable=SC2086 # one word per function
		check_run P -P $funcs
	fi
	seed=$((seed + 1))
done
echo "seeds $first to $last: $runs runs, $unsound not sound"
[ "$unsound" -eq 0 ]
