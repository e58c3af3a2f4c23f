#!/usr/bin/env bash
# Configures (once) and builds with Ninja and ccache: everything, or the
# targets named as arguments (the demo command builds only the two programs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TILTAK_BUILD_DIR:-$top/build}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" ${1:+--target "$@"} -- -j"$(nproc)"
