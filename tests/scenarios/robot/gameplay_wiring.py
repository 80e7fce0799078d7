#!/usr/bin/env python3
# The edits the game scene needs to play the robot: the robot's template in the form slot, its
# camera, buttons, stick and trackpad, a navigation mesh for the enemies and the real enemy robot
# in the waves. Writes a copy of content/ (links, and the edited GamePlay.json) for a check:
#
#   tests/scenarios/robot/gameplay_wiring.py /tmp/robot-content
#   build/<dir>/bin/ironshift-autoplay --level 6 --content /tmp/robot-content
#
# With --in-place it edits content/scenes/GamePlay.json itself (for the scene's owner).
import json, os, sys, shutil
src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'content')
src = os.path.normpath(src)
in_place = sys.argv[1:] == ['--in-place']
if not in_place and len(sys.argv) != 2:
    sys.exit('usage: gameplay_wiring.py OUT_DIR | --in-place')
if not in_place:
    out = sys.argv[1]
    if os.path.exists(out): shutil.rmtree(out)
    os.makedirs(os.path.join(out, 'scenes'))
    for name in os.listdir(src):
        if name != 'scenes': os.symlink(os.path.join(src, name), os.path.join(out, name))
    for name in os.listdir(os.path.join(src, 'scenes')):
        if name != 'GamePlay.json': os.symlink(os.path.join(src, 'scenes', name), os.path.join(out, 'scenes', name))
d = json.load(open(os.path.join(src, 'scenes', 'GamePlay.json')))

def find(path):
    parts = path.strip('/').split('/')
    items = d['objects']
    node = None
    for p in parts:
        node = next(o for o in items if o.get('name') == p)
        items = node.get('children', [])
    return node

PB = '/Canvas_RobotControls/RobotControls/PowerButtons'
RP = '/Forms/RobotPlayer'
rect = lambda amin, amax, pivot, pos, size: {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax,
                                             "pivot": pivot, "anchoredPosition": pos, "sizeDelta": size}
full = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])
label = lambda text: {"name": "Label", "components": [full, {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
                      {"type": "Text", "text": text, "fontSize": 18, "alignment": 4, "color": "#ffffff", "raycastTarget": False}]}

# (1) The robot: the real one, told where its buttons and camera are.
forms = find('/Forms')
i = next(k for k, o in enumerate(forms['children']) if o.get('name') == 'RobotPlayer')
powers = [("Punch", "flyingpunchAnim", "FlyingPunch", "R"), ("Stomp", "StompAnim", "Stomp", "Q"),
          ("Laser", "LaserAnim", "Laser", "G"), ("Kick", "KickAnim", "Kick", "E")]
forms['children'][i] = {"template": "templates/robot_player.json", "name": "RobotPlayer", "components": [
    {"type": "PlayerShootingControls", "stompButton": PB + "/Stomp",
     "btnPowers": [f"{PB}/{n}:Image" for n, *_ in powers] + [f"{PB}/JumpForward:Image"]},
    {"type": "RobotLocomotion", "view": "/Cameras/MainCamera"},
    {"type": "PowerKeys", "buttons": [f"{PB}/{n}" for n, *_ in powers] + [f"{PB}/JumpForward"],
     "names": [v for _, _, v, _ in powers] + ["JumpForward"], "keys": [k for *_, k in powers] + ["T"]},
]}
# (2) The main camera follows the robot and shakes with the stomp.
cam = find('/Cameras/MainCamera')
cam['components'] += [{"type": "RobotFollowCamera", "target": RP}, {"type": "ShakeObject"}]
# (3) The power buttons click the robot's powers; the stomp gets its recharge overlay first.
for name, op, _, _ in powers:
    b = find(f"{PB}/{name}")
    b['components'].append({"type": "Button", "onClick": [f"{RP}:PlayerShootingControls.{op}"]})
    for c in b['children']:
        if c['name'] == 'Label':
            for comp in c['components']:
                if comp['type'] == 'Text': comp['raycastTarget'] = False
stomp = find(f"{PB}/Stomp")
stomp['children'].insert(0, {"name": "Recharge", "active": False, "components": [
    full, {"type": "Image", "color": [0.05, 0.05, 0.08, 0.8], "fillMethod": 3, "fillAmount": 0}]})
pb = find(PB)
pb['children'].append({"name": "JumpForward", "components": [rect([1, 1], [1, 1], [1, 1], [-320, -160], [90, 90]),
    {"type": "Image", "color": "#3b3f4a"}, {"type": "Button", "onClick": [f"{RP}:PlayerShootingControls.JumpForwardEffect"]}],
    "children": [label("LEAP")]})
rc = find('/Canvas_RobotControls/RobotControls')
# Jump and the basic punch sit in a row above the powers (negative y is up from the bottom).
rc['children'] += [
    {"name": "JumpButton", "components": [rect([1, 1], [1, 1], [1, 1], [-20, -360], [90, 90]),
        {"type": "Image", "color": "#3b3f4a"}, {"type": "TouchButton", "buttonName": "Jump"}], "children": [label("JUMP")]},
    {"name": "PunchButton", "components": [rect([1, 1], [1, 1], [1, 1], [-120, -360], [90, 90]),
        {"type": "Image", "color": "#5a3b3b"}, {"type": "TouchButton", "buttonName": "Punch"}], "children": [label("HIT")]},
]
# The robot's and the lion's move pad becomes the stick.
pad = find('/Canvas_RobotLion/PlayerControls')
pad['components'].append({"type": "TouchJoystick", "movementRange": 80, "handle": "Knob:RectTransform"})
pad.setdefault('children', []).append({"name": "Knob", "components": [
    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [80, 80]),
    {"type": "Image", "color": [1, 1, 1, 0.35], "raycastTarget": False}]})
find('/Canvas_RobotControls/Trackpad')['components'].append({"type": "TouchTrackpad"})
# (4) A navigation mesh for the enemies to walk on.
find('/Environment').setdefault('components', []).append({"type": "NavMeshSurface", "agentRadius": 1.2, "agentHeight": 5, "agentMaxClimb": 0.6})
# (5) The waves bring the real enemy robot.
gm = find('/GameManager')
for c in gm['components']:
    if c['type'] == 'GameManager': c['enemies'] = ["templates/enemy_robot.json"]
target = os.path.join(src if in_place else out, 'scenes', 'GamePlay.json')
with open(target, 'w') as f:
    json.dump(d, f, indent=1)
    f.write('\n')
print("wrote", target)
