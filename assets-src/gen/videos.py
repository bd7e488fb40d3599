"""Videos made with ffmpeg from rendered pictures, a synthesized tune and a
spoken line: the start-up sting, the two intro clips, and the album songs
packed as content packages (ZIP with stored "song.mp4" and "s.jpg")."""

import os
import zipfile

import art
import dinos
import sounds
import synth
import texts
from common import LOCALES, Scratch, fitted_text, run, svg_document, text, tool

ALBUMS = range(1, 13)
SONG_SECONDS = 10
FPS = 15
PACKAGE_TIME = (2024, 1, 1, 0, 0, 0)


def package_path(album, locale):
    return "video/album/%s/album_%02d.npk" % (locale, album)


def render_svg(svg, width, height, target):
    run([tool("rsvg-convert"), "-w", str(width), "-h", str(height), "-f", "png", "-o", target], input=svg.encode("utf-8"))


def encode(scratch, frames, audio, seconds, target, overlay=None, fade=None):
    """frames: the still background; overlay: (picture, x expression, y expression)."""
    args = [tool("ffmpeg"), "-y", "-v", "error", "-loop", "1", "-framerate", str(FPS), "-i", frames]
    filters = "[0:v]format=yuv420p[bg]"
    last = "bg"
    if overlay:
        args += ["-loop", "1", "-framerate", str(FPS), "-i", overlay[0]]
        filters += ";[%s][1:v]overlay=x='%s':y='%s':shortest=1[ov]" % (last, overlay[1], overlay[2])
        last = "ov"
    if fade:
        filters += ";[%s]fade=in:st=0:d=%g,fade=out:st=%g:d=%g[fd]" % (last, fade, seconds - fade, fade)
        last = "fd"
    audio_index = 2 if overlay else 1
    args += ["-i", audio, "-filter_complex", filters, "-map", "[%s]" % last, "-map", "%d:a" % audio_index,
             "-t", str(seconds), "-r", str(FPS), "-c:v", "libx264", "-preset", "veryfast", "-crf", "32", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "48k", "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact", target]
    run(args)


_MUSIC = {}


def music_under_voice(seconds, tune_key, transpose):
    """The tune's samples at half volume; an album's four languages share them."""
    key = (seconds, tune_key, transpose)
    if key not in _MUSIC:
        lead, bass, beat = sounds.TUNES[tune_key]
        shift = lambda notes: [(n if n == "r" else n[:-1] + str(int(n[-1]) + transpose), b) for n, b in notes]
        music = synth.loop(shift(lead), bass, beat, 8)[: int(seconds * synth.RATE)]
        _MUSIC[key] = [v * 0.5 for v in music]
    return _MUSIC[key]


def tune_with_voice(scratch, voice, seconds, tune_key, transpose=0, name="audio"):
    music = music_under_voice(seconds, tune_key, transpose)
    music_wav, voice_wav, out = scratch.path(name + "_m.wav"), scratch.path(name + "_v.wav"), scratch.path(name + ".wav")
    synth.write_wav(music_wav, music)
    if voice is None:
        return music_wav
    voice.render(voice_wav)
    run([tool("sox"), "-m", music_wav, "-v", "1.6", voice_wav, "-r", str(synth.RATE), out, "trim", "0", str(seconds)])
    return out


def make_welo(root):
    with Scratch() as scratch:
        still = scratch.path("logo.png")
        body = art.landscape(1280, 720, "#fff3c4", "#ffd27a", "#ffe09e", 0.75, False) + dinos.drawing(3, 440, 120, 400)
        body += text(640, 600, "dinoland", 90, "en", fill="#ff7a3c", stroke="#ffffff", stroke_width=12)
        render_svg(svg_document(1280, 720, body), 1280, 720, still)
        audio = scratch.path("chime.wav")
        synth.write_wav(audio, synth.concat(sounds.chime(("C5", "E5", "G5", "C6"), 0.15)(), synth.silence(2.0)))
        out = os.path.join(root, "weloResource/welo_intro.mp4")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        encode(scratch, still, audio, 2.5, out + ".tmp.mp4", fade=0.5)
        os.replace(out + ".tmp.mp4", out)


