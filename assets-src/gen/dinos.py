"""The twelve dinosaurs: their names and facts in the four locales, their
colours, and one drawing of each, told apart by shape and by colour."""

from common import circle, ellipse, group, path, polygon, rrect, shade

# Number, key, colour, diet, names (ko, en, ja, zh), Chinese name in pinyin.
DINOS = [
    (1, "tyranno", "#e8533f", "meat", ("티라노사우루스", "Tyrannosaurus", "ティラノサウルス", "霸王龙"), "ba4 wang2 long2"),
    (2, "anatotitan", "#25b59f", "plants", ("아나토티탄", "Anatotitan", "アナトティタン", "大鸭龙"), "da4 ya1 long2"),
    (3, "brachio", "#4a9be8", "plants", ("브라키오사우루스", "Brachiosaurus", "ブラキオサウルス", "腕龙"), "wan4 long2"),
    (4, "ankylo", "#a87447", "plants", ("안킬로사우루스", "Ankylosaurus", "アンキロサウルス", "甲龙"), "jia3 long2"),
    (5, "maia", "#f07bb5", "plants", ("마이아사우라", "Maiasaura", "マイアサウラ", "慈母龙"), "ci2 mu3 long2"),
    (6, "stego", "#6cc24a", "plants", ("스테고사우루스", "Stegosaurus", "ステゴサウルス", "剑龙"), "jian4 long2"),
    (7, "pachy", "#f5a524", "plants", ("파키케팔로사우루스", "Pachycephalosaurus", "パキケファロサウルス", "肿头龙"), "zhong3 tou2 long2"),
    (8, "argentino", "#a58bd8", "plants", ("아르젠티노사우루스", "Argentinosaurus", "アルゼンチノサウルス", "阿根廷龙"), "a1 gen1 ting2 long2"),
    (9, "pteranodon", "#8fa3b8", "fish", ("프테라노돈", "Pteranodon", "プテラノドン", "无齿翼龙"), "wu2 chi3 yi4 long2"),
    (10, "gali", "#f2cf3b", "plants", ("갈리미무스", "Gallimimus", "ガリミムス", "似鸡龙"), "si4 ji1 long2"),
    (11, "tricera", "#5a63c8", "plants", ("트리케라톱스", "Triceratops", "トリケラトプス", "三角龙"), "san1 jiao3 long2"),
    (12, "spino", "#7a9a2e", "fish", ("스피노사우루스", "Spinosaurus", "スピノサウルス", "棘龙"), "ji2 long2"),
]

LOCALE_INDEX = {"ko": 0, "en": 1, "ja": 2, "zh": 3}

FEATURES = {
    1: ("커다란 이빨", "Huge teeth", "おおきな は", "大大的牙齿"),
    2: ("오리 같은 부리", "A bill like a duck", "アヒルの くちばし", "像鸭子的嘴"),
    3: ("아주 긴 목", "A very long neck", "とても ながい くび", "很长的脖子"),
    4: ("꼬리에 곤봉", "A club on its tail", "しっぽに こんぼう", "尾巴上的锤子"),
    5: ("좋은 엄마 공룡", "A good mother", "やさしい おかあさん", "好妈妈恐龙"),
    6: ("등에 골판", "Plates on its back", "せなかに いた", "背上的骨板"),
    7: ("단단하고 둥근 머리", "A hard, round head", "かたい まるい あたま", "又硬又圆的头"),
    8: ("가장 큰 공룡", "One of the biggest", "いちばん おおきい", "最大的恐龙之一"),
    9: ("큰 날개로 날아요", "Flies with big wings", "おおきな つばさで とぶ", "用大翅膀飞"),
    10: ("아주 빨리 달려요", "Runs very fast", "とても はやく はしる", "跑得很快"),
    11: ("뿔이 세 개", "Three horns", "つのが みっつ", "三只角"),
    12: ("등에 돛", "A sail on its back", "せなかに ほ", "背上的帆"),
}

DIETS = {
    "meat": ("고기를 먹어요", "Eats meat", "にくを たべる", "吃肉"),
    "plants": ("풀을 먹어요", "Eats plants", "くさを たべる", "吃植物"),
    "fish": ("물고기를 먹어요", "Eats fish", "さかなを たべる", "吃鱼"),
}

# The spoken description of each dinosaur (English, the root voice).
DESCRIPTIONS = {
    1: "Tyrannosaurus had huge teeth and ate meat.",
    2: "Anatotitan had a bill like a duck and ate plants.",
    3: "Brachiosaurus had a very long neck and ate leaves from tall trees.",
    4: "Ankylosaurus had hard armour and a club on its tail.",
    5: "Maiasaura was a good mother who looked after her eggs.",
    6: "Stegosaurus had big plates on its back and spikes on its tail.",
    7: "Pachycephalosaurus had a hard, round head.",
    8: "Argentinosaurus was one of the biggest dinosaurs of all.",
    9: "Pteranodon flew over the sea with its big wings.",
    10: "Gallimimus could run very fast, like an ostrich.",
    11: "Triceratops had three horns and ate plants.",
    12: "Spinosaurus had a sail on its back and caught fish.",
}


