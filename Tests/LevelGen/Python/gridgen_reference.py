#!/usr/bin/env python3
"""An independent re-computation of the grid generator, for its golden files.

Written from the generator's rules alone (standard library only): the seeded stream's draw rule,
float32 rounding of every float operation through struct, the shapes, placement, end rooms,
filler, routes, prune, doors and output. Each case of CASES writes one golden file

    seed <n>
    settings <room_weight_min> <room_weight_pow> <big_room_count> <big_room_placement_size>
             <random_shaped_room_percent> <remove_doors_percent> <map_room_border_size>
             <total_start_end_times> <allow_reuse 0|1> <dist_between_loop_rooms>
    floors <count>         then one "x y z" line per floor tile
    wallx <count>          then one line per wall piece along X
    wally <count>          then one line per wall piece along Y
    warning <text>         (only when the generator warns)

Usage: gridgen_reference.py --write DIR   (writes the goldens)
       gridgen_reference.py --check DIR   (recomputes and compares; exit 1 on a difference)
"""
import math
import os
import struct
import sys


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


class Stream:
    """Seed = Seed * 196314165 + 907633515 mod 2^32; fraction from the top 23 bits."""

    def __init__(self, seed):
        self.seed = seed & 0xFFFFFFFF

    def fraction(self):
        self.seed = (self.seed * 196314165 + 907633515) & 0xFFFFFFFF
        bits = 0x3F800000 | (self.seed >> 9)
        return f32(struct.unpack("<f", struct.pack("<I", bits))[0] - 1.0)


def trunc_times(fraction, n):
    # float32 product, truncated toward zero (the C++ int conversion)
    return int(f32(fraction * f32(n)))


def c_powf(base, exponent):
    # The generator rounds the double-precision power to float; C's pow answers NaN or infinity
    # where Python's raises.
    try:
        return f32(math.pow(base, exponent))
    except ValueError:
        return float("nan")
    except OverflowError:
        return float("inf")


class Room:
    def __init__(self, cells, doors):
        self.cells = list(cells)
        self.doors = list(doors)
        self.centre = centre_of(self.cells)
        self.route = None  # [weight, on_route] once a search has used it


def centre_of(cells):
    n = len(cells)
    sx = sum(c[0] for c in cells)
    sy = sum(c[1] for c in cells)
    return (int(sx / n) if n else 0, int(sy / n) if n else 0)


def rectangle(w, h):
    cells = [(x, y) for y in range(h) for x in range(w)]
    doors = [(0, x, 0) for x in range(w)] + [(0, x, h) for x in range(w)]
    doors += [(1, 0, y) for y in range(h)] + [(1, w, y) for y in range(h)]
    return cells, doors


def blob(n, rnd):
    cells = [(0, 0)]
    members = {(0, 0)}
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    while len(cells) < n:
        base = cells[trunc_times(rnd.fraction(), len(cells))]
        step = steps[trunc_times(rnd.fraction(), 4)]
        cell = (base[0] + step[0], base[1] + step[1])
        if cell not in members:
            members.add(cell)
            cells.append(cell)
    doors = []
    for (x, y) in cells:
        if (x - 1, y) not in members:
            doors.append((1, x, y))
        if (x + 1, y) not in members:
            doors.append((1, x + 1, y))
        if (x, y - 1) not in members:
            doors.append((0, x, y))
        if (x, y + 1) not in members:
            doors.append((0, x, y + 1))
    return cells, doors


