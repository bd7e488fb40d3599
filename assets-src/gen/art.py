"""Drawing pieces shared by the picture families: scenery, buttons, cards,
panels and words, in one flat, rounded, friendly style."""

import math

import dinos
from common import circle, ellipse, fitted_text, group, path, polygon, rrect, shade, text

INK = "#3b2f2a"
CREAM = "#fff8e6"
SKY = "#bfe8ff"
GRASS = "#8fd16a"
SAND = "#f3d9a4"


def cloud(x, y, s=1.0, fill="#ffffff"):
    return group(
        circle(40, 50, 30, fill) + circle(80, 35, 38, fill) + circle(125, 50, 30, fill) + rrect(12, 50, 140, 32, 16, fill),
        "translate(%g,%g) scale(%g)" % (x, y, s),
    )


def hills(w, h, base, colour, bumps=4, seed=0):
    d = "M0,%g " % h
    step = w / bumps
    for i in range(bumps):
        top = base - 40 - 30 * ((i * 7 + seed) % 3)
        d += "Q%g,%g %g,%g " % (step * i + step / 2, top, step * (i + 1), base)
    d += "L%g,%g Z" % (w, h)
    return path(d, colour)


def tree(x, y, s=1.0):
    return group(
        rrect(-10, 0, 20, 70, 6, "#a0703c") + circle(0, -10, 38, "#5fb84a") + circle(-28, 10, 26, "#6cc24a") + circle(28, 10, 26, "#4fa83c"),
        "translate(%g,%g) scale(%g)" % (x, y, s),
    )


def flower(x, y, s=1.0, petal="#ff8fb8"):
    petals = "".join(circle(14 * math.cos(a), 14 * math.sin(a), 9, petal) for a in (i * math.pi / 2.5 for i in range(5)))
    return group(rrect(-2, 0, 4, 30, 2, "#4fa83c") + petals + circle(0, 0, 8, "#ffd23f"), "translate(%g,%g) scale(%g)" % (x, y, s))


def sun(x, y, r=50):
    rays = "".join(
        path("M%g,%g L%g,%g" % (x + (r + 10) * math.cos(a), y + (r + 10) * math.sin(a), x + (r + 28) * math.cos(a), y + (r + 28) * math.sin(a)), "none", "#ffc94a", 8)
        for a in (i * math.pi / 6 for i in range(12))
    )
    return rays + circle(x, y, r, "#ffd84a") + circle(x - 16, y - 8, 5, INK) + circle(x + 16, y - 8, 5, INK) + path("M%g,%g q16,16 32,0" % (x - 16, y + 12), "none", INK, 4)


def landscape(w, h, sky=SKY, ground=GRASS, far="#a6dc8c", horizon=0.62, decor=True):
    """A sunny meadow filling w x h: sky, far hills, near ground, clouds."""
    base = h * horizon
    s = rrect(0, 0, w, h, 0, sky)
    if decor:
        s += sun(w * 0.86, h * 0.16, h * 0.07)
        s += cloud(w * 0.08, h * 0.08, h / 600) + cloud(w * 0.45, h * 0.04, h / 800) + cloud(w * 0.66, h * 0.18, h / 900)
    s += hills(w, h, base, far, 5, 1) + hills(w, h, base + h * 0.08, ground, 4, 2)
    if decor:
        for i in range(int(w / 240)):
            s += flower(120 + i * 240 + (i % 2) * 60, h * 0.86 + (i % 3) * 14, h / 700, ("#ff8fb8", "#ffd23f", "#b58cff")[i % 3])
    return s


def button(w, h, icon, fill, pressed=False):
    """A round button with an icon drawn by icon(cx, cy, size)."""
    top = shade(fill, 0.8) if pressed else fill
    r = min(w, h) / 2 - 4
    s = circle(w / 2, h / 2 + 3, r, shade(fill, 0.55)) + circle(w / 2, h / 2 - (0 if pressed else 2), r, top, "#ffffff", 5)
    return s + icon(w / 2, h / 2 - (0 if pressed else 2), r)


def icon_home(cx, cy, r):
    return polygon([(cx - r * 0.55, cy), (cx, cy - r * 0.55), (cx + r * 0.55, cy)], "#ffffff") + rrect(cx - r * 0.38, cy - 2, r * 0.76, r * 0.5, 4, "#ffffff")


def icon_arrow(direction):
    def draw(cx, cy, r):
        k = -1 if direction == "left" else 1
        return polygon([(cx - k * r * 0.3, cy - r * 0.45), (cx + k * r * 0.45, cy), (cx - k * r * 0.3, cy + r * 0.45)], "#ffffff")

    return draw


