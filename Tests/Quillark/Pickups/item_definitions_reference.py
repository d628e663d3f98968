#!/usr/bin/env python3
"""An independent reading of the two item-definition files, for the game's reader to be checked
against: prints one canonical dump of every definition table.

    item_definitions_reference.py <content folder>

Names are printed in lower case (the game compares them without regard to case); strings as they
are. The line format is the one ItemDefinitionTests.cpp prints.
"""
import json
import os
import struct
import sys

TYPES = ["Artefact", "Parasite", "SkillTreeNode", "XRay_Positive", "XRay_Negative", "WeaponMod_Pos_Req",
         "WeaponMod_Neg_Req", "WeaponMod_Pos_Free", "WeaponMod_Neg_Free", "WeaponMod_Pos_Req_Shop",
         "WeaponMod_Neg_Req_Shop", "WeaponMod_Pos_Free_Shop", "WeaponMod_Neg_Free_Shop", "Challenge_Positive",
         "Challenge_Negative", "Curse", "Special", "None", "Child", "StatUpgrade", "TemporaryBuff",
         "TemporaryBuffNode", "TemporaryAdrenalineBuffNode", "TTPermanentCurse"]
INVALID, RANGE, CHOICE, NUMBER, NESTED, BOOL, STRING, LIST = range(8)


class Members(list):
    """A JSON object's members in order; keys compare without case, a later duplicate replaces in place."""


def members_hook(pairs):
    out = Members()
    for key, value in pairs:
        for i, (old, _) in enumerate(out):
            if old.lower() == key.lower():
                out[i] = (key, value)
                break
        else:
            out.append((key, value))
    return out


def kind(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, (int, float)):
        return "number"
    if isinstance(value, str):
        return "string"
    if isinstance(value, Members):
        return "object"
    if isinstance(value, list):
        return "array"
    return "null"


def arg(name, value):
    """A spawn argument: [name, type, value, max, string, children]."""
    k = kind(value)
    if k == "string":
        return [name, STRING, 0.0, 0.0, value, []]
    if k == "number":
        return [name, NUMBER, float(value), 0.0, "", []]
    if k == "bool":
        return [name, BOOL, 1.0 if value else 0.0, 0.0, "", []]
    if k == "object":
        fields = dict((key.lower(), v) for key, v in value)
        if kind(fields.get("_min")) == "number" and kind(fields.get("_max")) == "number":
            low, high = float(fields["_min"]), float(fields["_max"])
            return [name, RANGE, min(low, high), max(low, high), "", []]
        return [name, NESTED, 0.0, 0.0, "", [arg(key, v) for key, v in value]]
    if k == "array":
        if all(kind(e) == "string" for e in value):
            return [name, LIST, 0.0, 0.0, "", [[name, STRING, 0.0, 0.0, e, []] for e in value]]
        if any(kind(e) != kind(value[0]) for e in value):
            return [name, INVALID, 0.0, 0.0, "", []]
        return [name, CHOICE, 0.0, 0.0, "", [arg(name, e) for e in value]]
    return [name, INVALID, 0.0, 0.0, "", []]


def find(args, name):
    return next((a for a in args if a[0].lower() == name.lower()), None)


def as_float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def name_of(args, name):
    a = find(args, name)
    return a[4].lower() if a and a[4] else "none"


def name_set(args, name):
    a = find(args, name)
    return sorted(set(c[4].lower() for c in (a[5] if a else []) if c[1] == STRING and c[4]))


def record(code, args):
    a = find(args, "Type")
    wanted = a[4].lower() if a and a[1] == STRING else ""
    if wanted.startswith("emetamodifiertype::"):
        wanted = wanted[len("emetamodifiertype::"):]
    type_index = next((i for i, t in enumerate(TYPES) if t.lower() == wanted), 0)
    w = find(args, "SpawnWeight")
    level = find(args, "Level")
    level_value = -1 if level is None else int(max(-2147483648.0, min(2147483647.0, level[2])))
    return {"code": code, "args": args, "type": type_index, "weight": as_float32(w[2]) if w else -1.0,
            "level": level_value, "parts": [name_of(args, p) for p in ("Part1", "Part2", "PartType1", "PartType2")],
            "tags": [name_set(args, t) for t in ("ModTags", "ModBlockedTags", "ModRequiredTags", "ModIgnoredTags")],
            "curse": [], "optional": []}


def read_section(root, member, tables, all_table):
    section = dict((k.lower(), v) for k, v in root).get(member.lower())
    if kind(section) != "object":
        return
    gathered = {}
    for key, value in section:
        if kind(value) != "object":
            continue
        code = (key + "_C") if key.lower().startswith("bp_") else key
        gathered.setdefault(code.lower(), []).extend(arg(f, v) for f, v in value)
    for code, args in gathered.items():
        r = record(code, args)
        if not abs(r["weight"]) >= 0.0001:
            continue
        for table in tables + [all_table]:
            table[code] = r


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f, object_pairs_hook=members_hook)
    except (OSError, ValueError):
        return None
    return root if kind(root) == "object" else None


def link(meta, curses, id_arg, weight_arg, field):
    for code, r in meta.items():
        curse_id = name_of(r["args"], id_arg)
        if curse_id == "none":
            continue
        w = find(r["args"], weight_arg)
        weight = as_float32(w[2]) if w else 1.0
        for curse in curses.values():
            if curse["parts"][0] == curse_id:
                curse[field].append("%s:%.6g" % (code, weight))


def dump_arg(a, depth, out):
    out.append("%sarg %s %d %.17g %.17g \"%s\"" % ("  " * depth, a[0].lower(), a[1], a[2], a[3], a[4]))
    for child in a[5]:
        dump_arg(child, depth + 1, out)


def main():
    raw = os.path.join(sys.argv[1], "RawData")
    all_defs, meta, curses, parasites, weapons = {}, {}, {}, {}, {}
    artefacts = load(os.path.join(raw, "Artefacts.json"))
    if artefacts is not None:
        read_section(artefacts, "MetaMods", [meta], all_defs)
        read_section(artefacts, "Curses", [meta, curses], all_defs)
        read_section(artefacts, "Parasites", [meta, parasites], all_defs)
        link(meta, curses, "CurseId", "CurseWeight", "curse")
        link(meta, curses, "OptionalCurseId", "OptionalCurseWeight", "optional")
    variations = load(os.path.join(raw, "WeaponVariations.json"))
    if variations is not None:
        read_section(variations, "MetaMods", [weapons], all_defs)
    out = []
    for code, r in all_defs.items():
        tables = "".join(letter for letter, table in zip("MCPW", (meta, curses, parasites, weapons)) if code in table)
        out.append("def %s type=%d weight=%.6g level=%d parts=%s tags=%s curse=%s optional=%s in=%s" % (
            code, r["type"], r["weight"], r["level"], ",".join(r["parts"]), ";".join(",".join(t) for t in r["tags"]),
            ",".join(r["curse"]), ",".join(r["optional"]), tables))
        for a in r["args"]:
            dump_arg(a, 1, out)
    for code, r in meta.items():
        if r["type"] in (13, 14):
            out.append("challenge %s type=%d tags=%s;%s pair=%s;%s" % (code, r["type"], ",".join(r["tags"][0]), ",".join(r["tags"][1]),
                       ",".join(name_set(r["args"], "ModAlwaysPairWithTags")), ",".join(name_set(r["args"], "ModPreferPairWithTags"))))
    print("\n".join(out))


if __name__ == "__main__":
    main()
