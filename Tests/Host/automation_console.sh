# The console of a running host, sourced by the host checks that drive one: console PORT TEXT runs
# one console command through the host's automation command port (waiting up to 10 s for it).
console() {
  python3 - "$1" "$2" <<'EOF'
import json, socket, sys, time
port, text = int(sys.argv[1]), sys.argv[2]
end = time.time() + 10
while True:
    try:
        sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        break
    except OSError:
        if time.time() > end:
            sys.exit(1)
        time.sleep(0.2)
sock.sendall(json.dumps({"Header": {}, "Body": {"Command": "ExecuteConsoleCommand", "ConsoleCommand": text}}).encode())
data = b""
while b"{EOC}\0" not in data and time.time() < end:
    chunk = sock.recv(4096)
    if not chunk:
        break
    data += chunk
EOF
}