def icon_pause(cx, cy, r):
    return rrect(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.8, 4, "#ffffff") + rrect(cx + r * 0.1, cy - r * 0.4, r * 0.25, r * 0.8, 4, "#ffffff")


def icon_play(cx, cy, r):
    return polygon([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.45)], "#ffffff")


def icon_skip(direction):
    def draw(cx, cy, r):
        k = -1 if direction == "left" else 1
        tri = polygon([(cx - k * r * 0.35, cy - r * 0.4), (cx + k * r * 0.25, cy), (cx - k * r * 0.35, cy + r * 0.4)], "#ffffff")
        return tri + rrect(cx + k * r * 0.28 - r * 0.08, cy - r * 0.4, r * 0.16, r * 0.8, 3, "#ffffff")

    return draw


def icon_gear(cx, cy, r):
    teeth = "".join(
        rrect(-r * 0.12, -r * 0.62, r * 0.24, r * 0.3, 3, "#ffffff", extra='transform="translate(%g,%g) rotate(%g)"' % (cx, cy, a))
        for a in range(0, 360, 45)
    )
    return teeth + circle(cx, cy, r * 0.42, "#ffffff") + circle(cx, cy, r * 0.17, "#7f8cff")


def icon_close(cx, cy, r):
    a = r * 0.38
    return path("M%g,%g L%g,%g M%g,%g L%g,%g" % (cx - a, cy - a, cx + a, cy + a, cx + a, cy - a, cx - a, cy + a), "none", "#ffffff", r * 0.22)


def icon_card(cx, cy, r):
    return (
        rrect(cx - r * 0.55, cy - r * 0.45, r * 0.7, r * 0.9, 6, "#ffd84a", "#ffffff", 3, 'transform="rotate(-12 %g %g)"' % (cx, cy))
        + rrect(cx - r * 0.2, cy - r * 0.5, r * 0.7, r * 0.9, 6, "#ffffff", "#ffd84a", 3, 'transform="rotate(10 %g %g)"' % (cx, cy))
        + dinos.drawing(11, cx - r * 0.15, cy - r * 0.25, r * 0.6)
    )


def icon_apps(cx, cy, r):
    return "".join(rrect(cx - r * 0.5 + i * r * 0.55, cy - r * 0.5 + j * r * 0.55, r * 0.42, r * 0.42, 5, "#ffffff") for i in range(2) for j in range(2))


def panel(w, h, fill=CREAM, border="#ffb347"):
    return rrect(6, 10, w - 12, h - 12, 36, shade(border, 0.7)) + rrect(6, 4, w - 12, h - 12, 36, fill, border, 10)


def word_button(w, h, word, lang, fill, selected, pressed=False):
    body = shade(fill, 0.8) if pressed else (fill if selected else "#ffffff")
    ink = "#ffffff" if (selected or pressed) else shade(fill, 0.7)
    s = rrect(4, 10, w - 8, h - 14, h / 2 - 6, shade(fill, 0.6)) + rrect(4, 4, w - 8, h - 14, h / 2 - 6, body, fill, 6)
    if selected:
        s += circle(h * 0.42, h * 0.46, h * 0.2, "#ffffff") + path("M%g,%g l%g,%g l%g,%g" % (h * 0.33, h * 0.46, h * 0.07, h * 0.08, h * 0.14, -h * 0.16), "none", fill, 5)
    return s + fitted_text(w / 2 + (h * 0.15 if selected else 0), h / 2 - 2, word, h * 0.42, w - h * 0.9, lang, fill=ink)


def sparkle(cx, cy, r, fill="#fff27a"):
    pts = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        rad = r if i % 2 == 0 else r * 0.38
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return polygon(pts, fill, shade(fill, 0.75), 2)


def star(cx, cy, r, fill="#ffd23f", stroke=None):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return polygon(pts, fill, stroke or shade(fill, 0.7), max(2, r * 0.08))


def title_word(w, h, content, lang, fill="#ff7a3c", size=None):
    return fitted_text(w / 2, h / 2, content, size or h * 0.62, w - 16, lang, fill=fill, stroke="#ffffff", stroke_width=h * 0.12)


def arrow_down(w, h, fill="#ff5a5a"):
    return polygon([(w * 0.3, 4), (w * 0.7, 4), (w * 0.7, h * 0.5), (w - 4, h * 0.5), (w / 2, h - 4), (4, h * 0.5), (w * 0.3, h * 0.5)], fill, "#ffffff", 5)


def soft_disc(w, h, colour="#ffffff"):
    return circle(w / 2, h / 2, min(w, h) / 2, "url(#soft)")
