#!/bin/sh
# Compiler launcher for the targets that build a precompiled header. It
# compiles through ccache, then writes <header>.gch.sum beside a new .gch:
# ccache hashes that small file instead of the large header for every unit
# that uses it (pch_external_checksum). A header restored from the cache has
# the same bytes, so it gets the same sum and the units that use it hit too.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
case "$out" in
  *.gch) rm -f "$out.sum" ;;
esac
"$@" || exit $?
case "$out" in
  *.gch) md5sum < "$out" > "$out.sum" ;;
esac
