#!/bin/sh
# Runs two builds of druv on the same designs and reports every run whose
# files, standard output, standard error or exit status differ.  For speed
# work: a change that makes druv faster must leave every byte as it was.
#
#   scripts/same-output.sh OLD_DRUV NEW_DRUV [BIN_DIR]
#
# BIN_DIR holds druv-iverilog, druv-gen and druv-benchgen (build/release/engine
# by default).  The designs: every corpus design and example (testbenches
# left out) under default options, -add 2 -mul 2 and -P with the functions
# the design calls; druv-gen's seeds SEEDS_FIRST to SEEDS_LAST (1 to 100)
# under the same three; the dumps kept in the project (the tests'
# fixtures, the fuzz corpus and crash inputs); the bench designs
# (BENCH_SIZES, straight and mix) under -add 4 -sub 2 -mul 2.  QUICK=1
# leaves out the bench designs.
# Exits 0 only when every run is the same.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
old=${1:?usage: same-output.sh OLD_DRUV NEW_DRUV [BIN_DIR]}
new=${2:?usage: same-output.sh OLD_DRUV NEW_DRUV [BIN_DIR]}
bin=${3:-$top/build/release/engine}
old=$(cd "$(dirname "$old")" && pwd)/$(basename "$old")
new=$(cd "$(dirname "$new")" && pwd)/$(basename "$new")
first=${SEEDS_FIRST:-1}
last=${SEEDS_LAST:-100}
sizes=${BENCH_SIZES:-"1000 2000 4000 10000 20000"}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

runs=0
differ=0

# one_run DRUV DIR OPTIONS...: druv in a fresh DIR holding a copy of $work/dat;
# its standard output, standard error and status are kept as files there.
one_run() {
	prog=$1
	dir=$2
	shift 2
	rm -rf "$dir"
	mkdir "$dir"
	cp "$work/dat" "$dir/dat"
	status=0
	(cd "$dir" && "$prog" dat "$@" >"$dir/=stdout" 2>"$dir/=stderr") || status=$?
	echo "$status" >"$dir/=status"
}

# compare LABEL OPTIONS...: both builds on $work/dat, then every file.
compare() {
	label=$1
	shift
	runs=$((runs + 1))
	one_run "$old" "$work/old" "$@"
	one_run "$new" "$work/new" "$@"
	if ! diff -r "$work/old" "$work/new" >"$work/diff" 2>&1; then
		differ=$((differ + 1))
		echo "DIFFERENT: $label $*"
		head -n 8 "$work/diff"
	fi
}

# design LABEL FILE: compile it, then the three option sets.
design() {
	label=$1
	if ! "$bin/druv-iverilog" -o "$work/dat" "$2" 2>/dev/null; then
		echo "skipped (does not compile): $label"
		return
	fi
	compare "$label" -add 2 -mul 2
	compare "$label"
	compare "$label" -'*'
	funcs=$(cat "$work/old/funcs" 2>/dev/null || true)
	if [ -n "$funcs" ]; then
		# shellcheck disable=SC2086 # one word per function
		compare "$label" -P $funcs
	fi
}

for f in "$top"/tests/corpus/*.v "$top"/examples/*/*.v; do
	case $(basename "$f") in
	tb_*) continue ;;
	esac
	design "$(basename "$f")" "$f"
done

seed=$first
while [ "$seed" -le "$last" ]; do
	"$bin/druv-gen" "$seed" -o "$work/design.v"
	design "seed $seed" "$work/design.v"
	seed=$((seed + 1))
done

# The dumps kept in the project: the tests' fixtures under three option
# sets, the fuzz corpus and crash inputs with the options they carry (after
# a NUL byte).
for input in $(find "$top/tests" -path '*/fixtures/*' \( -name '*.dat' -o -name dat \) | sort) \
	"$top"/fuzz/corpus/* "$top"/fuzz/crashes/*; do
	label=${input#"$top"/}
	if [ "$(tr -d -c '\000' <"$input" | wc -c)" -gt 0 ]; then
		sed -z -n 1p "$input" | tr -d '\000' >"$work/dat"
		# shellcheck disable=SC2046 # one word per option
		compare "$label" $(sed -z -n '2,$p' "$input" | tr '\000\n' '  ')
	else
		cp "$input" "$work/dat"
		compare "$label"
		compare "$label" -add 2 -sub 2 -mul 2
		compare "$label" -add 4 -sub 2 -mul 2
	fi
done

if [ "${QUICK:-0}" != 1 ]; then
	for kind in straight mix; do
		for n in $sizes; do
			"$bin/druv-benchgen" "$kind" "$n" >"$work/design.v"
			"$bin/druv-iverilog" -o "$work/dat" "$work/design.v"
			compare "bench $kind $n" -add 4 -sub 2 -mul 2
		done
	done
fi

echo "same-output: $runs runs, $differ different"
[ "$differ" -eq 0 ]
