"""Layouts of the two bone-dig games and of the dinosaurs coming alive."""

import math

from layouts import T, bob, ccb, document, node, particles, pulse, sprite

LAYOUTS = {}

HAMMER = (1, 3, 5, 7, 9, 11)
BRUSH = (2, 4, 6, 8, 10, 12)
NINE_BONES = (3, 7)
STONES = [(-520, -250), (-330, -300), (-130, -320), (80, -310), (290, -300), (500, -250), (-560, 120), (560, 130), (-420, 280), (420, 290)]

# Where the code puts each living dinosaur relative to "spBody" (by dinosaur number).
OFFSETS = {7: (-65, -198), 9: (0, -180), 11: (-42, -166), 8: (-124, -220), 10: (15, -42), 12: (-39, -106)}
BODY_SCALE = (0.8, 0.8)


def bone_places(count):
    return [(-220 + 440 * i / (count - 1), 40 * math.sin(i * 1.3) - 10) for i in range(count)]


def hammer_site(number):
    count = 9 if number in NINE_BONES else 8
    return document(node([
        node([sprite("game_bones/01/bg.png", tags="spBG")], tags="layerBG"),
        sprite("game_bones/01/shadow.png", pos=(0, -180), tags="spShadow"),
        sprite("game_bones/frame_%02d.png" % number, pos=(0, 20), tags="spFrame"),
    ] + [sprite("game_bones/01/bone.png", pos=p, rotation=(i * 37) % 90 - 45, tags="bone%d" % i) for i, p in enumerate(bone_places(count))]
      + [sprite("game_bones/01/stone.png", pos=p, tags="stone%d" % i) for i, p in enumerate(STONES)]
      + [sprite("dino_mov/dino_%02d.png" % number, pos=(0, 700), scale=BODY_SCALE, tags="spBody")]))


POINTS = [(x, y) for x in range(-400, 401, 100) for y in range(-200, 201, 100)]
SAND_Y = -20


def brush_site(number):
    children = [
        node([sprite("game_bones/02/bg.png", tags="spBG")], tags="layerBG"),
        sprite("game_bones/fossil_%02d.png" % number, pos=(0, SAND_Y), tags="spBone"),
        sprite("game_bones/02/sand1.png", pos=(0, SAND_Y), tags="spGround"),
        sprite("game_bones/02/sand2.png", pos=(0, SAND_Y), tags="spGround2"),
        node(pos=(0, SAND_Y), tags="layerDraw"),
        node([sprite("game_bones/02/point.png", pos=p, tags="point") for p in POINTS], pos=(0, SAND_Y), tags="layerPoints"),
        sprite("dino_mov/dino_%02d.png" % number, pos=(0, SAND_Y), scale=BODY_SCALE, visible=False, tags="spBody"),
    ]
    if number == 4:
        children.append(ccb("dino_mov/04", pos=(0, SAND_Y), visible=False, tags="ccbBody"))
    return document(node(children))


for _n in HAMMER:
    LAYOUTS["game_bones/01/bones_dino_%02d" % _n] = hammer_site(_n)
for _n in BRUSH:
    LAYOUTS["game_bones/02/bones_dino_%02d" % _n] = brush_site(_n)

LAYOUTS["game_bones/01/stone_hammer"] = document(node([
    sprite("game_bones/01/hammer.png", anchor=(0.5, 0.1), anim={
        "start": {"rotation": [(0, -20, "easeInOut"), (0.5, 5, "easeInOut"), (1.0, -20)], "position": [(0, (0, 0), "easeInOut"), (0.5, (0, 12), "easeInOut"), (1.0, (0, 0))]},
        "touch": {"rotation": [(0, -40, "easeIn"), (0.12, 15, "easeOut"), (0.3, -20)]}}),
]), [T("start", 1.0, loop=True), T("touch", 0.3)])


