"""Every path the code can request from the resource root, and what each file
must hold for the code paths that use it.

A FILES row is (pattern, expansions, kind, options): the pattern's "%"
fields are filled from the expansion lists in order. Kinds: picture, sound
(requested as ".mp3", shipped as ".ogg" or ".mp3"), video, package, layout,
strings, config. Options:
  optional   a missing file is not an error (it is checked when present)
  size       (w, h): the exact pixel size at 1x
  swap       a texture-swap group: every picture of a group has one size
  min_size   (w, h): the picture is at least this large
A LAYOUTS entry lists what a layout must contain (see check_layout)."""

L4 = ["ko", "en", "ja", "zh"]
L13 = ["en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar"]
ALBUMS = list(range(1, 13))
DIGITS = list(range(10))
BANNERS = ["otherapp%d" % i for i in range(1, 6)]
CARD = (375, 492)
SCREEN = (1366, 768)  # the widest normal design screen
WIDE = (1664, 768)  # wide-screen backgrounds cover a ratio of 2.165

P = "picture"
S = "sound"


def sounds(folder, names):
    return [("%s/%s.mp3" % (folder, name), [], S, {}) for name in names]


def localized_sounds(folder, names):
    return [("%s/%s_%%s.mp3" % (folder, name), [L4], S, {}) for name in names]


