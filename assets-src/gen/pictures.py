"""Picture families: SVG drawn here, rendered with rsvg-convert at 1x into the
resource root and at 2x into res-ipadhd/ (JPEG where the path asks for it)."""

import os

import art
import dinos
import texts
from common import (HIGH_RES_FOLDER, LANGUAGES, LOCALES, Scratch, circle, ellipse, fitted_text, group, linear_gradient,
                    path, polygon, radial_soft, rrect, run, shade, svg_document, text, tool, write_if_changed)

DESIGN_W, DESIGN_H = 1366, 768
WIDE_W = 1664
CARD_W, CARD_H = 375, 492


class Picture:
    """One picture; with lang, a device-language copy in res-<lang>/ (and
    res-<lang>-ipadhd/) that the file look-up prefers to the root's."""

    def __init__(self, rel, width, height, body, defs="", hires=True, lang=None):
        self.width, self.height, self.body, self.defs, self.hires = width, height, body, defs, hires
        self.rel = "res-%s/%s" % (lang, rel) if lang else rel
        self.high_rel = "res-%s-ipadhd/%s" % (lang, rel) if lang else HIGH_RES_FOLDER + "/" + rel

    def outputs(self):
        outs = [self.rel]
        if self.hires:
            outs.append(self.high_rel)
        return outs

    def make(self, root, scratch):
        svg = svg_document(self.width, self.height, self.body() if callable(self.body) else self.body, self.defs)
        for scale, rel in ((1, self.rel), (2, self.high_rel)):
            if scale == 2 and not self.hires:
                continue
            target = os.path.join(root, rel)
            png = scratch.path("out.png") if rel.endswith(".jpg") else target + ".tmp"
            os.makedirs(os.path.dirname(target), exist_ok=True)
            run([tool("rsvg-convert"), "-w", str(int(self.width * scale)), "-h", str(int(self.height * scale)), "-f", "png", "-o", png],
                input=svg.encode("utf-8"))
            if rel.endswith(".jpg"):
                run([tool("convert"), png, "-background", "white", "-flatten", "-quality", "86", target + ".tmp.jpg"])
                os.replace(target + ".tmp.jpg", target)
            else:
                os.replace(png, target)


SOFT = radial_soft("soft", "#ffffff")


def background(sky, ground, far, horizon=0.62, width=DESIGN_W, decor=True, extra=""):
    return lambda: art.landscape(width, DESIGN_H, sky, ground, far, horizon, decor) + (extra(width) if callable(extra) else extra)


def bg_pair(folder, name, sky, ground, far, wide_name=None, extra="", horizon=0.62, jpg=False):
    """A scene background at the design size and its wide copy."""
    ext = ".jpg" if jpg else ".png"
    pics = [Picture("%s/%s%s" % (folder, name, ext), DESIGN_W, DESIGN_H, background(sky, ground, far, horizon, DESIGN_W, True, extra))]
    if wide_name:
        pics.append(Picture("%s/%s" % (folder, wide_name), WIDE_W, DESIGN_H, background(sky, ground, far, horizon, WIDE_W, True, extra)))
    return pics


def dino_picture(rel, number, width, facing_right=True, tint=None, pad=0.06):
    h = dinos.box_height(width)
    return Picture(rel, width, h, lambda: dinos.drawing(number, width * pad, h * pad, width * (1 - 2 * pad), facing_right, tint))


def icon_button(rel, icon, fill, size=110):
    base = rel[:-4]
    return [Picture(base + ".png", size, size, art.button(size, size, icon, fill)),
            Picture(base + "_on.png", size, size, art.button(size, size, icon, fill, True))]


# -------------------------------------------------------------- families

def family_mainmenu():
    pics = []
    scene = background("#bfe8ff", "#8fd16a", "#a6dc8c", 0.66, 1027)

    def home_back():
        return art.landscape(1027, 578, "#bfe8ff", "#8fd16a", "#a6dc8c", 0.66) + art.tree(120, 330, 1.2) + art.tree(900, 320, 1.0)

    pics.append(Picture("mainmenu/bg/main_back.jpg", 1027, 578, home_back))
    pics.append(Picture("mainmenu/bg/main_back.png", 1027, 578, home_back))
    # A low strip of grass in front of the walking dinosaur: it hides only the
    # feet, so the child sees the whole animal walk across the meadow.
    pics.append(Picture("mainmenu/bg/main_back_bottom.png", 1027, 64, lambda: path("M0,18 Q256,4 512,16 Q768,28 1027,12 L1027,64 L0,64 Z", "#6cc24a")
                        + "".join(art.flower(60 + i * 130, 36 + (i % 2) * 6, 0.55, ("#ff8fb8", "#ffd23f", "#b58cff")[i % 3]) for i in range(8))))
    pics.append(Picture("mainmenu/bg/cloud.png", 220, 110, lambda: art.cloud(20, 8, 1.15)))
    pics += icon_button("mainmenu/bg/btn_card_off.png", art.icon_card, "#ff9f43", 120)[:1]
    pics.append(Picture("mainmenu/bg/btn_card_on.png", 120, 120, art.button(120, 120, art.icon_card, "#ff9f43", True)))
    pics.append(Picture("mainmenu/bg/btn_i_off.png", 110, 110, art.button(110, 110, art.icon_gear, "#7f8cff")))
    pics.append(Picture("mainmenu/bg/btn_i_on.png", 110, 110, art.button(110, 110, art.icon_gear, "#7f8cff", True)))
    pics += icon_button("mainmenu/bg/btn_home.png", art.icon_home, "#4cc38a")
    pics.append(Picture("mainmenu/bg/moreapps.png", 110, 110, art.button(110, 110, art.icon_apps, "#ff6fa8")))
    # The language hint follows the device language: English in the root, a
    # copy per supported language in res-<code>/.
    for lang in (None, "ko", "ja", "zh"):
        pics.append(Picture("mainmenu/bg/locale_hint.png", 240, 96, lambda lang=lang: rrect(4, 4, 232, 70, 30, "#ffffff", "#7f8cff", 5)
                            + polygon([(190, 72), (214, 92), (206, 70)], "#ffffff", "#7f8cff", 4)
                            + text(120, 40, texts.LOCALE_HINT[lang or "en"], 30, lang or "en", fill="#5a63c8"), lang=lang))
    pics.append(Picture("mainmenu/bg/main_down_01.png", 383, 31, rrect(2, 2, 379, 27, 13, "#e8e1d6", "#b9ab96", 3)))
    pics.append(Picture("mainmenu/bg/main_down_04.png", 383, 31, rrect(2, 2, 379, 27, 13, "#6cc24a", "#3f8f2a", 3)))
    for i, (body, spot) in enumerate((("#ff5a5a", "#2b2b2b"), ("#ff7ab8", "#ffffff"))):
        pics.append(Picture("mainmenu/bg/bugs_%02d.png" % (i + 1), 60, 44, ellipse(30, 24, 22, 17, body, "#2b2b2b", 3) + circle(52, 22, 8, "#2b2b2b")
                            + circle(22, 18, 4, spot) + circle(34, 30, 4, spot) + circle(54, 19, 2, "#ffffff")))
        pics.append(Picture("mainmenu/bg/bugs_wing_%02d.png" % (i + 1), 40, 30, ellipse(20, 15, 17 - 4 * i, 12, "#dff6ff", "#7fb7d6", 2, 'fill-opacity="0.85"')))
    for loc in LOCALES:
        pics.append(Picture("mainmenu/bg/main_title_%s.png" % loc, 460, 130, lambda loc=loc: art.title_word(460, 130, texts.APP_TITLE[loc], loc, "#ff7a3c", 66)))
    pics.append(Picture("common/design_frame.png", DESIGN_W, DESIGN_H, ""))
    return pics


