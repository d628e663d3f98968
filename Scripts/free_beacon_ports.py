#!/usr/bin/env python3
"""Prints the first of COUNT free UDP ports in a row (default 8, a beacon's range), below the
system's range of ports handed out on request, so that another process's beacon, on a port the
system gave it, never lies among them. The Steam stand-in's peers (-SteamBeaconPort) and its
sessions (-LanBeaconPort) each take such a range: on ranges of its own, a game finds only its own
peers and sessions, however many others play on the machine.

With --tcp the ports are free TCP ports instead, for a host's listening sockets: one the system
hands out on request (bound to port 0) may be handed out again at once, to another check or as
the local port of some connection, before the host gets to listen on it.

A port that is free now is only bound later, when the host starts: until then another check
picking ports at the same time would find it free too, and two hosts would share a beacon range
(a client then joins the other check's session). So the range is also reserved, for the process
given by --owner PID (the calling script; by default this script's parent) for as long as that
process lives: one file a port in a folder every checkout on the machine shares, naming its
owner, taken under a lock; a reservation whose owner is gone is taken over."""
import fcntl, os, random, socket, sys, tempfile

FOLDER = os.path.join(tempfile.gettempdir(), "quillark-ports")


def owner_alive(path):
    try:
        with open(path) as held:
            pid = int(held.read().strip() or "0")
        os.kill(pid, 0)
    except (OSError, ValueError):
        return False
    return True


def reserve(kind, ports, owner):
    """Reserves every port of PORTS for OWNER, or none when another live owner holds one."""
    paths = [os.path.join(FOLDER, "%s-%d" % (kind, port)) for port in ports]
    if any(os.path.exists(path) and owner_alive(path) for path in paths):
        return False
    for path in paths:
        with open(path + ".new", "w") as new:
            new.write(str(owner))
        os.replace(path + ".new", path)
    return True


def bindable(kind, ports):
    sockets = []
    try:
        for port in ports:
            sockets.append(socket.socket(socket.AF_INET, socket.SOCK_STREAM if kind == "tcp" else socket.SOCK_DGRAM))
            sockets[-1].bind(("127.0.0.1", port))
        return True
    except OSError:
        return False
    finally:
        for s in sockets:
            s.close()


def prune():
    """Forgets the reservations of owners that are gone, once there are many of them."""
    names = [name for name in os.listdir(FOLDER) if name[:4] in ("tcp-", "udp-") and not name.endswith(".new")]
    if len(names) < 4096:
        return
    for name in names:
        path = os.path.join(FOLDER, name)
        if not owner_alive(path):
            os.unlink(path)


def main(arguments):
    count = int(arguments[0])
    kind = "tcp" if "--tcp" in arguments[1:] else "udp"
    owner = os.getppid()
    if "--owner" in arguments[1:]:
        owner = int(arguments[arguments.index("--owner") + 1])
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, "lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        prune()
        for _ in range(200):
            first = random.randrange(20000, 32000)
            ports = range(first, first + count)
            if bindable(kind, ports) and reserve(kind, ports, owner):
                print(first)
                return 0
    print("no %d free %s ports in a row" % (count, kind), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
