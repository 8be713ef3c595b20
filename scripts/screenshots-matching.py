#!/usr/bin/env python3
"""Registers two players in two `ostrel --driver-fast` processes against a local `ostrel-server`
and `ostrel-room-server`, matches them and takes the screenshots of the matching screen:
searching, the opponent found with the countdown, and the opponent missing.

usage: screenshots-matching.py OSTREL OSTREL_SERVER OSTREL_ROOM_SERVER EMPTY_WORK_DIR OUTPUT_DIR"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ostrel_driver import Phone, RestServer, start_room_server
if len(sys.argv) != 6 or sys.argv[1] in ("-h", "--help"):
    print(__doc__)
    sys.exit(0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2)
exe, server_exe, room_exe, work, out = sys.argv[1:]
room, room_port = start_room_server(room_exe, work)
server = RestServer(server_exe, work, dict(os.environ, OSTREL_ROOM_HOST="127.0.0.1", OSTREL_ROOM_PORT=room_port))

def both(a, b, line_a, line_b):
    """Both phones wait at once: a driver-fast phone runs frames only while a command of it waits."""
    a.send(line_a); b.send(line_b)
    print(line_a, a.answer()); print(line_b, b.answer())

a, b = Phone(exe, os.path.join(work, "a"), server.env), Phone(exe, os.path.join(work, "b"), server.env)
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
    b.kill()
    a.cmd("wait text 接続が中断されました 20000"); a.cmd("frames 10")
    a.cmd("screenshot " + os.path.join(out, "18-matching-missing.png"))
    a.cmd("quit")
finally:
    for proc in (a.p, b.p, room):
        proc.kill()
    server.stop()