def chips(timeline, count=6, distance=110, duration=0.6):
    out = []
    for i in range(count):
        a = math.pi * (0.15 + 0.7 * i / (count - 1))
        out.append(sprite("game_bones/01/chip.png", anim={timeline: {
            "position": [(0, (0, 0), "easeOut"), (duration, (distance * math.cos(a), distance * math.sin(a) - 60))],
            "rotation": [(0, 0), (duration, 200)], "opacity": [(0, 255), (duration * 0.7, 255), (duration, 0)]}}))
    return out


LAYOUTS["game_bones/01/stone_particle"] = document(node(chips("mov")), [T("mov", 0.6)])


def bug_run(direction):
    return document(node([
        sprite("mainmenu/bg/bugs_01.png", flip=(direction < 0, False), anim={"bugmov": {
            "position": [(0, (0, 0), "easeIn"), (2.0, (900 * direction, 30))], "rotation": [(i * 0.1, (-6 if i % 2 else 6)) for i in range(21)]}}),
    ]), [T("bugmov", 2.0)])


LAYOUTS["game_bones/01/bones_bugs_l_mov"] = bug_run(-1)
LAYOUTS["game_bones/01/bones_bugs_r_mov"] = bug_run(1)

LAYOUTS["game_bones/02/brush_effect"] = document(node([
    sprite("game_effect/spark.png", pos=(-20, 10), anim=pulse(0.4, 1.0, 0.4, "Default Timeline")),
    sprite("game_effect/spark.png", pos=(25, -5), scale=(0.6, 0.6), anim={"Default Timeline": {"rotation": [(0, 0), (0.4, 90)]}}),
]), [T("Default Timeline", 0.4, loop=True, auto=True)])

LAYOUTS["game_bones/02/brush_mov"] = document(node([
    sprite("game_bones/02/bones_02_brush.png", rotation=-25, anim={"Default Timeline": {
        "position": [(0, (0, 0), "easeInOut"), (0.35, (-60, 10), "easeInOut"), (0.7, (0, 0))]}}),
]), [T("Default Timeline", 0.7, loop=True, auto=True)])

LAYOUTS["game_bones/02/brush_particle"] = document(node([particles("game_bones/02/dust.png", tags="pQuad")]))

CARD_X = 420


def card_face(image, tag, visible, shows_at_end, timeline_pairs):
    anim = {}
    for timeline, (start_visible, end_visible) in timeline_pairs.items():
        anim[timeline] = {"visible": [(0, start_visible), (0.5, end_visible)],
                          "scale": [(0, (1, 1), "easeIn"), (0.5, (0.0 if start_visible != end_visible else 1, 1), "easeOut"), (1.0, (1, 1))]}
    return sprite(image, tags=tag, visible=visible, anim=anim)


LAYOUTS["game_bones/02/card_mov"] = document(node([
    node([
        card_face("flashcard/en_card_01_f.png", "frontcard", True, "close", {"open": (True, False), "close": (False, True)}),
        card_face("flashcard/en_card_01_b.png", "backcard", False, "open", {"open": (False, True), "close": (True, False)}),
    ], pos=(CARD_X, 0), anim={"open": {"position": [(0, (CARD_X + 500, 0), "backOut"), (0.4, (CARD_X, 0))]}}),
]), [T("open", 1.0), T("close", 1.0)])


def living(number):
    dx, dy = OFFSETS.get(number, (0, 0))
    base = (-dx, -dy)
    anim = {"mov": {
        "color": [(0, (170, 160, 140)), (0.8, (255, 255, 255))],
        "scale": [(0, (0.8, 0.8), "backOut"), (0.8, (0.9, 0.9)), (1.2, (0.8, 0.8))],
        "position": [(0, base), (1.2, base, "easeOut"), (1.5, (base[0], base[1] + 60), "easeIn"), (1.8, base)]}}
    if number == 10:
        anim["mov"]["displayFrame"] = [(i * 0.1, "dino_mov/10_gali/gali_%02d.png" % (i + 1)) for i in range(13)] + [(1.4, "dino_mov/dino_10.png")]
    return document(node([sprite("dino_mov/dino_%02d.png" % number, pos=base, scale=BODY_SCALE, anim=anim)]), [T("mov", 1.8)])


for _n in range(1, 13):
    LAYOUTS["dino_mov/%02d" % _n] = living(_n)