def dino(number):
    for entry in DINOS:
        if entry[0] == number:
            return entry
    raise KeyError(number)


def name(number, locale):
    return dino(number)[4][LOCALE_INDEX[locale]]


def colour(number):
    return dino(number)[2]


def feature(number, locale):
    return FEATURES[number][LOCALE_INDEX[locale]]


def diet(number, locale):
    return DIETS[dino(number)[3]][LOCALE_INDEX[locale]]


# ------------------------------------------------------------------ drawing
#
# Every dinosaur is drawn in a 200 x 140 box, facing right, feet on y = 135.

OUTLINE = 4


def _eye(x, y, r=7):
    return circle(x, y, r, "#ffffff", "#2b2b2b", 2) + circle(x + r * 0.25, y, r * 0.5, "#2b2b2b") + circle(x + r * 0.4, y - r * 0.3, r * 0.18, "#ffffff")


def _smile(x, y, w=10):
    return path("M%g,%g q%g,%g %g,0" % (x, y, w / 2, w * 0.5, w), "none", "#2b2b2b", 2.5)


def _neck(x1, y1, cx, cy, x2, y2, width, fill, dark):
    d = "M%g,%g Q%g,%g %g,%g" % (x1, y1, cx, cy, x2, y2)
    return path(d, "none", dark, width + OUTLINE * 2) + path(d, "none", fill, width)


def _leg(x, top, w, h, fill, dark):
    return rrect(x, top, w, h, w * 0.45, fill, dark, OUTLINE) + rrect(x - 2, top + h - 8, w + 6, 9, 4, shade(fill, 0.75))


def _tail(points, fill, dark):
    return polygon(points, fill, dark, OUTLINE)


def _spots(spots, fill):
    return "".join(circle(x, y, r, shade(fill, 1.35)) for x, y, r in spots)


def _arm(x, y, c, d):
    arm = "M%g,%g q8,3 6,12" % (x, y)
    return path(arm, "none", d, 7) + path(arm, "none", c, 3)


def _biped(c, d, light, body, tail, legs, neck, arm):
    """Tail, two legs, body with a light belly, neck and a small arm.

    body: (cx, cy, rx, ry); legs: (x of the far leg, top, width, height);
    neck: the start, control and end points and the width."""
    cx, cy, rx, ry = body
    x, top, w, h = legs
    s = _tail(tail, c, d) + _leg(x, top, w, h, shade(c, 0.9), d) + _leg(x + 25, top, w + 1, h, c, d)
    s += ellipse(cx, cy, rx, ry, c, d, OUTLINE) + ellipse(cx + 6, cy + ry * 0.33, rx * 0.62, ry * 0.52, light)
    return s + _neck(*neck, c, d) + _arm(arm[0], arm[1], c, d)


def _quadruped(c, d, light, body, tail, legs, neck=None):
    """Tail, four legs (far pair darker), body with a light belly, neck.

    legs: ((x, top, height) of the back pair, (x, top, height) of the front pair, width)."""
    cx, cy, rx, ry = body
    (bx, btop, bh), (fx, ftop, fh), w = legs
    s = _tail(tail, c, d)
    s += _leg(bx, btop, w, bh, shade(c, 0.85), d) + _leg(fx, ftop, w, fh, shade(c, 0.85), d)
    s += _leg(bx + 14, btop, w, bh, c, d) + _leg(fx + 14, ftop, w, fh, c, d)
    s += ellipse(cx, cy, rx, ry, c, d, OUTLINE) + ellipse(cx + 4, cy + ry * 0.35, rx * 0.64, ry * 0.4, light)
    return s + (_neck(*neck, c, d) if neck else "")


def _tyranno(c, d, light):
    s = _biped(c, d, light, (95, 72, 44, 30), [(70, 60), (4, 92), (78, 92)], (70, 85, 20, 50), (118, 60, 128, 48, 138, 44, 24), (140, 80))
    s += ellipse(152, 40, 34, 22, c, d, OUTLINE)
    s += polygon([(160, 50), (164, 57), (168, 50)], "#ffffff") + polygon([(172, 50), (176, 56), (180, 50)], "#ffffff")
    s += path("M150,52 L184,50", "none", d, 2.5) + _eye(150, 32) + _spots([(80, 62, 5), (95, 56, 4)], c)
    return s


