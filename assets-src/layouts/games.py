"""Layouts of the touch games and their embedded pieces."""

from layouts import T, bob, ccb, color_layer, document, merge, node, pulse, sprite

LAYOUTS = {}
ARROW = "game_touch/common/arrow.png"


def arrow(rotation=0):
    return sprite(ARROW, visible=False, rotation=rotation, tags="spArrow")


def backdrop(image, anchor=(0.5, 0.5)):
    return node([sprite(image, anchor=anchor, tags="spBG")], tags="layerBG")


def wiggle(name, duration=1.0, angle=6):
    return {name: {"rotation": [(0, 0, "easeInOut"), (duration / 4, angle, "easeInOut"), (duration * 3 / 4, -angle, "easeInOut"), (duration, 0)]}}


# ---------------------------------------------------------------- 01 feed (bottom-centre origin)

LAYOUTS["game_touch/01/01"] = document(node([
    backdrop("game_touch/01/bg.png", (0.5, 0)),
    ccb("game_touch/01/01_dino", pos=(330, 60), tags="spDino"),
    color_layer((160, 120), (255, 255, 255), 255, pos=(170, 300), anchor=(0.5, 0.5), tags="spDinoArea"),
    arrow(90),
]))

LAYOUTS["game_touch/01/01_dino"] = document(node([
    sprite("game_touch/01/dino.png", anchor=(0.5, 0), anim=merge(wiggle("mov", 1.0, 5), {
        "o": {"scale": [(i * 0.15, (1.0, 1.0 if i % 2 == 0 else 0.94)) for i in range(9)]},
        "x": {"rotation": [(0, 0), (0.1, -8), (0.2, 8), (0.3, -8), (0.4, 8), (0.6, 0)], "color": [(0, (255, 255, 255)), (0.3, (200, 255, 200)), (0.8, (255, 255, 255))]}})),
]), [T("mov", 1.0), T("o", 1.2), T("x", 0.8)])

# ---------------------------------------------------------------- 02 run (centre origin)


def strip(layer, image, prefix, y, spacing):
    return node([sprite(image, pos=(-683 + spacing * i, y), anchor=(0, 0.5), tags="%s%d" % (prefix, i)) for i in range(4)], tags=layer)


LAYOUTS["game_touch/02/02"] = document(node([
    sprite("game_touch/02/bg.png", tags="spBG"),
    strip("layerCloud", "game_touch/02/cloud_strip.png", "cloud", 250, 700),
    sprite("game_touch/02/cloud.png", pos=(-300, 300), tags="spCloud"),
    sprite("game_touch/02/cloud.png", pos=(360, 320), scale=(0.7, 0.7), tags="spCloud"),
    strip("layerBack", "game_touch/02/hills.png", "back", -40, 700),
    strip("layerFront", "game_touch/02/trees.png", "front", -110, 1000),
    node([
        sprite("game_touch/02/cave.png", pos=(470, -300), anchor=(0.5, 0)),
        sprite("game_touch/02/cave_goal_en.png", pos=(250, 120), tags="caveGoal"),
        sprite("game_touch/02/cave_front.png", pos=(470, -300), anchor=(0.5, 0), tags="caveCover"),
    ], tags="layerCave"),
    node([sprite("game_touch/02/hurdle_01.png", pos=(700, -235), anchor=(0, 0.5), tags="spHurdle")], tags="layerHurdle"),
    sprite("game_touch/02/floor.png", pos=(-683, -250), anchor=(0, 1), tags="floor0"),
    sprite("game_touch/02/floor.png", pos=(17, -250), anchor=(0, 1), tags="floor1"),
    sprite("game_touch/02/floor.png", pos=(717, -250), anchor=(0, 1), tags="floor2"),
    sprite("game_touch/02/shadow.png", pos=(-100, -282), tags="spMeShadow"),
    sprite("game_touch/02/shadow.png", pos=(-450, -282), tags="spEnemyShadow"),
    node(pos=(-100, -280), tags="dino_me_placeholder"),
    node(pos=(-450, -280), tags="dino_enemy_placeholder"),
    arrow(),
]))


