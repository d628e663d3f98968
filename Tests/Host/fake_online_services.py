#!/usr/bin/env python3
"""In-memory online services for the host checks: accounts (sign-in), config (the console-network
link switch) and the link itself, on one free loopback port a run. The port is written to
PORTFILE once the server listens; every request is logged as "fake services: METHOD PATH STATUS"
(never a body or a header: they carry tokens). Ends on SIGTERM, or after --lifetime seconds.

Usage: fake_online_services.py PORTFILE [--refuse-sign-in] [--lifetime SECONDS]"""

import argparse
import http.server
import json
import os
import signal
import sys
import threading

ACCOUNTS = "/gs-quillark/accounts/v1/ns/main"
CONFIG = "/gs-quillark/config/v1/ns/main"
# The most of a request body read; a larger one is refused.
MAX_BODY = 64 * 1024


class Services:
    def __init__(self, refuse_sign_in):
        self.refuse_sign_in = refuse_sign_in
        self.lock = threading.Lock()
        self.sessions = 0
        self.link_enabled = False
        self.registered = None

    def answer(self, method, path, body):
        with self.lock:
            if method == "POST" and path == ACCOUNTS + ":auth":
                if self.refuse_sign_in:
                    return 401, {"code": 401, "message": "sign-in refused"}
                try:
                    options = json.loads(body or b"{}")
                except ValueError:
                    return 400, {"code": 400, "message": "not JSON"}
                if not isinstance(options, dict) or not (options.get("code") or options.get("Code")):
                    return 400, {"code": 400, "message": "no sign-in code"}
                self.sessions += 1
                return 200, {"token": "session-%d" % self.sessions, "account": {"id": "acc-1"}}
            if method == "GET" and path == CONFIG + "/config/main:data":
                return 200, {"registration": {"enabled": self.link_enabled}}
            if method == "GET" and path == ACCOUNTS + ":registeredAccount":
                if self.registered is None:
                    return 404, {"code": 5, "message": "no registered account"}
                return 200, self.registered
            return 404, {"code": 404, "message": "no such service"}


def make_handler(services):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def handle_any(self, method):
            length = int(self.headers.get("Content-Length") or 0)
            if length < 0 or length > MAX_BODY:
                status, reply = 413, {"code": 413, "message": "too large"}
            else:
                body = self.rfile.read(length) if length else b""
                status, reply = services.answer(method, self.path.split("?", 1)[0], body)
            data = json.dumps(reply).encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            print("fake services: %s %s %d" % (method, self.path.split("?", 1)[0], status), flush=True)

        def do_GET(self):
            self.handle_any("GET")

        def do_POST(self):
            self.handle_any("POST")

        def log_message(self, format, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("portfile")
    parser.add_argument("--refuse-sign-in", action="store_true")
    parser.add_argument("--lifetime", type=float, default=300.0)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(Services(args.refuse_sign_in)))
    server.daemon_threads = True
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    with open(args.portfile + ".tmp", "w") as out:
        out.write("%d\n" % server.server_address[1])
    os.replace(args.portfile + ".tmp", args.portfile)
    print("fake services: listening on 127.0.0.1:%d" % server.server_address[1], flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