FILES = [
    # home scene
    ("mainmenu/bg/main_back.jpg", [], P, {"min_size": (1027, 578)}),
    ("mainmenu/bg/main_back_bottom.png", [], P, {}),
    ("mainmenu/bg/cloud.png", [], P, {}),
    ("mainmenu/bg/main_title_%s.png", [L4], P, {"swap": "main_title"}),
    ("mainmenu/bg/btn_card_off.png", [], P, {}), ("mainmenu/bg/btn_card_on.png", [], P, {}),
    ("mainmenu/bg/btn_i_off.png", [], P, {}), ("mainmenu/bg/btn_i_on.png", [], P, {}),
    ("mainmenu/bg/main_back.png", [], P, {"optional": True}),
    ("mainmenu/bg/main_down_01.png", [], P, {"size": (383, 31)}), ("mainmenu/bg/main_down_04.png", [], P, {"size": (383, 31)}),
    ("mainmenu/bg/bugs_%02d.png", [[1, 2]], P, {}), ("mainmenu/bg/bugs_wing_%02d.png", [[1, 2]], P, {}),
    ("mainmenu/list/01/%02d.png", [ALBUMS], P, {}),
    ("mainmenu/list/02/%02d.png", [ALBUMS], P, {}),
    ("mainmenu/list/03/%02d.png", [ALBUMS], P, {}),
    ("mainmenu/list/title/%s_title_%02d.png", [L4, ALBUMS], P, {"swap": "title"}),
    ("mainmenu/list/ad/%s_ad_%s.png", [L4, BANNERS], P, {"swap": "banner"}),
    ("mainmenu/list/bg_half.png", [], P, {}), ("mainmenu/list/btn_play.png", [], P, {}),
    ("mainmenu/list/rect_white.png", [], P, {"size": (1, 1)}),
    ("mainmenu/list/rect.png", [], P, {"optional": True}),
    # flash cards
    ("flashcard/bg.jpg", [], P, {"min_size": SCREEN}), ("flashcard/bg_x.png", [], P, {"min_size": WIDE}),
    ("flashcard/card_game_b.png", [], P, {"size": CARD}),
    ("flashcard/%s_card_%02d_f.png", [L4, ALBUMS], P, {"size": CARD}),
    ("flashcard/%s_card_%02d_b.png", [L4, ALBUMS], P, {"size": CARD}),
    # pop-ups, lock, video player, covers
    ("popup/loading/loading%04d.png", [list(range(1, 15))], P, {"swap": "loading"}),
    ("popup/restore/restore_bg_%s.png", [L4], P, {"swap": "restore_bg"}),
    ("popup/restore/%s_%s.png", [["en", "zh"], ["selected", "unselect", "selecting"]], P, {"swap": "locale_button"}),
    ("kidslock/kidslock_wordnum_%d.png", [DIGITS], P, {}), ("kidslock/kidslock_wordnum_comma.png", [], P, {}),
    ("kidslock/kidslock_num_%d.png", [DIGITS], P, {}),
    ("video/img/movie_touch.png", [], P, {}),
    ("intro/en/%s.png", [["cover_iphone", "cover_ipad", "cover_iphone5", "cover_iphonex"]], P, {}),
    ("intro/%s/%s.png", [L13, ["cover_iphone", "cover_ipad", "cover_iphone5", "cover_iphonex"]], P, {"optional": True}),
    # touch games
    ("game_touch/01/bg_x.png", [], P, {"min_size": WIDE}),
    ("game_touch/01/%s.png", [["meat", "camera", "crayon", "ball", "tool"]], P, {}),
    ("game_touch/02/cave_goal_%s.png", [L4], P, {"swap": "cave_goal"}),
    ("game_touch/02/hurdle_01.png", [], P, {"max_height": 250}),
    ("game_touch/03/br_bg_x.png", [], P, {"min_size": WIDE}), ("game_touch/10/tr_bg_x.png", [], P, {"min_size": WIDE}),
    ("game_touch/common/brush.png", [], P, {}),
    ("game_touch/04/bg_%s.jpg", [["pink", "sky", "orange"]], P, {"swap": "sweep_bg"}),
    ("game_touch/04/bg_%s_x.png", [["pink", "sky", "orange"]], P, {"min_size": WIDE}),
    ("game_touch/06/puzzle_dino_%02d_%02d.png", [[1, 2, 3, 4], [1, 2, 3]], P, {"size": (191, 367)}),
    ("game_touch/06/puzzle_dino_%02d.png", [[1, 2, 3, 4]], P, {}),
    ("game_touch/06/bg_x.png", [], P, {"min_size": WIDE}),
    ("game_touch/07/bg_x.png", [], P, {"min_size": WIDE}), ("game_touch/07/bg_front_x.png", [], P, {"min_size": (WIDE[0], 1)}),
    ("game_touch/11/puzzle_dino_%02d_%02d.png", [[1, 2, 3], [1, 2, 3]], P, {"size": (191, 367)}),
    ("game_touch/11/puzzle_dino_%02d.png", [[1, 2, 3]], P, {}),
    ("game_touch/12/bg_x.png", [], P, {"min_size": WIDE}),
    # bone-dig games and the living dinosaurs
    ("game_bones/01/bones_01_bg_x.png", [], P, {"min_size": WIDE}),
    ("game_bones/02/%s", [["brush.png", "bones_02_brush.png"]], P, {}),
    ("game_bones/02/%s", [["bones_02_g_x.png", "bones_last_x.png"]], P, {"min_size": WIDE}),
    ("game_bones/02/bones_last.jpg", [], P, {"min_size": SCREEN}),
    ("dino_mov/10_gali/gali_%02d.png", [list(range(1, 14))], P, {"swap": "gali"}),
    # videos, packages, texts, configuration
    ("weloResource/welo_intro.mp4", [], "video", {"root_only": True}),
    ("intro_cover/intro_16_9.mp4", [], "video", {"root_only": True}),
    ("intro_cover/intro_19_9.mp4", [], "video", {"root_only": True}),
    ("video/album/%s/album_%02d.npk", [L4, ALBUMS], "package", {}),
    ("strings/strings.xml", [], "strings", {"keys": ["exit_program", "play_noti_first_song", "play_noti_last_song"]}),
    ("strings/strings-%s.xml", [L13], "strings", {"optional": True, "keys": []}),
    ("content/list_config.json", [], "config", {}),
]

