#!/bin/sh
# The whole flow on the bundled example, headless: compiles examples/gcd/gcd.v
# into the design dump with druv-iverilog, runs druv on it in a scratch
# directory below the build directory, prints the schedule report dat1,
# lists the net files written and prints druv-check's verdict on the nets.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
case $build in
/*) ;;
*) build="$top/$build" ;;
esac
bin="$build/engine"
out="$build/example-run"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

echo "druv-iverilog -o dat examples/gcd/gcd.v"
"$bin/druv-iverilog" -o dat "$top/examples/gcd/gcd.v"
echo "druv dat"
"$bin/druv" dat >druv.log
echo
cat dat1
echo "net files written in $out:"
for f in outdn* outdc* outlc*; do
	if [ -f "$f" ]; then
		printf '  %-8s %6s bytes\n' "$f" "$(wc -c <"$f")"
	fi
done
echo "druv-check"
# The verdict is printed whatever it is (findings exit 1, which is no
# failure of the run); nets it cannot read (exit 2) are.
status=0
"$bin/druv-check" || status=$?
[ "$status" -ne 2 ]
