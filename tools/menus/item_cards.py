"""The item card's pieces, shared by the card templates (make_item_cards.py) and by the windows that hold
cards of their own (the car lists, the battle pass, the ranks): the card frame with its panel and its
button, and the five faces. A frame names its faces' templates under content/UI/Cards; a face is made
under the panel the first time the card shows that kind of item."""
from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba

CARD = (250, 300)
FACES = {"boxCard": "BoxCard", "carCard": "CarCard", "partCard": "PartCard", "visualCard": "VisualCard",
         "currencyCard": "CurrencyCard"}
FRAME = rgba(0.14, 0.17, 0.26, 0.97)
SHINE = {"_duration": 0.8, "_width": 0.25, "_softness": 0.6, "_brightness": 1.2, "_shineColor": rgba(1, 1, 0.9),
         "_rotation": 20, "_loop": True, "_playOnEnable": False, "_ignoreTimeScale": True}


def resource(name):
    return {"resource": f"UI/Cards/{name}"}


def shine():
    return {"type": "Engine.ShineEffect", "id": new_id(), "fields": dict(SHINE)}


def clip(name, autoplay=False):
    return {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": f"Animations/{name}"}, "_playAutomatically": autoplay, "_updateMode": "UnscaledTime"}}


def rarity_frame(size):
    """Frame, background and highlight, the three pictures a face tints in its rarity colour; the
    frame carries the frame shine."""
    frame, bg, highlight = image(rgba(1, 1, 1), RING), image(rgba(1, 1, 1, 0.25)), image(rgba(1, 1, 1, 0.6))
    frame_shine = shine()
    nodes = [obj("Bg", [full(), bg]),
             obj("Highlight", [rect((0, 1), (1, 1), size=(0, 8), pivot=(0.5, 1)), highlight]),
             obj("Frame", [full(), frame, frame_shine])]
    return nodes, frame, bg, highlight, frame_shine


def potential_badge(size):
    text = label("", 28)
    node = obj("Potential", [rect((0, 1), size=(70, 44), pos=(45, -32), parent=size), image(rgba(0, 0, 0, 0.6))],
               [obj("Value", [full(), text])])
    return node, text


def face_root(name, component, children):
    return obj(name, [full(), component], children)


def box_face():
    title, picture = label("", 30), image(rgba(1, 1, 1), DISC)
    face = {"type": "Game.BoxCard", "id": new_id(), "fields": {"title": ref(title), "image": ref(picture)}}
    return face_root("BoxCard", face, [obj("Picture", [rect((0.5, 0.58), size=(180, 180)), picture]),
                                       obj("Title", [rect((0.5, 0.12), size=(CARD[0] - 10, 50)), title])])


def car_face():
    size = CARD
    frame_nodes, frame, bg, highlight, frame_shine = rarity_frame(size)
    name, picture = label("", 30), image(rgba(1, 1, 1), DISC)
    stars = [image(rgba(1, 0.85, 0.25), DISC) for _ in range(5)]
    star_row = obj("Stars", [rect((0.5, 0.36), size=(150, 26))],
                   [obj(f"Star{i}", [rect((0.1 + 0.2 * i, 0.5), size=(24, 24)), star], active=False)
                    for i, star in enumerate(stars)])
    cover = image(rgba(0, 0, 0, 0.55), enabled=False)
    potential, potential_text = potential_badge(size)
    new_badge = obj("New", [rect((1, 1), size=(60, 60), pos=(-30, -30), parent=size), image(rgba(1, 0.25, 0.3), DISC)],
                    [obj("Text", [full(), label("CARD_NEW", 22)])], active=False)
    part_tip = obj("PartTip", [rect((1, 0), size=(44, 44), pos=(-28, 60), parent=size),
                               image(rgba(0.3, 1, 0.5), DISC)], active=False)
    active = image(rgba(0.3, 1, 0.5), DISC, enabled=False)
    fill = image(rgba(0.3, 0.6, 1, 0.95))
    fill_shine = shine()
    bar = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {
        "fillImage": ref(fill), "direction": "LeftToRight", "cycledValue": False}}
    count = label("", 24)
    icon = image(rgba(1, 1, 1), {"resource": "UI/Cards/Arrow"})
    arrow = clip("CardArrow")
    progress = obj("Progress", [rect((0.5, 0.08), size=(size[0] - 40, 26), parent=size),
                                image(rgba(0.05, 0.06, 0.1, 0.9)), bar], [
        obj("Fill", [full(), fill, fill_shine]),
        obj("Count", [full(), count]),
        obj("Icon", [rect((0, 0.5), size=(34, 34)), icon, arrow])])
    face = {"type": "Game.CarCard", "id": new_id(), "fields": {
        "nameLabel": ref(name), "image": ref(picture), "frameImage": ref(frame), "bgImage": ref(bg),
        "highlightImage": ref(highlight), "starImages": [ref(star) for star in stars], "cover": ref(cover),
        "potential": oref(potential), "potentialLabel": ref(potential_text), "newBarge": oref(new_badge),
        "partTip": oref(part_tip), "activeIcon": ref(active), "frameShiny": ref(frame_shine),
        "shinyEffect": ref(fill_shine), "progressBar": ref(bar), "blueprints": ref(count), "progressIcon": ref(icon),
        "lockedSprite": {"resource": "UI/Cards/Locked"}, "lockedSpriteFull": {"resource": "UI/Cards/LockedFull"},
        "arrowSprite": {"resource": "UI/Cards/Arrow"}, "arrowSpriteFull": {"resource": "UI/Cards/ArrowFull"},
        "arrowAnimation": ref(arrow)}}
    return face_root("CarCard", face, frame_nodes + [
        obj("Picture", [rect((0.5, 0.62), size=(150, 150)), picture]),
        obj("Name", [rect((0.5, 0.24), size=(size[0] - 10, 44)), name]), star_row,
        obj("Cover", [full(), cover]),
        obj("Active", [rect((0, 1), size=(44, 44), pos=(30, -30), parent=size), active]),
        potential, new_badge, part_tip, progress])


