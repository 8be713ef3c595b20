#!/usr/bin/env python3
"""Registers a player through `ostrel --driver-fast` against a local `ostrel-server`, gives
him games and rivals over HTTP, and takes the screenshots of My Page, the records list and
the rankings.

usage: screenshots-outgame.py OSTREL_EXECUTABLE OSTREL_SERVER_EXECUTABLE EMPTY_WORK_DIR OUTPUT_DIR"""
import json, os, secrets, socket, subprocess, sys, time, urllib.parse, urllib.request
if len(sys.argv) != 5 or sys.argv[1] in ("-h", "--help"):
    print(__doc__)
    sys.exit(0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2)
exe, server_exe, work, out = sys.argv[1:]
key = secrets.token_hex(16)
with socket.socket() as s:
    s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]
base = "http://127.0.0.1:%d" % port
env = dict(os.environ, OSTREL_API_KEY=key, OSTREL_REST_API_KEY=key, OSTREL_REST_BASE_URL=base + "/v1/",
           OSTREL_STORAGE_BASE_URL=base, XDG_STATE_HOME=os.path.join(work, "state"),
           XDG_CONFIG_HOME=os.path.join(work, "config"))
server = subprocess.Popen([server_exe, "--host", "127.0.0.1", "--port", str(port), "--data-dir",
                           os.path.join(work, "server"), "--test-hooks"], env=env,
                          stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "server.log"), "w"))
def post(path, fields, token=None):
    fields = dict(fields, api_key=key)
    req = urllib.request.Request(base + path, urllib.parse.urlencode(fields).encode())
    if token: req.add_header("Authorization", "Token " + token)
    return json.loads(urllib.request.urlopen(req, timeout=10).read())
for _ in range(100):
    try: post("/test/state", {}); break
    except Exception: time.sleep(0.1)
p = subprocess.Popen([exe, "--driver-fast", "--data-dir", os.path.join(work, "data")], env=env, stdin=subprocess.PIPE,
                     stdout=subprocess.PIPE, stderr=open(os.path.join(work, "driver.log"), "w"), text=True, bufsize=1)
def cmd(line):
    p.stdin.write(line + "\n"); p.stdin.flush()
    while True:
        reply = p.stdout.readline()
        if not reply: raise SystemExit("driver ended")
        reply = reply.strip()
        if reply.startswith("{"): return json.loads(reply)
def shot(name): print(cmd("screenshot " + os.path.join(out, name)))
try:
    print(cmd("wait scene Register 10000"))
    cmd("wait idle")
    for line in ["type Wizard/Name/Field ヘンリー", "tap Wizard/Name/Submit", "frames 10", "tap Wizard/Gender/Male",
                 "frames 5", "tap Wizard/Gender/Submit", "frames 10", "tap Wizard/Avatar/Submit", "frames 10",
                 "tap Wizard/Check/Ask/Submit", "wait text ゲームを始める 10000", "frames 30",
                 "tap Wizard/Check/Done/GameStart"]:
        print(line, cmd(line))
    print(cmd("wait scene Top 10000"))
    me = [a for a in post("/test/state", {})["accounts"] if a["uuid"] != "BotUuid"][0]["uuid"]
    names = ["さくら", "Kenta", "みどり", "Lukas", "あおい", "Marco", "ひなた", "Oskar", "ゆうと", "Pia", "そら"]
    rivals = [post("/v1/users/register", {"name": n, "pass": "pass-" + n, "gender": "1"}) for n in names]
    for i, r in enumerate(rivals):  # 33 games: two pages of records, and rates that spread
        for g in range(3):
            black, white = (me, r["uuid"]) if g % 2 == 0 else (r["uuid"], me)
            post("/v1/result/save", {"black": black, "white": white, "record": "f5d6c3d3c4f4f6f3e6e7",
                                     "result": str(2 if (i + g) % 3 else 1)}, r["token"])
    for a, b in [(0, 1), (2, 3)]:  # a tie at the top
        post("/v1/result/save", {"black": rivals[a]["uuid"], "white": rivals[b + 4]["uuid"],
                                 "record": "f5d6", "result": "2"}, rivals[a]["token"])
    cmd("frames 30"); cmd("wait idle")
    print(cmd("tap Top/Records")); print(cmd("wait scene RecordSelect")); cmd("frames 30"); cmd("wait idle")
    shot("10-records-list.png")
    print(cmd("tap Canvas/List/Content/Line1/Info")); cmd("frames 30"); cmd("wait idle")
    shot("11-records-profile.png")
    print(cmd("tap Canvas/Popup/Card/Close")); print(cmd("tap Canvas/Header/Home")); print(cmd("wait scene Top"))
    cmd("wait idle")
    print(cmd("tap Top/Rankings")); print(cmd("wait scene Ranking")); cmd("frames 30"); cmd("wait idle")
    shot("12-ranking-top.png")
    print(cmd("tap Canvas/Tabs/Around")); cmd("wait idle")
    shot("13-ranking-around.png")
    print(cmd("tap Canvas/Header/Home")); print(cmd("wait scene Top")); cmd("wait idle")
    print(cmd("tap Top/MyPage")); print(cmd("wait scene MyPage")); cmd("frames 30"); cmd("wait idle")
    shot("14-mypage.png")
    print(cmd("tap MyPage/Page/AvatarChange")); cmd("wait idle")
    shot("15-mypage-avatar.png")
    cmd("quit")
finally:
    p.kill(); server.terminate(); server.wait()