FILES += sounds("sound/main", ["button", "BGM_main1", "zarvelo", "yipee", "boingboing"])
FILES += sounds("sound/flashcard", ["flip"])
FILES += [("sound/dinointro/add_%02d.mp3", [ALBUMS], S, {}), ("sound/dinointro/add_short_%d.mp3", [list(range(1, 7))], S, {})]
FILES += [("sound/last/%d.mp3", [[0, 1]], S, {}), ("sound/last/%s/%d.mp3", [["ko", "ja", "zh"], [0, 1, 2, 3]], S, {}),
          ("sound/last/en/%d.mp3", [list(range(6))], S, {})]
FILES += sounds("sound/run", ["bgmrun", "boing1", "boing2", "roar2_short", "fall", "dingling_high"])
FILES += localized_sounds("sound/run", ["help", "thankyoutiny"])
FILES += sounds("sound/flipcard", ["bgmmatch", "flip", "yay_short", "wrong", "turn"])
FILES += [("sound/bone/%02d_%s.mp3", [ALBUMS, L4], S, {}), ("sound/bone/%02d_effect.mp3", [ALBUMS], S, {})]
FILES += sounds("sound/bone", ["dig_sand", "dig_stone1", "dig_stone2", "dig_stone_last", "giggle", "bone", "change1", "change2", "bgmdig"])
FILES += localized_sounds("sound/bone", ["almostdone_b", "almostdone_g", "doinggreat_b", "doinggreat_g"])
FILES += sounds("sound/toothbrush", ["ahhhbrachio", "ahhtyranno", "bgmbrush", "donggg", "toothbrush", "boing3", "clean"])
FILES += localized_sounds("sound/toothbrush", ["thankyoubrachio", "thankyoutyranno"])
FILES += sounds("sound/slot", ["bgmscroll", "scroll_u", "scroll_d", "ding", "turn"])
FILES += localized_sounds("sound/slot", ["08argent", "11tricera", "04ankyl", "06stego", "duckanatotitan", "rhinotricera", "girrafebrachio"])
FILES += sounds("sound/feed", ["bgmfeed", "shook", "pogak", "omnomnom", "mmm", "burp"])
FILES += sounds("sound/egg", ["bgmbaby", "shooo", "babylaugh1"])
FILES += localized_sounds("sound/egg", ["maiaegg", "thankyoumaia"])
FILES += sounds("sound/heading", ["bgmhit", "baam", "hit", "ouch2"])
FILES += sounds("sound/sweep", ["bgmhide", "bushes", "boing1", "boing2", "boing3"])
FILES += localized_sounds("sound/sweep", ["imtricera", "imankylo", "impteranodon", "imstego"])

# ------------------------------------------------------------------ layouts
#
# Keys of a layout entry:
#   tags        string tags that must be present (a tag may be "name*N": at least N nodes)
#   hidden      tags whose node starts hidden; shown: tags that start visible
#   classes     tag -> the node class it must have
#   selectors   menu-item selectors that must be present
#   int_tags    the integer tags that must be present (all others must stay -1)
#   timelines   timelines the layout itself must have
#   end, loop   of those, the ones that must end / must keep going
#   autoplay    True: some timeline plays on load; a name: that one
#   sub         tag -> {timelines, end, loop, autoplay} of the embedded layout on that tag
#   swap        tag -> picture group whose size the tag's picture must have
#   pictures    tag -> exact picture size (w, h) of the tag's sprite
#   background  True: "spBG" is 768 high (x scale y) and at least 1366 wide
#   root        "origin": root content size 0 x 0 and anchor (0, 0);
#               (w, h, ax, ay): that root content size and anchor
#   min_root_width  the root's content width must be at least this

ORIGIN = "origin"
EFFECT = {"timelines": ["effect"], "end": ["effect"]}
BG = ["layerBG", "spBG"]