def part_face():
    size = CARD
    frame_nodes, frame, bg, highlight, frame_shine = rarity_frame(size)
    name, picture = label("", 30), image(rgba(1, 1, 1), DISC)
    potential, potential_text = potential_badge(size)
    combo_car, combo_text = image(rgba(1, 1, 1), DISC), label("", 26, rgba(1, 0.9, 0.4))
    combo = obj("Combo", [rect((0.5, 0.1), size=(size[0] - 20, 50), parent=size), combo_car],
                [obj("Bonus", [rect((1, 0.5), size=(110, 44), pos=(-55, 0), parent=(size[0] - 20, 50)), combo_text])])
    active = image(rgba(0.3, 1, 0.5), DISC, enabled=False)
    face = {"type": "Game.PartCard", "id": new_id(), "fields": {
        "nameLabel": ref(name), "image": ref(picture), "frameImage": ref(frame), "bgImage": ref(bg),
        "highlightImage": ref(highlight), "potential": oref(potential), "potentialLabel": ref(potential_text),
        "comboCarImage": ref(combo_car), "comboLabel": ref(combo_text), "activeIcon": ref(active),
        "frameShiny": ref(frame_shine)}}
    return face_root("PartCard", face, frame_nodes + [
        obj("Picture", [rect((0.5, 0.6), size=(150, 150)), picture]),
        obj("Name", [rect((0.5, 0.28), size=(size[0] - 10, 44)), name]),
        obj("Active", [rect((0, 1), size=(44, 44), pos=(30, -30), parent=size), active]), potential, combo])


def visual_face():
    name, bg, picture = label("", 28), image(rgba(1, 1, 1)), image(rgba(1, 1, 1), DISC)
    cover = obj("Cover", [full(), image(rgba(0, 0, 0, 0.55))], active=False)
    highlighter = obj("Highlighter", [full(), image(rgba(0.3, 1, 0.5), RING)], active=False)
    face = {"type": "Game.VisualCard", "id": new_id(), "fields": {
        "nameLabel": ref(name), "bg": ref(bg), "image": ref(picture), "cover": oref(cover),
        "highlighter": oref(highlighter)}}
    return face_root("VisualCard", face, [obj("Bg", [full(), bg]),
                                          obj("Picture", [rect((0.5, 0.58), size=(160, 160)), picture]),
                                          obj("Name", [rect((0.5, 0.12), size=(CARD[0] - 10, 44)), name]),
                                          cover, highlighter])


def currency_face():
    name, amount = label("", 30), label("", 40)
    coins, gems = image(rgba(1, 0.8, 0.2), DISC), image(rgba(0.3, 0.9, 1), DISC)
    coin_fill, gem_fill = image(rgba(1, 0.8, 0.2, 0.9)), image(rgba(0.3, 0.9, 1, 0.9))
    coin_icon, gem_icon = image(rgba(1, 0.8, 0.2), DISC), image(rgba(0.3, 0.9, 1), DISC)
    value = label("0", 26)
    counter = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
    bar_size = (CARD[0] - 20, 36)
    bar = obj("CurrencyBar", [rect((0.5, 0), size=bar_size, pos=(0, -30), parent=CARD),
                              image(rgba(0.05, 0.06, 0.1, 0.9))], [
        obj("CoinFill", [full(), coin_fill]), obj("GemFill", [full(), gem_fill]),
        obj("CoinIcon", [rect((0, 0.5), size=(40, 40)), coin_icon]),
        obj("GemIcon", [rect((0, 0.5), size=(40, 40)), gem_icon]),
        obj("Value", [full(), value, counter])], active=False)
    face = {"type": "Game.CurrencyCard", "id": new_id(), "fields": {
        "nameLabel": ref(name), "amountLabel": ref(amount), "coinsIcon": ref(coins), "gemsIcon": ref(gems),
        "currencyBar": oref(bar), "currencyBarCoinFill": ref(coin_fill), "currencyBarGemFill": ref(gem_fill),
        "currencyBarCoinIcon": ref(coin_icon), "currencyBarGemIcon": ref(gem_icon),
        "currencyBarValue": ref(counter)}}
    return face_root("CurrencyCard", face, [
        obj("Coins", [rect((0.5, 0.6), size=(150, 150)), coins]),
        obj("Gems", [rect((0.5, 0.6), size=(150, 150)), gems]),
        obj("Name", [rect((0.5, 0.3), size=(CARD[0] - 10, 44)), name]),
        obj("Amount", [rect((0.5, 0.12), size=(CARD[0] - 10, 50)), amount]), bar])