GAME_OF_ALBUM = {1: "feed", 2: "run", 3: "brush", 4: "sweep", 5: "egg", 6: "slot", 7: "heading", 8: "run", 9: "sweep", 10: "brush", 11: "slot", 12: "flip"}
TOUCH_DINO = {1: 1, 2: 2, 3: 3, 4: 11, 5: 5, 6: 8, 7: 7, 8: 8, 9: 9, 10: 1, 11: 2, 12: 12}


def game_thumb(album):
    game = GAME_OF_ALBUM[album]
    n = TOUCH_DINO[album]
    s = rrect(0, 0, 200, 170, 24, "#fff3c4") + rrect(0, 120, 200, 50, 0, "#9fd97a", extra='clip-path="url(#round)"')
    s += dinos.drawing(n, 40, 40, 130)
    if game == "feed":
        s += ellipse(40, 60, 20, 14, "#c0392b", "#7b241c", 3) + rrect(22, 56, 10, 8, 3, "#fff3d6")
    elif game == "run":
        s += rrect(150, 110, 40, 26, 8, "#a0703c", "#5e3b1c", 3)
    elif game == "brush":
        s += rrect(12, 30, 60, 16, 6, "#5ac8e8", "#2b7fa0", 3) + rrect(12, 22, 22, 10, 3, "#ffffff")
    elif game == "sweep":
        s += circle(60, 126, 34, "#4fa83c") + circle(96, 132, 30, "#5fb84a")
    elif game == "egg":
        s += ellipse(40, 130, 18, 24, "#fff8e6", "#c9b48c", 3)
    elif game == "slot":
        s += "".join(rrect(20 + i * 56, 14, 48, 30, 6, "#ffffff", "#ff9f43", 3) for i in range(3))
    elif game == "heading":
        s += circle(30, 120, 20, "#6cc24a", "#3f8f2a", 3) + circle(24, 116, 4, "#ffffff")
    elif game == "flip":
        s += rrect(14, 20, 44, 58, 8, "#ffd84a", "#ffffff", 3) + rrect(142, 20, 44, 58, 8, "#7f8cff", "#ffffff", 3)
    return s


def bone_thumb(album):
    brush = album % 2 == 0
    s = rrect(0, 0, 200, 170, 24, "#f3d9a4" if brush else "#c9c3b8")
    if not brush:
        s += "".join(ellipse(x, y, 34, 24, "#a7a096", "#7d766c", 3) for x, y in ((40, 140), (160, 135), (100, 150)))
    s += dinos.skeleton(album, 25, 30, 150)
    return s


def video_thumb(album):
    s = rrect(0, 0, 410, 250, 28, "#7f8cff") + rrect(10, 10, 390, 230, 22, "#bfe8ff")
    s += art.hills(410, 240, 190, "#8fd16a", 3, album) + dinos.drawing(album, 100, 40, 220)
    for i, (x, y) in enumerate(((60, 60), (340, 50), (360, 120))):
        s += circle(x, y + 22, 10, "#ff6fa8") + rrect(x + 6, y - 8, 5, 30, 2, "#ff6fa8")
    return s


