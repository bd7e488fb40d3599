"""Layouts of the home scene, the video player, the flash cards, the pop-ups
and the shared game pieces (menu, completion screen, effects)."""

from layouts import T, bob, ccb, clip_layer, document, item, menu, merge, node, pulse, scale9, sprite

DW = 1366  # design width: x positions the code overwrites are given for it
HALF = DW / 2

LAYOUTS = {}

# ---------------------------------------------------------------- home

LAYOUTS["mainmenu/main_top2"] = document(node([
    sprite("common/design_frame.png", anchor=(0.5, 1), tags="spBG"),
    sprite("mainmenu/bg/main_title_en.png", pos=(0, -92), tags="spTitle"),
    menu([
        item("mainmenu/bg/btn_i_off.png", "mainmenu/bg/btn_i_on.png", "onClickSettings", pos=(HALF - 15, -15), anchor=(1, 1), tags="btnSetting"),
        item("mainmenu/bg/btn_card_off.png", "mainmenu/bg/btn_card_on.png", "onClickCard", pos=(HALF - 196, -15), anchor=(1, 1), tags="btnCard"),
        item("mainmenu/bg/btn_home.png", "mainmenu/bg/btn_home_on.png", "onClickHome", pos=(15 - HALF, -15), anchor=(0, 1), tags="btnHome"),
        item("mainmenu/bg/moreapps.png", "mainmenu/bg/moreapps.png", "", pos=(80 - HALF, -15), anchor=(0, 1), tags="btnMoreapps"),
    ]),
    ccb("mainmenu/main_card_ani", pos=(HALF - 196, -15), tags="cardani"),
    sprite("mainmenu/bg/moreapps.png", pos=(77 - HALF, -15), anchor=(0, 1), visible=False, tags="spMoreapps"),
    sprite("mainmenu/bg/locale_hint.png", pos=(HALF - 210, -135), anchor=(0.8, 1), visible=False, tags="spLocaleChange"),
]))

LAYOUTS["mainmenu/main_card_ani"] = document(node([
    sprite("game_effect/spark.png", pos=(-20, -20), anim=merge(pulse(0.8, 1.1, 1.2, "idle"), {
        "off": {"scale": [(0, (1, 1), "backOut"), (0.15, (1.8, 1.8), "easeIn"), (0.4, (0.8, 0.8))],
                "rotation": [(0, 0), (0.4, 180)]}})),
]), [T("idle", 1.2, loop=True, auto=True), T("off", 0.4)])

LAYOUTS["mainmenu/main_gali_body_mov"] = document(node([
    sprite("dino_mov/dino_10.png", anchor=(0.5, 0), scale=(0.5, 0.5), flip=(True, False), anim={
        "walk": {"position": [(0, (0, 0), "easeOut"), (0.25, (0, 8), "easeIn"), (0.5, (0, 0), "easeOut"), (0.75, (0, 8), "easeIn"), (1.0, (0, 0))],
                 "rotation": [(0, -3), (0.5, 3), (1.0, -3)]},
        "jump": {"position": [(0, (0, 0), "easeOut"), (0.4, (0, 140), "easeIn"), (0.8, (0, 0), "bounceOut"), (1.0, (0, 0))],
                 "rotation": [(0, 0), (0.4, 10), (0.8, 0)]}}),
]), [T("walk", 1.0, loop=True, auto=True), T("jump", 1.0, then="walk")])


def bug(image_body, wing, anim, timeline="mainbugs"):
    return sprite(image_body, children=[sprite(wing, pos=(22, 34), anim={timeline: {"scale": [(i * 0.1, (1, 1 if i % 2 else 0.3)) for i in range(41)]}})], anim=anim)


LAYOUTS["mainmenu/main_bugs_mov"] = document(node([
    bug("mainmenu/bg/bugs_01.png", "mainmenu/bg/bugs_wing_01.png", {"mainbugs": {"position": [(0, (-160, 0)), (1.5, (-40, 30), "easeInOut"), (2.5, (40, 10), "easeInOut"), (4.0, (180, 40))]}}),
    bug("mainmenu/bg/bugs_02.png", "mainmenu/bg/bugs_wing_02.png", {"mainbugs": {"position": [(0, (-200, -30)), (2.0, (0, -10), "easeInOut"), (4.0, (150, -40))]}}),
]), [T("mainbugs", 4.0)])

LAYOUTS["mainmenu/main_brush"] = document(node([
    sprite("game_bones/02/bones_02_brush.png", scale=(0.5, 0.5), rotation=-20, anim={"Default Timeline": {
        "position": [(0, (0, 0), "easeInOut"), (0.3, (-24, -6), "easeInOut"), (0.6, (0, 0))]}}),
]), [T("Default Timeline", 0.6, loop=True, auto=True)])

