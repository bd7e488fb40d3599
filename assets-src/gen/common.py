"""Shared helpers of the asset generators: locales, output paths, process
runs, and small SVG building blocks."""

import hashlib
import os
import subprocess
import sys
import tempfile

LOCALES = ["ko", "en", "ja", "zh"]
LANGUAGES = ["en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar"]
HIGH_RES_FOLDER = "res-ipadhd"

# Noto faces for text in pictures: the CJK families carry Latin and Cyrillic too.
FONTS = {
    "ko": "Noto Sans CJK KR",
    "ja": "Noto Sans CJK JP",
    "zh": "Noto Sans CJK SC",
}
DEFAULT_FONT = "Noto Sans CJK KR"


def font_for(lang):
    return FONTS.get(lang, DEFAULT_FONT)


def tool(name):
    """The path of a build tool, overridable through the environment."""
    return os.environ.get("DINO_" + name.upper().replace("-", "_"), name)


def run(args, **kwargs):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    if result.returncode != 0:
        sys.stderr.write("command failed: %s\n%s" % (" ".join(args), result.stderr.decode(errors="replace")))
        raise SystemExit(1)
    return result.stdout


def ensure_parent(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def write_if_changed(path, data):
    """Writes bytes or text only when they differ, so unchanged outputs keep
    their time stamps and nothing after them is rebuilt."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    ensure_parent(path)
    temp = path + ".tmp"
    with open(temp, "wb") as out:
        out.write(data)
    os.replace(temp, path)


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        for block in iter(lambda: source.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


class Scratch:
    """A private temporary folder for one generator run."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="dino-assets-")
        return self

    def path(self, name):
        return os.path.join(self.folder, name)

    def __exit__(self, *exc):
        import shutil

        shutil.rmtree(self.folder, ignore_errors=True)


# ---------------------------------------------------------------- SVG pieces


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def svg_document(width, height, body, defs=""):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">'
        "<defs>%s</defs>%s</svg>" % (width, height, width, height, defs, body)
    )


def shade(colour, factor):
    """A colour darker (factor < 1) or lighter (factor > 1, towards white)."""
    r, g, b = int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        mix = min(factor - 1, 1)
        r, g, b = (int(c + (255 - c) * mix) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def text(x, y, content, size, lang="en", fill="#ffffff", stroke=None, stroke_width=0, anchor="middle", weight="bold"):
    outline = ""
    if stroke:
        outline = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke"' % (stroke, stroke_width)
    return (
        '<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" text-anchor="%s" '
        'dominant-baseline="central" fill="%s"%s>%s</text>'
        % (x, y, font_for(lang), size, weight, anchor, fill, outline, esc(content))
    )


def fitted_text(x, y, content, size, max_width, lang="en", **kwargs):
    """Text shrunk so that a rough estimate of its width fits max_width."""
    wide = sum(1.0 if ord(c) > 0x2E80 else 0.62 for c in content)
    if wide * size > max_width:
        size = max_width / wide
    return text(x, y, content, size, lang, **kwargs)


def rrect(x, y, w, h, r, fill, stroke=None, stroke_width=0, extra=""):
    line = ' stroke="%s" stroke-width="%g"' % (stroke, stroke_width) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s %s/>' % (x, y, w, h, r, fill, line, extra)


def circle(cx, cy, r, fill, stroke=None, stroke_width=0, extra=""):
    line = ' stroke="%s" stroke-width="%g"' % (stroke, stroke_width) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s %s/>' % (cx, cy, r, fill, line, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=None, stroke_width=0, extra=""):
    line = ' stroke="%s" stroke-width="%g"' % (stroke, stroke_width) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (cx, cy, rx, ry, fill, line, extra)


def path(d, fill, stroke=None, stroke_width=0, extra=""):
    line = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, stroke_width) if stroke else ""
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, line, extra)


def polygon(points, fill, stroke=None, stroke_width=0):
    line = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, stroke_width) if stroke else ""
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join("%g,%g" % p for p in points), fill, line)


def group(body, transform=""):
    return '<g transform="%s">%s</g>' % (transform, body) if transform else "<g>%s</g>" % body


def linear_gradient(name, top, bottom):
    return (
        '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (name, top, bottom)
    )


def radial_soft(name, colour):
    return (
        '<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="1"/>'
        '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (name, colour, colour)
    )
