"""A tiny synthesizer for effects and music loops: mono 22.05 kHz samples as
floats in [-1, 1], written as 16-bit WAV."""

import math
import random
import struct
import wave

RATE = 22050
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name):
    """'A4' = 440 Hz; '#' raises by a semitone; 'r' is a rest (0)."""
    if name == "r":
        return 0.0
    semis = NOTES[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12.0)


def envelope(n, attack=0.01, release=0.08):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def tone(duration, freq, wave_kind="sine", volume=0.5, attack=0.01, release=0.08, vibrato=0.0):
    """A tone whose frequency may change: freq is a number or a function of t."""
    n = int(duration * RATE)
    env = envelope(n, attack, release)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + 0.02 * vibrato * math.sin(2 * math.pi * 6 * t)
        phase += f / RATE
        p = phase % 1.0
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * p)
        elif wave_kind == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif wave_kind == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:
            v = 2 * p - 1
        out.append(v * env[i] * volume)
    return out


def noise(duration, volume=0.4, smooth=0.5, attack=0.01, release=0.1, seed=1, shape=None):
    """Filtered white noise; smooth near 1 gives a dull rumble, near 0 a hiss."""
    rnd = random.Random(seed)
    n = int(duration * RATE)
    env = envelope(n, attack, release)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rnd.uniform(-1, 1)
        gain = shape(i / n) if shape else 1.0
        out.append(last * env[i] * volume * gain * (1 + smooth * 2))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, v in enumerate(t):
            out[start + i] += v
    return out


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def silence(duration):
    return [0.0] * int(duration * RATE)


def melody(notes, beat, wave_kind="triangle", volume=0.35):
    """notes: a list of (note name, beats)."""
    return concat(*(tone(beat * beats, note_freq(n), wave_kind, volume if n != "r" else 0.0, 0.01, min(0.12, beat * beats * 0.4)) for n, beats in notes))


def loop(notes, bass, beat, repeats=2, lead="triangle", drum=True):
    """A music loop: lead melody over a bass line with a soft beat, repeated."""
    lead_track = melody(notes, beat, lead, 0.3)
    bass_track = melody(bass, beat, "sine", 0.35)
    parts = [lead_track, bass_track]
    if drum:
        beats = int(sum(b for _, b in notes))
        kick = tone(0.12, lambda t: 120 * (1 - t * 4), "sine", 0.5, 0.002, 0.08)
        hat = noise(0.05, 0.12, 0.1, 0.001, 0.04, seed=3)
        drums = mix(*([kick] * ((beats + 1) // 2) + [hat] * (beats // 2)),
                    offsets=[i * 2 * beat for i in range((beats + 1) // 2)] + [(i * 2 + 1) * beat for i in range(beats // 2)])
        parts.append(drums)
    one = mix(*parts)
    one = one[: int(sum(b for _, b in notes) * beat * RATE)]
    return concat(*([one] * repeats))


def write_wav(path, samples):
    peak = max(1e-6, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = struct.pack("<%dh" % len(samples), *(int(max(-1.0, min(1.0, v * scale)) * 32000) for v in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
