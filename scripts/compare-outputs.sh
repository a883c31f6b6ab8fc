#!/bin/sh
# Runs two druv programs over the same inputs and compares every file they
# write, byte for byte: the check that a change meant to make druv faster
# changed none of its output.
#
#   scripts/compare-outputs.sh OLD_DRUV NEW_DRUV [INPUT...]
#
# An input is a design dump, or a dump followed by a NUL byte and druv's
# options (the fuzz corpus's form).  A dump without options runs three
# times: without options, with "-add 2 -sub 2 -mul 2" and with "-add 4 -sub 2
# -mul 2".  Without inputs: every dump among the tests' fixtures and the
# fuzz corpus.  Exit status 0 when every run wrote the same files with the
# same contents and ended with the same status; 1 otherwise, naming each
# difference.
set -u

old=${1:?usage: compare-outputs.sh OLD_DRUV NEW_DRUV [INPUT...]}
new=${2:?usage: compare-outputs.sh OLD_DRUV NEW_DRUV [INPUT...]}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(cd "$(dirname "$old")" && pwd)/$(basename "$old")
new=$(cd "$(dirname "$new")" && pwd)/$(basename "$new")

if [ "$#" -eq 0 ]; then
	set -- $(find "$root/tests" -path '*/fixtures/*' \( -name '*.dat' -o -name dat \) | sort) \
		$(find "$root/fuzz/corpus" -type f | sort)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
runs=0
differ=0

# run_both INPUT_NAME OPTIONS: runs both programs on $work/dat.
run_both() {
	name=$1
	opts=$2
	for side in old new; do
		rm -rf "$work/$side"
		mkdir "$work/$side"
		cp "$work/dat" "$work/$side/dat"
		prog=$old
		[ "$side" = new ] && prog=$new
		# shellcheck disable=SC2086
		(cd "$work/$side" && timeout 900 "$prog" dat $opts >/dev/null 2>"$work/$side.err"
		 echo "$?" >"$work/$side.status")
	done
	runs=$((runs + 1))
	if ! cmp -s "$work/old.status" "$work/new.status"; then
		echo "DIFFERS: $name [$opts]: status $(cat "$work/old.status") against $(cat "$work/new.status")"
		differ=$((differ + 1))
	fi
	if ! diff -r "$work/old" "$work/new" >"$work/diff" 2>&1; then
		echo "DIFFERS: $name [$opts]:"
		head -n 20 "$work/diff"
		differ=$((differ + 1))
	fi
}

for input in "$@"; do
	if [ "$(tr -d -c '\000' <"$input" | wc -c)" -gt 0 ]; then
		sed -z -n 1p "$input" | tr -d '\000' >"$work/dat"
		opts=$(sed -z -n '2,$p' "$input" | tr '\000\n' '  ')
		run_both "$input" "$opts"
	else
		cp "$input" "$work/dat"
		for opts in "" "-add 2 -sub 2 -mul 2" "-add 4 -sub 2 -mul 2"; do
			run_both "$input" "$opts"
		done
	fi
done

echo "$runs runs compared, $differ with differences"
[ "$differ" -eq 0 ]