def make_intro(root):
    with Scratch() as scratch:
        audio = tune_with_voice(scratch, sounds.Voice("en", "Dino Songs!", 70, 130), 5, "sound/main/BGM_main1.ogg")
        walker = scratch.path("walker.png")
        render_svg(svg_document(200, 140, dinos.drawing(10, 0, 0, 200, False)), 400, 280, walker)
        for name, width in (("intro_16_9", 1920), ("intro_19_9", 2280)):
            still = scratch.path(name + ".png")
            body = art.landscape(width, 1080, "#bfe8ff", "#8fd16a", "#a6dc8c", 0.7, True)
            body += fitted_text(width / 2, 260, texts.APP_TITLE["en"], 150, width * 0.7, "en", fill="#ff7a3c", stroke="#ffffff", stroke_width=24)
            render_svg(svg_document(width, 1080, body), width, 1080, still)
            out = os.path.join(root, "intro_cover/%s.mp4" % name)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            encode(scratch, still, audio, 5, out + ".tmp.mp4", (walker, "W-t*%d" % (width // 4), "720-40*abs(sin(t*6))"), fade=0.4)
            os.replace(out + ".tmp.mp4", out)


def song_line(album, locale):
    title = texts.song_title(album, locale)
    if locale == "zh":
        title = dinos.dino(album)[5] + " zhi1 ge1"
    return sounds.Voice(locale, title, 65, 130)


def make_album(album, root):
    with Scratch() as scratch:
        dancer = scratch.path("dancer.png")
        render_svg(svg_document(200, 140, dinos.drawing(album, 0, 0, 200)), 520, 364, dancer)
        for locale in LOCALES:
            still = scratch.path("still_%s.png" % locale)
            body = art.landscape(1280, 720, art.shade(dinos.colour(album), 1.75), "#8fd16a", "#a6dc8c", 0.75, True)
            body += fitted_text(640, 90, texts.song_title(album, locale), 64, 1100, locale, fill=art.shade(dinos.colour(album), 0.5), stroke="#ffffff", stroke_width=10)
            render_svg(svg_document(1280, 720, body), 1280, 720, still)
            audio = tune_with_voice(scratch, song_line(album, locale), SONG_SECONDS, "sound/main/BGM_main1.ogg", (album % 3) - 1, "a_" + locale)
            song = scratch.path("song_%s.mp4" % locale)
            encode(scratch, still, audio, SONG_SECONDS, song, (dancer, "380+200*sin(t*1.3)", "300-60*abs(sin(t*4))"))
            first = scratch.path("s_%s.jpg" % locale)
            run([tool("ffmpeg"), "-y", "-v", "error", "-i", song, "-frames:v", "1", "-q:v", "5", first])
            target = os.path.join(root, package_path(album, locale))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with zipfile.ZipFile(target + ".tmp", "w", zipfile.ZIP_STORED) as package:
                for entry, source in (("song.mp4", song), ("s.jpg", first)):
                    info = zipfile.ZipInfo(entry, PACKAGE_TIME)
                    info.compress_type = zipfile.ZIP_STORED
                    with open(source, "rb") as data:
                        package.writestr(info, data.read())
            os.replace(target + ".tmp", target)


JOBS = {"welo": ["weloResource/welo_intro.mp4"], "intro": ["intro_cover/intro_16_9.mp4", "intro_cover/intro_19_9.mp4"]}
for _album in ALBUMS:
    JOBS["album_%02d" % _album] = [package_path(_album, loc) for loc in LOCALES]


def outputs(job):
    return JOBS[job]


def make(job, root):
    if job == "welo":
        make_welo(root)
    elif job == "intro":
        make_intro(root)
    else:
        make_album(int(job.split("_")[1]), root)