class Layout:
    def __init__(self, settings, rnd):
        self.s = settings
        self.rnd = rnd
        self.rooms = []
        self.cell_room = {}
        self.door_slots = {}
        self.open_doors = set()
        self.warnings = []

    def place(self, cells, doors, offset):
        ox, oy = offset
        cells = [(x + ox, y + oy) for (x, y) in cells]
        doors = [(a, x + ox, y + oy) for (a, x, y) in doors]
        if any(c in self.cell_room for c in cells):
            return
        room = Room(cells, doors)
        self.rooms.append(room)
        for c in cells:
            self.cell_room[c] = room
        for key in doors:
            slots = self.door_slots.setdefault(key, [None, None])
            if slots[0] is None:
                slots[0] = room
            elif slots[1] is None:
                slots[1] = room

    def remove(self, room):
        for c in room.cells:
            del self.cell_room[c]
        for key in room.doors:
            slots = self.door_slots.get(key)
            if slots is None:
                continue
            slots[0] = None if slots[0] is room else slots[0]
            slots[1] = None if slots[1] is room else slots[1]
            if slots[0] is None and slots[1] is None:
                del self.door_slots[key]

    def bounds(self):
        xs = [c[0] for c in self.cell_room]
        ys = [c[1] for c in self.cell_room]
        return min(xs), min(ys), max(xs), max(ys)

    def route_data(self, room):
        if room.route is None:
            f = self.rnd.fraction()
            base = f32(self.s["room_weight_min"] + f32(f32(1.0 - self.s["room_weight_min"]) * f))
            room.route = [c_powf(base, self.s["room_weight_pow"]), False]
        return room.route

    def big_rooms(self):
        s = self.s
        for _ in range(max(0, s["big_room_count"])):
            h = 2 + trunc_times(self.rnd.fraction(), 2)
            w = 2 + trunc_times(self.rnd.fraction(), 2)
            cells, doors = rectangle(w, h)
            if self.rnd.fraction() < s["random_shaped_room_percent"]:
                cells, doors = blob(3 + trunc_times(self.rnd.fraction(), 13), self.rnd)
            if s["remove_doors_percent"] > 0:
                doors = [d for d in doors if self.rnd.fraction() > s["remove_doors_percent"]]
            size = s["big_room_placement_size"]
            offset = (0, 0)
            if size >= 1:
                fy = self.rnd.fraction()
                fx = self.rnd.fraction()
                offset = (trunc_times(fx, size), trunc_times(fy, size))
            self.place(cells, doors, offset)

    def end_rooms(self):
        size = self.s["big_room_placement_size"]
        n = len(self.rooms)
        best = None
        for _ in range(10000):
            a = self.rooms[min(n - 1, trunc_times(self.rnd.fraction(), n))]
            b = self.rooms[min(n - 1, trunc_times(self.rnd.fraction(), n))]
            dx = a.centre[0] - b.centre[0]
            dy = a.centre[1] - b.centre[1]
            d2 = dx * dx + dy * dy
            if size <= 0 or d2 >= size * size:
                return a, b
            if best is None or d2 > best[0]:
                best = (d2, a, b)
        self.warnings.append("no two rooms lie far enough apart in 10000 draws: the farthest pair drawn is used")
        return best[1], best[2]

    def filler(self):
        border = self.s["map_room_border_size"]
        x0, y0, x1, y1 = self.bounds()
        for y in range(y0 - border, y1 + border + 1):
            for x in range(x0 - border, x1 + border + 1):
                self.place([(0, 0)], [(1, 0, 0), (1, 1, 0), (0, 0, 0), (0, 0, 1)], (x, y))

    def passes(self, room, start, end):
        if room is start or room is end:
            return True
        if not self.route_data(room)[1]:
            return True
        return self.s["allow_reuse_of_single_cell_rooms"] and len(room.cells) == 1

    def search(self, start, end):
        dist = {id(r): f32(1e9) for r in self.rooms}
        pred = {}
        entry = {}
        dist[id(start)] = 0.0
        open_list = list(self.rooms)
        while open_list:
            best = 0
            for i in range(1, len(open_list)):
                if dist[id(open_list[i])] < dist[id(open_list[best])]:
                    best = i
            u = open_list.pop(best)
            if u is end:
                break
            for key in u.doors:
                slots = self.door_slots.get(key)
                if slots is None:
                    continue
                v = slots[1] if slots[0] is u else slots[0]
                if v is None or not self.passes(v, start, end):
                    continue
                cost = self.route_data(v)[0]
                total = f32(dist[id(u)] + cost)
                if total < dist[id(v)]:
                    dist[id(v)] = total
                    pred[id(v)] = u
                    entry[id(v)] = key
        rooms, doors = [], []
        room = end
        while id(room) in pred:
            rooms.append(room)
            doors.append(entry[id(room)])
            room = pred[id(room)]
        rooms.append(start)
        rooms.reverse()
        doors.reverse()
        return rooms, doors

    def generate(self):
        self.big_rooms()
        if not self.rooms:
            self.warnings.append("no room was placed")
            return [], [], []
        start, end = self.end_rooms()
        self.filler()
        if self.s["total_start_end_times"] <= 0:
            self.warnings.append("no route is searched")
            return [], [], []
        for _ in range(self.s["total_start_end_times"]):
            rooms, doors = self.search(start, end)
            for room in rooms:
                self.route_data(room)[1] = True
            self.open_doors.update(doors)
        for room in list(self.rooms):
            if room.route is None or not room.route[1]:
                self.remove(room)
        self.rooms = [r for r in self.rooms if r.route is not None and r.route[1]]
        for key, slots in self.door_slots.items():
            if slots[0] is not None and slots[1] is not None:
                self.open_doors.add(key)
        return self.output()

    def output(self):
        ox, oy = self.rooms[0].cells[0]
        floors = [(x - ox, y - oy, 0.0) for room in self.rooms for (x, y) in room.cells]
        wall_x, wall_y = [], []
        x0, y0, x1, y1 = self.bounds()
        for y in range(y0, y1 + 2):
            for x in range(x0, x1 + 2):
                r = self.cell_room.get((x, y))
                if r is not self.cell_room.get((x - 1, y)) and (1, x, y) not in self.open_doors:
                    wall_x.append((x - ox - 0.5, y - oy, 0.5))
                if r is not self.cell_room.get((x, y - 1)) and (0, x, y) not in self.open_doors:
                    wall_y.append((x - ox, y - oy - 0.5, 0.5))
        return floors, wall_x, wall_y


