#!/usr/bin/env python3
"""Prints the first of COUNT free UDP ports in a row (default 8, a beacon's range), below the
system's range of ports handed out on request, so that another process's beacon, on a port the
system gave it, never lies among them. The Steam stand-in's peers (-SteamBeaconPort) and its
sessions (-LanBeaconPort) each take such a range: on ranges of its own, a game finds only its own
peers and sessions, however many others play on the machine.

With --tcp the ports are free TCP ports instead, for a host's listening sockets: one the system
hands out on request (bound to port 0) may be handed out again at once, to another check or as
the local port of some connection, before the host gets to listen on it."""
import random, socket, sys
count = int(sys.argv[1])
kind = socket.SOCK_STREAM if "--tcp" in sys.argv[2:] else socket.SOCK_DGRAM
for _ in range(200):
    first = random.randrange(20000, 32000)
    sockets = []
    try:
        for port in range(first, first + count):
            sockets.append(socket.socket(socket.AF_INET, kind))
            sockets[-1].bind(("127.0.0.1", port))
        print(first)
        break
    except OSError:
        pass
    finally:
        for s in sockets:
            s.close()