def runner(colour):
    image = "game_touch/02/dino_%s.png" % colour
    run = {"position": [(0, (0, 0), "easeOut"), (0.15, (0, 14), "easeIn"), (0.3, (0, 0))], "rotation": [(0, -4), (0.15, 4), (0.3, -4)]}
    body = sprite(image, anchor=(0, 0), tags="spImage", anim={
        "run": run, "mov": run,
        "pause": {"position": [(0, (0, 0), "easeInOut"), (0.6, (0, 4), "easeInOut"), (1.2, (0, 0))]},
        "stop": {"rotation": [(0, 0), (0.2, -25), (0.6, -25), (0.8, 0)]},
        # The thanks hop, placed with the root at the right edge: the body stands on the cave's rocks.
        "last": {"position": [(0, (-330, 0), "easeOut"), (0.3, (-330, 60), "easeIn"), (0.6, (-330, 0))]},
        "action": {"scale": [(0, (1, 1), "easeOut"), (0.2, (1.15, 1.15)), (0.6, (1.15, 1.15), "easeIn"), (0.8, (1, 1))]},
    })
    dust = sprite("game_touch/02/dust.png", pos=(10, 20), tags="effect", anim={"mov": {"opacity": [(0, 255), (0.15, 80), (0.3, 255)]}, "run": {"opacity": [(0, 255), (0.15, 80), (0.3, 255)]}})
    return document(node([dust, body], anchor=(0.5, 0)), [
        T("run", 0.3, loop=True, auto=True), T("pause", 1.2, loop=True), T("mov", 0.3, loop=True), T("stop", 0.8),
        T("last", 0.6, loop=True), T("action", 0.8, then="run")])


for _colour in ("green", "yellow", "orange", "red"):
    LAYOUTS["game_touch/02/dino_%s_mov" % _colour] = runner(_colour)

# ---------------------------------------------------------------- 03 and 10 tooth-brush (bottom-centre origin)

FOOD = {"03": [(-200, 360), (-60, 370), (80, 452), (210, 448)], "10": [(-180, 362), (40, 372), (190, 450)]}


def toothbrush(folder):
    base = "game_touch/%s/" % folder
    return document(node([
        backdrop(base + "bg.png", (0.5, 0)),
        ccb(base + folder + "_dino", tags="ccbDino"),
        sprite(base + "teeth.png", pos=(0, 160), anchor=(0.5, 0), visible=False, tags="spTooth"),
        sprite(base + "head.png", pos=(0, 440), anchor=(0.5, 0), visible=False, tags="spHead",
               children=[sprite(base + "head_eyes.png", pos=(300, 190), visible=False, tags="spHead2")]),
        node([sprite(base + "dirty.png", pos=(-260, 340), anchor=(0, 0), tags="spDirty")], tags="layerDirty"),
    ] + [sprite("game_touch/common/food_%d.png" % i, pos=p, visible=False, tags="spTouch%d" % i) for i, p in enumerate(FOOD[folder])]
      + [ccb("game_touch/common/sparkle", pos=(x, 410), visible=False, tags="ccbParticle") for x in (-160, 0, 160)]
      + [sprite("game_touch/common/toothbrush.png", pos=(380, 140), tags="spBrush"), arrow()]))


def jaws(folder):
    base = "game_touch/%s/" % folder
    head = {"intro": {"position": [(0, (0, 380))]},
            "game": {"position": [(0, (0, 380), "easeOut"), (1.0, (0, 440))]},
            "finish": {"position": [(0, (0, 440), "bounceOut"), (0.8, (0, 380))]}}
    return document(node([
        sprite(base + "body.png", anchor=(0.5, 0)),
        color_layer((560, 110), (120, 30, 45), 255, pos=(-280, 330)),
        sprite(base + "teeth.png", pos=(0, 160), anchor=(0.5, 0)),
        sprite(base + "head.png", pos=(0, 380), anchor=(0.5, 0), anim=head),
    ]), [T("intro", 0.5), T("game", 1.0), T("finish", 0.8)])


for _folder in ("03", "10"):
    LAYOUTS["game_touch/%s/%s" % (_folder, _folder)] = toothbrush(_folder)
    LAYOUTS["game_touch/%s/%s_dino" % (_folder, _folder)] = jaws(_folder)

LAYOUTS["game_touch/common/sparkle"] = document(node([
    sprite("game_effect/spark.png", anim={"Default Timeline": {"scale": [(0, (0.2, 0.2), "easeOut"), (0.25, (1.2, 1.2)), (0.5, (0.1, 0.1))],
                                                                 "rotation": [(0, 0), (0.5, 120)]}}),
]), [T("Default Timeline", 0.5)])

# ---------------------------------------------------------------- 04 and 09 sweep (centre origin)

BUSHES = [(-340, -300), (-120, -330), (100, -320), (330, -300), (-20, -200), (210, -210)]


