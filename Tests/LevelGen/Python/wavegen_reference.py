#!/usr/bin/env python3
"""An independent re-computation of the wave-function-collapse tool on its test map.

Written from the tool's rules alone (standard library only; float32 rounding through struct and
an MT19937 of its own): it reads Content/Maps/WaveGen_Test.ini and the block classes it names,
reads the samples' grids (samples and blocks in the map file's order, which is the order the
engine layer iterates placed actors in), cuts the windows, mirrors and turns them, builds the
propagator, then runs the solver for each seed of SEEDS and writes one golden file per seed:

    palette <count>              then "<index> <id> <mirror x> <mirror y> <rotation z>" lines
    patterns <count>             then "<index> <weight> <cells...>" lines (cells x fastest)
    propagator                   then "<direction> <pattern> <compatible...>" lines
    seed <seed>
    wave <Wx> <Wy> <Wz>          then one line per (z, y): the cell's pattern, -1 when not one
    collapsed <cells with one pattern>
    blocks <blocks the level spawns>
    margin <smallest relative gap between the chosen and the next noisy entropy>

Usage: wavegen_reference.py MAP_DIR --write DIR | --check DIR
"""
import math
import os
import re
import struct
import sys

SEEDS = (0, 7)
MIRRORING = {"NotMirrored": 0, "Mirrored": 1, "BlockIsSymmetric": 2}
ROTATION = {"DEG_0": 0, "DEG_90": 1, "DEG_180": 2, "DEG_270": 3, "BlockIsSymmetric": 4}
OFFSETS = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


class MT19937:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.index = 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            self.mt[i] = (1812433253 * (self.mt[i - 1] ^ (self.mt[i - 1] >> 30)) + i) & 0xFFFFFFFF

    def next(self):
        if self.index >= 624:
            for i in range(624):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % 624] & 0x7FFFFFFF)
                self.mt[i] = self.mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def draw(self):
        # the output as a float, divided by 2^32 (exact: a power of two)
        return f32(f32(float(self.next())) / 4294967296.0)


def read_sections(path):
    sections, current = [], None
    for raw in open(path):
        line = raw.strip()
        if not line or line[0] in ";#":
            continue
        if line.startswith("["):
            current = {"_name": line[1:-1].split(" ", 1)[1]}
            sections.append(current)
        else:
            key, value = line.split("=", 1)
            current[key] = value
    return sections


def vector(text, default):
    values = dict(default)
    for key, value in re.findall(r"(\w+)=([-\d.]+)", text or ""):
        values[key] = float(value)
    return values["X"], values["Y"], values["Z"]


def class_id(content_dir, class_path):
    # "/Game/LevelGen/WaveGen/BP_Block_X.BP_Block_X_C" -> its asset's Id line
    asset = os.path.join(content_dir, class_path[len("/Game/"):].split(".")[0] + ".asset")
    for line in open(asset):
        if line.strip().startswith("Id="):
            return int(line.strip()[3:])
    return -1


class Sample:
    def __init__(self, section):
        self.location = vector(section.get("Location"), {"X": 0, "Y": 0, "Z": 0})
        self.dims = tuple(int(v) for v in vector(section.get("GridDimensions"), {"X": 5, "Y": 5, "Z": 5}))
        self.cell = vector(section.get("GridCellSize"), {"X": 100, "Y": 100, "Z": 100})
        self.weight = f32(float(section.get("Weight", "1.0")))
        self.normalize = section.get("WeightNormalizeBySize", "False") == "True"
        self.mirror = [section.get("AugmentWithXMirrorings", "False") == "True", section.get("AugmentWithYMirrorings", "False") == "True"]
        self.rotate = section.get("AugmentWithZRotations", "True") == "True"
        self.enabled = section.get("IsEnabled", "True") == "True"

    def containing_cell(self, position):
        cell = []
        for axis in range(3):
            index = math.floor((position[axis] - self.location[axis]) / self.cell[axis])
            if index < 0 or index >= self.dims[axis]:
                return None
            cell.append(index)
        return tuple(cell)

    def pattern_weight(self):
        w = self.weight
        if self.normalize:
            for d in self.dims:
                w = f32(w / f32(float(d)))
        return w


