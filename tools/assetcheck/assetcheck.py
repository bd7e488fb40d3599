#!/usr/bin/env python3
"""assetcheck: checks a staged resource root against every path the app can
request (manifest.py). For each locale, language code and index it looks the
file up as the app does (res-<code>-ipadhd, res-<code>, res-ipadhd, then the
root), decodes it, and for layouts checks the nodes, tags, timelines and sizes
the code relies on. Prints one line per problem, naming the file, and exits
1 when anything is missing or wrong."""

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manifest  # noqa: E402

DESIGN_HEIGHT = 768
DESIGN_WIDTH = 1366
QUIET_RMS = 0.003  # below this RMS amplitude a sound counts as silent


class Report:
    def __init__(self):
        self.missing, self.wrong = [], []

    def miss(self, path, detail):
        self.missing.append("missing: %s: %s" % (path, detail))

    def bad(self, path, detail):
        line = "wrong: %s: %s" % (path, detail)
        if line not in self.wrong:
            self.wrong.append(line)


# ------------------------------------------------------------------ look-up


class Resolver:
    """The app's file look-up for one device language and resolution."""

    def __init__(self, root):
        self.root = root
        self._exists = {}

    def folders(self, lang, high_res):
        order = []
        if high_res:
            order.append(("res-%s-ipadhd" % lang, 2))
        order.append(("res-%s" % lang, 1))
        if high_res:
            order.append(("res-ipadhd", 2))
        order.append(("", 1))
        return order

    def exists(self, full):
        if full not in self._exists:
            self._exists[full] = os.path.isfile(full)
        return self._exists[full]

    def find(self, rel, lang, high_res):
        for folder, scale in self.folders(lang, high_res):
            full = os.path.join(self.root, folder, rel)
            if self.exists(full):
                return full, scale
        return None, 0


def expand(pattern, expansions):
    if not expansions:
        return [pattern]
    out = []

    def walk(values, depth):
        if depth == len(expansions):
            out.append(pattern % tuple(values))
            return
        for value in expansions[depth]:
            walk(values + [value], depth + 1)

    walk([], 0)
    return out


# ------------------------------------------------------------------ decoders


def png_size(path):
    """Decodes a PNG fully (chunk CRCs and the compressed image data)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, width, height, idat, bits, colour = 8, 0, 0, [], 0, 0
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4 or zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            raise ValueError("broken %s chunk" % kind.decode("latin-1"))
        if kind == b"IHDR":
            width, height, bits, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if not width or not height or not idat:
        raise ValueError("no image data")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour, 4)
    row = (width * channels * bits + 7) // 8 + 1
    if len(zlib.decompress(b"".join(idat))) != row * height:
        raise ValueError("image data does not match its size")
    return width, height


def jpeg_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8" or data.rstrip(b"\x00")[-2:] != b"\xff\xd9":
        raise ValueError("not a complete JPEG file")
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            raise ValueError("broken JPEG marker")
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    raise ValueError("no JPEG frame header")


def picture_size(path):
    return jpeg_size(path) if path.lower().endswith((".jpg", ".jpeg")) else png_size(path)


def _ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


OGG_CRC = _ogg_crc_table()


def ogg_seconds(path):
    """Checks every Ogg page's CRC and the Vorbis headers; the duration."""
    with open(path, "rb") as f:
        data = f.read()
    pos, rate, granule, first = 0, 0, 0, True
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS" or len(data) < pos + 27:
            raise ValueError("broken Ogg page at byte %d" % pos)
        segments = data[pos + 26]
        table = data[pos + 27:pos + 27 + segments]
        size = 27 + segments + sum(table)
        page = bytearray(data[pos:pos + size])
        if len(page) != size:
            raise ValueError("truncated Ogg page")
        stored = struct.unpack("<I", page[22:26])[0]
        page[22:26] = b"\x00\x00\x00\x00"
        crc = 0
        for byte in page:
            crc = ((crc << 8) & 0xFFFFFFFF) ^ OGG_CRC[((crc >> 24) ^ byte) & 0xFF]
        if crc != stored:
            raise ValueError("Ogg page CRC mismatch at byte %d" % pos)
        body = bytes(page[27 + segments:])
        if first:
            if body[:7] != b"\x01vorbis":
                raise ValueError("not Ogg Vorbis")
            rate = struct.unpack("<I", body[12:16])[0]
            first = False
        granule = max(granule, struct.unpack("<q", page[6:14])[0])
        pos += size
    if not rate or granule <= 0:
        raise ValueError("no audio")
    return granule / float(rate)


