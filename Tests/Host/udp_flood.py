#!/usr/bin/env python3
"""A flood of a host's UDP port from many loopback sources, for a bounded time.

Each of --sources sockets (each its own source port) sends, in turn, the opening packet of the
handshake (which a host answers with a cookie it must work out), a response with a forged
cookie (which a host must check) and a datagram of junk, as fast as it can, for --seconds.
Prints "Flooded with <n> datagrams from <k> sources in <s> s" at the end.
"""

import argparse
import os
import socket
import struct
import sys
import time

HANDSHAKE_MAGIC = 0xC8
PACKET_SIZE = 42
INITIAL, RESPONSE = 1, 3


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("host_port", type=int, help="the host's UDP port on 127.0.0.1")
    parser.add_argument("--sources", type=int, default=64)
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--protocol", type=int, default=2, help="the handshake's protocol version")
    args = parser.parse_args()
    if not 1 <= args.sources <= 1024 or not 0.0 < args.seconds <= 600.0:
        parser.error("sources must lie in [1, 1024] and seconds in (0, 600]")

    host = ("127.0.0.1", args.host_port)
    initial = bytes([HANDSHAKE_MAGIC, INITIAL]) + struct.pack("<I", args.protocol) + bytes(PACKET_SIZE - 6)
    response = bytes([HANDSHAKE_MAGIC, RESPONSE]) + os.urandom(PACKET_SIZE - 2)
    junk = os.urandom(200)
    sockets = []
    for _ in range(args.sources):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setblocking(False)
        sock.bind(("127.0.0.1", 0))
        sockets.append(sock)
    sent = 0
    started = time.monotonic()
    end = started + args.seconds
    while time.monotonic() < end:
        for sock in sockets:
            for datagram in (initial, response, junk):
                try:
                    sock.sendto(datagram, host)
                    sent += 1
                except OSError:
                    pass
            # Answers are read and dropped, so no socket's buffer fills.
            try:
                while True:
                    sock.recv(64)
            except OSError:
                pass
    print("Flooded with %d datagrams from %d sources in %.1f s" % (sent, len(sockets), time.monotonic() - started), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
