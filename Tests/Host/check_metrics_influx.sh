#!/usr/bin/env bash
# The frame metrics reach a real InfluxDB 1.6: influxd is started on free loopback ports with a
# configuration and data folder of its own, the database is made, and a host run of the biome walk
# with -Metrics=127.0.0.1:PORT streams to it. Read back through /query: "frametimes",
# "p95_frametimes" and "annotations" points, and the room tag of a fixture room whose name holds a
# space and a comma ("Hall Large, east", the test biome's hall renamed in a copy of the content)
# arrives whole. Exits 77 (skipped) when influxd is not installed.
# Usage: check_metrics_influx.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
influxd_bin="$(command -v influxd || true)"
[ -n "$influxd_bin" ] || { echo "SKIP: influxd is not installed (Debian's influxdb)"; exit 77; }
workdir="$(mktemp -d)"
influx_pid=""
cleanup() {
  local status=$?
  if [ -n "$influx_pid" ]; then
    kill "$influx_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$influx_pid" 2>/dev/null || break; poll_pause 0.1; done
    kill -9 "$influx_pid" 2>/dev/null
  fi
  (exit "$status"); keep_logs_on_failure "$workdir"
}
trap cleanup EXIT
log="$workdir/walk.log"
fail() { echo "FAIL: $1"; grep -E '^Metrics:|Error' "$log" 2>/dev/null | head -20; tail -5 "$workdir/influxd.log"; exit 1; }

read -r http_port rpc_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')
cat >"$workdir/influxdb.conf" <<CONF
reporting-disabled = true
bind-address = "127.0.0.1:$rpc_port"
[meta]
  dir = "$workdir/influx/meta"
[data]
  dir = "$workdir/influx/data"
  wal-dir = "$workdir/influx/wal"
  query-log-enabled = false
[http]
  bind-address = "127.0.0.1:$http_port"
  log-enabled = false
[monitor]
  store-enabled = false
[continuous_queries]
  enabled = false
[subscriber]
  enabled = false
CONF
"$influxd_bin" run -config "$workdir/influxdb.conf" >"$workdir/influxd.log" 2>&1 </dev/null &
influx_pid=$!
url="http://127.0.0.1:$http_port"
for _ in $(seq 1 100); do
  curl -sf "$url/ping" >/dev/null 2>&1 && break
  kill -0 "$influx_pid" 2>/dev/null || fail "influxd exited at start"
  poll_pause 0.1
done
curl -sf --max-time 10 "$url/ping" >/dev/null || fail "influxd did not answer within 10 s"
curl -sf --max-time 10 -XPOST "$url/query" --data-urlencode 'q=CREATE DATABASE project_quillark' >/dev/null \
  || fail "the database could not be made"

# The content with the hall renamed: the room's name is the metrics' room tag.
cp -r "$contentdir" "$workdir/Content"
sed -i 's/^\tRoomName="Hall_Large"$/\tRoomName="Hall Large, east"/' "$workdir/Content/LevelGen/Rooms/Hall_Large.asset"
grep -q 'RoomName="Hall Large, east"' "$workdir/Content/LevelGen/Rooms/Hall_Large.asset" || fail "the fixture room was not renamed"

timeout 300 "$host" Shelter_TestBiome -contentdir="$workdir/Content" -frames=1800 -saveddir="$workdir/Saved" \
  -InputScript="$workdir/Content/InputScripts/BiomeWalk.txt" -Metrics="127.0.0.1:$http_port" >"$log" 2>&1 \
  || fail "the walk exited with $?"
grep -q "^Metrics: writing to $url/write?db=project_quillark&precision=ms" "$log" || fail "the writer did not start"

query() { curl -sf --max-time 10 -G "$url/query" --data-urlencode 'db=project_quillark' --data-urlencode "q=$1"; }
count() { query "SELECT count(*) FROM $1" | python3 -c '
import json, sys
series = json.load(sys.stdin)["results"][0].get("series", [])
print(max(series[0]["values"][0][1:]) if series else 0)'; }
frames="$(count frametimes)"; p95="$(count p95_frametimes)"; notes="$(count annotations)"
[ "${frames:-0}" -ge 5 ] || fail "only ${frames:-0} frametimes points were stored"
[ "${p95:-0}" -ge 3 ] || fail "only ${p95:-0} p95_frametimes points were stored"
[ "${notes:-0}" -ge 3 ] || fail "only ${notes:-0} annotations were stored"
rooms="$(query 'SHOW TAG VALUES FROM frametimes WITH KEY = "room"')"
echo "$rooms" | grep -qE '"[A-Za-z_]+\.Hall Large, east"' \
  || fail "the renamed hall did not arrive as one room tag: $rooms"
query "SELECT title FROM annotations" | grep -q "Room Change: '[A-Za-z_]*.Hall Large, east'" \
  || fail "no annotation names the renamed hall"
echo "PASS: $frames frametimes, $p95 p95_frametimes, $notes annotations"
