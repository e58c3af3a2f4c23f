#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server for
# the database tests and runs the whole test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
"$top/scripts/build.sh"
build=${TILTAK_BUILD_DIR:-$top/build}
# The benchmarks are not run here, but they are built, so a change that
# breaks one is seen at once.
cmake --build "$build" --target benchmarks

if [ -x "$top/scripts/pg-test-server.sh" ]; then
  # Exports TILTAK_TEST_PG (connection options) while the server runs.
  source "$top/scripts/pg-test-server.sh"
  pg_test_server_start
  trap pg_test_server_stop EXIT
fi

cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
