#!/bin/sh
# The whole flow on the bundled example, headless: druv-flow compiles
# examples/gcd/gcd.v, runs druv, druv-check and the exports into a
# directory below the build directory, and prints its summary; then the
# schedule report dat1 is shown.  A verdict of "not sound" (druv-flow's
# exit status 1) is no failure of the run; a failed stage (2) is.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
case $build in
/*) ;;
*) build="$top/$build" ;;
esac
out="$build/example-run"
# An older scratch directory of this script (before druv-flow ran it) has
# no flow.log, and druv-flow keeps such a directory: it is ours, so it goes.
if [ -d "$out" ] && [ ! -f "$out/flow.log" ]; then
	rm -rf "$out"
fi
status=0
"$build/engine/druv-flow" "$top/examples/gcd/gcd.v" -o "$out" || status=$?
[ "$status" -le 1 ]
echo
cat "$out/dat1"