def _anatotitan(c, d, light):
    s = _biped(c, d, light, (92, 72, 42, 28), [(66, 62), (2, 78), (70, 90)], (70, 85, 19, 50), (114, 58, 130, 44, 140, 36, 20), (132, 78))
    s += ellipse(144, 34, 22, 15, c, d, OUTLINE)
    s += ellipse(170, 40, 17, 7, "#ffc94a", d, 3) + _eye(144, 28, 6) + _spots([(78, 64, 5), (96, 58, 4)], c)
    return s


def _brachio(c, d, light):
    s = _quadruped(c, d, light, (88, 82, 50, 28), [(46, 78), (2, 96), (50, 96)], ((52, 92, 43), (108, 84, 51), 20), (120, 70, 142, 40, 150, 18, 20))
    s += ellipse(158, 16, 20, 12, c, d, OUTLINE) + ellipse(152, 6, 8, 5, c, d, 3)
    s += _eye(156, 12, 5) + _smile(164, 20, 8) + _spots([(70, 74, 5), (90, 68, 4), (106, 76, 4)], c)
    return s


def _ankylo(c, d, light):
    s = _tail([(40, 94), (10, 100), (40, 108)], c, d) + circle(14, 102, 12, shade(c, 0.8), d, OUTLINE)
    s += _leg(52, 100, 18, 35, shade(c, 0.85), d) + _leg(128, 100, 18, 35, shade(c, 0.85), d)
    s += _leg(66, 100, 18, 35, c, d) + _leg(142, 100, 18, 35, c, d)
    s += path("M34,108 Q40,52 98,50 Q156,52 162,108 Z", c, d, OUTLINE)
    for x in range(48, 150, 18):
        lift = 8 if 60 < x < 136 else 0
        s += polygon([(x, 70 - lift), (x + 8, 52 - lift), (x + 16, 70 - lift)], shade(c, 0.7), d, 2)
    for x, y in ((62, 86), (84, 78), (106, 76), (128, 80), (146, 92), (74, 98), (98, 94), (122, 96)):
        s += circle(x, y, 6, shade(c, 1.3), d, 2)
    s += ellipse(172, 102, 18, 13, c, d, OUTLINE) + _eye(174, 97, 5) + _smile(178, 106, 8)
    return s


def _maia(c, d, light):
    s = _biped(c, d, light, (92, 74, 44, 30), [(64, 64), (4, 84), (68, 92)], (70, 86, 20, 49), (116, 60, 130, 48, 140, 40, 22), (134, 80))
    s += ellipse(148, 40, 24, 16, c, d, OUTLINE) + path("M138,28 q6,-10 14,-2", shade(c, 0.8), d, 3)
    s += _eye(148, 34, 6) + _smile(158, 46, 10)
    s += "".join(circle(x, y, 3, "#ffffff") for x, y in ((80, 60), (92, 54), (104, 60)))
    return s


def _stego(c, d, light):
    plate = "#f59a3c"
    s = ""
    for x, y, h in ((50, 70, 22), (68, 58, 30), (88, 52, 34), (108, 54, 32), (126, 62, 26)):
        s += polygon([(x - 10, y + 10), (x, y - h + 10), (x + 10, y + 10)], plate, shade(plate, 0.6), 3)
    s += _quadruped(c, d, light, (92, 88, 56, 28), [(44, 84), (4, 74), (44, 100)], ((54, 96, 39), (120, 96, 39), 19))
    s += polygon([(10, 76), (2, 62), (18, 72)], "#fff3d6", d, 2) + polygon([(20, 80), (16, 64), (28, 76)], "#fff3d6", d, 2)
    s += ellipse(166, 104, 16, 11, c, d, OUTLINE) + _eye(168, 100, 4.5) + _smile(172, 108, 7)
    return s


def _pachy(c, d, light):
    s = _biped(c, d, light, (92, 74, 38, 27), [(66, 66), (6, 80), (68, 92)], (72, 86, 20, 49), (112, 60, 124, 50, 134, 44, 22), (128, 80))
    s += ellipse(146, 46, 24, 18, c, d, OUTLINE)
    s += path("M124,42 Q126,12 148,12 Q170,12 170,40 Z", shade(c, 0.7), d, OUTLINE)
    s += "".join(circle(x, y, 3.5, "#fff3d6", d, 1.5) for x, y in ((126, 44), (170, 42), (132, 28), (164, 26)))
    s += _eye(150, 42, 6) + _smile(158, 54, 9)
    return s


def _argentino(c, d, light):
    s = _quadruped(c, d, light, (84, 80, 56, 32), [(40, 72), (0, 60), (44, 92)], ((44, 92, 43), (104, 92, 43), 24), (124, 66, 160, 56, 176, 28, 24))
    s += ellipse(182, 24, 16, 11, c, d, OUTLINE) + _eye(182, 20, 4.5) + _smile(186, 28, 6)
    s += _spots([(66, 66, 6), (86, 60, 5), (104, 66, 5)], c)
    return s