LAYOUTS = {
    "mainmenu/main_top2.ccbi": {
        "tags": ["spBG", "spTitle", "btnSetting", "btnCard", "cardani", "btnHome", "spMoreapps", "btnMoreapps", "spLocaleChange"],
        "selectors": ["onClickSettings", "onClickCard", "onClickHome"], "swap": {"spTitle": "main_title"},
        "sub": {"cardani": {"timelines": ["off"], "end": ["off"]}}, "root": ORIGIN, "background": True},
    "mainmenu/main_gali_body_mov.ccbi": {"timelines": ["jump"], "end": ["jump"], "autoplay": True, "root": ORIGIN},
    "mainmenu/main_bugs_mov.ccbi": {"timelines": ["mainbugs"], "end": ["mainbugs"]},
    "mainmenu/main_brush.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "mainmenu/main_hammer.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "mainmenu/game_touch_effect.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "mainmenu/bugs_pink_mov.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "mainmenu/list/bounce.ccbi": {"min_root_width": 1},
    "video/video_control_top.ccbi": {"root": (1366, 101, 0.5, 1)},
    "video/video_control_bottom.ccbi": {
        "tags": ["bottomControlBG", "slider", "sliderEmpty", "sliderGauge", "sliderFill", "sliderThumb"],
        "classes": {"sliderGauge": "GavoClipLayer"}, "root": (1366, 101, 0.5, 0),
        "selectors": ["onClickPrevBtn", "onClickPauseBtn", "onClickPlayBtn", "onClickNextBtn"]},
    "video/video_control_home.ccbi": {"selectors": ["onClickHomeSceneBtn"], "anchor": (0, 1)},
    "flashcard/arrow.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "game_effect/star_effect.ccbi": {"timelines": ["touch"], "end": ["touch"], "autoplay": True, "loop": ["@auto"]},
    "game_effect/effect.ccbi": {"timelines": ["effect"], "end": ["effect"], "autoplay": "effect"},
    "game_last/dino_game_last.ccbi": {"tags": ["spBG", "spLight0", "spLight1", "spLight2"], "autoplay": True, "root": ORIGIN, "background": True},
    "game_menu/game_menu_ui.ccbi": {"tags": ["menu-go-home", "menu-go-previous", "menu-go-next"],
                                    "selectors": ["onClickHomeButton", "onClickPreviousButton", "onClickNextButton"], "relative": ["menu-go-home", "menu-go-previous", "menu-go-next"]},
    "popup/popup_restore_for_w5.ccbi": {"tags": ["extBg", "btn_en", "btn_ko", "btn_ja", "btn_zh"], "selectors": ["onClickLocale", "onClickClose"],
                                        "swap": {"extBg": "restore_bg"}, "classes": {t: "CCMenuItemImage" for t in ("btn_en", "btn_ko", "btn_ja", "btn_zh")}},
    "kidslock/kidslock_popup.ccbi": {"tags": ["inp_1", "inp_2", "inp_3", "wordnum_placeholder"], "selectors": ["onClickNum", "onClickClose"], "int_tags": DIGITS},
    # touch games
    "game_touch/01/01.ccbi": {"tags": BG + ["spDinoArea", "spDino", "spArrow"], "hidden": ["spArrow"], "shown": ["spDinoArea"],
                              "sub": {"spDino": {"timelines": ["mov", "o", "x"]}}, "root": ORIGIN, "background": True},
    "game_touch/02/02.ccbi": {"tags": ["spBG", "layerCloud", "layerBack", "layerFront", "layerHurdle", "spHurdle", "layerCave", "caveGoal", "caveCover",
                                       "spMeShadow", "spEnemyShadow", "dino_me_placeholder", "dino_enemy_placeholder", "floor0", "floor1", "floor2", "spArrow"]
                              + ["%s%d" % (p, i) for p in ("cloud", "back", "front") for i in range(4)],
                              "hidden": ["spArrow"], "swap": {"caveGoal": "cave_goal"}, "root": ORIGIN, "background": True},
    "game_touch/03/03.ccbi": {"tags": BG + ["spBrush", "layerDirty", "spDirty", "spTouch0", "spTouch1", "spTouch2", "spTouch3", "ccbParticle", "spHead", "spHead2", "spTooth", "spArrow", "ccbDino"],
                              "hidden": ["spArrow", "spHead2", "ccbParticle"], "sub": {"ccbDino": {"timelines": ["intro", "game", "finish"], "end": ["game", "finish"]},
                                                                                    "ccbParticle": {"timelines": ["Default Timeline"]}}, "root": ORIGIN, "background": True},
    "game_touch/10/10.ccbi": {"tags": BG + ["spBrush", "layerDirty", "spDirty", "spTouch0", "spTouch1", "spTouch2", "ccbParticle", "spHead", "spHead2", "spTooth", "spArrow", "ccbDino"],
                              "hidden": ["spArrow", "spHead2", "ccbParticle"], "sub": {"ccbDino": {"timelines": ["intro", "game", "finish"], "end": ["game", "finish"]},
                                                                                    "ccbParticle": {"timelines": ["Default Timeline"]}}, "root": ORIGIN, "background": True},
    "game_touch/05/05.ccbi": {"tags": ["spBG", "gameobj*5", "layer1", "ccbDino", "ccbEgg", "ccbEffect", "ccbNormalEffect", "spArrow", "spWood", "layerWood", "spFloor", "layerFloor", "spNewFloor", "spLeaf", "layerLeaf"],
                              "hidden": ["spArrow", "ccbEffect", "ccbNormalEffect", "layerWood", "layerFloor", "layerLeaf"],
                              "sub": {"ccbDino": {"timelines": ["intro", "mov", "last"], "loop": ["intro", "mov"]}, "ccbEgg": {"timelines": ["last"]}, "ccbEffect": EFFECT, "ccbNormalEffect": EFFECT},
                              "min_x": {"ccbDino": 724}, "root": ORIGIN, "background": True},
    "game_touch/06/06.ccbi": {"tags": BG + ["spPuzzle", "effectall"] + ["result%d" % i for i in range(4)] + ["effect%d" % i for i in range(4)],
                              "hidden": ["effectall"] + ["result%d" % i for i in range(4)] + ["effect%d" % i for i in range(4)],
                              "sub": dict([("effectall", EFFECT)] + [("effect%d" % i, EFFECT) for i in range(4)]), "min_picture": {"spPuzzle": (665, 428)}, "root": ORIGIN, "background": True},
    "game_touch/11/11.ccbi": {"tags": BG + ["spPuzzle", "effectall"] + ["result%d" % i for i in range(3)] + ["effect%d" % i for i in range(3)],
                              "hidden": ["effectall"] + ["result%d" % i for i in range(3)] + ["effect%d" % i for i in range(3)],
                              "sub": dict([("effectall", EFFECT)] + [("effect%d" % i, EFFECT) for i in range(3)]), "min_picture": {"spPuzzle": (665, 428)}, "root": ORIGIN, "background": True},
    "game_touch/07/07.ccbi": {"tags": BG + ["layerBGFront", "bgFront", "dinoMe", "ccbMeStop", "ccbMeMotion", "ccbMeHit", "layerEnemy", "ccbEffect1", "ccbEffect2", "spArrow"],
                              "hidden": ["ccbMeMotion", "ccbMeHit", "ccbEffect1", "ccbEffect2", "spArrow"], "shown": ["ccbMeStop"],
                              "sub": {"ccbMeStop": {"autoplay": True}, "ccbMeMotion": {"timelines": ["o"], "end": ["o"]}, "ccbMeHit": {"timelines": ["x"], "end": ["x"]},
                                      "ccbEffect1": EFFECT, "ccbEffect2": EFFECT}, "root": ORIGIN, "background": True},
    "game_touch/07/07_green_pac_body_mov.ccbi": {"tags": ["spShadow"], "timelines": ["pause"], "autoplay": True, "min_root_width": 1},
    "game_touch/07/07_red_pac_body_mov.ccbi": {"tags": ["spShadow"], "timelines": ["pause"], "autoplay": True, "min_root_width": 1},
    "game_touch/12/12.ccbi": {"tags": BG, "root": ORIGIN, "background": True},
    "game_bones/01/stone_hammer.ccbi": {"timelines": ["start", "touch"], "loop": ["start"], "end": ["touch"]},
    "game_bones/01/stone_particle.ccbi": {"timelines": ["mov"], "end": ["mov"]},
    "game_bones/01/bones_bugs_l_mov.ccbi": {"timelines": ["bugmov"], "end": ["bugmov"]},
    "game_bones/01/bones_bugs_r_mov.ccbi": {"timelines": ["bugmov"], "end": ["bugmov"]},
    "game_bones/02/brush_effect.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "game_bones/02/brush_mov.ccbi": {"autoplay": True, "loop": ["@auto"]},
    "game_bones/02/brush_particle.ccbi": {"tags": ["pQuad"], "classes": {"pQuad": "CCParticleSystemQuad"}},
    "game_bones/02/card_mov.ccbi": {"tags": ["frontcard", "backcard"], "timelines": ["open", "close"], "end": ["open", "close"], "pictures": {"frontcard": CARD, "backcard": CARD}},
}

