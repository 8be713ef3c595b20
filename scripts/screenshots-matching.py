#!/usr/bin/env python3
"""Registers two players in two `ostrel --driver-fast` processes against a local `ostrel-server`
and `ostrel-room-server`, matches them and takes the screenshots of the matching screen:
searching, the opponent found with the countdown, and the opponent missing.

usage: screenshots-matching.py OSTREL OSTREL_SERVER OSTREL_ROOM_SERVER EMPTY_WORK_DIR OUTPUT_DIR"""
import json, os, secrets, socket, subprocess, sys, time, urllib.parse, urllib.request
if len(sys.argv) != 6 or sys.argv[1] in ("-h", "--help"):
    print(__doc__)
    sys.exit(0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2)
exe, server_exe, room_exe, work, out = sys.argv[1:]
key = secrets.token_hex(16)
with socket.socket() as s:
    s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]
base = "http://127.0.0.1:%d" % port
room = subprocess.Popen([room_exe, "--host", "127.0.0.1", "--port", "0"], stdout=subprocess.PIPE, text=True,
                        stderr=open(os.path.join(work, "room.log"), "w"))
room_port = room.stdout.readline().strip().rsplit(":", 1)[1]
env = dict(os.environ, OSTREL_API_KEY=key, OSTREL_REST_API_KEY=key, OSTREL_REST_BASE_URL=base + "/v1/",
           OSTREL_STORAGE_BASE_URL=base, OSTREL_ROOM_HOST="127.0.0.1", OSTREL_ROOM_PORT=room_port)
server = subprocess.Popen([server_exe, "--host", "127.0.0.1", "--port", str(port), "--data-dir",
                           os.path.join(work, "server"), "--test-hooks"], env=env,
                          stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "server.log"), "w"))
def post(path, fields):
    req = urllib.request.Request(base + path, urllib.parse.urlencode(dict(fields, api_key=key)).encode())
    return json.loads(urllib.request.urlopen(req, timeout=10).read())
for _ in range(100):
    try: post("/test/state", {}); break
    except Exception: time.sleep(0.1)

class Phone:
    def __init__(self, name):
        folder = os.path.join(work, name)
        phone_env = dict(env, XDG_STATE_HOME=os.path.join(folder, "state"), XDG_CONFIG_HOME=os.path.join(folder, "config"))
        self.p = subprocess.Popen([exe, "--driver-fast", "--data-dir", os.path.join(folder, "data")], env=phone_env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                                  stderr=open(os.path.join(work, name + ".log"), "w"))
    def send(self, line):
        self.p.stdin.write(line + "\n"); self.p.stdin.flush()
    def answer(self):
        while True:
            reply = self.p.stdout.readline()
            if not reply: raise SystemExit("driver ended")
            if reply.startswith("{"): return json.loads(reply)
    def cmd(self, line):
        self.send(line); reply = self.answer(); print(line, reply); return reply
    def register(self, name, avatar):
        self.cmd("wait scene Register 10000"); self.cmd("frames 30")
        for line in ["type Wizard/Name/Field " + name, "tap Wizard/Name/Submit", "frames 10", "tap Wizard/Gender/Male",
                     "frames 5", "tap Wizard/Gender/Submit", "frames 10", "tap " + avatar, "frames 5",
                     "tap Wizard/Avatar/Submit", "frames 10", "tap Wizard/Check/Ask/Submit",
                     "wait text ゲームを始める 10000", "frames 30", "tap Wizard/Check/Done/GameStart"]:
            self.cmd(line)
        self.cmd("wait scene Top 10000"); self.cmd("frames 30"); self.cmd("wait idle")

def both(a, b, line_a, line_b):
    """Both phones wait at once: a driver-fast phone runs frames only while a command of it waits."""
    a.send(line_a); b.send(line_b)
    print(line_a, a.answer()); print(line_b, b.answer())

a, b = Phone("a"), Phone("b")
try:
    a.register("さくら", "Wizard/Avatar/Grid/Row0/Avatar2"); b.register("Kenta", "Wizard/Avatar/Grid/Row1/Avatar5")
    # Without bot matches, so the first phone waits for the second however long it takes to come.
    a.cmd("tap Top/Bot/Toggle"); b.cmd("tap Top/Bot/Toggle")
    # On the real clock from here, so each phone's waits last as long as the servers' answers take.
    a.cmd("speed real"); b.cmd("speed real")
    a.cmd("tap Top/Online"); a.cmd("wait text 対戦相手を探しています 10000"); a.cmd("frames 120")
    a.cmd("screenshot " + os.path.join(out, "16-matching-searching.png"))
    b.cmd("tap Top/Online")
    both(a, b, "wait text 対戦相手が見つかりました 20000", "wait text 対戦相手が見つかりました 20000")
    a.cmd("frames 20")
    a.cmd("screenshot " + os.path.join(out, "17-matching-found.png"))
    b.p.kill(); b.p.wait()
    a.cmd("wait text 接続が中断されました 20000"); a.cmd("frames 10")
    a.cmd("screenshot " + os.path.join(out, "18-matching-missing.png"))
    a.cmd("quit")
finally:
    for proc in (a.p, b.p, server, room):
        proc.kill()
