"""A small vocabulary for writing layouts in Python, and the writer that turns
the layout descriptions of assets-src/layouts/ into layoutc's JSON source
form: `layouts.py OUT_DIR` writes OUT_DIR/<folder>/<name>.json for each."""

import json
import os
import runpy
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import write_if_changed  # noqa: E402

ANIMATED_TYPES = {"position": "Position", "scale": "ScaleLock", "rotation": "Degrees", "opacity": "Byte",
                  "visible": "Check", "displayFrame": "SpriteFrame", "color": "Color3"}


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


class N:
    """One node: class, properties, children and keyframes per timeline name."""

    def __init__(self, cls, props, children=(), anim=None, member=None):
        self.cls, self.props, self.children, self.anim, self.member = cls, props, list(children), anim or {}, member

    def to_json(self, ids):
        node = {"class": self.cls, "properties": self.props}
        if self.member:
            node["memberType"], node["memberName"] = 2, self.member
        if self.anim:
            node["animations"] = []
            for timeline, tracks in self.anim.items():
                props = []
                for name, frames in tracks.items():
                    keyframes = []
                    for frame in frames:
                        time, value = frame[0], frame[1]
                        key = {"time": time, "value": list(value) if isinstance(value, tuple) else value}
                        if name == "displayFrame":
                            key["value"] = ["", value]
                        if len(frame) > 2:
                            key["easing"] = frame[2]
                        elif name in ("visible", "displayFrame"):
                            key["easing"] = "instant"
                        keyframes.append(key)
                    props.append({"name": name, "type": ANIMATED_TYPES[name], "keyframes": keyframes})
                node["animations"].append({"sequenceId": ids[timeline], "properties": props})
        if self.children:
            node["children"] = [c.to_json(ids) for c in self.children]
        return node


def common(pos=(0, 0), anchor=(0.5, 0.5), scale=(1, 1), visible=True, tags=None, tag=-1, rotation=0, size=None,
           pos_type=0, size_type=0, ignore_anchor=False, opacity=None, color=None):
    props = [prop("position", "Position", [pos[0], pos[1], pos_type])]
    if size is not None:
        props.append(prop("contentSize", "Size", [size[0], size[1], size_type]))
    props += [prop("anchorPoint", "Point", list(anchor)), prop("scale", "ScaleLock", [scale[0], scale[1], 0])]
    if rotation:
        props.append(prop("rotation", "Degrees", rotation))
    if tag != -1:
        props.append(prop("tag", "Integer", tag))
    if not visible:
        props.append(prop("visible", "Check", False))
    props.append(prop("ignoreAnchorPointForPosition", "Check", ignore_anchor))
    if opacity is not None:
        props.append(prop("opacity", "Byte", opacity))
    if color is not None:
        props.append(prop("color", "Color3", list(color)))
    if tags:
        props.append(prop("extTags", "String", tags))
    return props


def node(children=(), anim=None, anchor=(0, 0), size=(0, 0), **kw):
    return N("CCNode", common(anchor=anchor, size=size, **kw), children, anim)


def sprite(image, children=(), anim=None, flip=None, **kw):
    props = common(**kw) + [prop("displayFrame", "SpriteFrame", ["", image])]
    if flip:
        props.append(prop("flip", "Flip", list(flip)))
    return N("CCSprite", props, children, anim)


def color_layer(size, color=(255, 255, 255), opacity=255, children=(), anim=None, anchor=(0, 0), **kw):
    props = common(anchor=anchor, size=size, **kw) + [prop("color", "Color3", list(color)), prop("opacity", "Byte", opacity)]
    return N("CCLayerColor", props, children, anim)


def clip_layer(size, children=(), anchor=(0, 0.5), **kw):
    return N("GavoClipLayer", common(anchor=anchor, size=size, **kw) + [prop("useBackgroundColor", "Check", False)], children)


def scale9(image, size, anchor=(0.5, 0.5), inset=8, **kw):
    props = common(anchor=anchor, **kw) + [prop("spriteFrame", "SpriteFrame", ["", image]), prop("preferedSize", "Size", [size[0], size[1], 0])]
    props += [prop(side, "Float", inset) for side in ("insetLeft", "insetTop", "insetRight", "insetBottom")]
    return N("CCScale9Sprite", props)


