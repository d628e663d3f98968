"""The host checks' port ranges (Scripts/free_beacon_ports.py): a range handed to a check stays
its own while the check lives, so checks started together never share a beacon range, and a
range whose check is gone is handed out again. Each case works in a folder of its own (TMPDIR),
never in the one the machine's checks share."""
import os, subprocess, sys, tempfile, unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Scripts", "free_beacon_ports.py")


class FreePortsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, TMPDIR=self.scratch.name)
        self.folder = os.path.join(self.scratch.name, "quillark-ports")

    def tearDown(self):
        self.scratch.cleanup()

    def pick(self, count, owner, *options):
        return subprocess.run([sys.executable, SCRIPT, str(count), *options, "--owner", str(owner)],
                              env=self.env, capture_output=True, text=True)

    def hold_every_eighth_port(self, owner):
        # Every range of 8 in a row holds one of them.
        os.makedirs(self.folder, exist_ok=True)
        for port in range(20000, 32100, 8):
            with open(os.path.join(self.folder, "udp-%d" % port), "w") as held:
                held.write(str(owner))

    def test_ranges_of_live_owners_never_overlap(self):
        # 40 ranges of 60 in 12,000 ports: drawn at random alone, about eight pairs would overlap.
        taken = set()
        for _ in range(40):
            result = self.pick(60, os.getpid())
            self.assertEqual(result.returncode, 0, result.stderr)
            ports = set(range(int(result.stdout), int(result.stdout) + 60))
            self.assertFalse(ports & taken, "a range was handed out twice")
            taken |= ports

    def test_a_range_is_held_while_its_owner_lives_and_taken_over_once_it_is_gone(self):
        self.hold_every_eighth_port(os.getpid())
        held = self.pick(8, os.getppid())
        self.assertNotEqual(held.returncode, 0)
        self.assertIn("no 8 free udp ports", held.stderr)
        # Another kind of port is not held by these.
        self.assertEqual(self.pick(8, os.getppid(), "--tcp").returncode, 0)
        gone = subprocess.Popen(["true"])
        gone.wait()
        self.hold_every_eighth_port(gone.pid)
        taken = self.pick(8, os.getpid())
        self.assertEqual(taken.returncode, 0, taken.stderr)
        first = int(taken.stdout)
        for port in range(first, first + 8):
            with open(os.path.join(self.folder, "udp-%d" % port)) as owner:
                self.assertEqual(owner.read(), str(os.getpid()))


if __name__ == "__main__":
    unittest.main()
