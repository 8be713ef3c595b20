"""What the screenshot scripts share: the local servers on free loopback ports, a phone that
is one `ostrel --driver-fast` process, and the registration wizard answered through it."""
import json, os, secrets, socket, subprocess, time, urllib.parse, urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class RestServer:
    """`ostrel-server` with its test hooks; `env` points a game at it."""

    def __init__(self, server_exe, work, env=None):
        self.key = secrets.token_hex(16)
        self.base = "http://127.0.0.1:%d" % free_port()
        self.env = dict(env or os.environ, OSTREL_API_KEY=self.key, OSTREL_REST_API_KEY=self.key,
                        OSTREL_REST_BASE_URL=self.base + "/v1/", OSTREL_STORAGE_BASE_URL=self.base)
        self.proc = subprocess.Popen([server_exe, "--host", "127.0.0.1", "--port", self.base.rsplit(":", 1)[1],
                                      "--data-dir", os.path.join(work, "server"), "--test-hooks",
                                      # every phone registers from this one address, and the
                                      # seeded games all go against the screenshots' one player
                                      "--registrations-per-source-per-minute", "0",
                                      "--results-against-player-per-minute", "0"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "server.log"), "w"))
        for _ in range(100):
            try:
                self.post("/test/state", {})
                break
            except Exception:
                time.sleep(0.1)

    def post(self, path, fields, token=None):
        req = urllib.request.Request(self.base + path, urllib.parse.urlencode(dict(fields, api_key=self.key)).encode())
        if token:
            req.add_header("Authorization", "Token " + token)
        return json.loads(urllib.request.urlopen(req, timeout=10).read())

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def start_room_server(room_exe, work):
    """`ostrel-room-server` on a free port: (process, port)."""
    room = subprocess.Popen([room_exe, "--host", "127.0.0.1", "--port", "0",
                             # every phone connects from this one address
                             "--max-connections-per-source", "0", "--max-rooms-per-source", "100000"],
                            stdout=subprocess.PIPE, text=True,
                            stderr=open(os.path.join(work, "room.log"), "w"))
    return room, room.stdout.readline().strip().rsplit(":", 1)[1]


class Phone:
    """One driver process with its own data, state and config folders under `folder`."""

    def __init__(self, exe, folder, env=None, args=()):
        os.makedirs(folder, exist_ok=True)
        phone_env = dict(env or os.environ, XDG_STATE_HOME=os.path.join(folder, "state"),
                         XDG_CONFIG_HOME=os.path.join(folder, "config"))
        self.p = subprocess.Popen([exe, "--driver-fast", "--data-dir", os.path.join(folder, "data"), *args],
                                  env=phone_env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                                  stderr=open(os.path.join(folder, "driver.log"), "w"))

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def answer(self):
        while True:
            reply = self.p.stdout.readline()
            if not reply:
                raise SystemExit("driver ended")
            if reply.startswith("{"):
                return json.loads(reply)

    def cmd(self, line, quiet=False):
        self.send(line)
        reply = self.answer()
        if not quiet:
            print(line, reply)
        return reply

    def shot(self, out, name):
        return self.cmd("screenshot " + os.path.join(out, name))

    def register(self, name, avatar=None):
        """From the first start to the title: the name, male, the avatar (the preselected one
        unless a path is given), the confirmation."""
        self.cmd("wait scene Register 10000")
        self.cmd("frames 30")
        self.cmd("wait idle")
        lines = ["type Wizard/Name/Field " + name, "tap Wizard/Name/Submit", "frames 10", "tap Wizard/Gender/Male",
                 "frames 5", "tap Wizard/Gender/Submit", "frames 10"]
        if avatar:
            lines += ["tap " + avatar, "frames 5"]
        lines += ["tap Wizard/Avatar/Submit", "frames 10", "tap Wizard/Check/Ask/Submit",
                  "wait text ゲームを始める 10000", "frames 30", "tap Wizard/Check/Done/GameStart"]
        for line in lines:
            self.cmd(line)
        self.cmd("wait scene Top 10000")
        self.cmd("frames 30")
        self.cmd("wait idle")

    def kill(self):
        self.p.kill()
        self.p.wait()