LAYOUTS["mainmenu/main_hammer"] = document(node([
    sprite("game_bones/01/hammer.png", scale=(0.45, 0.45), anchor=(0.5, 0.1), anim={"Default Timeline": {
        "rotation": [(0, -30, "easeIn"), (0.25, 20, "easeOut"), (0.7, -30)]}}),
]), [T("Default Timeline", 0.7, loop=True, auto=True)])

LAYOUTS["mainmenu/game_touch_effect"] = document(node([
    sprite("video/img/movie_touch.png", scale=(0.5, 0.5), anim={"Default Timeline": {
        "scale": [(0, (0.3, 0.3), "easeOut"), (0.8, (0.8, 0.8)), (1.2, (0.8, 0.8))], "opacity": [(0, 255), (0.8, 0), (1.2, 0)]}}),
]), [T("Default Timeline", 1.2, loop=True, auto=True)])

LAYOUTS["mainmenu/bugs_pink_mov"] = document(node([
    bug("mainmenu/bg/bugs_02.png", "mainmenu/bg/bugs_wing_02.png", bob(6, 0.6, name="Default Timeline"), "Default Timeline"),
]), [T("Default Timeline", 0.6, loop=True, auto=True)])

LAYOUTS["mainmenu/list/bounce"] = document(node([
    sprite("mainmenu/list/bounce_dino.png", pos=(150, 300), anim=bob(12, 1.4, (150, 300), "Default Timeline")),
], size=(300, 617), anchor=(0.5, 0.5)), [T("Default Timeline", 1.4, loop=True, auto=True)])

# ---------------------------------------------------------------- video player

BAR_H = 101
SLIDER_W = 560

# Plain node roots: the player fades them, and a plain node's opacity reaches
# its children (a colour layer's would not).
LAYOUTS["video/video_control_top"] = document(node(size=(DW, BAR_H), anchor=(0.5, 1), children=[
    scale9("video/img/bar.png", (DW, BAR_H), anchor=(0, 0)),
]))

LAYOUTS["video/video_control_bottom"] = document(node(size=(DW, BAR_H), anchor=(0.5, 0), children=[
    scale9("video/img/bar.png", (DW, BAR_H), pos=(HALF, BAR_H / 2), tags="bottomControlBG"),
    # The player centres the bar and cuts it to the screen's width: on 4:3 only
    # x 171 to 1195 shows. The seek bar keeps its centre (anchor 0.5) as the
    # player sets its width to 41 % of the shown width; the buttons sit in
    # what is left on 4:3, 16:9 and wider screens alike.
    node([
        scale9("video/img/slider_empty.png", (SLIDER_W, 24), anchor=(0, 0.5), tags="sliderEmpty"),
        clip_layer((0, 24), [scale9("video/img/slider_fill.png", (SLIDER_W, 24), anchor=(0, 0.5), pos=(0, 12), tags="sliderFill")], tags="sliderGauge"),
        sprite("video/img/thumb.png", tags="sliderThumb"),
    ], pos=(763, BAR_H / 2), size=(SLIDER_W, 0), anchor=(0.5, 0.5), tags="slider"),
    menu([
        item("video/img/btn_prev.png", "video/img/btn_prev_on.png", "onClickPrevBtn", pos=(221, BAR_H / 2)),
        item("video/img/btn_pause.png", "video/img/btn_pause_on.png", "onClickPauseBtn", pos=(311, BAR_H / 2)),
        item("video/img/btn_play.png", "video/img/btn_play_on.png", "onClickPlayBtn", pos=(401, BAR_H / 2)),
        item("video/img/btn_next.png", "video/img/btn_next_on.png", "onClickNextBtn", pos=(1135, BAR_H / 2)),
    ]),
]))

LAYOUTS["video/video_control_home"] = document(node(size=(140, 120), anchor=(0, 1), children=[
    menu([item("video/img/btn_home.png", "video/img/btn_home_on.png", "onClickHomeSceneBtn", pos=(70, 60))]),
]))

# ---------------------------------------------------------------- flash cards and effects

LAYOUTS["flashcard/arrow"] = document(node([
    sprite("flashcard/arrow.png", anchor=(0.5, 0), anim=bob(24, 0.8, name="Default Timeline")),
]), [T("Default Timeline", 0.8, loop=True, auto=True)])


def burst(count, radius, duration, timeline):
    import math

    sparks = []
    for i in range(count):
        a = 2 * math.pi * i / count
        end = (radius * math.cos(a), radius * math.sin(a))
        sparks.append(sprite("game_effect/spark.png", scale=(0.2, 0.2), anim={timeline: {
            "position": [(0, (0, 0), "easeOut"), (duration, end)],
            "scale": [(0, (0.2, 0.2), "easeOut"), (duration * 0.4, (1.0, 1.0)), (duration, (0.3, 0.3))],
            "opacity": [(0, 255), (duration * 0.6, 255), (duration, 0)]}}))
    return sparks