def sweep(folder, variant):
    return document(node([
        backdrop("game_touch/04/bg_sky.jpg"),
        ccb("game_touch/%s/%s_%d_body" % (folder, folder, variant), pos=(0, -250), tags="bodyobj"),
    ] + [sprite("game_touch/04/bush.png", pos=p, anchor=(0.5, 0), tags="gameobj") for p in BUSHES]
      + [sprite("game_touch/04/flower.png", pos=(-560, -320), tags="etcobj"), sprite("game_touch/04/flower.png", pos=(560, -330), tags="etcobj"),
         sprite("game_touch/04/butterfly.png", pos=(-300, 200), tags="etcobj", anim=bob(30, 2.0, (-300, 200), "flutter"))]),
        [T("flutter", 2.0, loop=True, auto=True)])


def hidden_body(number, folder):
    return document(node([
        sprite("game_touch/%s/body_%02d.png" % (folder, number), anchor=(0.5, 0), anim={
            "stop": {"position": [(0, (0, 0), "easeInOut"), (0.8, (0, 8), "easeInOut"), (1.6, (0, 0))]},
            "mov": {"position": [(0, (0, 0), "easeOut"), (0.35, (0, 90), "easeIn"), (0.7, (0, 0), "bounceOut"), (1.0, (0, 0))],
                    "rotation": [(0, 0), (0.35, -8), (0.7, 0)]}}),
    ]), [T("stop", 1.6, loop=True), T("mov", 1.0)])


for _folder, _variants in (("04", (11, 4)), ("09", (9, 6))):
    for _variant, _number in enumerate(_variants, 1):
        LAYOUTS["game_touch/%s/%s_%d" % (_folder, _folder, _variant)] = sweep(_folder, _variant)
        LAYOUTS["game_touch/%s/%s_%d_body" % (_folder, _folder, _variant)] = hidden_body(_number, _folder)

# ---------------------------------------------------------------- 05 find-egg (centre origin)

OBJECTS = [(-430, 120), (-150, 220), (200, 160), (420, 60), (-20, -20)]

LAYOUTS["game_touch/05/05"] = document(node([
    sprite("game_touch/05/bg.png", tags="spBG"),
    sprite("game_touch/05/floor.png", pos=(0, -384), anchor=(0.5, 0), tags="spFloor"),
    node([sprite("game_touch/05/floor.png", pos=(0, -384), anchor=(0.5, 0), scale=(1.3, 1))], visible=False, tags="layerFloor"),
    sprite("game_touch/05/wood.png", pos=(-470, -250), tags="spWood"),
    node([sprite("game_touch/05/wood.png", pos=(213, -250))], visible=False, tags="layerWood"),
    sprite("game_touch/05/leaf.png", pos=(560, 250), rotation=20, tags="spLeaf"),
    node([sprite("game_touch/05/leaf.png", pos=(620, 250), rotation=20)], visible=False, tags="layerLeaf"),
    sprite("game_touch/05/leaf.png", pos=(-600, 280), scale=(0.6, 0.6), rotation=-30, tags="spNewFloor"),
    ccb("game_touch/05/05_egg", pos=(260, -290), tags="ccbEgg"),
] + [sprite("game_touch/05/obj_%d.png" % (i + 1), pos=p, tags="gameobj", anim=wiggle("wobble", 1.6, 6)) for i, p in enumerate(OBJECTS)] + [
    node(tags="layer1"),
    ccb("game_touch/05/05_dino", pos=(900, -260), tags="ccbDino"),
    ccb("game_effect/effect", visible=False, tags="ccbEffect"),
    ccb("game_effect/effect", visible=False, tags="ccbNormalEffect"),
    arrow(),
]), [T("wobble", 1.6, loop=True, auto=True)])

LAYOUTS["game_touch/05/05_dino"] = document(node([node([
    sprite("game_touch/05/maia.png", anchor=(0.5, 0), anim={
        "intro": {"position": [(0, (0, 0), "easeOut"), (0.2, (0, 12), "easeIn"), (0.4, (0, 0))], "rotation": [(0, -3), (0.2, 3), (0.4, -3)]},
        "mov": {"position": [(0, (0, 0), "easeInOut"), (0.8, (0, 6), "easeInOut"), (1.6, (0, 0))]},
        "last": {"position": [(0, (0, 0), "easeOut"), (0.3, (0, 80), "easeIn"), (0.6, (0, 0)), (0.9, (0, 60), "easeIn"), (1.2, (0, 0))]}}),
], pos=(-120, 0))]), [T("intro", 0.4, loop=True), T("mov", 1.6, loop=True), T("last", 1.2)])