def family_list():
    pics = []
    defs = '<clipPath id="round"><rect width="200" height="170" rx="24"/></clipPath>'
    for n in range(1, 13):
        pics.append(Picture("mainmenu/list/01/%02d.png" % n, 410, 250, lambda n=n: video_thumb(n)))
        pics.append(Picture("mainmenu/list/02/%02d.png" % n, 200, 170, lambda n=n: bone_thumb(n)))
        pics.append(Picture("mainmenu/list/03/%02d.png" % n, 200, 170, lambda n=n: game_thumb(n), defs))
        for loc in LOCALES:
            pics.append(Picture("mainmenu/list/title/%s_title_%02d.png" % (loc, n), 360, 56,
                                lambda n=n, loc=loc: fitted_text(180, 28, texts.song_title(n, loc), 34, 350, loc, fill="#5a3c8c", stroke="#ffffff", stroke_width=6)))
    for loc in LOCALES:
        for i in range(1, 6):
            pics.append(Picture("mainmenu/list/ad/%s_ad_otherapp%d.png" % (loc, i), 460, 560, lambda loc=loc, i=i: banner(loc, i)))
    # Drawn at twice its size, the card stays narrower than the 475-point
    # distance between tile centres, so neighbouring cards never overlap.
    pics.append(Picture("mainmenu/list/bg_half.png", 240, 308, rrect(8, 10, 224, 292, 30, "#000000", extra='fill-opacity="0.18"') + rrect(4, 4, 224, 292, 30, "#ffffff", "#ffd84a", 4)))
    pics.append(Picture("mainmenu/list/btn_play.png", 70, 70, circle(35, 35, 31, "#ff5a5a", "#ffffff", 4) + polygon([(27, 20), (52, 35), (27, 50)], "#ffffff")))
    pics.append(Picture("mainmenu/list/rect_white.png", 1, 1, rrect(0, 0, 1, 1, 0, "#ffffff")))
    pics.append(Picture("mainmenu/list/rect.png", 8, 8, rrect(0, 0, 8, 8, 2, "#ffffff")))
    pics.append(Picture("mainmenu/list/bounce_dino.png", 300, 300, lambda: dinos.drawing(10, 20, 80, 260, False) + art.flower(60, 250) + art.flower(240, 260, 1, "#ffd23f")))
    return pics


def banner(loc, i):
    fills = ["#ff9f43", "#7f8cff", "#4cc38a", "#ff6fa8", "#5ac8e8"]
    c = fills[i - 1]
    s = rrect(0, 0, 460, 560, 40, c) + rrect(16, 16, 428, 528, 30, shade(c, 1.6))
    s += dinos.drawing((i * 2) % 12 + 1, 60, 140, 340)
    s += fitted_text(230, 80, texts.MORE_APPS[loc], 54, 400, loc, fill=shade(c, 0.6))
    s += rrect(130, 450, 200, 70, 35, c) + text(230, 485, "%d" % i, 40, "en")
    return s


def family_flashcard():
    pics = bg_pair("flashcard", "bg", "#ffe9c7", "#ffcf8a", "#ffdca8", "bg_x.png", jpg=True)
    pics.append(Picture("flashcard/card_game_b.png", CARD_W, CARD_H, card_back_game))
    for loc in LOCALES:
        for n in range(1, 13):
            pics.append(Picture("flashcard/%s_card_%02d_f.png" % (loc, n), CARD_W, CARD_H, lambda n=n, loc=loc: card_front(n, loc)))
            pics.append(Picture("flashcard/%s_card_%02d_b.png" % (loc, n), CARD_W, CARD_H, lambda n=n, loc=loc: card_back(n, loc)))
    pics.append(Picture("flashcard/arrow.png", 90, 110, art.arrow_down(90, 110)))
    return pics


def card_frame(fill):
    return rrect(4, 4, CARD_W - 8, CARD_H - 8, 34, fill, "#ffffff", 8) + rrect(22, 22, CARD_W - 44, CARD_H - 44, 24, "#ffffff", extra='fill-opacity="0.35"')


def card_front(n, loc):
    c = dinos.colour(n)
    s = card_frame(shade(c, 1.55)) + rrect(34, 40, CARD_W - 68, 300, 22, "#ffffff")
    s += dinos.drawing(n, 44, 90, CARD_W - 88)
    s += text(CARD_W - 56, 68, "%d" % n, 34, "en", fill=shade(c, 0.6))
    s += fitted_text(CARD_W / 2, 400, dinos.name(n, loc), 44, CARD_W - 60, loc, fill=shade(c, 0.5))
    return s


def card_back(n, loc):
    c = dinos.colour(n)
    s = card_frame(shade(c, 0.95))
    s += fitted_text(CARD_W / 2, 70, dinos.name(n, loc), 38, CARD_W - 60, loc, fill="#ffffff", stroke=shade(c, 0.5), stroke_width=6)
    s += dinos.drawing(n, 100, 110, 175)
    for i, line in enumerate((dinos.feature(n, loc), dinos.diet(n, loc))):
        s += rrect(36, 270 + i * 92, CARD_W - 72, 76, 22, "#ffffff")
        s += fitted_text(CARD_W / 2, 308 + i * 92, line, 32, CARD_W - 100, loc, fill=shade(c, 0.5))
    return s


def card_back_game():
    s = card_frame("#7f8cff")
    for i in range(4):
        for j in range(5):
            s += art.star(70 + i * 78, 80 + j * 84, 16, "#ffffff" if (i + j) % 2 else "#ffd84a")
    return s + circle(CARD_W / 2, CARD_H / 2, 80, "#ffffff") + text(CARD_W / 2, CARD_H / 2, "?", 110, "en", fill="#7f8cff")


def family_popup():
    pics = []
    for f in range(1, 15):
        angle = (f - 1) * 360 / 14
        pics.append(Picture("popup/loading/loading%04d.png" % f, 160, 160, lambda angle=angle, f=f:
                            circle(80, 80, 70, "#ffffff", "#ffd84a", 6)
                            + "".join(circle(80 + 56 * __import__("math").cos(__import__("math").radians(a + angle)), 80 + 56 * __import__("math").sin(__import__("math").radians(a + angle)), 6, "#ffb347") for a in range(0, 360, 45))
                            + group(dinos.drawing(10, 30, 45 - (6 if f % 2 else 0), 100), "")))
    for loc in LOCALES:
        pics.append(Picture("popup/restore/restore_bg_%s.png" % loc, 548, 701, lambda loc=loc: art.panel(548, 701, art.CREAM, "#7f8cff")
                            + group(art.title_word(548, 110, texts.LANGUAGE[loc], loc, "#5a63c8", 58), "translate(0,40)") + dinos.drawing(3, 360, 560, 150)))
    for loc, fill in (("en", "#ff9f43"), ("zh", "#e8533f"), ("ko", "#4cc38a"), ("ja", "#ff6fa8")):
        word = texts.LOCALE_WORD[loc]
        for state, selected, pressed in (("selected", True, False), ("unselect", False, False), ("selecting", False, True)):
            rel = "popup/restore/%s_%s.png" % (loc, state)
            pics.append(Picture(rel, 420, 140, lambda word=word, loc=loc, fill=fill, selected=selected, pressed=pressed: art.word_button(420, 140, word, loc, fill, selected, pressed)))
    pics += icon_button("popup/close.png", art.icon_close, "#ff5a5a", 90)
    return pics


