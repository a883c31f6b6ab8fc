#!/bin/sh
# The classic high-level-synthesis benchmarks, written in our Verilog subset
# (bench/hls/*.v), scheduled by druv without and with -opt under two and
# three adders and multipliers.  Prints a table and writes it to
# bench/hls-results.md:
#
#   steps        the control steps of the sample (for diffeq: of the loop
#                body), the largest cnct of dat1 (diffeq: the body's largest
#                cnct less its loop comparison's)
#   lower bound  the longest chain of dependent operations, or the
#                operations of one kind over its units when that is more
#                (from -opt's trace)
#   druv-check   the checker's verdict on the nets of the -opt run, when
#                druv-check is built
#   druv-sim     druv-equiv's verdict on the -opt run (druv-sim on the nets
#                against vvp on the design, 20 input vectors), when built
#
# Usage: bench/hls.sh [build directory, default build/release]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
case $build in
/*) ;;
*) build="$top/$build" ;;
esac
bin="$build/engine"
out="$build/bench-hls"
results="$top/bench/hls-results.md"
rm -rf "$out"
mkdir -p "$out"

# steps <dat1> <body>: the largest cnct, or with body 1 the loop body's
# steps.  cnct and loop are the second and third field from a row's end.
steps() {
	awk -v body="$2" 'NR > 2 && NF > 3 {
		c = $(NF - 1); l = $(NF - 2)
		if (body == 0) { if (c > m) m = c; next }
		if (l > 0) { if (lo == "" || c < lo) lo = c; if (c > hi) hi = c }
	}
	END { if (body == 0) print m; else print hi - lo }' "$1"
}

# bound <trace>: bound= of the region with the most records.
bound() {
	awk '/^listsched region/ {
		for (i = 1; i <= NF; i++) {
			if ($i ~ /^records=/) r = substr($i, 9) + 0
			if ($i ~ /^bound=/) b = substr($i, 7) + 0
		}
		if (r > best) { best = r; bb = b }
	}
	END { print bb }' "$1"
}

table="| benchmark | limits | steps | with -opt | lower bound | druv-check (-opt) | druv-sim (-opt) |
|---|---|---|---|---|---|---|"
for b in ewf:0:"elliptic wave filter" fir8:0:"8-tap FIR" arf:0:"AR lattice filter" \
	diffeq:1:"differential equation solver, loop body"; do
	name=${b%%:*}
	rest=${b#*:}
	body=${rest%%:*}
	title=${rest#*:}
	dir="$out/$name"
	mkdir -p "$dir"
	(cd "$dir" && "$bin/druv-iverilog" -o dat "$top/bench/hls/$name.v")
	for n in 2 3; do
		(cd "$dir" && "$bin/druv" dat -add "$n" -mul "$n" >plain.log)
		plain=$(steps "$dir/dat1" "$body")
		(cd "$dir" && "$bin/druv" dat -add "$n" -mul "$n" -opt >opt.log)
		opt=$(steps "$dir/dat1" "$body")
		low=$(bound "$dir/opt.log")
		verdict="not built"
		if [ -x "$bin/druv-check" ]; then
			verdict=$(cd "$dir" && "$bin/druv-check" 2>&1 | head -n 1) || true
		fi
		values="not built"
		if [ -x "$bin/druv-equiv" ]; then
			values=$("$bin/druv-equiv" --vectors 20 "$top/bench/hls/$name.v" -add "$n" -mul "$n" -opt 2>&1 | head -n 1) || true
		fi
		table="$table
| $title | $n adders, $n multipliers | $plain | $opt | $low | $verdict | $values |"
	done
done

printf '%s\n' "$table"
{
	echo "# High-level-synthesis benchmarks"
	echo
	echo "Written by bench/hls.sh: control steps without and with druv -opt."
	echo
	printf '%s\n' "$table"
} >"$results"
echo "written: $results"
