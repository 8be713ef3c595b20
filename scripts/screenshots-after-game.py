#!/usr/bin/env python3
"""Plays practice level 1 through `ostrel --driver-fast` and takes the screenshots of the
screens after a game: the result, the replay viewer and the level select with its stars.

usage: screenshots-after-game.py OSTREL_EXECUTABLE EMPTY_WORK_DIR OUTPUT_DIR
The user's moves follow a fixed square order (corners first); level 1 always plays its
worst move, so the game is won."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ostrel_driver import Phone
if len(sys.argv) != 4 or sys.argv[1] in ("-h", "--help"):
    print(__doc__)
    sys.exit(0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2)
exe, work, out = sys.argv[1], sys.argv[2], sys.argv[3]
phone = Phone(exe, work, args=["--scene", "LevelSelect"])
def cmd(line): return phone.cmd(line, quiet=True)
def shot(name): phone.shot(out, name)
print(cmd("wait scene LevelSelect"))
cmd("wait idle")
print(cmd("tap Canvas/Pane/Button0/Open"))
print(cmd("wait scene GameMain"))
weights = [100,-20,10,5,5,10,-20,100, -20,-50,-2,-2,-2,-2,-50,-20, 10,-2,-1,-1,-1,-1,-2,10, 5,-2,-1,-1,-1,-1,-2,5,
           5,-2,-1,-1,-1,-1,-2,5, 10,-2,-1,-1,-1,-1,-2,10, -20,-50,-2,-2,-2,-2,-50,-20, 100,-20,10,5,5,10,-20,100]
order = sorted(range(64), key=lambda i: -weights[i])
def texts():
    st = cmd("state")
    return st.get("scene"), {w["path"]: w.get("text") for w in st["widgets"]}
for turn in range(400):
    scene, t = texts()
    if scene == "ViewGame": break
    before = t.get("Canvas/Hud/MyState/Count")
    moved = False
    for sq in order:
        cmd("square %d" % sq)
        cmd("frames 1")
        scene, t = texts()
        if scene == "ViewGame" or t.get("Canvas/Hud/MyState/Count") != before:
            moved = True; break
    cmd("frames 40")
print(cmd("wait scene ViewGame 10000"))
cmd("frames 120")
cmd("wait idle")
shot("05-viewgame-result-win.png")
print(cmd("tap Result/Display/Card/SingleMenu/Replay"))
cmd("wait idle")
for i in range(23): cmd("tap Canvas/Controls/Next")
cmd("wait idle")
shot("06-viewgame-replay.png")
print(cmd("tap Canvas/Controls/Return"))
print(cmd("tap Result/Display/Card/SingleMenu/LevelSelect"))
print(cmd("wait scene LevelSelect"))
cmd("wait idle")
shot("04-levelselect-stars.png")
cmd("quit")