def family_kidslock():
    pics = []
    for d in range(10):
        pics.append(Picture("kidslock/kidslock_wordnum_%d.png" % d, 250, 80, lambda d=d: text(125, 40, texts.NUMBER_WORDS["en"][d], 54, "en", fill="#5a63c8")))
        for lang in ("ko", "ja", "zh"):
            pics.append(Picture("kidslock/kidslock_wordnum_%d.png" % d, 250, 80, lambda d=d, lang=lang: text(125, 40, texts.NUMBER_WORDS[lang][d], 54, lang, fill="#5a63c8"), lang=lang))
        pics.append(Picture("kidslock/kidslock_num_%d.png" % d, 70, 90, lambda d=d: text(35, 45, str(d), 70, "en", fill="#ff7a3c")))
        pics.append(Picture("kidslock/key_%d.png" % d, 100, 100, lambda d=d: rrect(4, 8, 92, 88, 24, "#c9c3f0") + rrect(4, 2, 92, 88, 24, "#ffffff", "#7f8cff", 5) + text(50, 46, str(d), 52, "en", fill="#5a63c8")))
        pics.append(Picture("kidslock/key_%d_on.png" % d, 100, 100, lambda d=d: rrect(4, 8, 92, 88, 24, "#7f8cff") + text(50, 52, str(d), 52, "en", fill="#ffffff")))
    pics.append(Picture("kidslock/kidslock_wordnum_comma.png", 30, 80, text(15, 46, ",", 54, "en", fill="#5a63c8")))
    pics.append(Picture("kidslock/panel.png", 900, 600, lambda: art.panel(900, 600, "#ffffff", "#7f8cff")))
    pics.append(Picture("kidslock/slot.png", 86, 104, rrect(3, 3, 80, 98, 18, "#f1efff", "#7f8cff", 4)))
    pics += icon_button("kidslock/close.png", art.icon_close, "#ff5a5a", 90)
    return pics


def family_video():
    pics = [Picture("video/img/movie_touch.png", 120, 120, circle(60, 60, 50, "none", "#ffffff", 10) + circle(60, 60, 36, "#ffffff", extra='fill-opacity="0.35"'))]
    pics.append(Picture("video/img/bar.png", 60, 101, rrect(0, 0, 60, 101, 0, "#000000", extra='fill-opacity="0.45"')))
    pics.append(Picture("video/img/slider_empty.png", 40, 24, rrect(2, 2, 36, 20, 10, "#ffffff", extra='fill-opacity="0.6"')))
    pics.append(Picture("video/img/slider_fill.png", 40, 24, rrect(2, 2, 36, 20, 10, "#ffd84a")))
    pics.append(Picture("video/img/thumb.png", 50, 50, circle(25, 25, 21, "#ffffff", "#ff9f43", 5)))
    for name, icon, fill in (("prev", art.icon_skip("left"), "#7f8cff"), ("pause", art.icon_pause, "#ff9f43"), ("play", art.icon_play, "#4cc38a"), ("next", art.icon_skip("right"), "#7f8cff")):
        pics += icon_button("video/img/btn_%s.png" % name, icon, fill, 84)
    pics += icon_button("video/img/btn_home.png", art.icon_home, "#4cc38a", 110)
    return pics


def family_covers():
    pics = []
    sizes = {"cover_iphone": (960, 640), "cover_ipad": (1024, 768), "cover_iphone5": (1136, 640), "cover_iphonex": (1663, 768)}
    for code in LANGUAGES:
        for name, (w, h) in sizes.items():
            def cover(w=w, h=h, code=code):
                lang = code if code in ("ko", "ja", "zh") else "en"
                s = art.landscape(w, h, "#bfe8ff", "#8fd16a", "#a6dc8c", 0.7, True)
                row = [1, 3, 11, 6, 9]
                width = min(h * 0.34, w / 5.8)
                left = w / 2 - len(row) * width * 1.05 / 2
                for i, n in enumerate(row):
                    s += dinos.drawing(n, left + i * width * 1.05, h * 0.52 - (h * 0.25 if n == 9 else 0), width)
                return s + fitted_text(w / 2, h * 0.2, texts.APP_TITLE[code], h * 0.13, w * 0.8, lang, fill="#ff7a3c", stroke="#ffffff", stroke_width=h * 0.025)
            # Covers are stretched over the window; one resolution is enough.
            pics.append(Picture("intro/%s/%s.png" % (code, name), w, h, cover, hires=False))
    return pics