class Tool:
    def __init__(self, map_path):
        content_dir = os.path.dirname(os.path.dirname(map_path))
        sections = read_sections(map_path)
        self.samples, self.blocks, self.level = [], [], None
        for s in sections:
            cls = s["Class"]
            if cls.endswith(".WaveGenSample"):
                self.samples.append(Sample(s))
            elif cls.endswith(".WaveGenLevel"):
                self.level = s
            elif cls.startswith("/Game/"):
                variant = (class_id(content_dir, cls), MIRRORING[s.get("WaveGenBlock.GridMirroringX", "NotMirrored")],
                           MIRRORING[s.get("WaveGenBlock.GridMirroringY", "NotMirrored")], ROTATION[s.get("WaveGenBlock.GridRotationZ", "DEG_0")])
                self.blocks.append((vector(s.get("Location"), {"X": 0, "Y": 0, "Z": 0}), variant))
        lv = self.level
        self.P = int(lv.get("PatternSize", "3"))
        self.dims = tuple(int(v) for v in vector(lv.get("GridDimensions"), {"X": 5, "Y": 5, "Z": 5}))
        self.empty_multiplier = f32(float(lv.get("EmptyPatternWeightMultiplier", "1.0")))
        self.interval = int(lv.get("DistributionUpdateInterval", "-1"))
        self.smoothing = f32(float(lv.get("ErrorDerivativeSmoothing", "0.5")))
        self.gains = tuple(f32(v) for v in vector(lv.get("CorrectorPidParams"), {"X": 0, "Y": 0, "Z": 0}))

    # --- patterns -------------------------------------------------------------------------
    def find_or_add(self, variant):
        if variant in self.palette:
            return self.palette.index(variant)
        self.palette.append(variant)
        return len(self.palette) - 1

    def add_pattern(self, cells, weight, sample):
        for p in self.patterns:
            if p[0] == cells:
                p[1] = f32(p[1] + weight)
                return
        self.patterns.append([cells, weight, sample])

    def make_patterns(self):
        P = self.P
        self.palette = [(-1, 2, 2, 4)]
        self.patterns = [[[0] * P ** 3, 0.0, None]]
        for sample in self.samples:
            if not sample.enabled:
                continue
            dx, dy, dz = sample.dims
            grid = [0] * (dx * dy * dz)
            for location, variant in self.blocks:
                cell = sample.containing_cell(location)
                if cell is None:
                    continue
                grid[(cell[2] * dy + cell[1]) * dx + cell[0]] = self.find_or_add(variant)
            weight = sample.pattern_weight()
            for k in range(0, dz - P + 1):
                for j in range(0, dy - P + 1):
                    for i in range(0, dx - P + 1):
                        cells = [grid[((k + z) * dy + j + y) * dx + i + x] for z in range(P) for y in range(P) for x in range(P)]
                        self.add_pattern(cells, weight, sample)
        for axis in (0, 1):
            self.mirror_pass(axis)
        self.rotation_pass()

    def cell(self, cells, x, y, z):
        P = self.P
        return cells[(z * P + y) * P + x]

    def mirror_pass(self, axis):
        P = self.P
        for index in range(len(self.patterns)):
            pattern = self.patterns[index]
            if pattern[2] is None or not pattern[2].mirror[axis]:
                continue
            pattern[1] = f32(pattern[1] * 0.5)
            new = []
            for z in range(P):
                for y in range(P):
                    for x in range(P):
                        sx, sy = (P - 1 - x, y) if axis == 0 else (x, P - 1 - y)
                        entry = self.palette[self.cell(pattern[0], sx, sy, z)]
                        pid, mx, my, rz = entry
                        m = mx if axis == 0 else my
                        if m != 2:
                            sideways = rz in (1, 3)
                            if (axis == 0) != sideways:
                                mx = 1 if mx == 0 else 0
                            else:
                                my = 1 if my == 0 else 0
                            new.append(self.find_or_add((pid, mx, my, rz)))
                        else:
                            new.append(self.find_or_add(entry))
            self.add_pattern(new, pattern[1], pattern[2])

    def rotation_pass(self):
        P = self.P
        for index in range(len(self.patterns)):
            pattern = self.patterns[index]
            if pattern[2] is None or not pattern[2].rotate:
                continue
            pattern[1] = f32(pattern[1] / 4.0)
            for turn in (1, 2, 3):
                new = []
                for w in range(P):
                    for v in range(P):
                        for u in range(P):
                            src = {1: (v, P - 1 - u), 2: (P - 1 - u, P - 1 - v), 3: (P - 1 - v, u)}[turn]
                            entry = self.palette[self.cell(pattern[0], src[0], src[1], w)]
                            if entry[3] != 4:
                                entry = (entry[0], entry[1], entry[2], (entry[3] + turn) % 4)
                            new.append(self.find_or_add(entry))
                self.add_pattern(new, pattern[1], pattern[2])

    def window(self, cells, lo, hi):
        return [self.cell(cells, x, y, z) for z in range(lo[2], hi[2] + 1) for y in range(lo[1], hi[1] + 1) for x in range(lo[0], hi[0] + 1)]

    def make_propagator(self):
        P, n = self.P, len(self.patterns)
        clamp = lambda v: max(0, min(P - 1, v))
        self.prop = [[[] for _ in range(n)] for _ in range(6)]
        for d, o in enumerate(OFFSETS):
            lo_a = [clamp(c) for c in o]
            hi_a = [clamp(P - 1 + c) for c in o]
            lo_b = [clamp(-c) for c in o]
            hi_b = [clamp(P - 1 - c) for c in o]
            a = [self.window(p[0], lo_a, hi_a) for p in self.patterns]
            b = [self.window(p[0], lo_b, hi_b) for p in self.patterns]
            for p in range(n):
                for q in range(p, n):
                    if a[p] == b[q]:
                        self.prop[d][p].append(q)
                        if q != p:
                            self.prop[d ^ 1][q].append(p)

    # --- the corrector --------------------------------------------------------------------
    def corrector_init(self):
        n = len(self.patterns)
        total = 0.0
        for p in self.patterns:
            total = f32(total + p[1])
        self.target = [f32(p[1] / total) for p in self.patterns]
        self.counts = [self.cells] * n
        self.prev = [0.0] * n
        self.deriv = [0.0] * n
        self.integral = [0.0] * n
        self.corrected = []
        self.counter = -1
        self.target[0] = f32(self.target[0] * self.empty_multiplier)

    def error(self):
        n, c = len(self.patterns), self.cells
        remaining = sum(self.counts)
        x = f32(f32(float(c * n - remaining)) / f32(float(c * n - c)))
        count_sum = 0.0
        for v in self.counts:
            count_sum = f32(count_sum + f32(float(v)))
        uniform = f32(f32(1.0 - x) / f32(float(n)))
        return [f32(f32(f32(x * t) + uniform) - f32(f32(float(v)) / count_sum)) for t, v in zip(self.target, self.counts)]

    def corrector_update(self):
        interval = self.interval if self.interval != 0 else -1
        self.counter = ((self.counter + 1) & 0xFFFFFFFF) % (interval & 0xFFFFFFFF)
        if self.counter != 0:
            return
        dt = f32(float(interval)) if interval > 0 else 1.0
        e = self.error()
        a = f32(math.pow(self.smoothing, dt))
        kp, ki, kd = self.gains
        self.corrected = []
        for i in range(len(e)):
            raw = f32(f32(e[i] - self.prev[i]) / dt)
            self.prev[i] = e[i]
            self.deriv[i] = f32(f32(a * self.deriv[i]) + f32(f32(1.0 - a) * raw))
            self.integral[i] = f32(self.integral[i] + f32(dt * e[i]))
            factor = f32(f32(f32(f32(1.0 + f32(kp * e[i])) + f32(ki * self.integral[i]))) + f32(kd * self.deriv[i]))
            w = f32(self.target[i] * factor)
            self.corrected.append(w if w > 0 else 0.0)

    # --- the solver -----------------------------------------------------------------------
    def entropy(self, flags):
        possible = [t for t, f in enumerate(flags) if f]
        if not possible:
            return -math.inf
        if len(possible) == 1:
            return 0.0
        s = 0.0
        for t in possible:
            s = f32(s + self.patterns[t][1])
        scale = f32(1.0 / s)
        h = 0.0
        for t in possible:
            p = f32(scale * self.patterns[t][1])
            if p >= f32(0.000001):
                h = f32(h + f32(-p * f32(math.log(p))))
        return h

    def find(self):
        best, best_value, values = None, math.inf, []
        for i in range(self.cells):
            v = self.cache[i]
            if math.isinf(v):
                u = self.rnd.draw()
                v = f32(self.entropy(self.wave[i]) * f32(1.0 + f32(f32(8389.0 / 8388608.0) * u)))
                if math.isinf(v):
                    return None
                self.cache[i] = v
            if v > 0:
                values.append(v)
            if 0 < v < best_value:
                best, best_value = i, v
        if best is None:
            return None
        others = sorted(values)
        if len(others) > 1:
            gap = (others[1] - others[0]) / others[0]
            if gap > 0:
                self.margin = min(self.margin, gap)
        return best

    def collapse(self, i):
        flags = self.wave[i]
        possible, sums, s = [], [], 0.0
        for t, f in enumerate(flags):
            if f:
                s = f32(s + (self.corrected[t] if t < len(self.corrected) else 0.0))
                possible.append(t)
                sums.append(s)
        r = f32(self.rnd.draw() * sums[-1])
        pos = next((k for k, v in enumerate(sums) if not v < r), len(sums) - 1)
        chosen = possible[pos]
        for t in possible:
            if t != chosen:
                flags[t] = 0
                self.counts[t] -= 1
        self.pending[i] = 1
        self.cache[i] = -math.inf

    def neighbour(self, i, d):
        wx, wy, wz = self.W
        x, y, z = i % wx, (i // wx) % wy, i // (wx * wy)
        nx, ny, nz = x + OFFSETS[d][0], y + OFFSETS[d][1], z + OFFSETS[d][2]
        if 0 <= nx < wx and 0 <= ny < wy and 0 <= nz < wz:
            return (nz * wy + ny) * wx + nx
        return None

    def propagate_from(self, i):
        changed = False
        here = self.wave[i]
        for d in range(6):
            j = self.neighbour(i, d)
            if j is None:
                continue
            there = self.wave[j]
            any_supported = False
            for t in range(len(there)):
                if not there[t]:
                    continue
                if any(here[s] for s in self.prop[d ^ 1][t]):
                    any_supported = True
                    continue
                there[t] = 0
                self.counts[t] -= 1
                self.pending[j] = 1
                self.cache[j] = -math.inf
                changed = True
            if not any_supported:
                return "contradiction"
        return "changed" if changed else "unchanged"

    def propagate(self):
        again = True
        while again:
            again = False
            for i in range(self.cells):
                if self.pending[i]:
                    self.pending[i] = 0
                    outcome = self.propagate_from(i)
                    if outcome == "contradiction":
                        return outcome
                    again = again or outcome == "changed"
        return "unchanged"

    def generate(self, seed):
        P, n = self.P, len(self.patterns)
        self.W = tuple(d - (P - 1) for d in self.dims)
        self.cells = self.W[0] * self.W[1] * self.W[2]
        self.rnd = MT19937(seed)
        self.wave = [[1] * n for _ in range(self.cells)]
        self.pending = [1] * self.cells
        self.cache = [-math.inf] * self.cells
        self.margin = math.inf
        self.corrector_init()
        self.propagate()
        while True:
            self.corrector_update()
            i = self.find()
            if i is None:
                break
            self.collapse(i)
            if self.propagate() != "unchanged":
                break

    def blocks_spawned(self):
        P, (wx, wy, wz) = self.P, self.W
        count = 0
        for gz in range(0, self.dims[2], P):
            for gy in range(0, self.dims[1], P):
                for gx in range(0, self.dims[0], P):
                    w = (min(gx, wx - 1), min(gy, wy - 1), min(gz, wz - 1))
                    o = (gx - w[0], gy - w[1], gz - w[2])
                    flags = self.wave[(w[2] * wy + w[1]) * wx + w[0]]
                    if sum(flags) != 1:
                        continue
                    cells = self.patterns[flags.index(1)][0]
                    for z in range(o[2], P):
                        for y in range(o[1], P):
                            for x in range(o[0], P):
                                if self.palette[self.cell(cells, x, y, z)][0] != -1:
                                    count += 1
        return count


def golden_text(map_path, seed):
    tool = Tool(map_path)
    tool.make_patterns()
    tool.make_propagator()
    tool.generate(seed)
    lines = ["palette %d" % len(tool.palette)]
    lines += ["%d %d %d %d %d" % ((i,) + e) for i, e in enumerate(tool.palette)]
    lines.append("patterns %d" % len(tool.patterns))
    lines += ["%d %r %s" % (i, p[1], " ".join(map(str, p[0]))) for i, p in enumerate(tool.patterns)]
    lines.append("propagator")
    for d in range(6):
        for p in range(len(tool.patterns)):
            lines.append("%d %d %s" % (d, p, " ".join(map(str, tool.prop[d][p]))))
    lines.append("seed %d" % seed)
    lines.append("wave %d %d %d" % tool.W)
    wx, wy, wz = tool.W
    for z in range(wz):
        for y in range(wy):
            row = []
            for x in range(wx):
                flags = tool.wave[(z * wy + y) * wx + x]
                row.append(str(flags.index(1)) if sum(flags) == 1 else "-1")
            lines.append(" ".join(row))
    lines.append("collapsed %d" % sum(1 for f in tool.wave if sum(f) == 1))
    lines.append("blocks %d" % tool.blocks_spawned())
    lines.append("margin %.3g" % tool.margin)
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4 or argv[2] not in ("--write", "--check"):
        print(__doc__)
        return 2
    map_path = os.path.join(argv[1], "WaveGen_Test.ini")
    failed = False
    for seed in SEEDS:
        path = os.path.join(argv[3], "wavegen_seed%d.txt" % seed)
        text = golden_text(map_path, seed)
        if argv[2] == "--write":
            with open(path, "w", newline="\n") as f:
                f.write(text)
            print("%s: %s" % (path, " ".join(l for l in text.splitlines() if l.split(" ")[0] in ("patterns", "collapsed", "blocks", "margin"))))
        else:
            try:
                same = open(path).read() == text
            except OSError:
                same = False
            if not same:
                print("%s: differs from the re-computation" % path)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