def click_to(card):
    """The frame button's designer event: the card's panel click."""
    return {"actionType": "Instance", "classType": "Game.ItemCard", "classMethod": "OnPanelClick",
            "parameterType": "Void", "actionComponent": ref(card)}


def item_card(name="ItemCard", kind="Game.ItemCard", size=CARD, place=None, active=True, extra=(), children=()):
    """The card frame: a clickable panel (its faces come from the card templates) under `children`
    laid over it. Returns the node and the card component (whose fields the caller may add to)."""
    card = {"type": kind, "id": new_id(), "fields": {}}
    panel_rect = full()
    button = {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": [click_to(card)]}}}
    panel = obj("Panel", [panel_rect, image(FRAME, raycast=True), button])
    card["fields"] = {field: resource(template) for field, template in FACES.items()}
    card["fields"].update({"panel": oref(panel), "button": ref(button)})
    node = obj(name, [place or rect(size=size), card] + list(extra), [panel] + list(children), active=active)
    return node, card


def reward_item_card(name="RewardItemCard", size=CARD, place=None, active=True):
    """A card of a reward track: lock icon, check mark, claim tip, the granted fade and the zoom."""
    lock = obj("Lock", [rect((1, 1), size=(56, 56), pos=(-36, -36), parent=size), image(rgba(0.55, 0.58, 0.65), DISC)],
               active=False)
    check = obj("Check", [rect((1, 1), size=(60, 60), pos=(-36, -36), parent=size), image(rgba(0.3, 1, 0.45), RING)],
                active=False)
    tip = obj("GetTip", [rect((0.5, 0), size=(160, 44), pos=(0, -10), parent=size), image(rgba(0.3, 1, 0.45))],
              [obj("Text", [full(), label("QUEST_CLAIM", 26, rgba(0.1, 0.1, 0.12))])], active=False)
    fade, zoom = group(), clip("CardZoom")
    node, card = item_card(name, "Game.RewardItemCard", size, place, active, [fade, zoom], [lock, check, tip])
    card["fields"].update({"canvasGroup": ref(fade), "lockIcon": oref(lock), "checkIcon": oref(check),
                           "getTip": oref(tip), "zoomAnimation": ref(zoom)})
    return node, card


def detailed_item_card(name="DetailedItemCard", size=CARD, place=None, active=True):
    """The reward popup's large card: the header with name, class and rarity over the card, the
    rarity tag, the new and upgrade tips, its fade and its show clip."""
    name_label, type_label, rarity_label = label("", 40), label("", 28, rgba(0.8, 0.85, 0.95)), label("", 28)
    header = obj("Header", [rect((0.5, 1), size=(size[0] + 160, 120), pos=(0, 70), parent=size)], [
        obj("Name", [rect((0.5, 0.7), size=(size[0] + 160, 56)), name_label]),
        obj("Type", [rect((0.3, 0.2), size=(200, 40)), type_label]),
        obj("Rarity", [rect((0.7, 0.2), size=(200, 40)), rarity_label])], active=False)
    tag = image(rgba(1, 1, 1), DISC)
    tag_node = obj("RarityTag", [rect((0, 1), size=(40, 40), pos=(26, -26), parent=size), tag])
    new_tip = obj("NewTip", [rect((1, 1), size=(90, 44), pos=(-20, 10), parent=size), image(rgba(1, 0.25, 0.3))],
                  [obj("Text", [full(), label("CARD_NEW", 26)])], active=False)
    upgrade_tip = obj("UpgradeTip", [rect((1, 1), size=(90, 44), pos=(-20, 10), parent=size),
                                     image(rgba(0.3, 1, 0.45))],
                      [obj("Text", [full(), label("CARD_UPGRADE", 22, rgba(0.1, 0.1, 0.12))])], active=False)
    fade, show = group(), clip("CardShow")
    node, card = item_card(name, "Game.DetailedItemCard", size, place, active, [fade, show],
                           [header, tag_node, new_tip, upgrade_tip])
    card["fields"].update({"header": oref(header), "nameLabel": ref(name_label), "rarityLabel": ref(rarity_label),
                           "typeLabel": ref(type_label), "rarityTag": ref(tag), "cardShow": ref(show),
                           "canvasGroup": ref(fade), "newTip": oref(new_tip), "upgradeTip": oref(upgrade_tip)})
    return node, card