def family_shared_games():
    pics = []
    for name, icon in (("btn_home", art.icon_home), ("btn_prev", art.icon_arrow("left")), ("btn_next", art.icon_arrow("right"))):
        pics += icon_button("game_menu/%s.png" % name, icon, "#ff9f43" if name == "btn_home" else "#7f8cff", 110)
    pics += bg_pair("game_last", "bg", "#ffe3f1", "#ffc2dd", "#ffd6ea", None)
    # Sky above the praise background: fitted to the screen's width, the
    # background alone falls short of the top of a 4:3 screen.
    pics.append(Picture("game_last/bg_sky.png", 8, 8, rrect(0, 0, 8, 8, 0, "#ffe3f1")))
    pics.append(Picture("game_last/light.png", 120, 400, lambda: path("M60,0 L60,260", "none", "#8a7a6a", 4)
                        + "".join(circle(60, 40 + 50 * i, 16, ("#ff5a5a", "#ffd23f", "#4cc38a", "#7f8cff", "#ff6fa8")[i % 5]) for i in range(5)) + art.star(60, 330, 52)))
    pics.append(Picture("game_last/trophy.png", 300, 300, lambda: path("M70,40 L230,40 Q230,170 150,190 Q70,170 70,40 Z", "#ffd23f", "#c9962b", 6)
                        + rrect(130, 185, 40, 50, 6, "#ffd23f", "#c9962b", 4) + rrect(90, 230, 120, 40, 10, "#ff9f43", "#c9762b", 4) + art.star(150, 110, 40, "#ffffff")))
    pics.append(Picture("game_effect/star.png", 80, 80, art.star(40, 40, 36)))
    pics.append(Picture("game_effect/spark.png", 48, 48, art.sparkle(24, 24, 22)))
    pics.append(Picture("game_effect/ring.png", 160, 160, circle(80, 80, 70, "none", "#fff27a", 10)))
    pics.append(Picture("game_touch/common/brush.png", 64, 64, circle(32, 32, 32, "url(#soft)"), SOFT))
    pics.append(Picture("game_touch/common/arrow.png", 90, 110, art.arrow_down(90, 110)))
    pics.append(Picture("game_touch/common/toothbrush.png", 250, 80, rrect(10, 40, 200, 26, 13, "#5ac8e8", "#2b7fa0", 4) + rrect(150, 8, 90, 36, 8, "#ffffff", "#9ac7d6", 4)
                        + "".join(rrect(156 + i * 14, 12, 8, 28, 3, "#dff6ff") for i in range(6))))
    for i, c in enumerate(("#7bc043", "#f5a524", "#e8533f", "#a87447")):
        pics.append(Picture("game_touch/common/food_%d.png" % i, 50, 50, ellipse(25, 25, 20, 14, c, shade(c, 0.6), 3)))
    return pics


def family_feed():
    pics = bg_pair("game_touch/01", "bg", "#c8f0ff", "#9fd97a", "#b7e39c", "bg_x.png")
    items = {
        "meat": lambda: ellipse(56, 60, 44, 32, "#c0392b", "#7b241c", 5) + ellipse(52, 56, 26, 16, "#e8735f") + rrect(92, 52, 26, 16, 8, "#fff3d6", "#c9b48c", 3),
        "camera": lambda: rrect(12, 34, 96, 66, 14, "#5a63c8", "#2f3577", 5) + circle(60, 68, 22, "#dff6ff", "#2f3577", 5) + rrect(30, 22, 30, 16, 5, "#5a63c8", "#2f3577", 4),
        "crayon": lambda: polygon([(20, 90), (80, 30), (96, 46), (36, 106)], "#ff6fa8", "#a63b68", 5) + polygon([(80, 30), (104, 14), (96, 46)], "#ffd1e5", "#a63b68", 4),
        "ball": lambda: circle(60, 60, 48, "#ffd23f", "#c9962b", 5) + path("M14,60 Q60,20 106,60", "none", "#e8533f", 8) + path("M14,64 Q60,104 106,64", "none", "#4a9be8", 8),
        "tool": lambda: rrect(52, 40, 16, 70, 6, "#a0703c", "#5e3b1c", 4) + rrect(20, 16, 80, 30, 10, "#9aa5b1", "#55606b", 5),
    }
    for name, body in items.items():
        pics.append(Picture("game_touch/01/%s.png" % name, 120, 120, body))
    pics.append(dino_picture("game_touch/01/dino.png", 1, 560, False))
    return pics


def family_run():
    pics = [Picture("game_touch/02/bg.png", DESIGN_W, DESIGN_H, rrect(0, 0, DESIGN_W, DESIGN_H, 0, "#bfe8ff") + art.sun(1180, 120, 60))]
    pics.append(Picture("game_touch/02/cloud_strip.png", 700, 200, art.cloud(40, 40, 1.2) + art.cloud(400, 10, 0.9)))
    pics.append(Picture("game_touch/02/hills.png", 700, 300, art.hills(700, 300, 220, "#a6dc8c", 3, 1) + path("M0,300 L700,300 L700,240 L0,240 Z", "#a6dc8c")))
    pics.append(Picture("game_touch/02/trees.png", 700, 300, art.tree(120, 200, 1.1) + art.tree(420, 190, 1.3) + art.tree(620, 210, 0.9)))
    pics.append(Picture("game_touch/02/floor.png", 700, 140, rrect(0, 0, 700, 140, 0, "#c9a36b") + rrect(0, 0, 700, 26, 0, "#8fd16a")
                        + "".join(ellipse(60 + i * 110, 80 + (i % 2) * 20, 16, 8, "#b08a55") for i in range(6))))
    pics.append(Picture("game_touch/02/cloud.png", 220, 110, art.cloud(20, 8, 1.15)))
    pics.append(Picture("game_touch/02/hurdle_01.png", 170, 120, rrect(6, 40, 158, 60, 26, "#a0703c", "#5e3b1c", 6) + ellipse(140, 70, 18, 24, "#d4a66a", "#5e3b1c", 4) + path("M40,52 L110,52", "none", "#7a5230", 4)))
    pics.append(Picture("game_touch/02/shadow.png", 200, 40, ellipse(100, 20, 96, 16, "#000000", extra='fill-opacity="0.22"')))
    pics.append(Picture("game_touch/02/cave.png", 460, 420, path("M20,420 Q40,40 230,30 Q420,40 440,420 Z", "#8a7f74", "#5a524a", 8) + path("M130,420 Q140,180 240,170 Q340,180 340,420 Z", "#2b2420")))
    pics.append(Picture("game_touch/02/cave_front.png", 460, 140, path("M0,140 Q60,20 130,70 L140,140 Z M460,140 Q400,10 330,70 L320,140 Z", "#8a7f74", "#5a524a", 6)))
    for loc in LOCALES:
        pics.append(Picture("game_touch/02/cave_goal_%s.png" % loc, 300, 130, lambda loc=loc: rrect(140, 70, 20, 60, 5, "#a0703c") + rrect(6, 6, 288, 80, 20, "#ffd84a", "#c9962b", 6)
                            + fitted_text(150, 46, texts.GOAL[loc], 48, 260, loc, fill="#c0392b")))
    for name, number, tint in (("green", 2, "#6cc24a"), ("yellow", 1, "#f2cf3b"), ("orange", 5, "#ff9f43"), ("red", 1, "#e8533f")):
        pics.append(dino_picture("game_touch/02/dino_%s.png" % name, number, 260, True, tint))
    pics.append(Picture("game_touch/02/dust.png", 90, 60, circle(30, 36, 18, "#e9dcc6") + circle(56, 30, 22, "#efe4d2") + circle(76, 40, 12, "#e9dcc6")))
    return pics


