#!/usr/bin/env python3
"""An outside reader of a ghost replay's bytes, written from the form, not from our code.

  replay_reader.py REPLAY EXPECTED

REPLAY is a compressed replay (the 9-byte container around a zlib stream, inflated with
Python's zlib). EXPECTED is a JSON document of the replay as recorded:
  {"room_id": int, "time_of_death": float, "bone_names": [str],
   "snapshots": [{"timestamp": float, "root": [qx, qy, qz, qw, tx, ty, tz, sx, sy, sz],
                  "flags": int, "floor": float,
                  "meshes": [{"socket": str, "mesh": str, "skeletal": bool,
                              "rotation": [x, y, z, w], "translation": [x, y, z]}],
                  "bones": [[qx, qy, qz, qw, tx, ty, tz]]}]}
The reader decodes REPLAY and checks every value against EXPECTED within the form's
quantisation steps; it prints what differs and exits 1, or exits 0.
"""
import json
import math
import struct
import sys
import zlib

HEADER = struct.Struct(">BII")


class Reader:
    def __init__(self, data: bytes):
        self.data = data
        self.at = 0

    def take(self, fmt: str):
        size = struct.calcsize("<" + fmt)
        if self.at + size > len(self.data):
            raise ValueError(f"read past the end at {self.at}")
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += size
        return values if len(values) > 1 else values[0]

    def string(self) -> str:
        count = self.take("i")
        if count == 0:
            return ""
        if count > 0:
            raw = self.data[self.at:self.at + count]
            self.at += count
            return raw[:-1].decode("latin-1")
        raw = self.data[self.at:self.at - 2 * count]
        self.at += -2 * count
        return raw[:-2].decode("utf-16-le")


def fields(word: int):
    return word >> 21, (word >> 10) & 0x7FF, word & 0x3FF


def rotation(word: int):
    a, b, c = fields(word)
    x, y, z = (a - 1023) / 1023, (b - 1023) / 1023, (c - 511) / 511
    radicand = 1 - x * x - y * y - z * z
    return [x, y, z, math.sqrt(radicand) if radicand > 0 else 0.0]


def mesh_translation(word: int):
    a, b, c = fields(word)
    return [(c - 511) * 1.9569471 - 500, (b - 1023) * 0.9775171 - 500, (a - 1023) * 0.9775171 - 500]


def bone_translation(word: int, box_min, box_size):
    a, b, c = fields(word)
    return [(c - 511) / 511 * box_size[0] + box_min[0], (b - 1023) / 1023 * box_size[1] + box_min[1],
            (a - 1023) / 1023 * box_size[2] + box_min[2]]


def read_replay(data: bytes) -> dict:
    version, raw_size, packed_size = HEADER.unpack_from(data)
    if version != 1:
        raise ValueError(f"container format {version}")
    raw = zlib.decompress(data[HEADER.size:HEADER.size + packed_size])
    if len(raw) != raw_size:
        raise ValueError("inflated size differs from the header")
    r = Reader(raw)
    if r.take("i") != 11:
        raise ValueError("not version 11")
    table = [r.string() for _ in range(r.take("i"))]
    replay = {"room_id": r.take("q")}
    n = r.take("i")
    bones = r.take("i")
    replay["bone_names"] = [r.string() for _ in range(r.take("i"))]
    replay["biome"] = r.take("B")
    replay["time_of_death"] = r.take("d")
    replay["cause"] = r.take("B")
    replay["money"] = r.take("i")
    replay["main_weapon"] = r.string()
    replay["sub_weapon"] = r.string()
    replay["curses"] = [r.string() for _ in range(r.take("i"))]
    snapshots = []
    for _ in range(n):
        s = {"timestamp": r.take("d"), "root": list(r.take("10f"))}
        s["flags"] = r.take("H")
        s["floor"] = r.take("f")
        s["meshes"] = []
        for _ in range(r.take("i")):
            socket, mesh, skeletal, rot, trans, _scale = r.take("iiiIII")
            name = lambda i: table[i] if 0 <= i < len(table) else ""
            s["meshes"].append({"socket": name(socket), "mesh": name(mesh), "skeletal": skeletal != 0,
                                "rotation": rotation(rot), "translation": mesh_translation(trans)})
        s["bones"] = [[0.0] * 7 for _ in range(bones)]
        snapshots.append(s)
    for b in range(bones):
        previous = 0
        for s in snapshots:
            previous ^= r.take("I")
            s["bones"][b][0:4] = rotation(previous)
    box = r.take("6f")
    for b in range(bones):
        previous = 0
        for s in snapshots:
            previous ^= r.take("I")
            s["bones"][b][4:7] = bone_translation(previous, box[0:3], box[3:6])
    if r.at != len(raw):
        raise ValueError(f"{len(raw) - r.at} bytes left over")
    replay["snapshots"] = snapshots
    replay["box"] = box
    return replay


