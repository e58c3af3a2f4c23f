#!/usr/bin/env bash
# Opens an exported workbook in LibreOffice and compares what it reads with
# what was exported: a check that the .xlsx files open in a real spreadsheet
# program. Run by hand (LibreOffice is not a build dependency):
#   tests/foundation/xlsx_libreoffice_check.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${TILTAK_BUILD_DIR:-$top/build}}

office=$(command -v libreoffice || command -v soffice || true)
if [ -z "$office" ]; then
  echo "SKIP: libreoffice is not installed, so the exported workbook was not checked."
  echo "      Install it (apt-get install libreoffice-calc) to run this check."
  exit 0
fi

test_program="$build/tests/foundation/tst_regnearkeksport"
if [ ! -x "$test_program" ]; then
  echo "FAIL: $test_program is missing; build it first (ninja -C $build tst_regnearkeksport)." >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The export test writes its workbook here as well.
TILTAK_XLSX_KOPI="$work/eksport.xlsx" QT_QPA_PLATFORM=offscreen TZ=Europe/Oslo \
  "$test_program" valuesKeepTheirKind >"$work/test.log" 2>&1 || {
  cat "$work/test.log" >&2
  echo "FAIL: the export test failed." >&2
  exit 1
}

# A private profile keeps the user's LibreOffice settings out of the result;
# separator ",", quote '"', UTF-8, values as shown with an English locale.
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$office" --headless --norestore \
  "-env:UserInstallation=file://$work/profile" \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,true' \
  --outdir "$work" "$work/eksport.xlsx" >"$work/convert.log" 2>&1 || true
if [ ! -s "$work/eksport.csv" ]; then
  cat "$work/convert.log" >&2
  echo "FAIL: LibreOffice could not read the exported workbook." >&2
  exit 1
fi

cat >"$work/forventet.csv" <<'ROWS'
Deltaker,Postnummer,Antall,Timer,Beløp,Fra dato,Registrert,Aktiv
Kari Nordmann <&>,0150,42,7.5,1234.25,05.03.2014,05.03.2014 12:00,TRUE
Ola Ås,,-3,-0.0001,0,,,FALSE
ROWS

# Quotes around text fields depend on the LibreOffice version; the values do not.
tr -d '"\r' <"$work/eksport.csv" >"$work/lest.csv"
if diff -u "$work/forventet.csv" "$work/lest.csv"; then
  echo "OK: LibreOffice reads the exported workbook as written (captions, texts, numbers, dates)."
else
  echo "FAIL: LibreOffice read other values than were exported (see the difference above)." >&2
  exit 1
fi