def jaw_parts(folder, number):
    c = dinos.colour(number)
    d = shade(c, 0.55)
    teeth = "".join(polygon([(100 + i * 70, 10), (120 + i * 70, 50), (140 + i * 70, 10)], "#ffffff", "#c9c3b8", 3) for i in range(7))
    pics = [
        Picture(folder + "/head.png", 700, 320, lambda: path("M40,300 Q20,40 300,30 Q640,20 680,250 L680,300 Z", c, d, 8) + circle(300, 130, 44, "#ffffff", "#2b2b2b", 5)
                + circle(312, 130, 22, "#2b2b2b") + circle(318, 120, 7, "#ffffff") + circle(620, 170, 10, d)
                + "".join(polygon([(100 + i * 70, 300), (120 + i * 70, 260), (140 + i * 70, 300)], "#ffffff", "#c9c3b8", 3) for i in range(7))),
        Picture(folder + "/head_eyes.png", 120, 60, path("M10,30 Q60,60 110,30", "none", "#2b2b2b", 8)),
        Picture(folder + "/teeth.png", 700, 220, lambda: path("M40,0 L680,0 Q660,200 360,210 Q60,200 40,0 Z", c, d, 8) + path("M80,8 L640,8 Q600,120 360,130 Q120,120 80,8 Z", "#ff8f9f") + teeth),
        Picture(folder + "/dirty.png", 520, 130, lambda: "".join(ellipse(40 + i * 64, 60 + (i % 3) * 14, 44, 30, "#8a6a3c", extra='fill-opacity="0.85"') for i in range(8))),
        Picture(folder + "/body.png", 900, 420, lambda: path("M0,420 Q60,120 320,110 Q620,100 900,200 L900,420 Z", c, d, 8) + ellipse(420, 330, 220, 70, shade(c, 1.45))),
    ]
    return pics


def family_toothbrush():
    pics = bg_pair("game_touch/03", "bg", "#d6f5ff", "#9fd97a", "#b7e39c") + bg_pair("game_touch/10", "bg", "#ffe9c7", "#e8c58a", "#f0d4a0")
    pics.append(Picture("game_touch/03/br_bg_x.png", WIDE_W, DESIGN_H, background("#d6f5ff", "#9fd97a", "#b7e39c", 0.62, WIDE_W)))
    pics.append(Picture("game_touch/10/tr_bg_x.png", WIDE_W, DESIGN_H, background("#ffe9c7", "#e8c58a", "#f0d4a0", 0.62, WIDE_W)))
    return pics + jaw_parts("game_touch/03", 3) + jaw_parts("game_touch/10", 1)


def family_sweep():
    pics = []
    for name, sky, ground in (("pink", "#ffd6ea", "#b7e39c"), ("sky", "#bfe8ff", "#9fd97a"), ("orange", "#ffd9a8", "#c9e08a")):
        pics.append(Picture("game_touch/04/bg_%s.jpg" % name, DESIGN_W, DESIGN_H, background(sky, ground, shade(ground, 1.2), 0.6)))
        pics.append(Picture("game_touch/04/bg_%s_x.png" % name, WIDE_W, DESIGN_H, background(sky, ground, shade(ground, 1.2), 0.6, WIDE_W)))
    pics.append(Picture("game_touch/04/bush.png", 320, 230, circle(80, 150, 76, "#4fa83c", "#2f7a22", 5) + circle(240, 150, 76, "#4fa83c", "#2f7a22", 5) + circle(160, 100, 92, "#5fb84a", "#2f7a22", 5)
                        + rrect(20, 170, 280, 60, 20, "#5fb84a") + circle(120, 90, 8, "#ff5a5a") + circle(210, 130, 8, "#ff5a5a")))
    pics.append(Picture("game_touch/04/flower.png", 80, 90, art.flower(40, 40, 1.6)))
    pics.append(Picture("game_touch/04/butterfly.png", 90, 70, ellipse(25, 30, 22, 18, "#ff8fb8", "#a63b68", 3) + ellipse(65, 30, 22, 18, "#ff8fb8", "#a63b68", 3) + rrect(41, 14, 8, 44, 4, "#3b2f2a")))
    for folder, number in (("04", 11), ("04", 4), ("09", 9), ("09", 6)):
        pics.append(dino_picture("game_touch/%s/body_%02d.png" % (folder, number), number, 380))
    return pics