def same_rotation(got, want, step) -> bool:
    want = [-v for v in want] if want[3] < 0 else list(want)
    size = math.sqrt(sum(v * v for v in want)) or 1.0
    want = [v / size for v in want]
    return all(abs(g - w) <= step for g, w in zip(got, want))


def compare(replay: dict, expected: dict) -> list:
    problems = []
    if replay["room_id"] != expected["room_id"]:
        problems.append("room id")
    if replay["time_of_death"] != expected["time_of_death"]:
        problems.append("time of death")
    if replay["bone_names"] != expected["bone_names"]:
        differ = [(g, w) for g, w in zip(replay["bone_names"], expected["bone_names"]) if g != w]
        problems.append(f"bone names: {len(replay['bone_names'])} for {len(expected['bone_names'])}, first differences {differ[:3]}")
    if len(replay["snapshots"]) != len(expected["snapshots"]):
        return problems + ["snapshot count"]
    box_size = replay["box"][3:6]
    # One step of each field, a little more for the float arithmetic of both sides.
    step_t = [box_size[0] / 511 * 1.01 + 1e-3, box_size[1] / 1023 * 1.01 + 1e-3, box_size[2] / 1023 * 1.01 + 1e-3]
    for i, (got, want) in enumerate(zip(replay["snapshots"], expected["snapshots"])):
        if got["timestamp"] != want["timestamp"] or got["flags"] != want["flags"]:
            problems.append(f"snapshot {i}: timestamp or flags")
        if any(abs(g - w) > 1e-6 * max(1.0, abs(w)) for g, w in zip(got["root"], want["root"])):
            problems.append(f"snapshot {i}: root transform")
        if abs(got["floor"] - want["floor"]) > 1e-6:
            problems.append(f"snapshot {i}: floor offset")
        for m, (gm, wm) in enumerate(zip(got["meshes"], want["meshes"])):
            if (gm["socket"], gm["mesh"], gm["skeletal"]) != (wm["socket"], wm["mesh"], wm["skeletal"]):
                problems.append(f"snapshot {i} mesh {m}: names")
            if not same_rotation(gm["rotation"], wm["rotation"], 0.06):
                problems.append(f"snapshot {i} mesh {m}: rotation")
            if any(abs(g - w) > 2.0 for g, w in zip(gm["translation"], wm["translation"])):
                problems.append(f"snapshot {i} mesh {m}: translation")
        if len(got["meshes"]) != len(want["meshes"]):
            problems.append(f"snapshot {i}: mesh count")
        for b, (gb, wb) in enumerate(zip(got["bones"], want["bones"])):
            # X and Y within a step of 1/1023, Z of 1/511; W follows from them.
            if not same_rotation(gb[0:3] + [gb[3]], wb[0:4], 0.06) or any(
                    abs(g - w) > s for g, w, s in zip(gb[0:3], normalised(wb[0:4])[0:3], [1.5 / 1023, 1.5 / 1023, 1.5 / 511])):
                problems.append(f"snapshot {i} bone {b}: rotation {gb[0:4]} for {wb[0:4]}")
            if any(abs(g - w) > s for g, w, s in zip(gb[4:7], wb[4:7], step_t)):
                problems.append(f"snapshot {i} bone {b}: translation {gb[4:7]} for {wb[4:7]}")
    return problems


def normalised(q):
    q = [-v for v in q] if q[3] < 0 else list(q)
    size = math.sqrt(sum(v * v for v in q)) or 1.0
    return [v / size for v in q]


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        replay = read_replay(f.read())
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    problems = compare(replay, expected)
    for problem in problems[:20]:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
