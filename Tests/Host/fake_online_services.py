#!/usr/bin/env python3
"""In-memory online services for the host checks, on one free loopback port a run: accounts
(sign-in, each new sign-in code its own account "acc-N" named "Player N" in the order first seen,
so two host runs against one server are two players; look-ups by id and by platform id), config
(the console-network link switch) and the link itself, stored objects (create, one by id, and the
random-object query: the first stored object whose fields equal every filter (address.room,
address.biome, type, dataFormat) and whose creator is not the asking account, as the service hands
a player other players' objects), mailboxes (send, list, batch delete), accumulators (add with a
limit that starts a new cycle each time it is reached, batch read), capsules (stores that refill
at their rate: a signed add, which first counts what was regained since the last measure and keeps
the store within 0..limit, and a batch read) and leaderboards (submit keeping
each player's best, an entry, a batch, a range of ranks with both ends included). The caller is the
account of the request's bearer token. The port is written to PORTFILE once the server listens, and
"fake services: listening on 127.0.0.1:PORT" printed; every request is logged as "fake services:
METHOD PATH STATUS" (never a body or a header: they carry tokens), on the output or appended to
--log FILE, so a caller can read the listening line alone and wait on nothing else. Ends on SIGTERM,
or after --lifetime seconds.

Usage: fake_online_services.py PORTFILE [--refuse-sign-in] [--lifetime SECONDS] [--log FILE]"""

import argparse
import http.server
import json
import os
import re
import signal
import sys
import threading
import time
import urllib.parse

ACCOUNTS = "/gs-quillark/accounts/v1/ns/main"
CONFIG = "/gs-quillark/config/v1/ns/main"
OBJECTS = "/gs-quillark/objects/v1/ns/main/objects"
MESSAGES = "/gs-quillark/messages/v1/ns/main"
ACCUMULATORS = "/gs-quillark/accumulators/v1/ns/main/accumulators"
CAPSULES = "/gs-quillark/capsules/v1/ns/main/capsules"
# Capsule stores kept, and the largest number (thousandths) a store or an addition may hold.
MAX_CAPSULES = 64
MAX_THOUSANDTHS = 10 ** 12
BOARDS = "/gs-quillark/leaderboards/v1/ns/main/boards/"
STAMP = "2026-12-30T00:00:00Z"
# The services' code for a thing they do not have.
NOT_FOUND = 2
# The most of a request body read (a corpse's Base64 data is up to about 90 KiB); a larger one is
# refused, as is an object beyond the store's size.
MAX_BODY = 1024 * 1024
MAX_OBJECTS = 1000
MAX_TEXT = 256
# The most query parameters read.
MAX_QUERY = 32
OBJECT_FILTERS = {"address.room": ("address", "room"), "address.biome": ("address", "biome"),
                  "type": ("type",), "dataFormat": ("dataFormat",)}


def not_found(message):
    return 404, {"code": NOT_FOUND, "message": message}


def text_of(value, limit=MAX_TEXT):
    return value if isinstance(value, str) and len(value) <= limit else ""