def family_egg():
    pics = [Picture("game_touch/05/bg.png", DESIGN_W, DESIGN_H, background("#d9f7d0", "#a6d67a", "#bfe39c", 0.55))]
    objects = [
        lambda: ellipse(50, 54, 34, 42, "#fff8e6", "#c9b48c", 5) + circle(40, 40, 6, "#ffd1a8"),
        lambda: path("M10,80 L90,20", "none", "#8a5a2b", 12) + path("M50,50 L70,70", "none", "#8a5a2b", 8),
        lambda: path("M12,88 Q10,10 88,12 Q90,90 12,88 Z", "#6cc24a", "#3f8f2a", 5) + path("M14,86 L80,20", "none", "#3f8f2a", 4),
        lambda: path("M10,80 Q50,0 90,80 Z", "#ffc2a8", "#c9765a", 5) + path("M50,20 L50,80 M30,50 L40,80 M70,50 L60,80", "none", "#c9765a", 3),
        lambda: circle(50, 50, 40, "#7f8cff", "#4650b0", 5) + path("M12,50 Q50,20 88,50", "none", "#ffffff", 6),
    ]
    for i, body in enumerate(objects, 1):
        pics.append(Picture("game_touch/05/obj_%d.png" % i, 100, 100, body))
    pics.append(dino_picture("game_touch/05/maia.png", 5, 420, False))
    pics.append(Picture("game_touch/05/nest.png", 240, 110, ellipse(120, 70, 110, 36, "#b0804a", "#7a5230", 6) + path("M20,60 Q120,110 220,60", "none", "#7a5230", 6)))
    pics.append(Picture("game_touch/05/egg.png", 110, 130, ellipse(55, 70, 44, 56, "#fff8e6", "#c9b48c", 6) + circle(40, 50, 8, "#ffd1a8") + circle(70, 90, 6, "#ffd1a8")))
    pics.append(dino_picture("game_touch/05/baby.png", 5, 150, False))
    pics.append(Picture("game_touch/05/wood.png", 420, 120, rrect(6, 20, 408, 90, 40, "#a0703c", "#5e3b1c", 6) + ellipse(380, 65, 24, 40, "#d4a66a", "#5e3b1c", 5)))
    pics.append(Picture("game_touch/05/floor.png", DESIGN_W, 160, rrect(0, 0, DESIGN_W, 160, 0, "#9fd97a") + "".join(art.flower(80 + i * 200, 60, 0.9) for i in range(7))))
    pics.append(Picture("game_touch/05/leaf.png", 260, 200, path("M20,190 Q0,20 240,10 Q250,180 20,190 Z", "#5fb84a", "#2f7a22", 6)))
    return pics


def slot_pictures(folder, numbers):
    pics = []
    for i, n in enumerate(numbers, 1):
        def whole(n=n):
            return rrect(0, 0, 573, 367, 0, shade(dinos.colour(n), 1.7)) + art.hills(573, 367, 300, "#9fd97a", 3, n) + dinos.drawing(n, 36, 20, 500)
        pics.append(Picture("%s/puzzle_dino_%02d.png" % (folder, i), 573, 367, whole))
        for strip in range(3):
            pics.append(Picture("%s/puzzle_dino_%02d_%02d.png" % (folder, i, strip + 1), 191, 367,
                                lambda whole=whole, strip=strip: group(whole(), "translate(%d,0)" % (-191 * strip))))
    return pics


def family_slot():
    pics = bg_pair("game_touch/06", "bg", "#ffeec2", "#ffd27a", "#ffe09e", "bg_x.png") + bg_pair("game_touch/11", "bg", "#e6e0ff", "#c6b8ff", "#d6ccff")
    pics.append(Picture("game_touch/06/frame.png", 755, 490, rrect(4, 4, 747, 482, 40, "#ff9f43", "#ffffff", 8)
                        + "".join(rrect(86 + 192 * j, 57, 199, 375, 10, "#5a3c2a") for j in range(3))))
    pics.append(Picture("game_touch/06/result_panel.png", 700, 150, rrect(4, 4, 692, 142, 30, "#ffffff", "#ff9f43", 6)))
    return pics + slot_pictures("game_touch/06", (8, 11, 4, 6)) + slot_pictures("game_touch/11", (2, 11, 3))


def family_heading():
    pics = bg_pair("game_touch/07", "bg", "#d6f5ff", "#9fd97a", "#b7e39c", "bg_x.png")
    pics.append(Picture("game_touch/07/front.png", DESIGN_W, 200, path("M0,200 L0,80 Q100,20 200,80 Q300,20 400,80 Q500,20 600,80 Q700,20 800,80 Q900,20 1000,80 Q1100,20 1200,80 Q1300,20 1366,70 L1366,200 Z", "#5fb84a")))
    pics.append(Picture("game_touch/07/bg_front_x.png", WIDE_W, 250, path("M0,250 L0,130 Q208,60 416,130 Q624,60 832,130 Q1040,60 1248,130 Q1456,60 1664,130 L1664,250 Z", "#5fb84a")))
    pics.append(dino_picture("game_touch/07/me.png", 7, 320, False))
    pics.append(Picture("game_touch/07/me_hit.png", 320, 224, lambda: dinos.drawing(7, 19, 13, 282, False) + art.star(250, 30, 22) + art.star(60, 40, 16)))
    for name, c in (("green", "#6cc24a"), ("red", "#e8533f")):
        pics.append(Picture("game_touch/07/pac_%s.png" % name, 150, 150, lambda c=c: circle(75, 80, 62, c, shade(c, 0.55), 5) + circle(50, 62, 14, "#ffffff", "#2b2b2b", 3)
                            + circle(46, 62, 7, "#2b2b2b") + path("M30,100 Q50,116 70,100", "none", "#2b2b2b", 5) + polygon([(60, 20), (75, 0), (90, 20)], shade(c, 0.8), shade(c, 0.55), 3)))
    pics.append(Picture("game_touch/07/shadow.png", 150, 30, ellipse(75, 15, 70, 12, "#000000", extra='fill-opacity="0.22"')))
    return pics


def family_flip():
    return bg_pair("game_touch/12", "bg", "#fff0d6", "#ffd9a8", "#ffe4bf", "bg_x.png")