def loudness(path, sox):
    """The RMS amplitude of a sound, from sox's statistics."""
    result = subprocess.run([sox, path, "-n", "stat"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    for line in result.stderr.decode(errors="replace").splitlines():
        if line.startswith("RMS     amplitude:"):
            return float(line.split(":")[1])
    raise ValueError("sox could not read it")


def video_ok(path, ffmpeg):
    result = subprocess.run([ffmpeg, "-v", "error", "-i", path, "-frames:v", "3", "-f", "null", "-"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0 or result.stderr.strip():
        raise ValueError("does not decode: %s" % result.stderr.decode(errors="replace").strip()[:200])


# ------------------------------------------------------------------ layouts


class Layout:
    """A decoded layout: its timelines and a flat list of its nodes."""

    def __init__(self, doc):
        self.doc = doc
        self.sequences = {s["name"]: s for s in doc.get("sequences", [])}
        self.by_id = {s["id"]: s for s in doc.get("sequences", [])}
        self.nodes = []
        self._walk(doc["root"], None)

    def _walk(self, node, parent):
        props = {p["name"]: p["value"] for p in node.get("properties", [])}
        tags = [t.strip() for t in str(props.get("extTags", "")).split(",") if t.strip()]
        entry = {"class": node["class"], "props": props, "tags": tags, "parent": parent, "node": node}
        self.nodes.append(entry)
        for child in node.get("children", []):
            self._walk(child, entry)

    def tagged(self, tag):
        return [n for n in self.nodes if tag in n["tags"]]

    def autoplay(self):
        return self.by_id.get(self.doc.get("autoPlaySequenceId", -1))

    def loops(self, sequence):
        """True when the timeline never ends: its chain comes back round."""
        seen, current = set(), sequence
        while current is not None:
            if current["id"] in seen:
                return True
            seen.add(current["id"])
            current = self.by_id.get(current.get("chainedId", -1))
        return False


class Layouts:
    def __init__(self, root, layoutc, report):
        self.root, self.layoutc, self.report = root, layoutc, report
        self.cache = {}

    def load(self, rel):
        if rel not in self.cache:
            full = os.path.join(self.root, rel)
            result = subprocess.run([self.layoutc, "dump", full], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if result.returncode != 0:
                self.report.bad(rel, "does not decode as a layout (%s)" % result.stderr.decode(errors="replace").strip()[:160])
                self.cache[rel] = None
            else:
                self.cache[rel] = Layout(json.loads(result.stdout))
        return self.cache[rel]


def embedded_path(value):
    return value[:-4] + ".ccbi" if value.endswith(".ccb") else value


def check_timelines(rel, layout, wants, report, owner=""):
    where = " (embedded as %s)" % owner if owner else ""
    for name in wants.get("timelines", []):
        if name not in layout.sequences:
            report.bad(rel, 'has no timeline "%s"%s' % (name, where))
    auto = layout.autoplay()
    wanted = wants.get("autoplay")
    if wanted and auto is None:
        report.bad(rel, "has no auto-play timeline%s" % where)
    if isinstance(wanted, str) and auto is not None and auto["name"] != wanted:
        report.bad(rel, 'plays "%s" on load instead of "%s"%s' % (auto["name"], wanted, where))
    for name in wants.get("end", []):
        seq = layout.sequences.get(name)
        if seq is not None and seq.get("chainedId", -1) == seq["id"]:
            report.bad(rel, 'timeline "%s" loops but the code waits for its end%s' % (name, where))
    for name in wants.get("loop", []):
        seq = auto if name == "@auto" else layout.sequences.get(name)
        if seq is not None and not layout.loops(seq):
            report.bad(rel, 'timeline "%s" ends but must keep moving%s' % (seq["name"], where))


def sprite_picture(node):
    frame = node["props"].get("displayFrame")
    return frame[1] if isinstance(frame, list) and len(frame) > 1 and not frame[0] else None


class Checker:
    def __init__(self, root, layoutc, ffmpeg, only=(), sox="sox"):
        self.root, self.ffmpeg, self.only, self.sox = root, ffmpeg, tuple(only), sox
        self.report = Report()
        self.resolver = Resolver(root)
        self.layouts = Layouts(root, layoutc, self.report)
        self.sizes = {}
        self.groups = collections.defaultdict(dict)

    # -------------------------------------------------------- pictures

    def size_of(self, full):
        if full not in self.sizes:
            try:
                self.sizes[full] = picture_size(full)
            except (OSError, ValueError, zlib.error, struct.error) as error:
                self.sizes[full] = None
                self.report.bad(os.path.relpath(full, self.root), "does not decode as a picture (%s)" % error)
        return self.sizes[full]

    def check_picture(self, rel, options):
        base = None
        for lang in manifest.L13:
            low, _ = self.resolver.find(rel, lang, False)
            high, scale = self.resolver.find(rel, lang, True)
            if low is None:
                continue
            size = self.size_of(low)
            if size is None:
                continue
            base = base or size
            if high and scale == 2:
                high_size = self.size_of(high)
                if high_size and high_size != (size[0] * 2, size[1] * 2):
                    self.report.bad(os.path.relpath(high, self.root), "is %dx%d, not twice %dx%d" % (high_size + size))
        if base is None:
            return
        w, h = base
        if "size" in options and base != tuple(options["size"]):
            self.report.bad(rel, "is %dx%d, the code needs %dx%d" % (w, h) + tuple(options["size"]))
        if "min_size" in options and (w < options["min_size"][0] or h < options["min_size"][1]):
            self.report.bad(rel, "is %dx%d, smaller than %dx%d" % ((w, h) + tuple(options["min_size"])))
        if "max_height" in options and h > options["max_height"]:
            self.report.bad(rel, "is %d high, more than %d" % (h, options["max_height"]))
        if "swap" in options:
            self.groups[options["swap"]][rel] = base

    def check_groups(self):
        for group, members in self.groups.items():
            counts = collections.Counter(members.values())
            common = counts.most_common(1)[0][0]
            for rel, size in sorted(members.items()):
                if size != common:
                    other = next(r for r, s in sorted(members.items()) if s == common)
                    self.report.bad(rel, "is %dx%d but its texture-swap group %s is %dx%d (%s)" % (size + (group,) + common + (other,)))

    # -------------------------------------------------------- other kinds

    def check_sound(self, rel, options):
        base = rel[:-4]
        found_ogg = [self.resolver.find(base + ".ogg", lang, False)[0] for lang in manifest.L13]
        found_mp3 = [self.resolver.find(base + ".mp3", lang, False)[0] for lang in manifest.L13]
        for ogg, mp3 in zip(found_ogg, found_mp3):
            if ogg and mp3:
                self.report.bad(rel, "exists as both .ogg and .mp3")
                break
        for full in set(f for f in found_ogg if f):
            try:
                if ogg_seconds(full) <= 0.02 or loudness(full, self.sox) < QUIET_RMS:
                    self.report.bad(os.path.relpath(full, self.root), "holds no sound (silent or empty)")
            except (OSError, ValueError, struct.error) as error:
                self.report.bad(os.path.relpath(full, self.root), "does not decode as Ogg Vorbis (%s)" % error)
        for full in set(f for f in found_mp3 if f):
            with open(full, "rb") as f:
                head = f.read(3)
            if head != b"ID3" and not (len(head) == 3 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
                self.report.bad(os.path.relpath(full, self.root), "is not an MP3 file")

    def check_video(self, full, rel):
        try:
            video_ok(full, self.ffmpeg)
        except (OSError, ValueError) as error:
            self.report.bad(rel, str(error))

    def check_package(self, full, rel):
        try:
            with zipfile.ZipFile(full) as package:
                names = {info.filename: info for info in package.infolist()}
                for entry in ("song.mp4", "s.jpg"):
                    if entry not in names:
                        self.report.bad(rel, 'has no entry "%s"' % entry)
                    elif names[entry].compress_type != zipfile.ZIP_STORED:
                        self.report.bad(rel, 'entry "%s" is compressed, not stored' % entry)
                if package.testzip() is not None:
                    self.report.bad(rel, "has a broken entry")
                    return
                with tempfile.TemporaryDirectory(prefix="assetcheck-") as scratch:
                    for entry in ("song.mp4", "s.jpg"):
                        if entry in names:
                            package.extract(entry, scratch)
                    if "song.mp4" in names:
                        self.check_video(os.path.join(scratch, "song.mp4"), rel + ":song.mp4")
                    if "s.jpg" in names:
                        try:
                            jpeg_size(os.path.join(scratch, "s.jpg"))
                        except (OSError, ValueError, struct.error) as error:
                            self.report.bad(rel + ":s.jpg", "does not decode (%s)" % error)
        except (OSError, zipfile.BadZipFile) as error:
            self.report.bad(rel, "is not a package (%s)" % error)

    def check_strings(self, full, rel, options):
        try:
            tree = ElementTree.parse(full)
        except (OSError, ElementTree.ParseError) as error:
            self.report.bad(rel, "does not parse as XML (%s)" % error)
            return
        keys = {e.get("name") for e in tree.iter("string")}
        for key in options.get("keys", []):
            if key not in keys:
                self.report.bad(rel, 'has no string "%s"' % key)

    def check_config(self, full, rel):
        try:
            with open(full, encoding="utf-8") as f:
                config = json.load(f)
        except (OSError, ValueError) as error:
            self.report.bad(rel, "does not parse as JSON (%s)" % error)
            return
        albums = collections.defaultdict(set)
        for album in config.get("album_list", []):
            lang = str(album.get("lang", "")).strip().lower()
            albums[lang].add(album.get("album_item_id"))
            data = album.get("data") or {}
            url = data.get("url", "")
            target, _ = self.resolver.find(url, "en", False)
            if target is None:
                self.report.bad(rel, 'album %s/%s names "%s", which is not in the resource root' % (lang, album.get("album_item_id"), url))
                continue
            if data.get("size") != os.path.getsize(target):
                self.report.bad(rel, 'album %s/%s: size %s, but "%s" has %d bytes' % (lang, album.get("album_item_id"), data.get("size"), url, os.path.getsize(target)))
            with open(target, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if data.get("checksum") != digest:
                self.report.bad(rel, 'album %s/%s: the checksum does not match "%s"' % (lang, album.get("album_item_id"), url))
        for lang in manifest.L4:
            lacking = sorted(set(manifest.ALBUMS) - albums.get(lang, set()))
            if lacking:
                self.report.bad(rel, "lists no album %s for %s" % (", ".join(map(str, lacking)), lang))
        entries = {str(e.get("k", "")).strip().lower(): e.get("v", "") for e in config.get("config", [])}
        prefixes = [p.strip() for p in entries.get("banner_app_prefix_list", "").split(",") if p.strip()]
        for prefix in prefixes:
            for lang in manifest.L4:
                banner = "mainmenu/list/ad/%s_ad_%s.png" % (lang, prefix)
                if self.resolver.find(banner, "en", False)[0] is None:
                    self.report.miss(banner, "the banner of configured prefix %s" % prefix)

    # -------------------------------------------------------- layouts

    def check_layout(self, rel, wants):
        layout = self.layouts.load(rel)
        if layout is None:
            return
        report = self.report
        for node in layout.nodes:
            tag = node["props"].get("tag", -1)
            if tag != -1 and tag not in wants.get("int_tags", []):
                report.bad(rel, "a %s has the integer tag %s, which no code reads" % (node["class"], tag))
            picture = sprite_picture(node)
            if picture and self.resolver.find(picture, "en", False)[0] is None:
                report.miss(picture, "shown by %s" % rel)
            if node["class"] == "CCBFile":
                target = embedded_path(node["props"].get("ccbFile", ""))
                if not os.path.isfile(os.path.join(self.root, target)):
                    report.miss(target, "embedded by %s" % rel)
        for tag_entry in wants.get("tags", []):
            tag, _, count = tag_entry.partition("*")
            found = len(layout.tagged(tag))
            if found < int(count or 1):
                report.bad(rel, 'has %d node(s) tagged "%s", the code needs %s' % (found, tag, count or 1))
        for tag in wants.get("hidden", []):
            for node in layout.tagged(tag):
                if node["props"].get("visible", True):
                    report.bad(rel, '"%s" starts visible but must start hidden' % tag)
        for tag in wants.get("shown", []):
            for node in layout.tagged(tag):
                if not node["props"].get("visible", True):
                    report.bad(rel, '"%s" starts hidden but must start visible' % tag)
        for tag, cls in wants.get("classes", {}).items():
            for node in layout.tagged(tag):
                if node["class"] != cls:
                    report.bad(rel, '"%s" is a %s, the code needs a %s' % (tag, node["class"], cls))
        selectors = {n["props"]["block"][0] for n in layout.nodes if isinstance(n["props"].get("block"), list)}
        for selector in wants.get("selectors", []):
            if selector not in selectors:
                report.bad(rel, 'no menu item calls "%s"' % selector)
        for value in wants.get("int_tags", []):
            if not any(n["props"].get("tag", -1) == value for n in layout.nodes):
                report.bad(rel, "no node has the integer tag %d" % value)
        check_timelines(rel, layout, wants, report)
        for tag, sub in wants.get("sub", {}).items():
            for node in layout.tagged(tag):
                if node["class"] != "CCBFile":
                    report.bad(rel, '"%s" is a %s, not an embedded layout with its own timelines' % (tag, node["class"]))
                    continue
                target = embedded_path(node["props"].get("ccbFile", ""))
                if os.path.isfile(os.path.join(self.root, target)):
                    embedded = self.layouts.load(target)
                    if embedded is not None:
                        check_timelines(target, embedded, sub, report, "%s in %s" % (tag, rel))
        self.check_geometry(rel, layout, wants)

    def picture_of(self, node):
        picture = sprite_picture(node)
        if not picture:
            return None
        full, _ = self.resolver.find(picture, "en", False)
        return self.size_of(full) if full else None

    def check_geometry(self, rel, layout, wants):
        report = self.report
        root = layout.nodes[0]["props"]
        size = root.get("contentSize", [0, 0, 0])
        anchor = root.get("anchorPoint", [0, 0])
        if wants.get("root") == "origin" and (size[0] or size[1] or anchor[0] or anchor[1]):
            report.bad(rel, "the root must have content size 0x0 and anchor (0, 0) to keep the origin the code places")
        elif isinstance(wants.get("root"), tuple):
            w, h, ax, ay = wants["root"]
            if (size[0], size[1]) != (w, h) or tuple(anchor) != (ax, ay):
                report.bad(rel, "the root must be %gx%g with anchor (%g, %g)" % (w, h, ax, ay))
        if "anchor" in wants and tuple(anchor) != tuple(wants["anchor"]):
            report.bad(rel, "the root anchor must be (%g, %g)" % tuple(wants["anchor"]))
        if "min_root_width" in wants and size[0] < wants["min_root_width"]:
            report.bad(rel, "the root needs a real content width")
        if wants.get("background"):
            for node in layout.tagged("spBG"):
                picture = self.picture_of(node)
                scale = node["props"].get("scale", [1, 1])
                if picture and (abs(picture[1] * scale[1] - DESIGN_HEIGHT) > 0.5 or picture[0] * scale[0] < DESIGN_WIDTH):
                    report.bad(rel, '"spBG" is %gx%g on screen, it must be %d high and at least %d wide' % (picture[0] * scale[0], picture[1] * scale[1], DESIGN_HEIGHT, DESIGN_WIDTH))
        for tag, group in wants.get("swap", {}).items():
            for node in layout.tagged(tag):
                picture = self.picture_of(node)
                sizes = set(self.groups.get(group, {}).values())
                if picture and sizes and picture not in sizes:
                    report.bad(rel, '"%s" shows a %dx%d picture, but its texture swaps (%s) are %s' % (tag, picture[0], picture[1], group, ", ".join("%dx%d" % s for s in sorted(sizes))))
        for tag, wanted in wants.get("pictures", {}).items():
            for node in layout.tagged(tag):
                picture = self.picture_of(node)
                if picture and picture != tuple(wanted):
                    report.bad(rel, '"%s" shows a %dx%d picture, the code needs %dx%d' % ((tag,) + picture + tuple(wanted)))
        for tag, wanted in wants.get("min_picture", {}).items():
            for node in layout.tagged(tag):
                picture = self.picture_of(node)
                if picture and (picture[0] < wanted[0] or picture[1] < wanted[1]):
                    report.bad(rel, '"%s" is %dx%d, smaller than %dx%d' % ((tag,) + picture + tuple(wanted)))
        for tag, wanted in wants.get("anchors", {}).items():
            for node in layout.tagged(tag):
                if tuple(node["props"].get("anchorPoint", [0.5, 0.5])) != tuple(wanted):
                    report.bad(rel, '"%s" must have anchor (%g, %g)' % ((tag,) + tuple(wanted)))
        for tag, least in wants.get("min_x", {}).items():
            for node in layout.tagged(tag):
                if node["props"].get("position", [0, 0])[0] <= least:
                    report.bad(rel, '"%s" must start right of x = %g' % (tag, least))
        for tag in wants.get("relative", []):
            for node in layout.tagged(tag):
                if node["props"].get("position", [0, 0, 0])[2] != 4:
                    report.bad(rel, '"%s" must be placed in percent of its parent' % tag)
        for first, second in wants.get("same_size", []):
            a = [self.picture_of(n) for n in layout.tagged(first)]
            b = [self.picture_of(n) for n in layout.tagged(second)]
            if a and b and a[0] != b[0]:
                report.bad(rel, '"%s" and "%s" must have one size' % (first, second))
        for first, second in wants.get("same_place", []):
            a, b = layout.tagged(first), layout.tagged(second)
            if a and b and (a[0]["props"].get("position") != b[0]["props"].get("position") or a[0]["props"].get("scale") != b[0]["props"].get("scale")):
                report.bad(rel, '"%s" and "%s" must have one position and scale' % (first, second))

    def load_as_the_app_does(self, layouts):
        """Loads every layout through the engine's reader (embedded files and
        pictures included); a failure or an error line names the file."""
        if not layouts:
            return
        result = subprocess.run([self.layouts.layoutc, "check", "--root", self.root] + [os.path.join(self.root, r) for r in layouts],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        for line in result.stdout.decode(errors="replace").splitlines():
            name, _, detail = line.partition(": ")
            rel = os.path.relpath(name, self.root) if os.path.isabs(name) else name
            if detail.startswith("failed to load") or detail.startswith("error:") or "missing picture" in detail:
                self.report.bad(rel, "the engine's reader says: %s" % detail)

    # -------------------------------------------------------- all

    def run(self):
        layout_rows, slow = [], []
        for pattern, expansions, kind, options in manifest.FILES:
            for rel in expand(pattern, expansions):
                if self.only and not rel.startswith(self.only):
                    continue
                lookup = rel[:-4] + ".ogg" if kind == "sound" else rel
                found = [lang for lang in manifest.L13 if self.resolver.find(lookup, lang, False)[0]]
                if kind == "sound" and not found:
                    found = [lang for lang in manifest.L13 if self.resolver.find(rel, lang, False)[0]]
                if len(found) < len(manifest.L13):
                    if not options.get("optional"):
                        lacking = [lang for lang in manifest.L13 if lang not in found]
                        self.report.miss(rel, "not found for the language codes %s" % ",".join(lacking))
                    if not found:
                        continue
                if options.get("root_only") and not os.path.isfile(os.path.join(self.root, rel)):
                    self.report.bad(rel, "must be in the resource root itself")
                full = os.path.join(self.root, rel)
                if kind == "picture":
                    self.check_picture(rel, options)
                elif kind == "sound":
                    slow.append((self.check_sound, (rel, options)))
                elif kind == "video":
                    slow.append((self.check_video, (full, rel)))
                elif kind == "package":
                    slow.append((self.check_package, (full, rel)))
                elif kind == "strings":
                    self.check_strings(full, rel, options)
                elif kind == "config":
                    self.check_config(full, rel)
                elif kind == "layout":
                    layout_rows.append(rel)
                    slow.append((self.layouts.load, (rel,)))
        # Decoding sounds, videos and layouts runs other programs: a few at once.
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
            for future in [pool.submit(work, *args) for work, args in slow]:
                future.result()
        self.check_groups()
        self.load_as_the_app_does(layout_rows)
        for rel in layout_rows:
            self.check_layout(rel, manifest.LAYOUTS[rel])
        return self.report


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True, help="the staged resource root")
    parser.add_argument("--layoutc", default="layoutc", help="the layoutc program (decodes layouts)")
    parser.add_argument("--ffmpeg", default="ffmpeg", help="the ffmpeg program (decodes videos)")
    parser.add_argument("--sox", default="sox", help="the sox program (measures loudness)")
    parser.add_argument("--only", action="append", default=[], metavar="PREFIX",
                        help="check only the paths that start with PREFIX (may be repeated)")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        print("assetcheck: %s is not a folder" % args.root)
        return 2
    report = Checker(args.root, args.layoutc, args.ffmpeg, args.only, args.sox).run()
    for line in report.missing + report.wrong:
        print(line)
    print("assetcheck: %d missing, %d wrong" % (len(report.missing), len(report.wrong)))
    return 1 if report.missing or report.wrong else 0


if __name__ == "__main__":
    sys.exit(main())
