#!/usr/bin/env python3
"""Outside check of the compressed container with Python's own zlib.

  zlib_container.py unpack IN OUT   checks the 9-byte header of IN, inflates the rest with
                                    zlib and writes the result to OUT
  zlib_container.py pack IN OUT     writes IN as a container made by Python's zlib to OUT
"""
import struct
import sys
import zlib

HEADER = struct.Struct(">BII")


def unpack(data: bytes) -> bytes:
    if len(data) < HEADER.size:
        raise ValueError("shorter than the header")
    version, raw_size, packed_size = HEADER.unpack_from(data)
    if version != 1:
        raise ValueError(f"format byte {version}")
    packed = data[HEADER.size:HEADER.size + packed_size]
    if len(packed) != packed_size:
        raise ValueError("packed size exceeds the data")
    out = zlib.decompress(packed)
    if len(out) != raw_size:
        raise ValueError(f"inflated {len(out)} bytes, header says {raw_size}")
    return out


def pack(data: bytes) -> bytes:
    packed = zlib.compress(data, 9)
    return HEADER.pack(1, len(data), len(packed)) + packed


def main() -> int:
    if len(sys.argv) != 4 or sys.argv[1] not in ("pack", "unpack"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[2], "rb") as f:
        data = f.read()
    try:
        out = pack(data) if sys.argv[1] == "pack" else unpack(data)
    except (ValueError, zlib.error) as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    with open(sys.argv[3], "wb") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