def family_bones():
    pics = bg_pair("game_bones/01", "bg", "#e8e1d6", "#c9b89c", "#d6cab4", None)
    pics.append(Picture("game_bones/01/bones_01_bg_x.png", WIDE_W, DESIGN_H, background("#e8e1d6", "#c9b89c", "#d6cab4", 0.62, WIDE_W)))
    pics += bg_pair("game_bones/02", "bg", "#ffe9c7", "#f3d9a4", "#f7e3ba", None)
    pics.append(Picture("game_bones/02/bones_02_g_x.png", WIDE_W, DESIGN_H, background("#ffe9c7", "#f3d9a4", "#f7e3ba", 0.62, WIDE_W)))
    pics.append(Picture("game_bones/02/bones_last.jpg", DESIGN_W, DESIGN_H, background("#bfe8ff", "#8fd16a", "#a6dc8c", 0.7)))
    pics.append(Picture("game_bones/02/bones_last_x.png", WIDE_W, DESIGN_H, background("#bfe8ff", "#8fd16a", "#a6dc8c", 0.7, WIDE_W)))
    pics.append(Picture("game_bones/01/stone.png", 150, 130, path("M10,90 Q0,30 60,14 Q130,0 144,60 Q150,120 80,126 Q20,128 10,90 Z", "#a7a096", "#6f685e", 6) + path("M40,50 Q60,40 70,60", "none", "#8a8379", 4)))
    pics.append(Picture("game_bones/01/hammer.png", 160, 160, rrect(70, 50, 20, 104, 8, "#a0703c", "#5e3b1c", 4) + rrect(20, 14, 120, 50, 14, "#9aa5b1", "#55606b", 6)))
    pics.append(Picture("game_bones/01/chip.png", 30, 30, polygon([(4, 20), (14, 4), (26, 10), (24, 26)], "#a7a096", "#6f685e", 3)))
    pics.append(Picture("game_bones/01/bone.png", 90, 40, path("M18,20 L72,20", "none", "#b9a98a", 18) + path("M18,20 L72,20", "none", "#f4ead2", 12)
                        + "".join(circle(x, y, 9, "#f4ead2", "#b9a98a", 3) for x, y in ((12, 12), (12, 28), (78, 12), (78, 28)))))
    pics.append(Picture("game_bones/01/shadow.png", 600, 80, ellipse(300, 40, 290, 32, "#000000", extra='fill-opacity="0.18"')))
    pics.append(Picture("game_bones/02/sand1.png", 900, 520, rrect(0, 0, 900, 520, 60, "#e8c88a") + "".join(circle(60 + (i * 137) % 800, 40 + (i * 89) % 440, 10 + i % 7, "#d9b674") for i in range(40))))
    pics.append(Picture("game_bones/02/sand2.png", 900, 520, "".join(circle(60 + (i * 173) % 800, 40 + (i * 61) % 440, 22 + i % 9, "#f0d59c") for i in range(30))))
    pics.append(Picture("game_bones/02/point.png", 2, 2, rrect(0, 0, 2, 2, 0, "#ffffff")))
    pics.append(Picture("game_bones/02/brush.png", 48, 48, circle(24, 24, 24, "url(#soft)"), SOFT))
    pics.append(Picture("game_bones/02/bones_02_brush.png", 160, 60, rrect(4, 24, 100, 18, 9, "#a0703c", "#5e3b1c", 4) + rrect(96, 8, 58, 48, 10, "#ffd84a", "#c9962b", 4)
                        + "".join(path("M%d,52 L%d,60" % (x, x), "none", "#c9962b", 3) for x in range(102, 152, 8))))
    pics.append(Picture("game_bones/02/dust.png", 32, 32, circle(16, 16, 16, "url(#soft)"), radial_soft("soft", "#e8c88a")))
    for n in range(1, 13):
        pics.append(Picture("game_bones/frame_%02d.png" % n, 600, 420, lambda n=n: '<g opacity="0.35">%s</g>' % dinos.drawing(n, 30, 21, 540, True, "#ffffff")))
        pics.append(Picture("game_bones/fossil_%02d.png" % n, 600, 420, lambda n=n: dinos.skeleton(n, 30, 21, 540)))
    return pics


def family_dino_mov():
    pics = []
    for n in range(1, 13):
        pics.append(dino_picture("dino_mov/dino_%02d.png" % n, n, 500))
    for f in range(1, 14):
        # The gallimimus comes alive: bone colour turning yellow, then a hop.
        mix = min(1.0, (f - 1) / 8.0)
        r0, g0, b0 = 0xef, 0xe3, 0xc8
        r1, g1, b1 = 0xf2, 0xcf, 0x3b
        tint = "#%02x%02x%02x" % (int(r0 + (r1 - r0) * mix), int(g0 + (g1 - g0) * mix), int(b0 + (b1 - b0) * mix))
        hop = 20 if f in (10, 12) else 0
        pics.append(Picture("dino_mov/10_gali/gali_%02d.png" % f, 500, 350, lambda tint=tint, hop=hop: dinos.drawing(10, 30, 21 - hop, 440, True, tint)))
    return pics


FAMILIES = {
    "mainmenu": family_mainmenu,
    "list": family_list,
    "flashcard": family_flashcard,
    "popup": family_popup,
    "kidslock": family_kidslock,
    "video": family_video,
    "covers": family_covers,
    "shared_games": family_shared_games,
    "feed": family_feed,
    "run": family_run,
    "toothbrush": family_toothbrush,
    "sweep": family_sweep,
    "egg": family_egg,
    "slot": family_slot,
    "heading": family_heading,
    "flip": family_flip,
    "bones": family_bones,
    "dino_mov": family_dino_mov,
}


def outputs(family):
    return [out for pic in FAMILIES[family]() for out in pic.outputs()]


def make(family, root):
    with Scratch() as scratch:
        for pic in FAMILIES[family]():
            pic.make(root, scratch)
