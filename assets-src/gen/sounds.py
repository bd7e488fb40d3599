"""Sound families: voices spoken by espeak-ng, effects and music loops from
the small synthesizer, all encoded as Ogg Vorbis under the base names the
code asks for (it asks for ".mp3" and plays the ".ogg" of the same name)."""

import math
import os

import dinos
import synth
from common import LOCALES, Scratch, run, tool

VOICES = {"en": "en", "ko": "ko", "ja": "ja", "zh": "cmn-latn-pinyin"}


def names_line(number, locale, pattern=None):
    if locale == "zh":
        text = dinos.dino(number)[5]
    else:
        text = dinos.name(number, locale)
    return (pattern or "%s!") % text


class Voice:
    def __init__(self, lang, words, pitch=60, speed=140, variant=""):
        self.lang, self.words, self.pitch, self.speed, self.variant = lang, words, pitch, speed, variant

    def render(self, wav):
        voice = VOICES[self.lang] + self.variant
        run([tool("espeak-ng"), "-v", voice, "-p", str(self.pitch), "-s", str(self.speed), "-w", wav, self.words])


class Effect:
    def __init__(self, make):
        self.make = make

    def render(self, wav):
        synth.write_wav(wav, self.make())


def localized(folder, name, lines, **voice):
    """One voice file per locale: folder/name_<locale>.ogg."""
    return {"%s/%s_%s.ogg" % (folder, name, loc): Voice(loc, lines[loc], **voice) for loc in LOCALES}


# ------------------------------------------------------------ effects

def pop(f0=900, f1=300, d=0.09):
    return lambda: synth.tone(d, lambda t: f0 + (f1 - f0) * t / d, "sine", 0.7, 0.002, d * 0.6)


def boing(base=220, d=0.45, up=True):
    def make():
        return synth.tone(d, lambda t: (base + (base * 1.6 * t / d if up else base * 1.6 * (1 - t / d))) * (1 + 0.25 * math.sin(2 * math.pi * 18 * t)), "sine", 0.7, 0.005, 0.15)
    return make


def whoosh(d=0.45, seed=2):
    return lambda: synth.noise(d, 0.6, 0.75, 0.1, 0.25, seed, lambda x: math.sin(math.pi * x))


def knock(f=160, d=0.18, seed=4):
    return lambda: synth.mix(synth.tone(d, lambda t: f * (1 - 1.5 * t), "sine", 0.8, 0.001, d * 0.8), synth.noise(0.05, 0.5, 0.3, 0.001, 0.04, seed))


def crash(d=0.6, seed=5):
    return lambda: synth.mix(synth.noise(d, 0.7, 0.5, 0.001, d * 0.8, seed), synth.tone(0.25, lambda t: 110 * (1 - t), "sine", 0.6, 0.001, 0.2))


def scrape(d=0.5, seed=6, smooth=0.3):
    return lambda: synth.noise(d, 0.45, smooth, 0.02, 0.1, seed, lambda x: 0.6 + 0.4 * math.sin(2 * math.pi * 8 * x))


def chime(notes=("C6", "E6", "G6"), step=0.09):
    return lambda: synth.mix(*(synth.tone(0.5, synth.note_freq(n), "sine", 0.35, 0.005, 0.4) for n in notes), offsets=[i * step for i in range(len(notes))])


def buzzer():
    return lambda: synth.concat(synth.tone(0.18, 220, "square", 0.35, 0.005, 0.05), synth.tone(0.3, 180, "square", 0.35, 0.005, 0.1))


def roar(base=90, d=0.8, seed=7):
    return lambda: synth.mix(synth.tone(d, lambda t: base * (1 + 0.5 * math.sin(math.pi * t / d)), "saw", 0.35, 0.05, 0.3),
                             synth.noise(d, 0.35, 0.6, 0.05, 0.3, seed))


def fanfare():
    return lambda: synth.melody([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 3)], 0.14, "square", 0.3)


def cheer(seed=8):
    return lambda: synth.mix(synth.noise(1.6, 0.5, 0.55, 0.2, 0.6, seed, lambda x: 0.7 + 0.3 * math.sin(2 * math.pi * 5 * x)), chime(("G5", "C6", "E6"), 0.12)())


def gong():
    return lambda: synth.mix(synth.tone(1.4, 110, "sine", 0.6, 0.003, 1.2), synth.tone(1.4, 277, "sine", 0.25, 0.003, 1.0), synth.tone(1.4, 415, "sine", 0.15, 0.003, 0.8))


def burp():
    return lambda: synth.tone(0.6, lambda t: 80 + 30 * math.sin(2 * math.pi * 9 * t), "saw", 0.5, 0.02, 0.2)


def scroll(up=True):
    return lambda: synth.tone(0.5, lambda t: (300 + 500 * t) if up else (800 - 500 * t), "triangle", 0.3, 0.01, 0.1, 4)


