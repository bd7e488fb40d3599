"""Words shown in pictures and spoken by voices, per locale."""

import dinos

APP_TITLE = {
    "en": "Dino Songs", "ko": "공룡 노래", "ja": "きょうりゅうの うた", "zh": "恐龙儿歌",
    "fr": "Chansons de dinos", "it": "Canzoni dei dinosauri", "de": "Dino-Lieder", "es": "Canciones de dinos",
    "nl": "Dinoliedjes", "ru": "Песенки динозавров", "hu": "Dínódalok", "pt": "Canções de dinos",
    # No Arabic face is installed with the Noto CJK fonts: the Arabic cover keeps the English title.
    "ar": "Dino Songs",
}

GOAL = {"en": "Goal!", "ko": "도착!", "ja": "ゴール!", "zh": "终点!"}
LANGUAGE = {"en": "Language", "ko": "언어", "ja": "ことば", "zh": "语言"}
MORE_APPS = {"en": "More fun!", "ko": "더 재미있게!", "ja": "もっと あそぼう!", "zh": "更多乐趣!"}
LOCALE_WORD = {"en": "English", "ko": "한국어", "ja": "日本語", "zh": "中文"}
LOCALE_HINT = {"en": "Language?", "ko": "언어?", "ja": "ことば?", "zh": "语言?"}

# The parental lock spells its digits in the device language (res-<code>/
# copies), English everywhere else.
NUMBER_WORDS = {
    "en": ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"],
    "ko": ["영", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"],
    "ja": ["ぜろ", "いち", "に", "さん", "よん", "ご", "ろく", "なな", "はち", "きゅう"],
    "zh": ["零", "一", "二", "三", "四", "五", "六", "七", "八", "九"],
}


def song_title(number, locale):
    name = dinos.name(number, locale)
    return {
        "en": "The %s Song" % name,
        "ko": "%s 노래" % name,
        "ja": "%sの うた" % name,
        "zh": "%s之歌" % name,
    }[locale]