def _pteranodon(c, d, light):
    crest = "#f59a3c"
    s = path("M98,62 L10,40 Q30,70 40,96 Q70,78 96,80 Z", shade(c, 1.25), d, OUTLINE)
    s += path("M104,62 L190,44 Q172,72 160,98 Q130,80 104,80 Z", shade(c, 1.1), d, OUTLINE)
    s += ellipse(100, 72, 22, 14, c, d, OUTLINE)
    s += rrect(90, 84, 6, 18, 3, c, d, 2) + rrect(104, 84, 6, 18, 3, c, d, 2)
    s += polygon([(104, 44), (76, 30), (100, 52)], crest, d, 3)
    s += ellipse(110, 50, 14, 11, c, d, OUTLINE)
    s += polygon([(118, 46), (156, 54), (118, 58)], "#ffc94a", d, 3)
    s += _eye(110, 47, 4.5)
    return s


def _gali(c, d, light):
    s = _tail([(70, 62), (8, 70), (74, 80)], c, d)
    s += rrect(84, 80, 10, 52, 5, shade(c, 0.9), d, 3) + rrect(102, 80, 10, 52, 5, c, d, 3)
    s += rrect(80, 128, 20, 7, 3, shade(c, 0.7)) + rrect(98, 128, 20, 7, 3, shade(c, 0.7))
    s += ellipse(96, 70, 32, 20, c, d, OUTLINE) + ellipse(100, 76, 20, 10, light)
    s += _neck(118, 60, 138, 44, 142, 24, 12, c, d)
    s += ellipse(148, 22, 14, 9, c, d, OUTLINE) + polygon([(158, 18), (174, 24), (158, 28)], "#ffc94a", d, 2)
    s += _eye(148, 19, 4) + "".join(path("M%g,64 l-8,-10" % x, "none", shade(c, 0.75), 3) for x in (84, 94, 104))
    return s


def _tricera(c, d, light):
    frill = "#ffe2a8"
    s = _quadruped(c, d, light, (86, 86, 50, 30), [(40, 82), (4, 92), (42, 100)], ((48, 96, 39), (108, 96, 39), 22))
    s += circle(138, 72, 30, frill, shade(frill, 0.6), OUTLINE)
    s += "".join(circle(138 + 26 * dx, 72 + 26 * dy, 4, shade(frill, 0.75)) for dx, dy in ((-0.7, -0.7), (0, -1), (0.7, -0.7), (-1, 0)))
    s += ellipse(156, 92, 26, 18, c, d, OUTLINE)
    s += polygon([(150, 76), (184, 54), (160, 82)], "#fff8e6", d, 3) + polygon([(140, 76), (166, 50), (148, 82)], "#fff8e6", d, 3)
    s += polygon([(172, 88), (188, 74), (180, 92)], "#fff8e6", d, 3)
    s += _eye(158, 86, 5.5) + _smile(166, 100, 9)
    return s


def _spino(c, d, light):
    sail = "#e8533f"
    s = path("M54,66 Q60,8 92,8 Q122,8 126,62 Z", sail, shade(sail, 0.6), OUTLINE)
    s += "".join(path("M%g,62 L%g,%g" % (x, x + (x - 90) * 0.1, 18 + abs(x - 92) * 0.5), "none", shade(sail, 0.7), 2.5) for x in (68, 80, 92, 104, 116))
    s += _biped(c, d, light, (92, 78, 42, 24), [(60, 70), (0, 88), (64, 92)], (72, 88, 19, 47), (116, 70, 128, 60, 138, 56, 18), (130, 84))
    s += ellipse(158, 56, 32, 11, c, d, OUTLINE) + _eye(146, 50, 5) + path("M150,60 L186,58", "none", d, 2)
    return s


_DRAWERS = {
    1: _tyranno, 2: _anatotitan, 3: _brachio, 4: _ankylo, 5: _maia, 6: _stego,
    7: _pachy, 8: _argentino, 9: _pteranodon, 10: _gali, 11: _tricera, 12: _spino,
}


def drawing(number, x, y, width, facing_right=True, tint=None):
    """The dinosaur scaled to `width`, its box's top-left corner at (x, y)."""
    c = tint or colour(number)
    body = _DRAWERS[number](c, shade(c, 0.55), shade(c, 1.45))
    scale = width / 200.0
    if facing_right:
        return group(body, "translate(%g,%g) scale(%g)" % (x, y, scale))
    return group(body, "translate(%g,%g) scale(%g,%g)" % (x + width, y, -scale, scale))


def box_height(width):
    return width * 140.0 / 200.0


def skeleton(number, x, y, width, facing_right=True):
    """The dinosaur's fossil: its drawing in bone colours."""
    return drawing(number, x, y, width, facing_right, tint="#efe3c8")