LAYOUTS["game_touch/05/05_egg"] = document(node([
    sprite("game_touch/05/nest.png", pos=(0, 30)),
    sprite("game_touch/05/baby.png", pos=(0, 80), visible=False, anim={"last": {"visible": [(0, False), (1.0, True)], "scale": [(1.0, (0.3, 0.3), "backOut"), (1.5, (1, 1))]}}),
    sprite("game_touch/05/egg.png", pos=(0, 80), anim={"last": {"rotation": [(0, 0), (0.2, -12), (0.4, 12), (0.6, -12), (0.8, 12), (1.0, 0)], "visible": [(0, True), (1.0, False)]}}),
]), [T("last", 1.5)])

# ---------------------------------------------------------------- 06 and 11 slot (centre origin)


def slot(folder, count):
    xs = [(i - (count - 1) / 2) * 160 for i in range(count)]
    results = [sprite("game_touch/%s/puzzle_dino_%02d.png" % (folder, i + 1), pos=(x, -290), scale=(0.22, 0.22), visible=False, tags="result%d" % i) for i, x in enumerate(xs)]
    effects = [ccb("game_effect/effect", pos=(x, -290), visible=False, tags="effect%d" % i) for i, x in enumerate(xs)]
    return document(node([
        backdrop("game_touch/%s/bg.png" % folder),
        sprite("game_touch/06/frame.png", pos=(0, 85), tags="spPuzzle"),
        sprite("game_touch/06/result_panel.png", pos=(0, -290)),
    ] + results + effects + [ccb("game_effect/effect", pos=(0, 85), visible=False, tags="effectall")]))


LAYOUTS["game_touch/06/06"] = slot("06", 4)
LAYOUTS["game_touch/11/11"] = slot("11", 3)

# ---------------------------------------------------------------- 07 heading (centre origin)

LAYOUTS["game_touch/07/07"] = document(node([
    backdrop("game_touch/07/bg.png"),
    node([sprite("game_touch/07/front.png", pos=(0, -384), anchor=(0.5, 0), tags="bgFront")], tags="layerBGFront"),
    node([
        ccb("game_touch/07/07_me_stop", tags="ccbMeStop"),
        ccb("game_touch/07/07_me_motion", visible=False, tags="ccbMeMotion"),
        ccb("game_touch/07/07_me_hit", visible=False, tags="ccbMeHit"),
    ], pos=(0, -145), tags="dinoMe"),
    node(tags="layerEnemy"),
    ccb("game_effect/effect", pos=(-90, -145), visible=False, tags="ccbEffect1"),
    ccb("game_effect/effect", pos=(90, -145), visible=False, tags="ccbEffect2"),
    arrow(),
]))

ME_ANCHOR = (0.5, 0.35)
LAYOUTS["game_touch/07/07_me_stop"] = document(node([
    sprite("game_touch/07/me.png", anchor=ME_ANCHOR, anim=bob(8, 1.0, name="idle")),
]), [T("idle", 1.0, loop=True, auto=True)])
LAYOUTS["game_touch/07/07_me_motion"] = document(node([
    sprite("game_touch/07/me.png", anchor=ME_ANCHOR, anim={"o": {"position": [(0, (0, 0), "easeIn"), (0.15, (-60, -10), "easeOut"), (0.45, (0, 0))],
                                                              "rotation": [(0, 0), (0.15, -20), (0.45, 0)]}}),
]), [T("o", 0.45)])
LAYOUTS["game_touch/07/07_me_hit"] = document(node([
    sprite("game_touch/07/me_hit.png", anchor=ME_ANCHOR, anim={"x": {"position": [(0, (0, 0)), (0.1, (20, 0)), (0.2, (-10, 0)), (0.3, (10, 0)), (0.6, (0, 0))]}}),
]), [T("x", 0.6)])


def creature(colour):
    return document(node([
        sprite("game_touch/07/shadow.png", pos=(75, 0), tags="spShadow"),
        sprite("game_touch/07/pac_%s.png" % colour, anchor=(0, 0), anim={
            "walk": {"scale": [(0, (1, 1), "easeInOut"), (0.2, (1.05, 0.92), "easeInOut"), (0.4, (1, 1))], "position": [(0, (0, 0)), (0.2, (0, 10)), (0.4, (0, 0))]},
            "pause": {"rotation": [(0, -10, "easeInOut"), (0.4, 10, "easeInOut"), (0.8, -10)]}}),
    ], size=(150, 150)), [T("walk", 0.4, loop=True, auto=True), T("pause", 0.8, loop=True)])


LAYOUTS["game_touch/07/07_green_pac_body_mov"] = creature("green")
LAYOUTS["game_touch/07/07_red_pac_body_mov"] = creature("red")

# ---------------------------------------------------------------- 12 flip-card (centre origin)

LAYOUTS["game_touch/12/12"] = document(node([backdrop("game_touch/12/bg.png")]))
