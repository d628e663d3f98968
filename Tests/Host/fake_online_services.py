#!/usr/bin/env python3
"""In-memory online services for the host checks: accounts (sign-in and names), config (the
console-network link switch), the link itself and stored objects, on one free loopback port a run.
The port is written to PORTFILE once the server listens, and "fake services: listening on
127.0.0.1:PORT" printed; every request is logged as "fake services: METHOD PATH STATUS" (never a
body or a header: they carry tokens), on the output or appended to --log FILE, so a caller can read
the listening line alone and wait on nothing else. Ends on SIGTERM, or after --lifetime seconds.

Each new sign-in code is a new account ("acc-1", "acc-2" ... in the order first seen), so two host
runs against one server are two players. Objects posted are kept (at most MAX_OBJECTS, each filed
under the account of its bearer token) and drawn back by the random-object query: the first stored
object whose fields equal every filter (address.room, address.biome, type, dataFormat) and whose
creator is not the asking account, as the service hands a player other players' objects.

Usage: fake_online_services.py PORTFILE [--refuse-sign-in] [--lifetime SECONDS] [--log FILE]"""

import argparse
import http.server
import json
import os
import signal
import sys
import threading
import urllib.parse

ACCOUNTS = "/gs-quillark/accounts/v1/ns/main"
CONFIG = "/gs-quillark/config/v1/ns/main"
OBJECTS = "/gs-quillark/objects/v1/ns/main/objects"
# The most of a request body read (a corpse's Base64 data is up to about 90 KiB); a larger one is
# refused, as is an object beyond the store's size.
MAX_BODY = 1024 * 1024
MAX_OBJECTS = 1000
MAX_TEXT = 256
FILTERS = {"address.room": ("address", "room"), "address.biome": ("address", "biome"),
           "type": ("type",), "dataFormat": ("dataFormat",)}


def text_of(value, limit=MAX_TEXT):
    return value if isinstance(value, str) and len(value) <= limit else ""


def number_of(value):
    return float(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else 0.0


def field_of(stored, path):
    value = stored
    for key in path:
        value = value.get(key, "") if isinstance(value, dict) else ""
    return value


class Services:
    def __init__(self, refuse_sign_in):
        self.refuse_sign_in = refuse_sign_in
        self.lock = threading.Lock()
        self.sessions = 0
        self.link_enabled = False
        self.registered = None
        # Sign-in code -> account id; session token -> account id.
        self.accounts = {}
        self.tokens = {}
        self.objects = []

    def account_of(self, authorization):
        token = authorization[len("Bearer "):] if authorization.startswith("Bearer ") else ""
        return self.tokens.get(token)

    def answer(self, method, path, query, authorization, body):
        with self.lock:
            if method == "POST" and path == ACCOUNTS + ":auth":
                return self.sign_in(body)
            if method == "GET" and path == CONFIG + "/config/main:data":
                return 200, {"registration": {"enabled": self.link_enabled}}
            if method == "GET" and path == ACCOUNTS + ":registeredAccount":
                if self.registered is None:
                    return 404, {"code": 5, "message": "no registered account"}
                return 200, self.registered
            if method == "GET" and path == ACCOUNTS + "/accounts:batchGet":
                ids = [value for key, value in query if key == "ids"][:100]
                known = set(self.accounts.values())
                return 200, {"accounts": [{"id": id, "displayName": "Player " + id} for id in ids if id in known]}
            account = self.account_of(authorization)
            if path.startswith(OBJECTS) and account is None:
                return 401, {"code": 401, "message": "not signed in"}
            if method == "POST" and path == OBJECTS:
                return self.create_object(account, body)
            if method == "GET" and path == OBJECTS + ":random":
                return self.random_object(account, query)
            if method == "GET" and path.startswith(OBJECTS + "/"):
                wanted = path[len(OBJECTS) + 1:]
                found = [stored for stored in self.objects if stored["id"] == wanted]
                return (200, found[0]) if found else (404, {"code": 404, "message": "no such object"})
            return 404, {"code": 404, "message": "no such service"}

    def sign_in(self, body):
        if self.refuse_sign_in:
            return 401, {"code": 401, "message": "sign-in refused"}
        options = self.parse(body)
        code = options.get("code") or options.get("Code") if isinstance(options, dict) else None
        if not isinstance(code, str) or not code:
            return 400, {"code": 400, "message": "no sign-in code"}
        account = self.accounts.setdefault(code, "acc-%d" % (len(self.accounts) + 1))
        self.sessions += 1
        token = "session-%d" % self.sessions
        self.tokens[token] = account
        return 200, {"token": token, "account": {"id": account}}

    @staticmethod
    def parse(body):
        try:
            return json.loads(body or b"{}")
        except ValueError:
            return None

    def create_object(self, account, body):
        options = self.parse(body)
        if not isinstance(options, dict):
            return 400, {"code": 400, "message": "not a JSON object"}
        if len(self.objects) >= MAX_OBJECTS:
            return 507, {"code": 507, "message": "the store is full"}
        address = options.get("address") if isinstance(options.get("address"), dict) else {}
        position = options.get("position") if isinstance(options.get("position"), dict) else {}
        stored = {
            "name": "objects/object-%d" % (len(self.objects) + 1),
            "id": "object-%d" % (len(self.objects) + 1),
            "creator": account,
            "createTime": "2026-12-30T00:00:00Z",
            "type": text_of(options.get("type")),
            "address": {"biome": text_of(address.get("biome")), "room": text_of(address.get("room"))},
            "position": {axis: number_of(position.get(axis)) for axis in ("x", "y", "z")},
            "dataFormat": text_of(options.get("dataFormat")),
            "data": text_of(options.get("data"), MAX_BODY),
        }
        self.objects.append(stored)
        return 200, stored

    def random_object(self, account, query):
        filters = [(FILTERS[key], value) for key, value in query if key in FILTERS]
        for stored in self.objects:
            if stored["creator"] != account and all(field_of(stored, path) == value for path, value in filters):
                return 200, stored
        return 404, {"code": 404, "message": "no object matches"}


def make_handler(services, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def handle_any(self, method):
            length = int(self.headers.get("Content-Length") or 0)
            if length < 0 or length > MAX_BODY:
                status, reply = 413, {"code": 413, "message": "too large"}
            else:
                body = self.rfile.read(length) if length else b""
                parts = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qsl(parts.query, keep_blank_values=True)[:32]
                status, reply = services.answer(method, parts.path, query, self.headers.get("Authorization") or "", body)
            data = json.dumps(reply).encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            print("fake services: %s %s %d" % (method, self.path.split("?", 1)[0], status), file=log, flush=True)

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
    parser.add_argument("--log")
    args = parser.parse_args()
    log = open(args.log, "a") if args.log else sys.stdout
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(Services(args.refuse_sign_in), log))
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