def number_of(value):
    return float(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else 0.0


def whole_in(value, low, high):
    return isinstance(value, int) and not isinstance(value, bool) and low <= value <= high


def field_of(stored, path):
    value = stored
    for key in path:
        value = value.get(key, "") if isinstance(value, dict) else ""
    return value


def parse_body(body):
    try:
        parsed = json.loads(body or b"{}")
    except ValueError:
        return None
    return parsed if isinstance(parsed, dict) else None


class Services:
    def __init__(self, refuse_sign_in):
        self.refuse_sign_in = refuse_sign_in
        self.lock = threading.Lock()
        self.sessions = 0
        self.link_enabled = False
        self.registered = None
        # sign-in code -> account id; token -> account id; account id -> {"id", "displayName", "origin"}
        self.codes = {}
        self.tokens = {}
        self.accounts = {}
        self.objects = []
        self.messages = []
        self.next_message = 1
        self.accumulators = {}
        self.capsules = {}
        self.boards = {}

    def answer(self, method, path, query, body, token):
        with self.lock:
            caller = self.tokens.get(token, "anonymous")
            if method == "POST" and path == ACCOUNTS + ":auth":
                return self.sign_in(body)
            if method == "GET" and path == CONFIG + "/config/main:data":
                return 200, {"registration": {"enabled": self.link_enabled}}
            if method == "GET" and path == ACCOUNTS + ":registeredAccount":
                if self.registered is None:
                    return 404, {"code": 5, "message": "no registered account"}
                return 200, self.registered
            if method == "GET" and path in (ACCOUNTS + "/accounts:batchGet", ACCOUNTS + "/accounts:origin"):
                return self.look_up(query, path.endswith(":origin"))
            if path.startswith(OBJECTS) and caller == "anonymous":
                return 401, {"code": 401, "message": "not signed in"}
            if method == "POST" and path == OBJECTS:
                return self.create_object(body, caller)
            if method == "GET" and path == OBJECTS + ":random":
                return self.random_object(query, caller)
            if method == "GET" and path.startswith(OBJECTS + "/"):
                found = [o for o in self.objects if o["id"] == path[len(OBJECTS) + 1:]]
                return (200, found[0]) if found else not_found("no such object")
            if method == "POST" and path == MESSAGES + ":send":
                return self.send_message(body, caller)
            box = re.fullmatch(re.escape(MESSAGES) + r"/boxes/([^/]+)/messages(:batchDelete)?", path)
            if box and method == "GET" and not box.group(2):
                return 200, {"messages": [m for m in self.messages if m["recipient"] == box.group(1)], "nextPageToken": ""}
            if box and method == "POST" and box.group(2):
                return self.delete_messages(box.group(1), body)
            if method == "GET" and path == ACCUMULATORS + ":batchGet":
                return 200, {"accumulators": [self.accumulators[i] for _, i in query if i in self.accumulators]}
            counter = re.fullmatch(re.escape(ACCUMULATORS) + r"/([^/:]+):add", path)
            if counter and method == "POST":
                return self.add(counter.group(1), body)
            if method == "GET" and path == CAPSULES + ":batchGet":
                return 200, {"capsules": [self.capsules[i] for _, i in query if i in self.capsules]}
            store = re.fullmatch(re.escape(CAPSULES) + r"/([0-9]{1,18}):add", path)
            if store and method == "POST":
                return self.draw(store.group(1), body)
            if path.startswith(BOARDS):
                return self.board(method, path[len(BOARDS):], query, body, caller)
            return 404, {"code": 404, "message": "no such service"}

    def sign_in(self, body):
        if self.refuse_sign_in:
            return 401, {"code": 401, "message": "sign-in refused"}
        options = parse_body(body)
        if options is None:
            return 400, {"code": 400, "message": "not JSON"}
        code = options.get("code") or options.get("Code")
        if not isinstance(code, str) or not code:
            return 400, {"code": 400, "message": "no sign-in code"}
        if code not in self.codes:
            number = len(self.codes) + 1
            account = {"id": "acc-%d" % number, "displayName": "Player %d" % number,
                       "origin": {"platform": "STEAM", "id": "steam-%d" % number}}
            self.codes[code] = account["id"]
            self.accounts[account["id"]] = account
        self.sessions += 1
        token = "session-%d" % self.sessions
        self.tokens[token] = self.codes[code]
        return 200, {"token": token, "account": {"id": self.codes[code]}}

    def look_up(self, query, by_platform):
        wanted = [v for k, v in query if k == "ids"]
        found = [a for a in self.accounts.values() if a["id"] in wanted or (by_platform and a["origin"]["id"] in wanted)]
        return 200, {"accounts": found}

    def create_object(self, body, caller):
        data = parse_body(body)
        if data is None:
            return 400, {"code": 400, "message": "the body is not a JSON object"}
        if len(self.objects) >= MAX_OBJECTS:
            return 507, {"code": 507, "message": "the store is full"}
        address = data.get("address") if isinstance(data.get("address"), dict) else {}
        position = data.get("position") if isinstance(data.get("position"), dict) else {}
        stored = {"type": text_of(data.get("type")), "address": {"biome": text_of(address.get("biome")), "room": text_of(address.get("room"))},
                  "position": {axis: number_of(position.get(axis)) for axis in ("x", "y", "z")},
                  "dataFormat": text_of(data.get("dataFormat")), "data": text_of(data.get("data"), MAX_BODY),
                  "id": "object-%d" % (len(self.objects) + 1), "creator": caller, "createTime": STAMP}
        stored["name"] = "objects/" + stored["id"]
        self.objects.append(stored)
        return 200, stored

    def random_object(self, query, caller):
        filters = [(OBJECT_FILTERS[key], value) for key, value in query if key in OBJECT_FILTERS]
        for stored in self.objects:
            if stored["creator"] != caller and all(field_of(stored, path) == value for path, value in filters):
                return 200, stored
        return not_found("no object matches")

    def send_message(self, body, caller):
        data = parse_body(body)
        if data is None or not data.get("recipient"):
            return 400, {"code": 400, "message": "no recipient"}
        message = {"id": "message-%d" % self.next_message, "sender": caller, "recipient": str(data["recipient"]),
                   "createTime": STAMP, "data": str(data.get("data", ""))}
        message["name"] = "messages/" + message["id"]
        self.next_message += 1
        self.messages.append(message)
        return 200, message

    def delete_messages(self, recipient, body):
        data = parse_body(body)
        if data is None or not isinstance(data.get("ids"), list):
            return 400, {"code": 400, "message": "no ids"}
        self.messages = [m for m in self.messages if not (m["recipient"] == recipient and m["id"] in data["ids"])]
        return 200, {}

    def add(self, counter_id, body):
        data = parse_body(body)
        if data is None or not isinstance(data.get("value"), int):
            return 400, {"code": 400, "message": "no value"}
        counter = self.accumulators.get(counter_id)
        if counter is None:
            if not data.get("allow_missing"):
                return not_found("no such accumulator")
            limit = data.get("accumulator", {}).get("limit", 0) if isinstance(data.get("accumulator"), dict) else 0
            counter = {"name": "accumulators/" + counter_id, "id": counter_id, "limit": int(limit), "value": 0, "cycle": 0,
                       "createTime": STAMP, "updateTime": STAMP}
            self.accumulators[counter_id] = counter
        # Never below empty; each time the limit is reached a new cycle begins with what is over.
        counter["value"] = max(0, counter["value"] + data["value"])
        if counter["limit"] > 0:
            counter["cycle"] += counter["value"] // counter["limit"]
            counter["value"] %= counter["limit"]
        return 200, counter

    def draw(self, capsule_id, body):
        data = parse_body(body)
        value = data.get("value") if data is not None else None
        if not whole_in(value, -MAX_THOUSANDTHS, MAX_THOUSANDTHS):
            return 400, {"code": 400, "message": "no value"}
        capsule = self.capsules.get(capsule_id)
        if capsule is None:
            make = data.get("capsule") if isinstance(data.get("capsule"), dict) else {}
            if not data.get("allow_missing"):
                return not_found("no such capsule")
            if not whole_in(make.get("limit"), 1, MAX_THOUSANDTHS) or not whole_in(make.get("rechargeRate"), 0, MAX_THOUSANDTHS):
                return 400, {"code": 400, "message": "no capsule limit or rate"}
            if len(self.capsules) >= MAX_CAPSULES:
                return 507, {"code": 507, "message": "too many capsules"}
            capsule = {"name": "capsules/" + capsule_id, "id": capsule_id, "limit": make["limit"], "value": make["limit"],
                       "rechargeRate": make["rechargeRate"], "timestamp": 0}
            self.capsules[capsule_id] = capsule
        # A store nobody drew from is full; else it has regained its rate each second since.
        now = int(time.time())
        held = capsule["limit"] if capsule["timestamp"] == 0 else capsule["value"] + max(0, now - capsule["timestamp"]) * capsule["rechargeRate"]
        capsule["value"] = min(capsule["limit"], max(0, min(capsule["limit"], held) + value))
        capsule["timestamp"] = now
        return 200, capsule

    def ranked(self, board_id):
        entries = sorted(self.boards.get(board_id, {}).values(), key=lambda e: -e["score"])
        return [dict(e, rank=i + 1) for i, e in enumerate(entries)]

    def listing(self, board_id, entries):
        return {"board": {"name": "boards/" + board_id, "id": board_id, "order": "DESCENDING_SCORE",
                          "size": len(self.boards.get(board_id, {}))}, "entries": entries}

    def board(self, method, rest, query, body, caller):
        submit = re.fullmatch(r"([^/:]+):submit", rest)
        if submit and method == "POST":
            data = parse_body(body)
            if data is None or not isinstance(data.get("score"), int):
                return 400, {"code": 400, "message": "no score"}
            entries = self.boards.setdefault(submit.group(1), {})
            best = entries.get(caller)
            if best is None or data["score"] > best["score"]:
                entries[caller] = {"name": "entries/" + caller, "id": caller, "score": data["score"], "attachment": str(data.get("attachment", ""))}
            return 200, next(e for e in self.ranked(submit.group(1)) if e["id"] == caller)
        read = re.fullmatch(r"([^/:]+)/entries(:batchGet|:range|/[^/:]+)", rest)
        if not read or method != "GET":
            return 404, {"code": 404, "message": "no such service"}
        board_id, what = read.group(1), read.group(2)
        ranked = self.ranked(board_id)
        if what == ":batchGet":
            wanted = [v for k, v in query if k == "ids"]
            return 200, self.listing(board_id, [e for e in ranked if e["id"] in wanted])
        if what == ":range":
            bounds = dict(query)
            try:
                first, last = int(bounds["start_rank"]), int(bounds["end_rank"])
            except (KeyError, ValueError):
                return 400, {"code": 400, "message": "no range"}
            return 200, self.listing(board_id, [e for e in ranked if first <= e["rank"] <= last])
        entry = next((e for e in ranked if e["id"] == what[1:]), None)
        return (200, entry) if entry else not_found("no entry")


def make_handler(services, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def handle_any(self, method):
            length = int(self.headers.get("Content-Length") or 0)
            if length < 0 or length > MAX_BODY:
                status, reply = 413, {"code": 413, "message": "too large"}
            else:
                body = self.rfile.read(length) if length else b""
                target = urllib.parse.urlsplit(self.path)
                authorization = self.headers.get("Authorization") or ""
                token = authorization[7:] if authorization.startswith("Bearer ") else ""
                status, reply = services.answer(method, urllib.parse.unquote(target.path), urllib.parse.parse_qsl(target.query, keep_blank_values=True)[:MAX_QUERY], body, token)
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
