#!/usr/bin/env python3
"""Stores one ghost of the test biome's hall in the fake online services, as another player's
upload would: signs in with its own code (so its own account), then posts a "corpse_replay"
object whose data is the corpse container (format 7) around a replay (format 11), both written
here from the byte forms, not from the game's code.

The replay is of a player on the suit's one-bone body walking 3 s across seed 7's hall, room 2
("Hall_Large" of the AlienForest biome the test biome plays as), 800 units west to east along
the room's middle (X=-400 to 400, Y=0 in its frame: the world's X=1900 to 2700), and lying dead
at its end: every snapshot on the ground, the last one
dead with its head on the floor.

With --snapshots N the same walk is N snapshots, each a little off the line (a fraction of a
unit and a degree, drawn from a fixed seed), so that its bytes hardly compress and the replay
spans several of the co-op transfer's 8 KiB pieces.

Usage: post_ghost_corpse.py PORT [--snapshots N]   (prints the stored object's id and the size of
its replay's bytes)"""

import argparse
import base64
import json
import math
import random
import struct
import sys
import urllib.request
import zlib

ACCOUNTS = "/gs-quillark/accounts/v1/ns/main"
OBJECTS = "/gs-quillark/objects/v1/ns/main/objects"
ALIEN_FOREST = 1
CAUSE_MELEE = 2
FLAG_ON_MOVEMENT_BASE, FLAG_FLOOR_BELOW_HEAD, FLAG_DEAD = 2, 4, 8
# The identity rotation and the bone box's smallest corner, as packed words.
IDENTITY_WORD = 1023 << 21 | 1023 << 10 | 511
BOX_MIN_WORD = 1023 << 21 | 1023 << 10 | 511
DEFAULT_SNAPSHOTS = 31


def string(text):
    if not text:
        return struct.pack("<i", 0)
    data = text.encode("latin-1") + b"\0"
    return struct.pack("<i", len(data)) + data


def container(raw):
    packed = zlib.compress(raw)
    return struct.pack(">BII", 1, len(raw), len(packed)) + packed


def room_id(name, biome):
    return zlib.crc32(name.encode("utf-16-le")) << 8 | biome


def replay_bytes(room, count):
    out = [struct.pack("<i", 11), struct.pack("<i", 0), struct.pack("<q", room), struct.pack("<ii", count, 1),
           struct.pack("<i", 1), string("root"), struct.pack("<BdBi", ALIEN_FOREST, 3.0, CAUSE_MELEE, 0),
           string(""), string(""), struct.pack("<i", 0)]
    # The default walk lies on the line; a longer one wanders off it by a little.
    wander = random.Random(7) if count > DEFAULT_SNAPSHOTS else None
    for index in range(count):
        last = index == count - 1
        flags = FLAG_ON_MOVEMENT_BASE | ((FLAG_FLOOR_BELOW_HEAD | FLAG_DEAD) if last else 0)
        x = -400.0 + 800.0 * index / (count - 1)
        y, yaw = (wander.uniform(-0.5, 0.5), math.radians(wander.uniform(-1.0, 1.0))) if wander and not last else (0.0, 0.0)
        out.append(struct.pack("<d10fHfi", 3.0 * index / (count - 1), 0, 0, math.sin(yaw / 2), math.cos(yaw / 2), x, y, 90.0, 1, 1, 1,
                               flags, 0.0 if last else 90.0, 0))
    # One bone: its rotations, then its box and translations, each a word of XOR deltas.
    out.append(struct.pack("<I", IDENTITY_WORD) + struct.pack("<I", 0) * (count - 1))
    out.append(struct.pack("<6f", 0, 0, 0, 1, 1, 1))
    out.append(struct.pack("<I", BOX_MIN_WORD) + struct.pack("<I", 0) * (count - 1))
    return container(b"".join(out))


def corpse_data(account, room, replay):
    raw = struct.pack("<ii", 7, 1) + string(account) + struct.pack("<q3f", room, -400.0, 0.0, 90.0) + struct.pack("<i", len(replay)) + replay
    return base64.b64encode(container(raw)).decode()


def call(port, method, path, body, token=None):
    request = urllib.request.Request("http://127.0.0.1:%d%s" % (port, path), method=method, data=json.dumps(body).encode())
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(request, timeout=10) as response:
        return json.loads(response.read())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--snapshots", type=int, default=DEFAULT_SNAPSHOTS)
    args = parser.parse_args()
    port = args.port
    session = call(port, "POST", ACCOUNTS + ":auth", {"code": "ghost-corpse-fixture", "platform": "TEST"})
    room = room_id("Hall_Large", ALIEN_FOREST)
    replay = replay_bytes(room, max(2, min(args.snapshots, 4096)))
    stored = call(port, "POST", OBJECTS, {
        "type": "corpse_replay", "address": {"biome": "AlienForest", "room": "Hall_Large"},
        "position": {"x": -400.0, "y": 0.0, "z": 90.0}, "dataFormat": "7",
        "data": corpse_data(session["account"]["id"], room, replay)}, session["token"])
    print(stored["id"], len(replay))
    return 0


if __name__ == "__main__":
    sys.exit(main())
