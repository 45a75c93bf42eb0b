#!/usr/bin/env bash
# Runs a command where every name lookup goes to a name server that never answers, as a
# player behind a broken network meets it: a private network namespace (its loopback
# alone) and a private mount namespace whose /etc/resolv.conf names a listener there that
# takes every query and answers none. Nothing leaves the machine. Needs root (or user
# namespaces), unshare, ip and python3 (with ss).
#
#   bench/silent_name_server.sh COMMAND [ARGS...]
#   e.g. cd build/release && ../../bench/silent_name_server.sh ./frame_bench \
#            --benchmark_filter=BM_LoginLookupOfTheSystem
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
if [ -z "${SILENT_NAME_SERVER_INSIDE:-}" ]; then
    exec env SILENT_NAME_SERVER_INSIDE=1 unshare --net --mount "$0" "$@"
fi
ip link set lo up
resolv=$(mktemp)
# One query for longer than a transfer's connect limit: the lookup outlasts the transfer.
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:1\n' > "$resolv"
mount --bind "$resolv" /etc/resolv.conf
/usr/bin/python3 -c '
import socket, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 53))
while True: s.recvfrom(4096)  # taken, never answered
' &
listener=$!
trap 'kill $listener 2>/dev/null; rm -f "$resolv"' EXIT
for _ in $(seq 50); do ss -lun 2>/dev/null | grep -q "127.0.0.1:53 " && break; sleep 0.1; done
"$@"
