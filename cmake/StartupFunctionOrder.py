#!/usr/bin/env python3
"""StartupFunctionOrder.py BIN OUT: writes the functions of our libraries that a start of the host
in BIN runs (quillark -frames=0, from the checkout, under callgrind), one symbol a line, for the
libraries' links (lld --symbol-ordering-file). Run it on the bench preset's build after changes
that move much of the start-up's code; a name it no longer finds only loses its place."""
import os
import re
import subprocess
import sys
import tempfile

LIBRARIES = ("libEngineModules.so", "libPluginModules.so", "libQuillark.so", "libNimbrel.so")


def run_start(host, saved, out):
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out,
                    host, "-frames=0", "-saveddir=" + saved],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def executed_functions(profile):
    objects, functions, names, seen = {}, {}, [], set()
    current = None
    entry = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$")
    with open(profile, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = entry.match(line)
            if not match:
                continue
            kind, key, name = match.groups()
            table = objects if kind.endswith("ob") else functions
            if name:
                table[key] = name.strip()
            if kind == "ob":
                current = objects[key]
            elif kind == "fn" and os.path.basename(current or "") in LIBRARIES:
                symbol = functions[key]
                if not symbol.startswith("0x") and symbol not in seen:
                    seen.add(symbol)
                    names.append(symbol)
    return names


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    host = os.path.abspath(os.path.join(sys.argv[1], "quillark"))
    out_path = os.path.abspath(sys.argv[2])
    os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with tempfile.TemporaryDirectory() as scratch:
        saved = os.path.join(scratch, "saved")
        profile = os.path.join(scratch, "callgrind.out")
        run_start(host, saved, profile)  # fills the saved folder as a player's first start does
        run_start(host, saved, profile)
        names = executed_functions(profile)
    if not names:
        sys.exit("no functions of our libraries ran")
    with open(out_path + ".tmp", "w", encoding="utf-8") as out:
        out.write("\n".join(names) + "\n")
    os.replace(out_path + ".tmp", out_path)


if __name__ == "__main__":
    main()
