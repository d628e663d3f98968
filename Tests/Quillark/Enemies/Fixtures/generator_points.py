#!/usr/bin/env python3
"""Expected point sets of the query generators, worked out in double precision from the rules the
generators follow (rotation by the Rodrigues formula with the axis as given, not normalised).
Writes generator_points.txt beside this script: per case a line "case <name> <count>", then one
offset "x y z" per point, relative to the case's centre (sphere centre, player, cone centre...).
The generator tests read that file and compare within 1e-3.

Run: python3 generator_points.py
"""
import math
import os


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def rotate(v, deg, axis):
    c = math.cos(math.radians(deg))
    s = math.sin(math.radians(deg))
    return add(add(scale(v, c), scale(cross(axis, v), s)), scale(axis, (1 - c) * dot(axis, v)))


def safe_normal(v):
    sq = dot(v, v)
    if sq == 1:
        return v
    if sq < 1e-8:
        return (0.0, 0.0, 0.0)
    return scale(v, 1 / math.sqrt(sq))


def safe_normal_2d(v):
    return safe_normal((v[0], v[1], 0.0))


UP = (0.0, 0.0, 1.0)


def sphere_arc(to_arc, rows=5, cols=16, max_pitch=20.0, max_yaw=30.0, use_max_pitch=True, custom=None, absolute=None):
    d = safe_normal(to_arc)
    axis = cross(d, UP)
    low, high = -89.0, 89.0
    if use_max_pitch:
        p = math.degrees(math.atan2(d[2], math.hypot(d[0], d[1])))
        low, high = max(p - max_pitch, -89.0), min(p + max_pitch, 89.0)
    if absolute:
        amin = min(max(absolute[0], 1.0), 89.0)
        amax = min(max(absolute[1], amin), 89.0)
        low, high = max(low, amin), min(high, amax)
    if low > high:
        low = high = (low + high) / 2
    h = safe_normal_2d(d)
    if custom:
        rmin, rmax, radii = custom
        start = (rmin + rmax) / 2 if radii == 1 else rmin
        rstep = (rmax - rmin) / (radii - 1) if radii > 1 else 0.0
    else:
        radii, start, rstep = 1, math.sqrt(dot(to_arc, to_arc)), 0.0
    pstep = (high - low) / (rows - 1) if rows > 1 else 0.0
    ystep = 2 * max_yaw / (cols - 1) if cols > 1 else 0.0
    out = []
    for row in range(rows):
        pitch = low + row * pstep if rows > 1 else (low + high) / 2
        w = rotate(h, pitch, axis)
        if cols >= 2:
            w = rotate(w, -max_yaw, UP)
        for _ in range(cols):
            for ring in range(radii):
                out.append(scale(w, start + ring * rstep))
            w = rotate(w, ystep, UP)
    return out


def camera_arc(yaw, fov, min_pitch=10.0, max_pitch=40.0, pitches=3, min_r=2000.0, max_r=3000.0, radii=3, yaws=8, extra=0,
               use_2d=False, fixed=None):
    f = (math.cos(math.radians(yaw)), math.sin(math.radians(yaw)), 0.0)
    axis = cross(f, UP)
    spread = fov - 10.0
    pstep = (max_pitch - min_pitch) / (pitches - 1) if pitches > 1 else 0.0
    rstep = (max_r - min_r) / (radii - 1) if radii > 1 else 0.0
    out = []
    for k in range(radii):
        r = min_r + k * rstep
        count = yaws + k * extra
        ystep = spread / (count - 1) if count > 1 else 0.0
        for i in range(count):
            y = rotate(f, -spread / 2 + i * ystep, UP)
            for j in range(pitches):
                pitch = min_pitch + j * pstep
                d = rotate(y, pitch, axis)
                kk = math.cos(math.radians(pitch)) if use_2d else 1.0
                out.append((d[0] * r / kk, d[1] * r / kk, fixed if fixed is not None else d[2] * r / kk))
    return out


def circle_around(offset, sides=(-1, 1), angles=(70.0, 90.0, 110.0), pitches=(-20.0, -10.0, 0.0, 10.0, 20.0),
                  yaws=(-20.0, -10.0, 0.0, 10.0, 20.0)):
    off = (offset[0], offset[1], 0.0)
    out = []
    for side in sides:
        for a in angles:
            r = rotate(off, a * side, UP)
            d = safe_normal((r[0] - off[0], r[1] - off[1], r[2] - off[2]))
            axis = cross(d, UP)
            for p in pitches:
                v = rotate(d, p, axis)
                for y in yaws:
                    out.append(rotate(v, y, UP))
    return out


def cone(to_target, angle=20.0, distance=1000.0, count=12):
    d = safe_normal(to_target)
    offset = scale(rotate(d, angle, cross(d, UP)), distance)
    out = [offset]
    for _ in range(count - 1):
        offset = rotate(offset, 360.0 / count, d)
        out.append(offset)
    return out


def sphere(inner=300.0, outer=1000.0, spheres=3, rings=8, yaws=8):
    pstep = 180.0 / (rings + 1)
    ystep = 360.0 / yaws
    out = []
    for i in range(1, rings + 1):
        g = rotate((1.0, 0.0, 0.0), -90.0 + i * pstep, (0.0, 1.0, 0.0))
        for j in range(yaws):
            q = rotate(g, j * ystep, UP)
            for k in range(spheres):
                r = inner + k * (outer - inner) / (spheres - 1) if spheres > 1 else (inner + outer) / 2
                out.append(scale(q, r))
    return out


# The arc centre 2,000 units from the sphere centre, at its height, 25 degrees round from +X.
ARC = (2000 * math.cos(math.radians(25)), 2000 * math.sin(math.radians(25)), 0.0)

CASES = {
    "SphereArcDefaults": sphere_arc(ARC),
    "SphereArcCustomRadius": sphere_arc(ARC, custom=(1000.0, 3000.0, 1)),
    "SphereArcRings": sphere_arc(ARC, rows=2, cols=3, custom=(1000.0, 3000.0, 3)),
    "SphereArcAbsolutePitch": sphere_arc(ARC, absolute=(0.0, 45.0)),
    "SphereArcCentreAbove": sphere_arc((0.0, 0.0, 1500.0)),
    # The camera turned 30 degrees (its pitch is dropped), a 90-degree field of view.
    "CameraArcDefaults": camera_arc(30.0, 90.0),
    "CameraArcExtraYaws": camera_arc(30.0, 90.0, extra=2),
    "CameraArc2D": camera_arc(30.0, 90.0, use_2d=True),
    "CameraArcFixedHeight": camera_arc(30.0, 90.0, fixed=150.0),
    # The start 600 units from the pivot (inside the minimum distance), 40 degrees round from +X.
    "CircleAroundBothSides": circle_around((600 * math.cos(math.radians(40)), 600 * math.sin(math.radians(40)))),
    # The target 500 units from the cone centre, level, 25 degrees round from +X.
    "ConeDefaults": cone((500 * math.cos(math.radians(25)), 500 * math.sin(math.radians(25)), 0.0)),
    "ConeThreePoints": cone((500 * math.cos(math.radians(25)), 500 * math.sin(math.radians(25)), 0.0), count=3),
    "SphereDefaults": sphere(),
}


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generator_points.txt")
    with open(path, "w") as out:
        for name, points in CASES.items():
            out.write("case %s %d\n" % (name, len(points)))
            for p in points:
                out.write("%.6f %.6f %.6f\n" % p)


if __name__ == "__main__":
    main()
