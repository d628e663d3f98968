#!/usr/bin/env python3
"""An independent reader of an inventory's level-change buffer.

Reads the file named by the first argument and prints what it holds, one item a line:
the counters, the three counts, each skill node, the size of each meta-modifier blob, each
X-ray and item class path, and the bytes left over. Integers are little endian; a string is an
int32 count (positive: that many bytes with the terminating zero, negative: that many UTF-16
units, zero: empty); a name is a string; an array is an int32 count and its elements.
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, size):
        if size < 0 or self.pos + size > len(self.data):
            raise ValueError("truncated at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + size]
        self.pos += size
        return chunk

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def byte(self):
        return self.take(1)[0]

    def string(self):
        count = self.int32()
        if count == 0:
            return ""
        if count > 0:
            return self.take(count).split(b"\0", 1)[0].decode("latin-1")
        units = self.take(-count * 2)
        return units.decode("utf-16-le").split("\0", 1)[0]


def main():
    with open(sys.argv[1], "rb") as handle:
        reader = Reader(handle.read())
    keys = [reader.int32() for _ in range(reader.int32())]
    print("keys " + " ".join(str(key) for key in keys))
    modifiers, xrays, items = reader.int32(), reader.int32(), reader.int32()
    print("counts %d %d %d" % (modifiers, xrays, items))
    for _ in range(reader.int32()):
        name = reader.string()
        mode = reader.byte()
        slot = reader.int32()
        print("node %s %d %d" % (name or "None", mode, slot))
    for _ in range(modifiers):
        print("blob %d" % len(reader.take(reader.int32())))
    for _ in range(xrays):
        print("x-ray " + reader.string())
    for _ in range(items):
        print("item " + reader.string())
    print("left %d" % (len(reader.data) - reader.pos))


if __name__ == "__main__":
    main()
