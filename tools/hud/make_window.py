#!/usr/bin/env python3
"""Writes the race HUD's window templates: content/UI/Hud.prefab.json (clock, speed gauge, nitro bar,
tips, countdown steps, ranking cards, licence goal widgets, the ghost arrow on the gameplay canvas, glows,
pause and reset buttons and the pause menu). Run it after changing the layout; the JSON it writes is what
the game loads. (The confirmation popup the pause menu asks in is written by tools/menus/make_popups.py.)"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

import parts
from parts import DISC, RING, ROOT, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids

UI = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI"
ARROW = {"resource": "UI/Hud/Arrow"}
H = ROOT[1]  # the canvas is always this high; its width follows the screen (4:3 to 21:9 and wider)


def at(x, y, w, h, box, pivot=(0.5, 0.5)):
    """A rectangle `w` x `h` whose top left corner lies `x`, `y` from the top left of a parent `box`
    large: fixed offsets inside a parent of fixed size."""
    ax = (x + w * pivot[0]) / box[0]
    ay = 1 - (y + h * (1 - pivot[1])) / box[1]
    return rect((round(ax, 4), round(ay, 4)), size=(w, h), pivot=pivot, parent=box)


def dock(name, corner, size, children):
    """A block of fixed size flush with a corner or edge of the screen: what it holds keeps its place and
    spacing on screens of any width, only the gaps between the blocks change."""
    return obj(name, [rect(corner, size=size, pivot=corner)], children)


def lane(y, w, h):
    """A centred rectangle whose top lies `y` from the top of the screen."""
    return rect((0.5, round(1 - (y + h / 2) / H, 4)), size=(w, h))


def literal(value, size, color=rgba(1, 1, 1)):
    """A label with literal text (numbers, signs)."""
    component = label("", size, color)
    component["fields"]["labelController"] = {"useNonLocalizedTextInput": True, "nonLocalizedText": value}
    return component


def button():
    return {"type": "Engine.Button", "id": new_id()}


def tip(name, place, size, font, bg=None, duration=0.2, extra=(), extra_children=()):
    """A fading text tip: an AlphaTip with its `info` label, hidden until shown."""
    info = label("", font)
    anim = {"type": "Game.AlphaTip", "id": new_id(), "fields": {"duration": duration, "info": ref(info)}}
    comps = [rect(place, size=size), group(0, False, False), anim]
    if bg:
        comps.insert(1, image(bg))
    node = obj(name, comps, list(extra_children) + [obj("Info", [rect((0, 0), (1, 1)), info])], active=False)
    return node, anim, info


def clock_field(x, width, key_text=None):
    lab = literal("00", 64)
    return obj("Field", [rect((0.5, 0.5), size=(width, 100), pos=(x, 0), parent=(520, 110)), lab]), lab


# ---- the race clock, top centre, with the nitro bar and the seconds counter under it ----
TOP = (520, 250)
minutes_node, minutes = clock_field(-150, 110)
seconds_node, seconds = clock_field(-20, 110)
millis_node, millis = clock_field(135, 150)
colon = literal(":", 64)
dot = literal(".", 64)
clock = obj("Clock", [at(0, 15, 520, 110, TOP), image(rgba(0.05, 0.06, 0.1, 0.75))], [
    minutes_node, obj("Colon", [rect((0.5, 0.5), size=(30, 100), pos=(-85, 4), parent=(520, 110)), colon]),
    seconds_node, obj("Dot", [rect((0.5, 0.5), size=(30, 100), pos=(45, 0), parent=(520, 110)), dot]), millis_node])

# ---- the speed gauge, bottom centre: a ring that fills from a third to full ----
speed_bar = image(rgba(0.15, 0.85, 1.0), RING, fill=0.33)
speed_number = label("", 72)
gauge = obj("SpeedGauge", [rect((0.5, 0), size=(300, 300), pos=(0, 190))], [
    obj("Back", [rect(size=(300, 300)), image(rgba(0.05, 0.06, 0.1, 0.75), DISC)]),
    obj("Track", [rect(size=(280, 280)), image(rgba(1, 1, 1, 0.15), RING)]),
    obj("Fill", [rect(size=(280, 280)), speed_bar]),
    obj("Speed", [rect(size=(220, 90), pos=(0, 10), parent=(300, 300)), speed_number]),
    obj("Unit", [rect(size=(200, 50), pos=(0, -55), parent=(300, 300)), label("KMH", 32, rgba(0.7, 0.8, 0.9))]),
])

# ---- the nitro bar, under the clock: its name on a plate at its left end, the gauge beside it ----
NITRO_BAR = (520, 48)
nitro_fill = image(rgba(1.0, 0.55, 0.05), fill=0, method="Horizontal", origin=0)
nitro_full = image(rgba(1.0, 0.95, 0.3), fill=0, method="Horizontal", origin=0, enabled=False)
nitro = obj("NitroBar", [at(0, 131, NITRO_BAR[0], NITRO_BAR[1], TOP)], [
    obj("Back", [rect((0, 0), (1, 1)), image(rgba(0.05, 0.06, 0.1, 0.75))]),
    obj("Fill", [at(132, 6, 382, 36, NITRO_BAR), nitro_fill]),
    obj("Full", [at(132, 6, 382, 36, NITRO_BAR), nitro_full]),
    obj("Label", [at(6, 2, 120, 44, NITRO_BAR), label("NITRO", 34, rgba(1, 0.75, 0.3))]),
])

# ---- the left block: the ranking column of a match race, or the goal rows of a licence race ----
LEFT = (460, 440)
carpos_rect = at(30, 20, 340, 400, LEFT, pivot=(0, 1))
card_icon = image(rgba(1, 1, 1), DISC)
card_pos = label("", 44, align="MiddleLeft")
card_name = label("", 36, align="MiddleLeft")
card = {"type": "Game.CarPositionCard", "id": new_id(), "fields": {
    "icon": ref(card_icon), "posLabel": ref(card_pos), "nameLabel": ref(card_name),
    "ghostColor": rgba(1, 1, 1), "playerColor": rgba(1, 0.8, 0.1)}}
card_template = obj("CarPositionCard", [rect((0, 1), size=(340, 80), pivot=(0, 1)),
                                        image(rgba(0.05, 0.06, 0.1, 0.7)), card], [
    obj("Icon", [rect((0, 0.5), size=(64, 64), pos=(110, 0), parent=(340, 80)), card_icon]),
    obj("Pos", [rect((0, 0.5), size=(70, 70), pos=(0, 0), parent=(340, 80), pivot=(0, 0.5)), card_pos]),
    obj("Name", [rect((0, 0.5), size=(190, 70), pos=(150, 0), parent=(340, 80), pivot=(0, 0.5)), card_name]),
], active=False)
car_positions = obj("CarPositions", [carpos_rect], [card_template])

# ---- tips ----
# The tips take lanes down the middle of the screen, each clear of the others that can show with it and
# of the blocks at the sides (the narrowest screen, 4:3, is 1440 wide):
#   186-248 seconds, 254-324 race event, 330-440 objective, 446-576 buff, 582-642 lap or tutorial hint,
#   648-734 wrong way, new record or countdown tip; the countdown's steps stand over 446-646.
objective_title = label("", 34, rgba(1, 1, 1))
objective_node, objective_tip, objective_info = tip("ObjectiveTip", (0.5, 0.5), (680, 110), 40,
                                                    rgba(0.05, 0.06, 0.1, 0.6),
                                                    extra_children=[obj("Title", [rect((0, 1), (1, 1), size=(0, 44),
                                                                                       pivot=(0.5, 1)), objective_title])])
objective_node["components"][0] = lane(330, 680, 110)
objective_node["children"][-1]["components"][0] = rect((0, 0), (1, 0.6))
tutorial_node, tutorial_tip, _ = tip("TutorialTip", (0.5, 0.5), (500, 60), 40, rgba(0.05, 0.06, 0.1, 0.6))
tutorial_node["components"][0] = lane(582, 500, 60)
countdown_node, countdown_tip, _ = tip("CountdownTip", (0.5, 0.5), (560, 86), 40, rgba(0.05, 0.06, 0.1, 0.6))
countdown_node["components"][0] = lane(648, 560, 86)
lap_node, lap_tip, _ = tip("LapTip", (0.5, 0.5), (500, 60), 52)
lap_node["components"][0] = lane(582, 500, 60)
optimal_bg = image(rgba(0.95, 0.65, 0.05, 0.85))
positive_bg = image(rgba(0.1, 0.65, 0.3, 0.85), enabled=False)
standard_bg = image(rgba(0.2, 0.4, 0.8, 0.85), enabled=False)
negative_bg = image(rgba(0.8, 0.15, 0.15, 0.85), enabled=False)
# The race anchors this tip at 92 % of the screen's height on a landscape screen, the only shape this
# layout is made for (the orientation tracker reports a desktop window wider than high as landscape), and
# at 80 % on a portrait one; it hangs from the 92 % point down into its lane, under the clock, the nitro
# bar and the seconds counter (on a portrait screen it comes 12 % of the height lower, over the objective).
EVENT = (520, 70)
LANDSCAPE_EVENT_ANCHOR = 0.92
event_node, event_tip, _ = tip("RaceEventTip", (0.5, 0.8), EVENT, 44, extra_children=[
    obj("Optimal", [rect((0, 0), (1, 1)), optimal_bg]), obj("Positive", [rect((0, 0), (1, 1)), positive_bg]),
    obj("Standard", [rect((0, 0), (1, 1)), standard_bg]), obj("Negative", [rect((0, 0), (1, 1)), negative_bg])])
event_node["components"][0] = rect((0.5, LANDSCAPE_EVENT_ANCHOR), size=EVENT,
                                   pivot=(0.5, round(1 + (254 - (1 - LANDSCAPE_EVENT_ANCHOR) * H) / EVENT[1], 4)))
buff_rarity_tag = image(rgba(1, 1, 1))
buff_rarity = label("", 32, align="MiddleLeft")
buff_desc = label("", 34, rgba(0.85, 0.85, 0.95))
BUFF = (800, 130)
buff_node, buff_tip, _ = tip("BuffTip", (0.5, 0.5), BUFF, 44, rgba(0.25, 0.1, 0.45, 0.8), extra_children=[
    obj("RarityTag", [at(24, 8, 16, 32, BUFF), buff_rarity_tag]),
    obj("Rarity", [at(52, 6, 400, 36, BUFF, pivot=(0, 0.5)), buff_rarity]),
    obj("Desc", [at(20, 92, 760, 34, BUFF), buff_desc])])
buff_node["components"][0] = lane(446, *BUFF)
# The buff's name sits in the middle line, between the rarity above and the description below.
buff_node["children"][-1]["components"][0] = at(20, 40, 760, 52, BUFF)
buff_rarity["fields"]["_fontSize"] = buff_rarity["fields"]["defaultFontSize"] = 28
buff_desc["fields"]["_fontSize"] = buff_desc["fields"]["defaultFontSize"] = 28
seconds_node2, seconds_tip, _ = tip("SecondsTip", (0.5, 0.5), (240, 62), 52)
seconds_node2["components"][0] = at(140, 186, 240, 62, TOP)
wrong_node, wrong_tip, _ = tip("WrongDirectionTip", (0.5, 0.5), (600, 86), 52, rgba(0.8, 0.1, 0.1, 0.8))
wrong_node["components"][0] = lane(648, 600, 86)
RESULT = (600, 86)
result_desc = label("", 40, align="MiddleLeft")
result_node, result_tip, result_info = tip("RaceResultTip", (0.5, 0.5), RESULT, 44, rgba(0.95, 0.7, 0.1, 0.9),
                                           extra_children=[obj("Desc", [at(380, 0, 210, 86, RESULT), result_desc])])
result_node["components"][0] = lane(648, *RESULT)
# "New record!" on the left, the time on the right.
result_node["children"][-1]["components"][0] = at(10, 0, 360, 86, RESULT)
# The shine sweep over the banner, played once when a new record shows.
result_shine = {"type": "Engine.ShineEffect", "id": new_id(), "fields": {
    "_duration": 0.8, "_width": 0.25, "_softness": 0.6, "_brightness": 1.2, "_shineColor": rgba(1, 1, 0.9),
    "_rotation": 20, "_loop": False, "_playOnEnable": False, "_ignoreTimeScale": True}}
result_node["components"].insert(2, result_shine)

# ---- the slip-distance indicator: a bar beside the drifting car's tail, its distance above it ----
slip_image = image(rgba(1, 1, 1, 0.9))
slip_label = literal("", 36)
slip_indicator = rect(size=(100, 14))
slip_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.15}}
slip_node = obj("SlipDistanceTip", [full(), group(0, False, False), slip_anim], [
    obj("Indicator", [slip_indicator, slip_image], [
        obj("Label", [rect((0.5, 1), size=(200, 50), pos=(0, 34), parent=(100, 14)), slip_label])])], active=False)

# ---- the right block: reset and pause buttons, the reset hint under them and the minimap (the minimap
# camera's picture) ----
RIGHT = (480, 560)
minimap_image = {"type": "Engine.RawImage", "id": new_id(), "enabled": False,
                 "fields": {"_color": rgba(1, 1, 1, 0.9), "_raycastTarget": False}}
minimap = obj("MiniMap", [at(210, 310, 240, 240, RIGHT), minimap_image])

# ---- licence goal widgets, top left: one row a goal, shown only in a licence race ----
def goal_widget(i):
    size = (400, 72)
    default_bg = image(rgba(0.05, 0.06, 0.1, 0.75))
    special_bg = image(rgba(0.12, 0.14, 0.2, 0.9), enabled=False)
    badge = image(rgba(1, 1, 1), RING, enabled=False)
    star = image(rgba(1, 1, 1), DISC)
    negative_star = image(rgba(1, 0, 0), DISC, enabled=False)
    text = label("", 28, align="MiddleLeft")
    widget = {"type": "Game.InGameGoal", "id": new_id(), "fields": {
        "defaultBg": ref(default_bg), "specialBg": ref(special_bg), "specialBadge": ref(badge),
        "coloredStar": ref(star), "negativeStar": ref(negative_star), "goalText": ref(text),
        "defaultColor": rgba(1, 1, 1), "positiveColor": rgba(0.2, 1, 0.4), "negativeColor": rgba(1, 0.25, 0.2)}}
    # Three rows that end above the pause panel's top.
    node = obj(f"Goal{i}", [at(30, 20 + 80 * i, size[0], size[1], LEFT, pivot=(0, 1)), widget], [
        obj("DefaultBg", [full(), default_bg]), obj("SpecialBg", [full(), special_bg]),
        obj("Badge", [rect((0, 0.5), size=(56, 56), pos=(40, 0), parent=size), badge]),
        obj("Star", [rect((0, 0.5), size=(34, 34), pos=(42, 0), parent=size), star]),
        obj("NegativeStar", [rect((0, 0.5), size=(34, 34), pos=(42, 0), parent=size), negative_star]),
        obj("Text", [rect((0, 0.5), size=(310, 68), pos=(80, 0), parent=size, pivot=(0, 0.5)), text])], active=False)
    return node, widget


goal_nodes, goal_widgets = zip(*(goal_widget(i) for i in range(3)))

# ---- the gameplay canvas: race-view pieces under the other HUD elements, with the ghost arrow ----
# The arrow travels along a strip across the screen above the speed gauge; it points down at a ghost
# behind the car and slides and turns toward the side the ghost is on, its distance 100 above it.
arrow_image = image(rgba(1, 1, 1), ARROW)
arrow_outline = {"type": "Engine.Outline", "id": new_id(), "fields": {
    "_effectColor": rgba(0.05, 0.06, 0.1, 0.9), "_effectDistance": {"x": 4, "y": -4}}}
arrow_distance = literal("", 40)
arrow_strip = rect((0, 0.42), (1, 0.42), size=(0, 0))
arrow_group = group(0, False, False)
ghost_arrow = {"type": "Game.GhostArrow", "id": new_id(), "fields": {
    "arrow": ref(arrow_image), "distanceLabel": ref(arrow_distance), "hudTrans": ref(arrow_strip),
    "canvasGroup": ref(arrow_group), "arrowPadding": 90, "labelPadding": 140}}
ghost_arrow_node = obj("GhostArrow", [arrow_strip, arrow_group, ghost_arrow], [
    obj("Arrow", [rect(size=(110, 110)), arrow_image, arrow_outline]),
    obj("Distance", [rect(size=(260, 60)), arrow_distance])])
gameplay_canvas = obj("GameplayCanvas", [full(), {"type": "Game.GameplayCanvas", "id": new_id()}],
                      [ghost_arrow_node])

# ---- glows ----
recover_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.5}}
damage_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.5}}
recover = obj("RecoverGlow", [full(), image(rgba(0.2, 1, 0.4, 0.25)), group(0, False, False), recover_anim],
              active=False)
damage = obj("DamageGlow", [full(), image(rgba(1, 0.1, 0.1, 0.3)), group(0, False, False), damage_anim],
             active=False)

# ---- countdown steps ----
step_images = []
step_nodes = []
for i, (text_, colour) in enumerate((("3", rgba(1, 0.3, 0.2)), ("2", rgba(1, 0.7, 0.1)), ("1", rgba(1, 0.95, 0.2)),
                                     ("GO", rgba(0.2, 1, 0.4)))):
    disc = image(rgba(1, 1, 1), DISC, enabled=False)
    number = literal(text_, 120, colour) if i < 3 else label("COUNTDOWN_GO", 84, colour)
    step_images.append(disc)
    step_nodes.append(obj(f"Step{i}", [lane(446, 200, 200), disc, group(1, False, False)], [
        obj("Plate", [rect(size=(184, 184)), image(rgba(0.05, 0.06, 0.1, 0.85), DISC)]),
        obj("Text", [rect((0, 0), (1, 1)), number])], active=False))
countdown = obj("CountDown", [full()], step_nodes)

# ---- buttons top right ----
pause_node = obj("PauseButton", [at(340, 110, 110, 110, RIGHT),
                                 image(rgba(0.05, 0.06, 0.1, 0.75), DISC, raycast=True), button()], [
    obj("BarL", [rect(size=(16, 50), pos=(-14, 0), parent=(110, 110)), image(rgba(1, 1, 1))]),
    obj("BarR", [rect(size=(16, 50), pos=(14, 0), parent=(110, 110)), image(rgba(1, 1, 1))])])
reset_node = obj("ResetButton", [at(210, 110, 110, 110, RIGHT),
                                 image(rgba(0.05, 0.06, 0.1, 0.75), DISC, raycast=True), button()], [
    obj("Ring", [rect(size=(64, 64)), image(rgba(1, 1, 1), RING)])])
reset_tip = obj("ResetTip", [at(150, 230, 300, 70, RIGHT), image(rgba(0.05, 0.06, 0.1, 0.75))],
                [obj("Label", [rect((0, 0), (1, 1), size=(-12, 0)), label("RESET_HINT", 28)])], active=False)


# ---- the pause menu: a panel under the clock, the nitro bar and the seconds counter, which stay in view;
# its rows are placed inside it, so that they keep their spacing on screens of any width ----
PANEL = (680, 694)
PANEL_TOP = 256
ROW = 76


def in_panel(y, x=0, width=560, height=ROW):
    """A row `y` from the panel's top, its centre `x` from the panel's middle."""
    return at(PANEL[0] / 2 + x - width / 2, y - height / 2, width, height, PANEL)


def menu_button(name, key, y, x=0, width=560, colour=rgba(0.15, 0.2, 0.3, 0.95)):
    b = button()
    node = obj(name, [in_panel(y, x, width), image(colour, raycast=True), b],
               [obj("Label", [full(), label(key, 38)])])
    return node, b


def menu_toggle(name, key, y, x, is_on=True):
    check = image(rgba(0.2, 0.9, 0.4))
    t = {"type": "Vantrel.UI.Toggle", "id": new_id(), "fields": {"graphic": ref(check), "m_IsOn": is_on}}
    node = obj(name, [in_panel(y, x, 270), image(rgba(0.15, 0.2, 0.3, 0.95), raycast=True),
                      t], [obj("Check", [rect((0, 0.5), size=(46, 46), pos=(38, 0), parent=(270, ROW)), check]),
                           obj("Label", [rect((0, 0), (1, 1), size=(-70, 0), pos=(35, 0), parent=(270, ROW)),
                                         label(key, 34)])])
    return node, t


resume_node, resume_b = menu_button("Resume", "RESUME", 124, colour=rgba(0.1, 0.6, 0.3, 0.95))
restart_node, restart_b = menu_button("Restart", "RESTART", 209)
quit_node, quit_b = menu_button("Quit", "QUIT_RACE", 294, colour=rgba(0.6, 0.15, 0.15, 0.95))
camera_mode_label = label("CAMERA_CINEMATIC", 38)
camera_mode_b = button()
camera_mode_node = obj("CameraMode", [in_panel(379), image(rgba(0.15, 0.2, 0.3, 0.95), raycast=True), camera_mode_b],
                       [obj("Label", [full(), camera_mode_label])], active=False)
autopilot_node, autopilot_b = menu_button("Autopilot", "AUTOPILOT", 464, x=-145, width=270)
camera_node, camera_b = menu_button("CameraHeight", "CAMERA_HEIGHT", 464, x=145, width=270)
post_node, post_b = menu_button("PostProcess", "POST_PROCESS", 549, x=-145, width=270)
sound_node, sound_t = menu_toggle("Sound", "SOUND", 634, -145)
# The music switch: a MusicToggleBtn showing "ON" or "OFF" on a green or grey look.
music_b = button()
music_on = obj("BgOn", [full(), image(rgba(0.1, 0.55, 0.3, 0.95))])
music_off = obj("BgOff", [full(), image(rgba(0.3, 0.3, 0.35, 0.95))], active=False)
music_value = label("ON", 36)
music_btn = {"type": "Game.MusicToggleBtn", "id": new_id(), "fields": {
    "bgOn": oref(music_on), "bgOff": oref(music_off), "valueLabel": ref(music_value), "button": ref(music_b)}}
music_size = (270, ROW)
music_node = obj("Music", [in_panel(634, 145, 270), image(rgba(1, 1, 1, 0), raycast=True),
                           music_b, music_btn], [
    music_on, music_off,
    obj("Label", [rect((0, 0.5), size=(150, 96), pos=(14, 0), parent=music_size, pivot=(0, 0.5)), label("MUSIC", 36)]),
    obj("Value", [rect((1, 0.5), size=(100, 96), pos=(-14, 0), parent=music_size, pivot=(1, 0.5)), music_value])])
# The UI switch has a canvas of its own, so it stays on screen while the rest of the UI is hidden: taken
# out of the window then, it draws alone and on top. In the menu it draws with it, under a question the
# menu asks.
hud_canvas = {"type": "Engine.Canvas", "id": new_id(), "fields": {"_overrideSorting": False, "_sortingOrder": 50}}
hud_b = button()
hud_switch = obj("HudToggle", [in_panel(549, 145, 270), image(rgba(0.55, 0.4, 0.1, 0.95), raycast=True), hud_b],
                 [obj("Label", [full(), label("UI_TOGGLE", 38)])])
# Drawn on its own, the layer fills the screen and scales like the main canvas; inside it a frame the
# size and place of the panel holds the switch where it is in the menu.
panel_rect = lane(PANEL_TOP, *PANEL)
hud_node = obj("HudToggleLayer", [full(), hud_canvas, {"type": "Engine.CanvasScaler", "id": new_id(), "fields": {
    "_uiScaleMode": "ScaleWithScreenSize", "_referenceResolution": {"x": ROOT[0], "y": ROOT[1]},
    "_screenMatchMode": "MatchWidthOrHeight", "_matchWidthOrHeight": 1}},
    {"type": "Engine.GraphicRaycaster", "id": new_id()}], [obj("Frame", [lane(PANEL_TOP, *PANEL)], [hud_switch])])
pause_menu = {"type": "Game.PauseMenu", "id": new_id(), "fields": {
    "duration": 0.2, "cameraModeBtn": oref(camera_mode_node), "cameraModeLabel": ref(camera_mode_label),
    "restartBtn": oref(restart_node), "quitBtn": oref(quit_node), "soundToggle": ref(sound_t),
    "resumeButton": ref(resume_b), "restartButton": ref(restart_b),
    "quitButton": ref(quit_b), "cameraModeButton": ref(camera_mode_b), "autopilotButton": ref(autopilot_b),
    "cameraButton": ref(camera_b), "hudButton": ref(hud_b), "postProcessButton": ref(post_b),
    "hudToggleCanvas": ref(hud_canvas)}}
pause_node_ = obj("PauseMenu", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), group(0, True, True), pause_menu], [
    obj("Panel", [panel_rect, image(rgba(0.06, 0.08, 0.12, 0.95))], [
        obj("Title", [in_panel(44, 0, 600, 60), label("PAUSED", 50)]),
        resume_node, restart_node, quit_node, camera_mode_node, autopilot_node, camera_node, post_node,
        sound_node, music_node]),
    hud_node], active=False)

# ---- the window ----
elements = obj("Elements", [full()], [dock("Top", (0.5, 1), TOP, [clock, nitro]), gauge,
                                      dock("Left", (0, 1), LEFT, [car_positions]),
                                      dock("Right", (1, 1), RIGHT, [minimap])], active=False)
gameplay = obj("GameplayHud", [full()], [
    gameplay_canvas, recover, damage, slip_node, elements, dock("Goals", (0, 1), LEFT, list(goal_nodes)),
    objective_node, tutorial_node, countdown_node, lap_node, event_node, buff_node,
    dock("Counter", (0.5, 1), TOP, [seconds_node2]), wrong_node, result_node, countdown,
    dock("Buttons", (1, 1), RIGHT, [reset_node, pause_node, reset_tip])], active=False)
# ---- the touch area and the replay toggles (numbered apart, so that the rest keeps its numbers) ----
_resume_ids = parts._ids
start_ids(3001)
# Behind everything else of the window, over the whole screen: a press anywhere that no button takes
# reaches the touch controller, and so does the left mouse button on desktop.
touch_area_node = obj("TouchArea", [full(), image(rgba(0, 0, 0, 0), raycast=True),
                                    {"type": "Game.HUDEventHandler", "id": new_id(), "fields": {"swipeOnly": False}}])


def hud_toggle(name, key, y, is_on):
    check = image(rgba(0.2, 0.9, 0.4))
    t = {"type": "Vantrel.UI.Toggle", "id": new_id(), "fields": {"graphic": ref(check), "m_IsOn": is_on}}
    size = (180, 50)
    node = obj(name, [at(10, y, size[0], size[1], RIGHT), image(rgba(0.05, 0.06, 0.1, 0.75), raycast=True), t], [
        obj("Check", [rect((0, 0.5), size=(30, 30), pos=(26, 0), parent=size), check]),
        obj("Label", [rect((0, 0), (1, 1), size=(-50, 0), pos=(25, 0), parent=size), label(key, 26)])])
    return node, t


# Left of the reset button: whether the ghosts show, and the replay's camera held on the car.
ghost_toggle_node, ghost_toggle = hud_toggle("GhostToggle", "GHOSTS", 110, True)
camera_toggle_node, camera_toggle = hud_toggle("CameraToggle", "CAMERA_LOCK", 170, False)
# Over the whole window, the orientation tracker: the screen turned to landscape or back, it turns the
# window's edge offsets and tells the HUD and the chase camera.
orientation_node = obj("OrientationTracker", [full(), {"type": "Game.OrientationManager", "id": new_id()}])
parts._ids = _resume_ids
gameplay["children"][-1]["children"] += [ghost_toggle_node, camera_toggle_node]

root_rect = full()
hud = {"type": "Game.HUD", "id": new_id(), "fields": {
    "key": "Hud", "hudLayer": "Default",
    "gameplayHud": oref(gameplay), "countDownImages": [ref(i) for i in step_images], "pauseMenu": ref(pause_menu),
    "elements": oref(elements), "pauseButton": oref(pause_node), "resetButton": oref(reset_node),
    "resetTip": oref(reset_tip), "nitroBarFill": ref(nitro_fill), "nitroBarFull": ref(nitro_full),
    "minutesLabel": ref(minutes), "secondsLabel": ref(seconds), "millisecondsLabel": ref(millis),
    "speed": ref(speed_number), "speedBar": ref(speed_bar), "carPositions": ref(carpos_rect),
    "carPositionWidget": ref(card), "countdownTip": ref(countdown_tip), "objectiveTip": ref(objective_tip),
    "tutorialTip": ref(tutorial_tip), "lapTip": ref(lap_tip), "raceEventTip": ref(event_tip),
    "buffTip": ref(buff_tip), "secondsTip": ref(seconds_tip), "wrongDirectionTip": ref(wrong_tip),
    "objectiveTitle": ref(objective_title), "optimalTipBg": ref(optimal_bg), "positiveTipBg": ref(positive_bg),
    "standardTipBg": ref(standard_bg), "negativeTipBg": ref(negative_bg), "raceResultTip": ref(result_tip),
    "raceResultDesc": ref(result_desc), "recoverGlow": ref(recover_anim), "damageGlow": ref(damage_anim),
    "buffRarityTag": ref(buff_rarity_tag), "buffRarity": ref(buff_rarity), "buffDesc": ref(buff_desc),
    "slipDistanceTip": ref(slip_anim), "slipDistanceIndicator": ref(slip_indicator),
    "slipDistanceImage": ref(slip_image), "slipDistanceLabel": ref(slip_label), "miniMap": ref(minimap_image),
    "raceResultShiny": ref(result_shine), "goalWidgets": [ref(w) for w in goal_widgets],
    "cameraToggle": ref(camera_toggle), "ghostToggle": ref(ghost_toggle)}}
# The result tip zooms: a plain copy of its text over it grows and fades out once the tip is in. (Made last,
# so the ids above stay as they were.)
result_shadow = {"type": "Engine.Text", "id": new_id(), "fields": {
    "_text": "", "_font": result_info["fields"]["_font"], "_fontSize": result_info["fields"]["_fontSize"],
    "_alignment": result_info["fields"]["_alignment"], "_color": result_info["fields"]["_color"],
    "_raycastTarget": False}}
result_node["children"].append(obj("ZoomShadow", [at(10, 0, 360, 86, RESULT), result_shadow], active=False))
result_tip["type"] = "Game.ZoomTip"
result_tip["fields"]["zoomShadow"] = ref(result_shadow)
# Behind the pause menu's panel the race stands still and blurred: a picture of the race camera's view
# taken as the menu opens, tinted as dark as the menu's dim. It covers the screen from the panel's top
# down (showing that part of the picture), so that the clock and the nitro bar above stay in view. The
# title is outlined, with a drop shadow. (Numbered apart, so that the rest keeps its numbers.)
_resume_ids = parts._ids
start_ids(3501)
BACKDROP_TOP = round(1 - PANEL_TOP / H, 4)
backdrop_image = {"type": "Engine.RawImage", "id": new_id(), "enabled": False, "fields": {
    "_color": rgba(0.4, 0.4, 0.4), "_raycastTarget": False,
    "_uvRect": {"x": 0, "y": 0, "width": 1, "height": BACKDROP_TOP}}}
backdrop = obj("Backdrop", [rect((0, 0), (1, BACKDROP_TOP)), backdrop_image, {"type": "Game.CapturedImage", "id": new_id(), "fields": {
    "type": "Gameplay", "downsample": 1, "blurSize": 3, "blurIterations": 2, "blurType": "StandardGauss"}}])
pause_node_["children"].insert(0, backdrop)
pause_title = pause_node_["children"][1]["children"][0]
pause_title["components"].append({"type": "Game.ShadowedOutline", "id": new_id(), "fields": {
    "_effectColor": rgba(0, 0, 0), "_effectDistance": {"x": 1.5, "y": 1.5}, "_useGraphicAlpha": True,
    "shadowDistance": 6}})
parts._ids = _resume_ids
window = obj("Hud", [root_rect, hud, group(1, True, True)], [touch_area_node, gameplay, pause_node_,
                                                               orientation_node])
(UI / "Hud.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
