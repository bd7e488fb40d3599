"""The string tables and the list configuration of the content folder: the
albums of every locale with the true byte size and SHA-256 checksum of each
bundled album package, and the banner settings."""

import json
import os

import videos
from common import LANGUAGES, LOCALES, sha256_of, write_if_changed

STRINGS = {
    "exit_program": {
        "en": "Press Back again to exit.", "ko": "한 번 더 누르면 종료됩니다.", "ja": "もう一度押すと終了します。", "zh": "再按一次退出。",
        "fr": "Appuyez encore sur Retour pour quitter.", "it": "Premi di nuovo Indietro per uscire.", "de": "Zum Beenden erneut Zurück drücken.",
        "es": "Pulsa Atrás otra vez para salir.", "nl": "Druk nogmaals op Terug om af te sluiten.", "ru": "Нажмите «Назад» ещё раз, чтобы выйти.",
        "hu": "Nyomd meg újra a Vissza gombot a kilépéshez.", "pt": "Pressione Voltar novamente para sair.", "ar": "اضغط رجوع مرة أخرى للخروج.",
    },
    "play_noti_first_song": {
        "en": "This is the first song.", "ko": "첫 번째 노래입니다.", "ja": "最初の曲です。", "zh": "这是第一首歌。",
        "fr": "C\\'est la première chanson.", "it": "Questa è la prima canzone.", "de": "Das ist das erste Lied.",
        "es": "Esta es la primera canción.", "nl": "Dit is het eerste liedje.", "ru": "Это первая песня.",
        "hu": "Ez az első dal.", "pt": "Esta é a primeira música.", "ar": "هذه هي الأغنية الأولى.",
    },
    "play_noti_last_song": {
        "en": "This is the last song.", "ko": "마지막 노래입니다.", "ja": "最後の曲です。", "zh": "这是最后一首歌。",
        "fr": "C\\'est la dernière chanson.", "it": "Questa è l\\'ultima canzone.", "de": "Das ist das letzte Lied.",
        "es": "Esta es la última canción.", "nl": "Dit is het laatste liedje.", "ru": "Это последняя песня.",
        "hu": "Ez az utolsó dal.", "pt": "Esta é a última música.", "ar": "هذه هي الأغنية الأخيرة.",
    },
}

BANNER_PREFIXES = ["otherapp%d" % i for i in range(1, 6)]


def xml_escape(value):
    return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def strings_file(lang):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<resources>"]
    for key, values in STRINGS.items():
        lines.append('    <string name="%s">%s</string>' % (key, xml_escape(values[lang])))
    lines.append("</resources>")
    return "\n".join(lines) + "\n"


def list_config(root):
    albums = []
    for locale in LOCALES:
        for album in videos.ALBUMS:
            rel = videos.package_path(album, locale)
            full = os.path.join(root, rel)
            albums.append({"album_item_id": album, "lang": locale,
                           "data": {"url": rel, "size": os.path.getsize(full), "checksum": sha256_of(full)}})
    config = [
        {"k": "show_banner", "v": "true"},
        {"k": "banner_app_prefix_list", "v": ",".join(BANNER_PREFIXES[:2])},
        {"k": "banner_order_random", "v": "true"},
        {"k": "lock_banner_run", "v": "true"},
        {"k": "lock_banner_install", "v": "true"},
    ]
    for prefix in BANNER_PREFIXES:
        config += [
            {"k": prefix + "_urlscheme", "v": prefix + "://"},
            {"k": prefix + "_appid", "v": "com.example." + prefix},
            {"k": prefix + "_market", "v": "googlemarket"},
        ]
    return json.dumps({"album_list": albums, "config": config}, ensure_ascii=False, indent=1) + "\n"


JOBS = {
    "strings": ["strings/strings.xml"] + ["strings/strings-%s.xml" % lang for lang in LANGUAGES],
    "catalogue": ["content/list_config.json"],
}


def job_inputs(job):
    if job == "catalogue":
        return [videos.package_path(album, loc) for loc in LOCALES for album in videos.ALBUMS]
    return []


def outputs(job):
    return JOBS[job]


def make(job, root):
    if job == "strings":
        write_if_changed(os.path.join(root, "strings/strings.xml"), strings_file("en"))
        for lang in LANGUAGES:
            write_if_changed(os.path.join(root, "strings/strings-%s.xml" % lang), strings_file(lang))
    else:
        write_if_changed(os.path.join(root, "content/list_config.json"), list_config(root))
