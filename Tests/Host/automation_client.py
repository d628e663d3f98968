#!/usr/bin/env python3
"""The automation as a test tool on this machine sees it: a host started with -Automation on
free loopback ports answers JSON commands with CR LF, tab-indented replies ending in "{EOC}" and
a NUL, pings on its streaming port about once a second, listens again after the tool leaves, and
keeps serving other connections while one tool stops reading. Then the settings: a bind address
beyond loopback without a token listens nowhere, and a configured token refuses a wrong one.
Last the default run started as ./run.sh Run -Automation starts it (on the wall clock): the tool
reads the player's health, deals the player a hit through the console, reads the health it left.

Usage: automation_client.py HOST CONTENTDIR. Every wait is bounded; the hosts are stopped at the
end whatever happens."""

import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

END = b"{EOC}\0"
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def free_ports(count):
    """COUNT free TCP ports in a row, below the range the system hands out on request: a port
    bound to 0 and let go may be handed out again, as some connection's local port, before the
    host listens on it."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Scripts", "free_beacon_ports.py")
    first = int(subprocess.run([sys.executable, script, str(count), "--tcp", "--owner", str(os.getpid())], check=True, capture_output=True, text=True).stdout)
    return list(range(first, first + count))


class Host:
    """One headless host, its output collected on a thread."""

    def __init__(self, binary, content, saved, *args):
        self.lines = []
        self.process = subprocess.Popen([binary, "-contentdir=" + content, "-saveddir=" + saved, *args],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    def wait_for_line(self, text, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(text in line for line in self.lines):
                return True
            if self.process.poll() is not None and not self.reader.is_alive():
                return any(text in line for line in self.lines)
            time.sleep(0.05)
        return False

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)
        self.reader.join(5)


def connect(port, seconds=5.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=5)
        except OSError:
            time.sleep(0.05)
    return None


def read_replies(sock, count, seconds=5.0):
    """Reads until count framed messages arrived; returns them without their framing."""
    data = b""
    deadline = time.monotonic() + seconds
    while data.count(END) < count and time.monotonic() < deadline:
        sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            break
        if not chunk:
            break
        data += chunk
    return [part for part in data.split(END) if part][:count] if data.count(END) >= count else None


def command(body, header=None):
    return json.dumps({"Header": header or {}, "Body": body}).encode()


def serve_and_leave(binary, content):
    ports = free_ports(4)
    saved = tempfile.mkdtemp()
    host = Host(binary, content, saved, "-realtime", "-frames=3000", "-Automation=%d,%d,%d,%d" % tuple(ports))
    try:
        check(host.wait_for_line("Automation: listening on 127.0.0.1:%d/%d (Mivvel %d/%d)" % tuple(ports), 60), "the listening line")
        cmd = connect(ports[0])
        stream = connect(ports[1])
        check(cmd is not None and stream is not None, "both ports accept a tool")
        if cmd is None or stream is None:
            return
        cmd.sendall(command({"Command": "getsceneinfo"}))
        replies = read_replies(cmd, 1)
        check(replies is not None, "a reply to GetSceneInfo ends in {EOC} and a NUL")
        if replies:
            text = replies[0].decode("ascii")
            check("\r\n\t\"Body\": {\r\n\t\t\"Command\": \"GetSceneInfo\"" in text, "CR LF and tabs, Body.Command first")
            reply = json.loads(text)
            check("CommandProcessTime" in reply["Header"] and reply["Success"] is True, "the header's process time and Success")

        cmd.sendall(command({"Command": "GetActorInfo", "ActorName": "PlayerStart"}) + command({"Command": "NoSuch"}))
        replies = read_replies(cmd, 2)
        check(replies is not None and json.loads(replies[1])["Error"] == "Command Not Found !!!!!", "two commands in one write get two replies")

        times = []
        for _ in range(100):
            start = time.monotonic()
            cmd.sendall(command({"Command": "GetSceneInfo"}))
            if read_replies(cmd, 1) is None:
                break
            times.append((time.monotonic() - start) * 1000.0)
        median = statistics.median(times) if times else float("inf")
        print("GetSceneInfo round trip over loopback: median %.2f ms of %d" % (median, len(times)), flush=True)
        check(len(times) == 100 and median < 250.0, "100 round trips answered")

        # Pings queued while the round trips ran are read first; the gaps count from a fresh one.
        stream.settimeout(0.2)
        try:
            while stream.recv(4096):
                pass
        except socket.timeout:
            pass
        stream.settimeout(5)
        pings = []
        data = b""
        deadline = time.monotonic() + 6
        while len(pings) < 3 and time.monotonic() < deadline:
            data += stream.recv(64)
            while b"Ping\0" in data:
                data = data.split(b"Ping\0", 1)[1]
                pings.append(time.monotonic())
        gaps = [b - a for a, b in zip(pings, pings[1:])]
        check(len(pings) == 3 and all(0.5 < gap < 2.0 for gap in gaps), "Ping and a NUL about once a second (%s)" % ["%.2f" % g for g in gaps])

        # A tool that stops reading holds up its own connection only.
        mivvel = connect(ports[2])
        check(mivvel is not None, "Mivvel's command port accepts")
        cmd.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        flood = command({"Command": "GetActorsContaining", "Contains": ""}) * 400
        cmd.sendall(flood)
        time.sleep(0.5)
        if mivvel is not None:
            mivvel.sendall(command({"Command": "GetSceneInfo"}))
            check(read_replies(mivvel, 1, 4.0) is not None, "another connection is answered while one tool stops reading")
            mivvel.close()

        # The port listens on through the reset, so a tool's connect succeeds at once (into the
        # backlog); what takes its time is the host's accept, told by its log line, a second of
        # wall clock after the reset however slow the loaded host's frames are.
        accepts = sum("Brantor_Command: a tool connected" in line for line in host.lines)
        cmd.close()
        stream.close()
        left = time.monotonic()
        again = connect(ports[0], 6.0)
        accepted = None
        if again is not None:
            again.sendall(command({"Command": "GetSceneInfo"}))
            while accepted is None and time.monotonic() - left < 6 and host.process.poll() is None:
                if sum("Brantor_Command: a tool connected" in line for line in list(host.lines)) > accepts:
                    accepted = time.monotonic() - left
                time.sleep(0.02)
        check(accepted is not None and accepted < 2.0, "after the tool leaves, the command port accepts again within 2 s (%.2f s)" % (accepted or -1))
        # Its reply follows the connection's own second-long wait.
        check(again is not None and read_replies(again, 1, 6.0) is not None, "the tool waiting meanwhile is answered")
        if again is not None:
            again.close()
        listening = host.wait_for_line("Brantor reset", 1)
        check(listening, "the pair was reset")

        # The tool ends the run through the console; the host closes every socket as it stops.
        # (The pair may still be resetting after the last tool left: try until it serves.)
        deadline = time.monotonic() + 10
        while host.process.poll() is None and time.monotonic() < deadline:
            last = connect(ports[0], 1.0)
            if last is None:
                continue
            last.sendall(command({"Command": "ExecuteConsoleCommand", "ConsoleCommand": "quit"}))
            try:
                host.process.wait(3)
            except subprocess.TimeoutExpired:
                pass
            last.close()
        check(host.process.poll() == 0, "ExecuteConsoleCommand quit ends the run normally")
        check(host.wait_for_line("Automation: 2 pairs closed, nothing listens", 5), "every pair closed at the end")
    finally:
        host.stop()
    check(not any("Error" in line and "Automation" in line for line in host.lines), "no automation errors")


def write_settings(saved, lines):
    config = os.path.join(saved, "Config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Game.ini"), "w") as ini:
        ini.write("[/Script/Quillark.Automation]\n" + "".join(line + "\n" for line in lines))


def settings(binary, content):
    # Beyond loopback without a token nothing listens: the host says so and stops.
    saved = tempfile.mkdtemp()
    write_settings(saved, ["BindAddress=0.0.0.0"])
    host = Host(binary, content, saved, "-frames=120", "-Automation=%d,%d,%d,%d" % tuple(free_ports(4)))
    host.process.wait(60)
    host.stop()
    check(host.process.returncode != 0 and any("no Token is set" in line for line in host.lines), "0.0.0.0 without a token refuses to listen")

    # A configured token is required of every command; the tests' own servers stay on loopback.
    saved = tempfile.mkdtemp()
    write_settings(saved, ["BindAddress=127.0.0.1", "Token=letmein"])
    ports = free_ports(4)
    host = Host(binary, content, saved, "-realtime", "-frames=1200", "-Automation=%d,%d,%d,%d" % tuple(ports))
    try:
        check(host.wait_for_line("Automation: listening", 60), "listening with a token")
        cmd = connect(ports[0])
        if cmd is None:
            check(False, "the command port accepts")
            return
        cmd.sendall(command({"Command": "GetSceneInfo"}, {"Token": "wrong"}))
        cmd.sendall(command({"Command": "GetSceneInfo"}, {"Token": "letmein"}))
        replies = read_replies(cmd, 2)
        check(replies is not None, "both answered")
        if replies:
            refused, accepted = json.loads(replies[0]), json.loads(replies[1])
            check(refused.get("Error") == "Unauthorised" and refused["Success"] is False, "a wrong token is Unauthorised")
            check(accepted["Success"] is True and "Token" not in accepted["Header"], "the right one runs, and is not echoed")
        cmd.close()
    finally:
        host.stop()
    check(not any("letmein" in line for line in host.lines), "the token is never logged")


def run_arguments(saved):
    """The default run's host arguments (Scripts/run_args.sh), as ./run.sh Run passes them."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Scripts", "run_args.sh")
    out = subprocess.run(["bash", "-c", 'source "$0"; quillark_run_args "$1" -saveddir="$1"; printf "%s\\0" "${QUILLARK_RUN_ARGS[@]}"', script, saved],
                         check=True, capture_output=True, text=True).stdout
    return [arg for arg in out.split("\0") if arg]


