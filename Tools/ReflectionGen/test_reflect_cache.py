"""The generator's output cache: a second checkout takes a module's outputs from the first one's
run without parsing, and never takes them when what they are made from differs or the entry is
damaged. Run: python3 -m unittest Tools/ReflectionGen/test_reflect_cache.py"""

import json
import os
import shutil
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reflect_cache  # noqa: E402
import reflectgen  # noqa: E402

THING = """#pragma once

#include "CoreMinimal.h"
#include "Base.h"
#include "Thing.generated.h"

UCLASS()
class UThing : public UBase
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Count = 0;
};
"""

BASE = """#pragma once

#include "CoreMinimal.h"
#include "Base.generated.h"

UCLASS()
class UBase : public UObject
{
	GENERATED_BODY()
};
"""


class ReflectCacheTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.cache = os.path.join(self.tmp, "cache")
        self.parses = 0
        real_parse = reflectgen.parse_header

        def counting_parse(path):
            self.parses += 1
            return real_parse(path)

        self.real_parse = real_parse
        reflectgen.parse_header = counting_parse

    def tearDown(self):
        reflectgen.parse_header = self.real_parse
        shutil.rmtree(self.tmp)

    def checkout(self, name, thing=THING, base=BASE):
        """A checkout with module Mod (Thing.h) built on module Dep (Base.h)."""
        root = os.path.join(self.tmp, name)
        for module, header, text in (("Mod", "Thing.h", thing), ("Dep", "Base.h", base)):
            os.makedirs(os.path.join(root, module), exist_ok=True)
            with open(os.path.join(root, module, header), "w") as fh:
                fh.write(text)
            os.makedirs(os.path.join(root, "build", module), exist_ok=True)
            with open(os.path.join(root, "build", module, "list.txt"), "w") as fh:
                fh.write(os.path.join(root, module, header) + "\n")
        return root

    def generate(self, root, cache=True):
        """Runs the generator over Mod; returns its status and {output name: text}."""
        out = os.path.join(root, "build", "Mod", "Generated")
        argv = ["--module", "Mod", "--root", os.path.join(root, "Mod"), "--out", out,
                "--headers", os.path.join(root, "build", "Mod", "list.txt"),
                "--dep-headers", os.path.join(root, "Dep") + "=" + os.path.join(root, "build", "Dep", "list.txt")]
        if cache:
            argv += ["--cache-dir", self.cache]
        status = reflectgen.main(argv)
        files = {}
        for name in sorted(os.listdir(out)) if os.path.isdir(out) else []:
            with open(os.path.join(out, name)) as fh:
                files[name] = fh.read()
        return status, files

    def entries(self):
        directory = os.path.join(self.cache, "Mod")
        return sorted(os.listdir(directory)) if os.path.isdir(directory) else []

    def test_a_second_checkout_takes_the_first_ones_outputs_without_parsing(self):
        status, first = self.generate(self.checkout("a"))
        self.assertEqual((status, self.parses), (0, 1))
        self.assertEqual(set(first), {"Thing.generated.h", "Thing.gen.cpp"})
        self.parses = 0
        status, second = self.generate(self.checkout("b"))
        self.assertEqual((status, self.parses), (0, 0))
        self.assertEqual(second, first)

    def test_outputs_are_made_afresh_when_what_they_are_made_from_differs(self):
        _, first = self.generate(self.checkout("a"))
        cases = [
            ("an edited header", dict(thing=THING.replace("int32 Count = 0;", "int32 Count = 0;\n\tUPROPERTY()\n\tfloat Rate = 1.f;"))),
            ("an edited dependency header", dict(base=BASE.replace("UObject", "UObjectBase"))),
        ]
        for index, (name, texts) in enumerate(cases):
            with self.subTest(name):
                self.parses = 0
                root = self.checkout(f"edit{index}", **texts)
                status, cached = self.generate(root)
                self.assertEqual((status, self.parses), (0, 1), name)
                shutil.rmtree(os.path.join(root, "build", "Mod", "Generated"))
                _, fresh = self.generate(root, cache=False)
                self.assertEqual(cached, fresh, name)
                if "dependency" not in name:
                    self.assertNotEqual(cached, first, name)

    def test_a_damaged_or_foreign_entry_is_a_miss_and_is_replaced(self):
        _, first = self.generate(self.checkout("a"))
        (entry,) = self.entries()
        path = os.path.join(self.cache, "Mod", entry)
        with open(path, "rb") as fh:
            good = fh.read()
        other = json.loads(zlib.decompress(good))
        wrong_key = dict(other, key="0" * 64)
        missing_file = dict(other, files={"Thing.gen.cpp": other["files"]["Thing.gen.cpp"]})
        cases = [
            ("an empty file", b""),
            ("a truncated file", good[: len(good) // 2]),
            ("bytes that are not compressed", b"not a cache entry"),
            ("compressed text that is not JSON", zlib.compress(b"{nope")),
            ("another key's entry", zlib.compress(json.dumps(wrong_key).encode())),
            ("an entry missing an output", zlib.compress(json.dumps(missing_file).encode())),
            ("a newer format", zlib.compress(json.dumps(dict(other, format=99)).encode())),
        ]
        for index, (name, data) in enumerate(cases):
            with self.subTest(name):
                with open(path, "wb") as fh:
                    fh.write(data)
                self.parses = 0
                status, files = self.generate(self.checkout(f"damaged{index}"))
                self.assertEqual((status, self.parses, files), (0, 1, first), name)
                with open(path, "rb") as fh:
                    self.assertEqual(zlib.decompress(fh.read()), zlib.decompress(good), name)

    def test_a_failing_run_keeps_nothing_and_old_entries_are_dropped(self):
        status, _ = self.generate(self.checkout("bad", thing=THING.replace('#include "Thing.generated.h"\n', "")))
        self.assertEqual(status, 1)
        self.assertEqual(self.entries(), [])
        for index in range(reflect_cache.KEPT + 3):
            self.generate(self.checkout(f"v{index}", thing=THING + f"\n// version {index}\n"))
        self.assertEqual(len(self.entries()), reflect_cache.KEPT)


if __name__ == "__main__":
    unittest.main()
