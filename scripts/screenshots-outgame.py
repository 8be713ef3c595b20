#!/usr/bin/env python3
"""Registers a player through `ostrel --driver-fast` against a local `ostrel-server`, gives
him games and rivals over HTTP, and takes the screenshots of My Page, the records list and
the rankings.

usage: screenshots-outgame.py OSTREL_EXECUTABLE OSTREL_SERVER_EXECUTABLE EMPTY_WORK_DIR OUTPUT_DIR"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ostrel_driver import Phone, RestServer
if len(sys.argv) != 5 or sys.argv[1] in ("-h", "--help"):
    print(__doc__)
    sys.exit(0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2)
exe, server_exe, work, out = sys.argv[1:]
server = RestServer(server_exe, work)
post = server.post
phone = Phone(exe, os.path.join(work, "phone"), server.env)
def cmd(line): return phone.cmd(line, quiet=True)
def shot(name): phone.shot(out, name)
try:
    phone.register("ヘンリー")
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
    phone.kill(); server.stop()
