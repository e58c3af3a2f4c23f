#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests. Source this file, then:
#
#   pg_test_server_start   initdb into a temporary folder, start the server on
#                          a Unix socket in that folder only (no TCP), trust
#                          authentication, and export TILTAK_TEST_PG with the
#                          connection options ("host=<socket folder> port=<n> user=<name>").
#   pg_test_server_stop    stop the server and remove the folder.
#
# PostgreSQL refuses to run as root; as root the server runs as the "postgres"
# system user of Debian's postgresql package. When the server cannot start,
# CI=true fails hard; otherwise a warning is printed and TILTAK_TEST_PG stays
# unset, so the database tests run on SQLite only.

PG_TEST_BIN=${PG_TEST_BIN:-/usr/lib/postgresql/15/bin}
PG_TEST_DIR=""
PG_TEST_RUN=()

_pg_test_fail() {
  if [ "${CI:-}" = "true" ]; then
    echo "pg-test-server: $1" >&2
    return 1
  fi
  echo "pg-test-server: ADVARSEL: $1 - databasetestene kjøres bare mot SQLite" >&2
  return 0
}

pg_test_server_start() {
  unset TILTAK_TEST_PG
  if [ ! -x "$PG_TEST_BIN/initdb" ] || [ ! -x "$PG_TEST_BIN/pg_ctl" ]; then
    _pg_test_fail "fant ikke PostgreSQL i $PG_TEST_BIN"
    return
  fi
  local user
  if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
      _pg_test_fail "systembrukeren postgres finnes ikke"
      return
    fi
    user=postgres
    PG_TEST_RUN=(runuser -u postgres --)
  else
    user=$(id -un)
    PG_TEST_RUN=()
  fi
  PG_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tiltak-pg.XXXXXX") || { _pg_test_fail "kan ikke lage midlertidig mappe"; return; }
  # The socket lives here: only the server's user (and root, which runs
  # the tests in CI) may reach it.
  chmod 700 "$PG_TEST_DIR"
  if [ "$user" = postgres ]; then
    chown postgres: "$PG_TEST_DIR"
  fi
  local port=5432
  if ! "${PG_TEST_RUN[@]}" "$PG_TEST_BIN/initdb" -D "$PG_TEST_DIR/data" -U "$user" --auth=trust \
        --encoding=UTF8 --locale=C.UTF-8 >"$PG_TEST_DIR/initdb.log" 2>&1; then
    cat "$PG_TEST_DIR/initdb.log" >&2
    _pg_test_fail "initdb feilet"
    local rc=$?
    pg_test_server_stop
    return $rc
  fi
  if ! "${PG_TEST_RUN[@]}" "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$PG_TEST_DIR' -p $port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=100" \
        start >/dev/null 2>&1; then
    cat "$PG_TEST_DIR/server.log" >&2 2>/dev/null
    _pg_test_fail "serveren startet ikke"
    local rc=$?
    pg_test_server_stop
    return $rc
  fi
  export TILTAK_TEST_PG="host=$PG_TEST_DIR port=$port user=$user"
  echo "pg-test-server: PostgreSQL kjører ($TILTAK_TEST_PG)"
}

pg_test_server_stop() {
  if [ -n "$PG_TEST_DIR" ] && [ -d "$PG_TEST_DIR" ]; then
    if [ -f "$PG_TEST_DIR/data/postmaster.pid" ]; then
      "${PG_TEST_RUN[@]}" "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$PG_TEST_DIR"
  fi
  PG_TEST_DIR=""
  unset TILTAK_TEST_PG
}