def player_info(sock):
    sock.sendall(command({"Command": "GetPlayerInfo"}))
    replies = read_replies(sock, 1)
    return json.loads(replies[0])["Body"] if replies else None


def drive_the_run(binary, content):
    # ./run.sh Run -Automation, on the wall clock's pace so a tool keeps up with it: the tool reads
    # the player's health, takes some of it through the console and reads it again, then ends the run.
    ports = free_ports(4)
    saved = tempfile.mkdtemp()
    host = Host(binary, content, saved, *run_arguments(saved), "-realtime", "-Automation=%d,%d,%d,%d" % tuple(ports))
    try:
        check(host.wait_for_line("Automation: listening on 127.0.0.1:%d" % ports[0], 60), "the run listens for a tool")
        check(host.wait_for_line("Run: Player_0 joined with health 250", 30), "the run's player joined with the default run's health")
        cmd = connect(ports[0])
        check(cmd is not None, "the run's command port accepts")
        if cmd is None:
            return
        before = player_info(cmd)
        check(before is not None and before.get("Health") == 250 and before.get("MaxHealth") == 250, "the tool reads the player's health, 250 of 250 (%s)" % before)
        cmd.sendall(command({"Command": "ExecuteConsoleCommand", "ConsoleCommand": "DamageCorvainPlayer 25"}))
        check(read_replies(cmd, 1) is not None, "the console command is answered")
        after = None
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and (after is None or after.get("Health") == 100):
            after = player_info(cmd)
        check(after is not None and after.get("Health") == 225, "the player's health read again is 225 (%s)" % after)
        check(host.wait_for_line("Run: Player_0 hit by Player_0 for 25.0, health 225.0 left", 5), "the run tells the hit the tool dealt")
        cmd.sendall(command({"Command": "ExecuteConsoleCommand", "ConsoleCommand": "quit"}))
        try:
            host.process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        cmd.close()
        check(host.process.poll() == 0, "the tool ends the run normally")
    finally:
        host.stop()


def main():
    binary, content = sys.argv[1], sys.argv[2]
    serve_and_leave(binary, content)
    settings(binary, content)
    drive_the_run(binary, content)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
