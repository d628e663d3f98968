"""The generator's output cache, shared by every checkout and build folder on the machine.

A module's generated files depend only on the generator, the module's name, its reflected
headers and those of the modules it depends on (their bytes and their paths relative to their
include roots): none of them holds an absolute path. So a fresh checkout's build takes them from
an earlier build's run instead of parsing every header again (all 86 modules' runs: 8 CPU-s
instead of 22, the game module's 0.34 instead of 3.4).

An entry is one file, "<dir>/<module>/<key>.z": zlib-compressed JSON holding the format version,
the key and every output's name and text. It is written to a temporary file and renamed, and
read back only when it decompresses and parses, has this format and key, and names exactly the
files expected (two per header); anything else is a miss and the module is generated afresh.
The newest KEPT entries of a module stay, so the cache grows with the number of modules, not of
edits.
"""

import hashlib
import json
import os
import zlib

FORMAT = 1
KEPT = 6


def _add_file(digest, path, root):
    digest.update(os.path.relpath(path, root).replace(os.sep, "/").encode() + b"\0")
    try:
        with open(path, "rb") as fh:
            data = fh.read()
    except OSError:
        digest.update(b"missing\0")
        return
    digest.update(len(data).to_bytes(8, "little"))
    digest.update(data)


def key(generator_files, module, root, out_dir, headers, dep_entries):
    """The cache key of one generator run: everything its outputs are made from."""
    digest = hashlib.sha256()
    digest.update(f"quillark-reflect {FORMAT}\0{module}\0".encode())
    for generator in generator_files:
        with open(generator, "rb") as fh:
            digest.update(fh.read())
    # The root as the outputs see it, relative to where they are written.
    digest.update(os.path.relpath(root, out_dir).encode() + b"\0")
    digest.update(b"headers\0")
    for h in headers:
        _add_file(digest, h, root)
    for entry in dep_entries:
        dep_root, _, listfile = entry.partition("=")
        digest.update(b"dependency\0" + os.path.relpath(dep_root, out_dir).encode() + b"\0")
        try:
            with open(listfile, "r", encoding="utf-8") as fh:
                dep_headers = [l.strip() for l in fh if l.strip()]
        except OSError:
            digest.update(b"missing\0")
            continue
        for h in dep_headers:
            _add_file(digest, h, dep_root)
    return digest.hexdigest()


def expected_outputs(headers):
    names = set()
    for h in headers:
        base = os.path.splitext(os.path.basename(h))[0]
        names.update((f"{base}.generated.h", f"{base}.gen.cpp"))
    return names


def _entry_path(cache_dir, module, cache_key):
    return os.path.join(cache_dir, module, cache_key + ".z")


def load(cache_dir, module, cache_key, headers):
    """{output name: text} of the entry for cache_key, or None."""
    path = _entry_path(cache_dir, module, cache_key)
    try:
        with open(path, "rb") as fh:
            entry = json.loads(zlib.decompress(fh.read()).decode("utf-8"))
    except (OSError, zlib.error, UnicodeDecodeError, ValueError):
        return None
    if not isinstance(entry, dict) or entry.get("format") != FORMAT or entry.get("key") != cache_key:
        return None
    files = entry.get("files")
    if not isinstance(files, dict) or set(files) != expected_outputs(headers):
        return None
    if not all(isinstance(text, str) for text in files.values()):
        return None
    try:
        os.utime(path)
    except OSError:
        pass
    return files


def store(cache_dir, module, cache_key, files):
    """Keeps files ({output name: text}) under cache_key; a cache that cannot be written is left be."""
    directory = os.path.join(cache_dir, module)
    path = _entry_path(cache_dir, module, cache_key)
    tmp = f"{path}.{os.getpid()}.tmp"
    try:
        os.makedirs(directory, exist_ok=True)
        payload = json.dumps({"format": FORMAT, "key": cache_key, "files": files}).encode("utf-8")
        with open(tmp, "wb") as fh:
            fh.write(zlib.compress(payload, 6))
        os.replace(tmp, path)
        entries = sorted((e for e in os.scandir(directory) if e.name.endswith(".z")),
                         key=lambda e: e.stat().st_mtime, reverse=True)
        for old in entries[KEPT:]:
            os.remove(old.path)
    except OSError:
        try:
            os.remove(tmp)
        except OSError:
            pass