def settings(**over):
    s = dict(room_weight_min=0.2, room_weight_pow=2.0, big_room_count=16, big_room_placement_size=12,
             random_shaped_room_percent=0.0, remove_doors_percent=0.0, map_room_border_size=1,
             total_start_end_times=1, allow_reuse_of_single_cell_rooms=False, dist_between_loop_rooms=0)
    s.update(over)
    for key in ("room_weight_min", "room_weight_pow", "random_shaped_room_percent", "remove_doors_percent"):
        s[key] = f32(s[key])
    return s


# name: (seed, settings). Plain rectangles, blobs, doors dropped at 0.5, reuse on and off, one
# route and three, an unreachable end, a pair never far enough apart, no route, no room.
CASES = {
    "rectangles": (1, settings()),
    "rectangles_border3": (1, settings(map_room_border_size=3)),
    "rectangles_seed7": (7, settings(big_room_count=10, map_room_border_size=3, total_start_end_times=4)),
    "blobs": (1, settings(random_shaped_room_percent=1.0)),
    "mixed_doors_half": (1, settings(random_shaped_room_percent=0.5, remove_doors_percent=0.5, total_start_end_times=2)),
    "three_routes_no_reuse": (1, settings(total_start_end_times=3, map_room_border_size=2)),
    "three_routes_reuse": (1, settings(total_start_end_times=3, map_room_border_size=2, allow_reuse_of_single_cell_rooms=True)),
    "unreachable_end": (1, settings(remove_doors_percent=1.0, map_room_border_size=0, total_start_end_times=2)),
    "weights_flat": (1, settings(room_weight_min=1.0, room_weight_pow=1.0, total_start_end_times=2)),
    "never_far_enough": (4, settings(big_room_count=1, big_room_placement_size=5)),
    "no_route": (6, settings(total_start_end_times=0)),
    "no_room": (8, settings(big_room_count=0)),
}

SETTING_ORDER = ("room_weight_min", "room_weight_pow", "big_room_count", "big_room_placement_size",
                 "random_shaped_room_percent", "remove_doors_percent", "map_room_border_size",
                 "total_start_end_times", "allow_reuse_of_single_cell_rooms", "dist_between_loop_rooms")


def fmt(v):
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, float):
        return repr(v)
    return str(v)


def golden_text(seed, s):
    layout = Layout(s, Stream(seed))
    floors, wall_x, wall_y = layout.generate()
    lines = ["seed %d" % seed, "settings " + " ".join(fmt(s[k]) for k in SETTING_ORDER)]
    for name, items in (("floors", floors), ("wallx", wall_x), ("wally", wall_y)):
        lines.append("%s %d" % (name, len(items)))
        lines += ["%s %s %s" % tuple(fmt(float(c)) for c in item) for item in items]
    lines += ["warning " + w for w in layout.warnings]
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        print(__doc__)
        return 2
    folder = argv[2]
    failed = False
    for name, (seed, s) in sorted(CASES.items()):
        path = os.path.join(folder, "gridgen_%s.txt" % name)
        text = golden_text(seed, s)
        if argv[1] == "--write":
            with open(path, "w", newline="\n") as f:
                f.write(text)
        else:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("%s: differs from the re-computation" % path)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
