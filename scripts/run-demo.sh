#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo data folder (demo/) on
# first use and starts the desktop program on it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
"$top/scripts/build.sh"
build=${TILTAK_BUILD_DIR:-$top/build}
demo="$top/demo"
mkdir -p "$demo/Data"
if [ ! -f "$demo/Tiltak.ini" ]; then
  cat > "$demo/Tiltak.ini" <<INI
[Data]
Mappe=$demo/Data
[DataDictionary]
Fil=s_vtDB
[Server]
Type=LOCAL
[Logging]
Fil=$demo/Tiltak.log
Niva=3
INI
fi
exec "$build/src/app/tiltak" "$demo/Tiltak.ini" "$@"
