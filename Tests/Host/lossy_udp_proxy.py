#!/usr/bin/env python3
"""A bad link between a co-op client and its host, on loopback.

Listens on 127.0.0.1 (a free port unless --port is given), takes the first peer that sends to it
as the client and relays its datagrams to the host's port and the host's back to it. Each
datagram, in either direction, is lost with probability --loss, else held for --delay
milliseconds plus a uniform draw in [0, --jitter) (so jitter reorders); a relayed datagram is
sent twice with probability --duplicate, the copy with a delay drawn of its own. The draws come
from --seed: a run is repeatable as far as the peers' own timing allows.

Prints "Proxy listening on 127.0.0.1:<port>" once it is ready, on SIGUSR1 "Proxy sent <n>
datagrams to the client" (the count so far), and on SIGTERM or SIGINT the datagrams it relayed
and lost, then exits.
"""

import argparse
import heapq
import random
import select
import signal
import socket
import sys
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("host_port", type=int, help="the host's UDP port on 127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--loss", type=float, default=0.0, help="chance a datagram is lost, 0 to 1")
    parser.add_argument("--delay", type=float, default=0.0, help="milliseconds each datagram is held")
    parser.add_argument("--jitter", type=float, default=0.0, help="up to this many milliseconds more")
    parser.add_argument("--duplicate", type=float, default=0.0, help="chance a relayed datagram is sent twice, 0 to 1")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not 0.0 <= args.loss <= 1.0 or not 0.0 <= args.duplicate <= 1.0 or args.delay < 0.0 or args.jitter < 0.0:
        parser.error("loss and duplicate must lie in [0, 1], delay and jitter must not be negative")

    draws = random.Random(args.seed)
    host = ("127.0.0.1", args.host_port)
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", args.port))
    client = None
    # (due time, order, datagram, destination): the order keeps equal due times first in, first out.
    held = []
    order = 0
    counts = {"relayed": 0, "lost": 0, "duplicated": 0, "to_client": 0}
    running = [True]

    def stop(*_):
        running[0] = False

    def report(*_):
        print("Proxy sent %d datagrams to the client" % counts["to_client"], flush=True)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGUSR1, report)
    print("Proxy listening on 127.0.0.1:%d" % sock.getsockname()[1], flush=True)

    while running[0]:
        now = time.monotonic()
        while held and held[0][0] <= now:
            _, _, data, destination = heapq.heappop(held)
            try:
                sock.sendto(data, destination)
            except OSError:
                pass
        timeout = max(0.0, held[0][0] - now) if held else 0.5
        try:
            readable, _, _ = select.select([sock], [], [], timeout)
        except InterruptedError:
            continue
        if not readable:
            continue
        try:
            data, source = sock.recvfrom(65536)
        except OSError:
            continue
        if source == host:
            destination = client
        else:
            # Only the first peer is the client; anyone else gets nothing relayed.
            if client is None:
                client = source
            destination = host if source == client else None
        if destination is None:
            continue
        if draws.random() < args.loss:
            counts["lost"] += 1
            continue
        counts["relayed"] += 1
        counts["to_client"] += 1 if destination == client else 0
        copies = 2 if draws.random() < args.duplicate else 1
        counts["duplicated"] += copies - 1
        for _ in range(copies):
            due = time.monotonic() + (args.delay + draws.random() * args.jitter) / 1000.0
            heapq.heappush(held, (due, order, data, destination))
            order += 1

    print("Proxy relayed %d datagrams, lost %d, duplicated %d" % (counts["relayed"], counts["lost"], counts["duplicated"]), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
