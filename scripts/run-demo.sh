#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo data folder (demo/) on
# first use and starts the desktop program on it.
#
# First use: demo/Tiltak.ini (data folder demo/Data, log demo/Tiltak.log at
# level 3) and a demo database with TILTAK_DEMO_DELTAKERE participants
# (default 2000), made by "tiltak-admin demo". The demo users and their
# password are printed and kept in demo/Demobrukere.txt (readable by you
# only), which is shown again on every start. An existing demo/ is reused as
# it is; remove the folder to start afresh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
"$top/scripts/build.sh" tiltak tiltak-admin
build=${TILTAK_BUILD_DIR:-$top/build}
demo="$top/demo"
ini="$demo/Tiltak.ini"
users="$demo/Demobrukere.txt"
mkdir -p "$demo/Data"
if [ ! -f "$ini" ]; then
  cat > "$ini" <<INI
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
if [ ! -f "$demo/Data/s_vtDB.add" ]; then
  # The printout holds the passwords: keep it from other users of the machine.
  (
    umask 077
    if ! "$build/src/app/tiltak-admin" demo "$ini" --participants "${TILTAK_DEMO_DELTAKERE:-2000}" | tee "$users.ny"; then
      rm -f "$users.ny"
      exit 1
    fi
    mv "$users.ny" "$users"
  )
elif [ -f "$users" ]; then
  echo
  sed -n '/^Demobrukere/,$p' "$users"
else
  echo "Demodatabasen i $demo/Data finnes fra før; passordene ble vist da den ble laget."
fi
echo
exec "$build/src/app/tiltak" "$ini" "$@"
