# The console of a running host, sourced by the host checks that drive one: console PORT TEXT runs
# one console command through the host's automation command port and succeeds once its reply came
# back (waiting up to 30 s in all: the host serves one tool at a time, each a second after it
# connects, and a busy machine slows its frames). A refused connection is tried again; one reset
# or closed before the reply, or no reply in time, fails (the command may have run: it is never
# sent twice).
console() {
  python3 - "$1" "$2" <<'EOF_CONSOLE'
import json, socket, sys, time
port, text = int(sys.argv[1]), sys.argv[2]
end = time.monotonic() + 30
request = json.dumps({"Header": {}, "Body": {"Command": "ExecuteConsoleCommand", "ConsoleCommand": text}}).encode()
while time.monotonic() < end:
    try:
        sock = socket.create_connection(("127.0.0.1", port), timeout=max(end - time.monotonic(), 0.1))
    except OSError:
        time.sleep(0.2)
        continue
    data = b""
    try:
        sock.sendall(request)
        while b"{EOC}\0" not in data:
            sock.settimeout(max(end - time.monotonic(), 0.1))
            chunk = sock.recv(4096)
            if not chunk:
                break
            data += chunk
    except OSError as error:
        print("console: %s" % error, file=sys.stderr)
        sys.exit(1)
    finally:
        sock.close()
    sys.exit(0 if b"{EOC}\0" in data else 1)
sys.exit(1)
EOF_CONSOLE
}