def shimmer(seed=0):
    notes = ("C6", "D6", "E6", "G6", "A6", "C7") if seed == 0 else ("G5", "B5", "D6", "G6", "B6", "D7")
    return chime(notes, 0.06)


# ------------------------------------------------------------ music

TUNES = {
    "sound/main/BGM_main1.ogg": ([("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("G5", 2), ("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1), ("E5", 2), ("C5", 2)],
                                 [("C3", 4), ("F3", 4), ("G3", 4), ("C3", 4)], 0.28),
    "sound/run/bgmrun.ogg": ([("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1)] * 3 + [("B5", 1), ("A5", 1), ("G5", 2)], [("E3", 2), ("A3", 2)] * 4, 0.16),
    "sound/flipcard/bgmmatch.ogg": ([("G4", 2), ("B4", 2), ("D5", 2), ("B4", 2), ("C5", 2), ("A4", 2), ("G4", 4)], [("G2", 8), ("C3", 4), ("G2", 4)], 0.3),
    "sound/bone/bgmdig.ogg": ([("D5", 1), ("F5", 1), ("A5", 2), ("G5", 1), ("F5", 1), ("E5", 2), ("D5", 1), ("E5", 1), ("F5", 1), ("A4", 1), ("D5", 4)], [("D3", 4), ("A2", 4), ("D3", 4), ("A2", 4)], 0.22),
    "sound/toothbrush/bgmbrush.ogg": ([("C5", 1), ("C5", 1), ("G5", 1), ("G5", 1), ("A5", 1), ("A5", 1), ("G5", 2), ("F5", 1), ("F5", 1), ("E5", 1), ("E5", 1), ("D5", 1), ("D5", 1), ("C5", 2)],
                                      [("C3", 2), ("G2", 2)] * 4, 0.2),
    "sound/slot/bgmscroll.ogg": ([("A4", 1), ("C5", 1), ("E5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 2)] * 2, [("A2", 4), ("E3", 4)] * 2, 0.2),
    "sound/feed/bgmfeed.ogg": ([("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("F5", 2)] * 2, [("F3", 4), ("C3", 4)] * 2, 0.22),
    "sound/egg/bgmbaby.ogg": ([("E5", 3), ("D5", 1), ("C5", 2), ("D5", 2), ("E5", 2), ("E5", 2), ("E5", 4)], [("C3", 8), ("G2", 8)], 0.3),
    "sound/heading/bgmhit.ogg": ([("D5", 1), ("D5", 1), ("A5", 1), ("D5", 1), ("C6", 1), ("A5", 1), ("G5", 2)] * 2, [("D3", 2), ("D3", 2), ("G2", 2), ("A2", 2)] * 2, 0.17),
    "sound/sweep/bgmhide.ogg": ([("G5", 1), ("E5", 1), ("r", 1), ("G5", 1), ("E5", 1), ("r", 1), ("A5", 1), ("G5", 1), ("F5", 1), ("E5", 1), ("D5", 2)] * 2, [("C3", 4), ("G2", 4), ("F2", 4)] * 2, 0.2),
}


class Music:
    def __init__(self, lead, bass, beat):
        self.lead, self.bass, self.beat = lead, bass, beat

    def render(self, wav):
        synth.write_wav(wav, synth.loop(self.lead, self.bass, self.beat, 2))


# ------------------------------------------------------------ tables

PRAISE = {
    "en": ["Great job!", "Well done!", "Amazing!", "You did it!", "Fantastic!", "Super!"],
    "ko": ["잘했어요!", "훌륭해요!", "멋져요!", "해냈어요!"],
    "ja": ["よく できました!", "すごいね!", "すばらしい!", "やったね!"],
    "zh": ["zhen1 bang4!", "zuo4 de2 hao3!", "tai4 bang4 le!", "ni3 zuo4 dao4 le!"],
}

LINES = {
    "help": {"en": "Help!", "ko": "살려줘!", "ja": "たすけて!", "zh": "jiu4 ming4!"},
    "thankyou": {"en": "Thank you!", "ko": "고마워!", "ja": "ありがとう!", "zh": "xie4 xie4 ni3!"},
    "almostdone": {"en": "Almost done!", "ko": "거의 다 했어!", "ja": "もう すこし!", "zh": "kuai4 wan2 cheng2 le!"},
    "doinggreat": {"en": "You're doing great!", "ko": "아주 잘하고 있어!", "ja": "じょうずだね!", "zh": "ni3 zuo4 de2 hen3 hao3!"},
    "clean": {"en": "Thank you, my teeth are clean!", "ko": "고마워, 이가 깨끗해졌어!", "ja": "ありがとう、はが きれいに なったよ!", "zh": "xie4 xie4, wo3 de ya2 chi3 gan1 jing4 le!"},
    "findthings": {"en": "Please find my things!", "ko": "내 물건을 찾아 줘!", "ja": "わたしの ものを さがして!", "zh": "qing3 bang1 wo3 zhao3 dong1 xi!"},
    "duck": {"en": "Anatotitan, a bill like a duck!", "ko": "아나토티탄, 오리 같은 부리!", "ja": "アナトティタン、アヒルの くちばし!", "zh": "da4 ya1 long2, xiang4 ya1 zi de zui3!"},
    "rhino": {"en": "Triceratops, horns like a rhino!", "ko": "트리케라톱스, 코뿔소 같은 뿔!", "ja": "トリケラトプス、サイの ような つの!", "zh": "san1 jiao3 long2, xiang4 xi1 niu2 de jiao3!"},
    "giraffe": {"en": "Brachiosaurus, a neck like a giraffe!", "ko": "브라키오사우루스, 기린 같은 목!", "ja": "ブラキオサウルス、キリンの ような くび!", "zh": "wan4 long2, xiang4 chang2 jing3 lu4 de bo2 zi!"},
}

IM_PATTERN = {"en": "I'm %s!", "ko": "나는 %s야!", "ja": "ぼくは %s!", "zh": "wo3 shi4 %s!"}

SHORT_INTROS = ["Feed me!", "Run away!", "Brush my teeth!", "Brush my big teeth!", "Push them away!", "Find the pairs!"]


def name_voices(folder, name, number, pattern=None, **voice):
    out = {}
    for loc in LOCALES:
        words = names_line(number, loc, pattern[loc] if pattern else None)
        out["%s/%s_%s.ogg" % (folder, name, loc)] = Voice(loc, words, **voice)
    return out


def family_main():
    return {
        "sound/main/button.ogg": Effect(pop()),
        "sound/main/zarvelo.ogg": Voice("en", "Dino Songs!", 70, 130),
        "sound/main/yipee.ogg": Voice("en", "Yippee!", 85, 150),
        "sound/main/boingboing.ogg": Effect(lambda: synth.concat(boing(200, 0.3)(), boing(260, 0.3)())),
        "sound/flashcard/flip.ogg": Effect(whoosh(0.3, 11)),
    }


def family_last():
    out = {"sound/last/0.ogg": Effect(fanfare()), "sound/last/1.ogg": Effect(cheer())}
    for loc, lines in PRAISE.items():
        for i, line in enumerate(lines):
            out["sound/last/%s/%d.ogg" % (loc, i)] = Voice(loc, line, 70, 140)
    return out


def family_dinointro():
    out = {"sound/dinointro/add_%02d.ogg" % n: Voice("en", dinos.DESCRIPTIONS[n], 55, 140) for n in range(1, 13)}
    for i, line in enumerate(SHORT_INTROS, 1):
        out["sound/dinointro/add_short_%d.ogg" % i] = Voice("en", line, 65, 140)
    return out


def family_run():
    out = {
        "sound/run/boing1.ogg": Effect(boing(220)), "sound/run/boing2.ogg": Effect(boing(280)),
        "sound/run/roar2_short.ogg": Effect(roar(80, 0.6)), "sound/run/fall.ogg": Effect(knock(110, 0.35)),
        "sound/run/dingling_high.ogg": Effect(chime(("E6", "G6", "C7"), 0.05)),
    }
    out.update(localized("sound/run", "help", LINES["help"], pitch=80, speed=150))
    out.update(localized("sound/run", "thankyoutiny", LINES["thankyou"], pitch=95, speed=150))
    return out


def family_flipcard():
    return {
        "sound/flipcard/flip.ogg": Effect(whoosh(0.22, 12)), "sound/flipcard/turn.ogg": Effect(whoosh(0.6, 13)),
        "sound/flipcard/yay_short.ogg": Voice("en", "Yay!", 85, 150), "sound/flipcard/wrong.ogg": Effect(buzzer()),
    }


def family_bone():
    out = {}
    for n in range(1, 13):
        out.update(name_voices("sound/bone", "%02d" % n, n, pitch=60, speed=130))
        out["sound/bone/%02d_effect.ogg" % n] = Effect(roar(60 + n * 12, 0.5 + (n % 3) * 0.15, n))
    out.update({
        "sound/bone/dig_sand.ogg": Effect(scrape(0.4, 21, 0.2)), "sound/bone/dig_stone1.ogg": Effect(knock(300, 0.15, 22)),
        "sound/bone/dig_stone2.ogg": Effect(knock(360, 0.15, 23)), "sound/bone/dig_stone_last.ogg": Effect(crash()),
        "sound/bone/giggle.ogg": Voice("en", "hee hee hee!", 99, 180), "sound/bone/bone.ogg": Effect(knock(700, 0.1, 24)),
        "sound/bone/change1.ogg": Effect(shimmer(0)), "sound/bone/change2.ogg": Effect(shimmer(1)),
    })
    for key in ("almostdone", "doinggreat"):
        for kind, variant, pitch in (("b", "+m3", 55), ("g", "+f3", 85)):
            for loc in LOCALES:
                out["sound/bone/%s_%s_%s.ogg" % (key, kind, loc)] = Voice(loc, LINES[key][loc], pitch, 145, variant)
    return out


def family_toothbrush():
    out = {
        "sound/toothbrush/ahhhbrachio.ogg": Voice("en", "Ahhhhhh", 45, 90), "sound/toothbrush/ahhtyranno.ogg": Voice("en", "Ahhhh", 20, 90),
        "sound/toothbrush/donggg.ogg": Effect(gong()), "sound/toothbrush/toothbrush.ogg": Effect(scrape(0.5, 31, 0.1)),
        "sound/toothbrush/boing3.ogg": Effect(boing(320, 0.35)), "sound/toothbrush/clean.ogg": Effect(chime(("C6", "E6", "G6", "C7"), 0.07)),
    }
    out.update(localized("sound/toothbrush", "thankyoubrachio", LINES["clean"], pitch=50, speed=140))
    out.update(localized("sound/toothbrush", "thankyoutyranno", LINES["clean"], pitch=25, speed=140))
    return out


def family_slot():
    out = {
        "sound/slot/scroll_u.ogg": Effect(scroll(True)), "sound/slot/scroll_d.ogg": Effect(scroll(False)),
        "sound/slot/ding.ogg": Effect(chime(("A6",), 0.1)), "sound/slot/turn.ogg": Effect(whoosh(0.5, 41)),
    }
    for name, number in (("08argent", 8), ("11tricera", 11), ("04ankyl", 4), ("06stego", 6)):
        out.update(name_voices("sound/slot", name, number, pitch=60, speed=130))
    out.update(localized("sound/slot", "duckanatotitan", LINES["duck"], pitch=60, speed=135))
    out.update(localized("sound/slot", "rhinotricera", LINES["rhino"], pitch=60, speed=135))
    out.update(localized("sound/slot", "girrafebrachio", LINES["giraffe"], pitch=60, speed=135))
    return out


def family_feed():
    return {
        "sound/feed/shook.ogg": Effect(whoosh(0.35, 51)), "sound/feed/pogak.ogg": Effect(pop(600, 1200, 0.08)),
        "sound/feed/omnomnom.ogg": Voice("en", "om nom nom nom", 30, 150), "sound/feed/mmm.ogg": Voice("en", "Mmm?", 35, 110),
        "sound/feed/burp.ogg": Effect(burp()),
    }


def family_egg():
    out = {"sound/egg/shooo.ogg": Effect(whoosh(0.5, 61)), "sound/egg/babylaugh1.ogg": Voice("en", "ha ha ha ha!", 99, 190)}
    out.update(localized("sound/egg", "maiaegg", LINES["findthings"], pitch=55, speed=135))
    out.update(localized("sound/egg", "thankyoumaia", LINES["thankyou"], pitch=55, speed=135))
    return out


def family_heading():
    return {"sound/heading/baam.ogg": Effect(crash(0.4, 71)), "sound/heading/hit.ogg": Effect(knock(200, 0.2, 72)), "sound/heading/ouch2.ogg": Voice("en", "Ouch!", 80, 150)}


def family_sweep():
    out = {"sound/sweep/bushes.ogg": Effect(scrape(0.8, 81, 0.5))}
    for i, base in enumerate((240, 300, 360), 1):
        out["sound/sweep/boing%d.ogg" % i] = Effect(boing(base, 0.4))
    for name, number in (("imtricera", 11), ("imankylo", 4), ("impteranodon", 9), ("imstego", 6)):
        out.update(name_voices("sound/sweep", name, number, IM_PATTERN, pitch=70, speed=135))
    return out


def family_music():
    return {rel: Music(*tune) for rel, tune in TUNES.items()}


FAMILIES = {
    "main": family_main, "last": family_last, "dinointro": family_dinointro, "run": family_run, "flipcard": family_flipcard,
    "bone": family_bone, "toothbrush": family_toothbrush, "slot": family_slot, "feed": family_feed, "egg": family_egg,
    "heading": family_heading, "sweep": family_sweep, "music": family_music,
}


def outputs(family):
    return sorted(FAMILIES[family]())


def encode(wav, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    run([tool("oggenc"), "-Q", "-q", "1", "-o", target + ".tmp", wav])
    os.replace(target + ".tmp", target)


def make(family, root):
    with Scratch() as scratch:
        for rel, source in sorted(FAMILIES[family]().items()):
            wav = scratch.path("sound.wav")
            source.render(wav)
            encode(wav, os.path.join(root, rel))
