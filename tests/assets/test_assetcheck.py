"""The asset validator finds what is broken in a staged resource root.

Each case links the staged root into a private folder, breaks one thing in
the copy (never in the staged root), runs assetcheck on it and expects a
failing exit status and a line naming the broken file."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

ROOT = os.environ["DINO_ASSET_ROOT"]
LAYOUTC = os.environ["DINO_LAYOUTC"]
FFMPEG = os.environ.get("DINO_FFMPEG", "ffmpeg")
SOX = os.environ.get("DINO_SOX", "sox")
CHECKER = os.environ["DINO_ASSETCHECK"]
SCRATCH = os.environ.get("DINO_TEST_SCRATCH", tempfile.gettempdir())


def plain_png(width, height):
    """A valid RGB PNG of one colour."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\x00" + b"\x80\x40\x20" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class LinkedRoot:
    """A folder of links to every staged file; writes replace the link."""

    def __init__(self):
        os.makedirs(SCRATCH, exist_ok=True)
        self.path = tempfile.mkdtemp(prefix="assetcheck-", dir=SCRATCH)
        for base, _dirs, files in os.walk(ROOT):
            target = os.path.join(self.path, os.path.relpath(base, ROOT))
            os.makedirs(target, exist_ok=True)
            for name in files:
                os.symlink(os.path.join(base, name), os.path.join(target, name))

    def file(self, rel):
        return os.path.join(self.path, rel)

    def read(self, rel):
        with open(self.file(rel), "rb") as f:
            return f.read()

    def write(self, rel, data):
        full = self.file(rel)
        if os.path.lexists(full):
            os.unlink(full)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)

    def remove(self, rel):
        os.unlink(self.file(rel))

    def edit_layout(self, rel, change):
        dumped = subprocess.run([LAYOUTC, "dump", self.file(rel)], check=True, stdout=subprocess.PIPE).stdout
        doc = json.loads(dumped)
        change(doc)
        source = self.file(rel + ".json")
        with open(source, "w") as f:
            json.dump(doc, f)
        self.remove(rel)
        subprocess.run([LAYOUTC, "compile", source, "-o", self.file(rel)], check=True, stdout=subprocess.PIPE)
        os.unlink(source)

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


def check(root, only):
    args = [sys.executable, CHECKER, "--root", root, "--layoutc", LAYOUTC, "--ffmpeg", FFMPEG, "--sox", SOX]
    for prefix in only:
        args += ["--only", prefix]
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode()


def drop_tag(tag):
    def change(doc):
        def walk(node):
            for prop in node.get("properties", []):
                if prop["name"] == "extTags":
                    prop["value"] = ", ".join(t.strip() for t in prop["value"].split(",") if t.strip() != tag)
            for child in node.get("children", []):
                walk(child)
        walk(doc["root"])
    return change


def loop_timeline(name):
    def change(doc):
        for sequence in doc["sequences"]:
            if sequence["name"] == name:
                sequence["chainedId"] = sequence["id"]
    return change


