#!/bin/sh
# Writes the seed corpora of the readers' fuzz targets from the engine's
# seeds: fuzz/make-seeds.sh DRUV [DUMP...] runs the druv program DRUV on
# each dump (default: the engine's seeds without option words) in a scratch
# directory and packs what it wrote as archives (fuzz/archive.h):
#   fuzz/check/corpus, fuzz/export/corpus: outio, tasks, the net files
#   fuzz/sim/corpus: the same and the dump as dat
#   fuzz/viewer/corpus: dr and outdc
# A dump that druv refuses gives no seed.
set -eu
druv=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
	set -- $(cd "$root/fuzz/corpus" && for f in *.dat; do
		tr -d '\000' <"$f" | cmp -s - "$f" && echo "$root/fuzz/corpus/$f"; done)
fi
for t in check sim export viewer; do mkdir -p "$root/fuzz/$t/corpus"; done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for dump in "$@"; do
	name=$(basename "$dump" .dat)
	rm -rf "$tmp/run" && mkdir "$tmp/run"
	cp "$dump" "$tmp/run/dat"
	(cd "$tmp/run" && "$druv" dat >/dev/null 2>&1) || continue
	[ -f "$tmp/run/outdc" ] || continue
	nets=""
	for f in outio tasks outdn outlc outdc outdn1 outlc1 outdc1 outdn2 outlc2 outdc2 outdn3 outlc3 outdc3; do
		[ -f "$tmp/run/$f" ] && nets="$nets $f"
	done
	pack() { for f in "$@"; do printf '=== %s\n' "$f"; cat "$tmp/run/$f"; done; }
	pack $nets >"$root/fuzz/check/corpus/$name"
	cp "$root/fuzz/check/corpus/$name" "$root/fuzz/export/corpus/$name"
	pack dat $nets >"$root/fuzz/sim/corpus/$name"
	pack dr outdc >"$root/fuzz/viewer/corpus/$name"
done