for _colour in ("green", "yellow", "orange", "red"):
    LAYOUTS["game_touch/02/dino_%s_mov.ccbi" % _colour] = {"tags": ["spImage", "effect"], "timelines": ["pause", "mov", "stop", "last", "action"],
                                                           "end": ["stop", "action"], "loop": ["mov"], "autoplay": True, "anchor": (0.5, 0)}

for _folder, _variant in (("04", 1), ("04", 2), ("09", 1), ("09", 2)):
    LAYOUTS["game_touch/%s/%s_%d.ccbi" % (_folder, _folder, _variant)] = {
        "tags": BG + ["gameobj", "bodyobj"], "swap": {"spBG": "sweep_bg"}, "anchors": {"gameobj": (0.5, 0)},
        "sub": {"bodyobj": {"timelines": ["stop", "mov"], "loop": ["stop"], "end": ["mov"]}}, "root": ORIGIN, "background": True}

for _n in (1, 3, 5, 7, 9, 11):
    _bones = 9 if _n in (3, 7) else 8
    LAYOUTS["game_bones/01/bones_dino_%02d.ccbi" % _n] = {
        "tags": BG + ["stone%d" % i for i in range(10)] + ["bone%d" % i for i in range(_bones)] + ["spFrame", "spShadow", "spBody"],
        "shown": ["spBody"], "root": ORIGIN, "background": True}

for _n in (2, 4, 6, 8, 10, 12):
    LAYOUTS["game_bones/02/bones_dino_%02d.ccbi" % _n] = {
        "tags": BG + ["spGround", "spGround2", "layerDraw", "layerPoints", "point*10", "spBone", "spBody"] + (["ccbBody"] if _n == 4 else []),
        "hidden": ["spBody"] + (["ccbBody"] if _n == 4 else []), "same_size": [("spGround", "spGround2")], "same_place": [("layerDraw", "layerPoints")],
        "sub": {"ccbBody": {"timelines": ["mov"], "end": ["mov"]}} if _n == 4 else {}, "root": ORIGIN, "background": True}

for _n in (1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12):
    LAYOUTS["dino_mov/%02d.ccbi" % _n] = {"timelines": ["mov"], "end": ["mov"], "root": ORIGIN}

for _rel in LAYOUTS:
    FILES.append((_rel, [], "layout", {}))
