#!/bin/sh
# Writes the seed corpus of ivl_fuzz (fuzz/ivl_input.h says what an input
# is): designs of druv-gen by seed and options, a few of them with edits,
# and the examples' designs as given texts.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/fuzz/ivl/corpus
mkdir -p "$out"

# gen NAME SEED OPS DEPTH FLAGS [EDIT...]: a generated design; SEED below
# 256, each edit three octal escapes (kind, a, b).  declared NAME ... the
# same with header bit 2: edits that keep names declared.
header=000
gen() {
	name=$1 seed=$2 ops=$3 depth=$4 flags=$5
	shift 5
	{
		printf "\\$header"
		printf "\\$(printf %03o "$seed")"
		printf '\000\000\000\000\000\000\000'
		printf "\\$(printf %03o "$ops")\\$(printf %03o "$depth")\\$(printf %03o "$flags")"
		for e in "$@"; do printf "$e"; done
	} >"$out/$name"
}

declared() {
	header=002
	gen "$@"
	header=000
}

gen gen-1 1 7 2 0
gen gen-2-small 2 2 0 0
gen gen-3-deep 3 30 3 0
gen gen-4-no-loops 4 15 3 12
gen gen-5-tasks-only 5 12 1 95
gen gen-6-funcs 6 20 2 63
gen gen-7-swap-delete 7 10 2 0 '\000\011\017' '\002\014\000'
gen gen-8-operator-number 8 10 2 0 '\004\003\003' '\005\001\011'
gen gen-10-wrap-insert 10 10 2 0 '\007\015\001' '\010\016\053' '\011\001\000'
gen gen-11-keyword-range 11 10 2 0 '\012\004\001' '\003\001\004'
gen gen-12-array 12 10 1 0 '\011\001\000' '\010\020\054' '\010\021\053'
declared gen-9-names 9 10 2 0 '\006\002\000' '\006\005\002'
declared gen-13-declared-range 13 10 2 0 '\003\002\001'

for v in "$root"/examples/*/*.v; do
	case $(basename "$v") in tb_*) continue ;; esac
	{ printf '\001'; cat "$v"; } >"$out/example-$(basename "$v" .v)"
	{ printf '\003'; cat "$v"; } >"$out/example-$(basename "$v" .v)-declared"
done
# A statement that brings the declarations of what it names: ra, ia and ib.
{ printf '\003'; cat "$root/examples/gcd/gcd.v"; printf '\000\010\000\000'; } >"$out/example-gcd-declared-statement"
