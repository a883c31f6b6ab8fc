#!/bin/sh
# Runs the synthesis flow on the bundled example, headless, in a scratch
# directory below the build directory, and tells which files it wrote.
set -eu
build=${1:-build/release}
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/$build/example-run"
rm -rf "$out"
mkdir -p "$out"
cp "$top/examples/dumps/gcd.dat" "$out/dat"
cd "$out"
"$top/$build/engine/druv" dat >druv.log
echo "druv dat: wrote in $out:"
for f in $(ls | grep -v -e '^dat$' -e '^druv.log$'); do
	printf '  %-8s %6s bytes\n' "$f" "$(wc -c <"$f")"
done