LAYOUTS["game_effect/star_effect"] = document(node([
    sprite("game_effect/star.png", anim=merge(pulse(0.85, 1.1, 1.0, "twinkle"), {"twinkle": {"rotation": [(0, -8), (0.5, 8), (1.0, -8)]},
                                               "touch": {"scale": [(0, (1, 1), "backOut"), (0.3, (1.6, 1.6)), (0.6, (0.2, 0.2))], "opacity": [(0, 255), (0.6, 0)]}})),
] + burst(6, 90, 0.6, "touch")), [T("twinkle", 1.0, loop=True, auto=True), T("touch", 0.6)])

LAYOUTS["game_effect/effect"] = document(node([
    sprite("game_effect/ring.png", scale=(0.2, 0.2), anim={"effect": {"scale": [(0, (0.2, 0.2), "easeOut"), (0.7, (1.4, 1.4))], "opacity": [(0, 255), (0.7, 0)]}}),
] + burst(8, 130, 0.7, "effect")), [T("effect", 0.7, auto=True)])

# ---------------------------------------------------------------- game menu and completion

LAYOUTS["game_menu/game_menu_ui"] = document(node([
    menu([
        item("game_menu/btn_home.png", "game_menu/btn_home_on.png", "onClickHomeButton", pos=(8, 90), pos_type=4, tags="menu-go-home"),
        item("game_menu/btn_prev.png", "game_menu/btn_prev_on.png", "onClickPreviousButton", pos=(8, 50), pos_type=4, tags="menu-go-previous"),
        item("game_menu/btn_next.png", "game_menu/btn_next_on.png", "onClickNextButton", pos=(92, 50), pos_type=4, tags="menu-go-next"),
    ], size=(100, 100), size_type=1),
], size=(100, 100), size_type=1))


def light(index, x):
    return sprite("game_last/light.png", pos=(x, 768), anchor=(0.5, 1), tags="spLight%d" % index, anim={"praise": {
        "rotation": [(0, -8 + 4 * index, "easeInOut"), (0.75, 8 - 4 * index, "easeInOut"), (1.5, -8 + 4 * index)]}})


LAYOUTS["game_last/dino_game_last"] = document(node([
    sprite("game_last/bg_sky.png", pos=(0, 760), anchor=(0.5, 0), scale=(171, 40)),
    sprite("game_last/bg.png", anchor=(0.5, 0), tags="spBG"),
    light(0, -450), light(1, 0), light(2, 450),
    sprite("game_last/trophy.png", pos=(0, 380), anim=pulse(0.95, 1.1, 0.75, "praise")),
    sprite("dino_mov/dino_11.png", pos=(-330, 170), scale=(0.6, 0.6), anim=bob(40, 0.5, (-330, 170), "praise")),
    sprite("dino_mov/dino_01.png", pos=(330, 170), scale=(0.6, 0.6), flip=(True, False), anim=bob(40, 0.6, (330, 170), "praise")),
]), [T("praise", 1.5, loop=True, auto=True)])

# ---------------------------------------------------------------- pop-ups

LAYOUTS["popup/popup_restore_for_w5"] = document(node([
    sprite("popup/restore/restore_bg_en.png", tags="extBg"),
    menu([
        item("popup/restore/en_selected.png", "popup/restore/en_selecting.png", "onClickLocale", pos=(0, 160), scale=(0.6, 0.6), tags="btn_en"),
        item("popup/restore/ko_unselect.png", "popup/restore/ko_selecting.png", "onClickLocale", pos=(0, 60), scale=(0.6, 0.6), tags="btn_ko"),
        item("popup/restore/ja_unselect.png", "popup/restore/ja_selecting.png", "onClickLocale", pos=(0, -40), scale=(0.6, 0.6), tags="btn_ja"),
        item("popup/restore/zh_unselect.png", "popup/restore/zh_selecting.png", "onClickLocale", pos=(0, -140), scale=(0.6, 0.6), tags="btn_zh"),
        item("popup/close.png", "popup/close_on.png", "onClickClose", pos=(230, 306)),
    ]),
]))

KEYPAD = [(d, (d - 1) % 5, 0 if d and d <= 5 else 1) for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)]

LAYOUTS["kidslock/kidslock_popup"] = document(node([
    sprite("kidslock/panel.png"),
    node(pos=(0, 200), tags="wordnum_placeholder"),
    sprite("kidslock/slot.png", pos=(-110, 80)), sprite("kidslock/slot.png", pos=(0, 80)), sprite("kidslock/slot.png", pos=(110, 80)),
    node(pos=(-110, 80), tags="inp_1"), node(pos=(0, 80), tags="inp_2"), node(pos=(110, 80), tags="inp_3"),
    menu([item("kidslock/key_%d.png" % d, "kidslock/key_%d_on.png" % d, "onClickNum", pos=(-240 + 120 * col, -70 - 115 * row), tag=d) for d, col, row in KEYPAD]
         + [item("kidslock/close.png", "kidslock/close_on.png", "onClickClose", pos=(400, 250))]),
]))