def recompress(root, rel):
    with zipfile.ZipFile(root.file(rel)) as package:
        entries = [(info.filename, package.read(info)) for info in package.infolist()]
    root.remove(rel)
    with zipfile.ZipFile(root.file(rel), "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in entries:
            package.writestr(name, data)


def stale_checksum(root):
    config = json.loads(root.read("content/list_config.json"))
    for album in config["album_list"]:
        if album["lang"] == "en" and album["album_item_id"] == 3:
            album["data"]["checksum"] = "0" * 64
    root.write("content/list_config.json", json.dumps(config).encode())


def flip_byte(root, rel, offset):
    data = bytearray(root.read(rel))
    data[offset] ^= 0x55
    root.write(rel, bytes(data))


def silence(root, rel):
    root.remove(rel)
    subprocess.run([SOX, "-n", "-r", "22050", "-c", "1", root.file(rel), "trim", "0", "0.5"], check=True)


def only_in_korean(root, rel):
    data = root.read(rel)
    root.remove(rel)
    root.write("res-ko/" + rel, data)


CASES = [
    # name, how the copy is broken, the paths to check, the line expected
    ("one file removed", lambda r: r.remove("sound/run/help_ja.ogg"), ["sound/run/"], "missing: sound/run/help_ja.mp3"),
    ("a picture of the wrong size in a texture swap", lambda r: r.write("game_touch/02/cave_goal_ja.png", plain_png(100, 50)),
     ["game_touch/02/"], "wrong: game_touch/02/cave_goal_ja.png: is 100x50 but its texture-swap group cave_goal"),
    ("a looping timeline that must end", lambda r: r.edit_layout("game_effect/effect.ccbi", loop_timeline("effect")),
     ["game_effect/"], 'wrong: game_effect/effect.ccbi: timeline "effect" loops'),
    ("a layout missing a tag", lambda r: r.edit_layout("game_touch/01/01.ccbi", drop_tag("spDinoArea")),
     ["game_touch/01/"], 'wrong: game_touch/01/01.ccbi: has 0 node(s) tagged "spDinoArea"'),
    ("a truncated picture", lambda r: r.write("flashcard/en_card_01_f.png", r.read("flashcard/en_card_01_f.png")[:3000]),
     ["flashcard/en_card_01"], "wrong: flashcard/en_card_01_f.png: does not decode"),
    ("a damaged sound", lambda r: flip_byte(r, "sound/main/button.ogg", 200), ["sound/main/"], "wrong: sound/main/button.ogg: does not decode as Ogg Vorbis"),
    ("a wide-screen background too narrow", lambda r: r.write("game_touch/12/bg_x.png", plain_png(1366, 768)), ["game_touch/12/bg_x"],
     "wrong: game_touch/12/bg_x.png: is 1366x768, smaller than 1664x768"),
    ("a silent voice", lambda r: silence(r, "sound/egg/maiaegg_zh.ogg"), ["sound/egg/maiaegg"], "wrong: sound/egg/maiaegg_zh.ogg: holds no sound"),
    ("a high-resolution copy that is not twice as large", lambda r: r.write("res-ipadhd/kidslock/kidslock_num_3.png", plain_png(70, 90)),
     ["kidslock/kidslock_num"], "wrong: res-ipadhd/kidslock/kidslock_num_3.png: is 70x90, not twice 70x90"),
    ("a package with a compressed entry", lambda r: recompress(r, "video/album/ja/album_02.npk"), ["video/album/ja/album_02"],
     'wrong: video/album/ja/album_02.npk: entry "song.mp4" is compressed'),
    ("a list configuration with a stale checksum", stale_checksum, ["content/"], "wrong: content/list_config.json: album en/3: the checksum does not match"),
    ("a picture found only for one device language", lambda r: only_in_korean(r, "mainmenu/bg/cloud.png"), ["mainmenu/bg/cloud"],
     "missing: mainmenu/bg/cloud.png: not found for the language codes en,zh,fr,it,de,es,nl,ru,ja,hu,pt,ar"),
    ("an embedded layout removed", lambda r: r.remove("game_touch/05/05_egg.ccbi"), ["game_touch/05/05.ccbi"],
     "missing: game_touch/05/05_egg.ccbi: embedded by game_touch/05/05.ccbi"),
    ("a truncated layout", lambda r: r.write("game_touch/12/12.ccbi", r.read("game_touch/12/12.ccbi")[:40]), ["game_touch/12/"],
     "wrong: game_touch/12/12.ccbi: does not decode as a layout"),
    ("a hidden node that must start visible", lambda r: r.edit_layout("game_touch/07/07.ccbi", lambda doc: hide(doc, "ccbMeStop")),
     ["game_touch/07/07.ccbi"], 'wrong: game_touch/07/07.ccbi: "ccbMeStop" starts hidden but must start visible'),
]


def hide(doc, tag):
    def walk(node):
        props = node.get("properties", [])
        if any(p["name"] == "extTags" and tag in p["value"] for p in props):
            props.insert(0, {"name": "visible", "type": "Check", "value": False})
        for child in node.get("children", []):
            walk(child)
    walk(doc["root"])


class AssetCheckTest(unittest.TestCase):
    def test_each_broken_root_fails_naming_the_file(self):
        for name, breaks, only, expected in CASES:
            with self.subTest(name):
                root = LinkedRoot()
                try:
                    status, before = check(root.path, only)
                    self.assertEqual(status, 0, "the intact copy should pass:\n" + before)
                    breaks(root)
                    status, output = check(root.path, only)
                    self.assertEqual(status, 1, output)
                    self.assertIn(expected, output)
                finally:
                    root.close()

    def test_a_folder_that_is_not_there_is_refused(self):
        status, output = check(os.path.join(SCRATCH, "no-such-root"), [])
        self.assertEqual(status, 2)
        self.assertIn("is not a folder", output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