def menu(items, size=(0, 0), **kw):
    return N("CCMenu", common(anchor=(0, 0), size=size, ignore_anchor=True, **kw), items)


def item(normal, selected, selector="", anim=None, **kw):
    props = common(**kw) + [prop("block", "Block", [selector, 2 if selector else 0]), prop("isEnabled", "Check", True),
                            prop("normalSpriteFrame", "SpriteFrame", ["", normal]), prop("selectedSpriteFrame", "SpriteFrame", ["", selected])]
    return N("CCMenuItemImage", props, (), anim)


def ccb(layout, anim=None, **kw):
    """An embedded layout: its placement, visibility and tags go to its root."""
    props = common(anchor=(0, 0), **kw) + [prop("ccbFile", "CCBFile", layout + ".ccb")]
    return N("CCBFile", props, (), anim)


def particles(texture, rate=20, life=(0.8, 0.2), size=(24, 8), end=(6, 2), speed=(80, 20), angle=(90, 60), **kw):
    props = common(**kw) + [
        prop("emitterMode", "IntegerLabeled", 0), prop("posVar", "Point", [40, 10]), prop("emissionRate", "Float", rate),
        prop("duration", "Float", -1), prop("totalParticles", "Integer", 60), prop("life", "FloatVar", list(life)),
        prop("startSize", "FloatVar", list(size)), prop("endSize", "FloatVar", list(end)), prop("angle", "FloatVar", list(angle)),
        prop("startColor", "Color4FVar", [[0.95, 0.85, 0.6, 1], [0, 0, 0, 0]]), prop("endColor", "Color4FVar", [[0.95, 0.85, 0.6, 0], [0, 0, 0, 0]]),
        prop("blendFunc", "Blendmode", [770, 771]), prop("gravity", "Point", [0, -120]), prop("speed", "FloatVar", list(speed)),
        prop("tangentialAccel", "FloatVar", [0, 0]), prop("radialAccel", "FloatVar", [0, 0]), prop("texture", "Texture", texture),
    ]
    return N("CCParticleSystemQuad", props)


class T:
    """A timeline; loop=True chains it to itself, then=name chains it to another."""

    def __init__(self, name, duration, loop=False, then=None, auto=False):
        self.name, self.duration, self.loop, self.then, self.auto = name, duration, loop, then, auto


def document(root, timelines=()):
    timelines = list(timelines) or [T("Default Timeline", 1.0)]
    ids = {t.name: i for i, t in enumerate(timelines)}
    sequences = []
    for i, t in enumerate(timelines):
        chained = i if t.loop else (ids[t.then] if t.then else -1)
        sequences.append({"name": t.name, "id": i, "duration": t.duration, "chainedId": chained})
    auto = next((ids[t.name] for t in timelines if t.auto), -1)
    return {"sequences": sequences, "autoPlaySequenceId": auto, "root": root.to_json(ids)}


def bob(height=10, period=1.0, base=(0, 0), name="idle"):
    """Keyframes of a gentle up-and-down loop around base."""
    x, y = base
    return {name: {"position": [(0, (x, y), "easeInOut"), (period / 2, (x, y + height), "easeInOut"), (period, (x, y))]}}


def pulse(low=1.0, high=1.15, period=0.8, name="idle"):
    return {name: {"scale": [(0, (low, low), "easeInOut"), (period / 2, (high, high), "easeInOut"), (period, (low, low))]}}


def merge(*anims):
    out = {}
    for anim in anims:
        for timeline, tracks in anim.items():
            out.setdefault(timeline, {}).update(tracks)
    return out


def load_descriptions(folder):
    layouts = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        described = runpy.run_path(os.path.join(folder, name), run_name="layouts_" + name[:-3])
        for rel, doc in described["LAYOUTS"].items():
            if rel in layouts:
                raise SystemExit("layout %s is described twice" % rel)
            layouts[rel] = doc
    return layouts


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1]
    layouts = load_descriptions(os.path.join(here, "..", "layouts"))
    wanted = set()
    for rel, doc in layouts.items():
        target = os.path.join(out_dir, rel + ".json")
        wanted.add(os.path.normpath(target))
        write_if_changed(target, json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    # A description that was removed takes its source along.
    for base, _dirs, files in os.walk(out_dir):
        for name in files:
            full = os.path.normpath(os.path.join(base, name))
            if name.endswith(".json") and full not in wanted:
                os.remove(full)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
