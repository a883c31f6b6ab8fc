#!/bin/sh
# The long mode of the equivalence check: druv-gen's designs FIRST to LAST
# (1 to 200 by default) through druv-equiv on VECTORS input vectors (20),
# under druv's default options, -add 2 -mul 2, -P with the functions the
# design calls, and once in a random firing order, with the programs of
# the given build (build/release by default).  Prints one line per run that
# does not match (seed, run, druv-equiv's line), then a count; exits 0 only
# when every run matches.
#
#   scripts/check-sim.sh [FIRST] [LAST] [VECTORS] [build]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
first=${1:-1}
last=${2:-200}
vectors=${3:-20}
build=${4:-build/release}
case $build in
/*) ;;
*) build="$top/$build" ;;
esac
bin="$build/engine"
for p in druv druv-iverilog druv-sim druv-equiv druv-gen; do
	if [ ! -x "$bin/$p" ]; then
		echo "check-sim: $bin/$p is missing (make build first)" >&2
		exit 2
	fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=0
failed=0
# equiv_run NAME [druv-equiv options] -- [druv options]
equiv_run() {
	name=$1
	shift
	runs=$((runs + 1))
	pre=""
	while [ "$1" != "--" ]; do
		pre="$pre $1"
		shift
	done
	shift
	# shellcheck disable=SC2086
	line=$("$bin/druv-equiv" --vectors "$vectors" --seed "$seed" $pre "$work/g$seed.v" "$@") || {
		failed=$((failed + 1))
		echo "seed $seed $name: $line"
	}
}

seed=$first
while [ "$seed" -le "$last" ]; do
	"$bin/druv-gen" "$seed" -o "$work/g$seed.v"
	funcs=$("$bin/druv-gen" "$seed" --funcs)
	equiv_run default --
	equiv_run add2mul2 -- -add 2 -mul 2
	equiv_run random --random-order "$seed" --
	if [ -n "$funcs" ]; then
		# shellcheck disable=SC2086
		equiv_run P -- -P $funcs
	fi
	rm -f "$work/g$seed.v"
	seed=$((seed + 1))
done
echo "check-sim: $failed of $runs runs do not match"
[ "$failed" -eq 0 ]
