#!/bin/sh
# Removes what `make install` installed: every file and link named in the
# build's install_manifest.txt (the paths cmake --install wrote, under
# DESTDIR when one was given), then druv's own directories lib/druv/druv-ivl
# and lib/druv when they are left empty.  Nothing else is touched.  (The
# manifest has no newline after its last line: that line counts too.)
#   scripts/uninstall.sh build/release/install_manifest.txt [DESTDIR]
set -eu
manifest=$1
destdir=${2:-}
if [ ! -f "$manifest" ]; then
	echo "uninstall: no $manifest: nothing was installed from this build" >&2
	exit 1
fi
dirs=""
while IFS= read -r f || [ -n "$f" ]; do
	[ -n "$f" ] || continue
	p="$destdir$f"
	if [ -e "$p" ] || [ -L "$p" ]; then
		echo "removing $p"
		rm -f -- "$p"
	fi
	case $f in
	*/lib/druv/druv-ivl/*) dirs="${p%/lib/druv/druv-ivl/*}/lib/druv" ;;
	esac
done <"$manifest"
if [ -n "$dirs" ]; then
	rmdir -- "$dirs/druv-ivl" 2>/dev/null || true
	rmdir -- "$dirs" 2>/dev/null || true
fi
