#pragma once
// The reward boxes: each box type's configured contents (the configuration's `boxes`), the roll of a
// box's coins, gems, car blueprints and parts, paid out at once and then revealed by the reward popup,
// and the boxes kept for later in the game-storage container "General".
#include "engine/core/Event.h"
#include "game/core/GameMode.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/CarRarity.h"
#include "game/core/types/PartRarity.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct CarModel;
struct CarPart;

// Who gives a box; passed on as its name.
enum class BoxSource { LevelUp = 0, Ranks = 1, BattlePass = 2, Shop = 3, CdKey = 4, Debug = 5 };

// One kind of box, as the configuration holds it.
struct BoxConfig {
    BoxType type = BoxType::None;
    int price = 0; // authored for the designers; offers carry their own prices
    int coins = 0;
    int gems = 0;
    int cars = 0;  // car blueprints in all, the guaranteed ones included
    int parts = 0; // parts in all, the first box's tutorial parts included
    // The chance that a random blueprint goes to a car the player does not own yet.
    float newCarChance = 0.0f;
    // The chance of each car rarity (Common, Rare, Epic, Limited) for a random blueprint.
    std::vector<float> carChances;
    // Entry k: the guaranteed blueprints of rarity k + 1 (Rare, Epic, Limited).
    std::vector<int> guaranteedCars;

    // "BOX_" and the type's number.
    std::string NameLocaleKey() const;
};

// One box kept for later: its type and the name of its source.
struct SavedBox {
    BoxType type = BoxType::None;
    std::string source;
    bool operator==(const SavedBox&) const = default;
};

class BoxSystem {
public:
    static constexpr std::string_view DataContainerKey = "General";
    static constexpr std::string_view SavedBoxTypeKey = "SavedBoxType";
    static constexpr std::string_view SavedBoxSourceKey = "SavedBoxSource";
    // The boxes saved while another was already waiting, oldest first.
    static constexpr std::string_view SavedBoxQueueKey = "SavedBoxQueue";

    // Each car's blueprints before a box was paid out, for the popup's counts.
    using BlueprintCache = std::map<const CarModel*, int>;

    // The configured boxes.
    static const std::vector<BoxConfig>& Boxes();
    // The first configured box of the type; null when none.
    static const BoxConfig* GetBoxConfig(BoxType type);

    // Gives the configured box of the type; a type without configuration (None included) gives nothing.
    static void GiveBox(BoxType type, BoxSource source);
    static void GiveBox(BoxType type, GameMode source);
    // Opens a box: pays out its rolled contents, shows the reward popup, then raises OnBoxOpen. Null
    // gives nothing.
    static void GiveBox(const BoxConfig* box, const std::string& source);

    // Keeps a box to open later. A box still waiting is never replaced: the new one queues behind it.
    static void SaveBoxType(BoxType boxType, BoxSource source);
    static void SaveBoxType(BoxType boxType, GameMode source);
    static void SaveBoxType(BoxType boxType, const std::string& source);
    // Opens the waiting box, if any, and moves the next queued one up to wait in its place.
    static void GiveSavedBox();
    // The waiting box (type None when none) and those queued behind it.
    static SavedBox WaitingBox();
    static std::vector<SavedBox> QueuedBoxes();

    // Once the menu scenes are loaded: opens the waiting box.
    static void Init();
    // Warns for every box whose contents ask for a car or part rarity the catalogue has none of;
    // returns the number of warnings.
    static int CheckContent();

    // The draws of a box's random contents.
    static std::shared_ptr<CarModel> GetRandomCarModel(const BoxConfig& box);
    static CarRarity GetRandomCarRarity(const BoxConfig& box);
    static PartRarity GetRandomPartRarity();

    // A box was paid out and its popup opened: its type and its source's name.
    static inline Engine::Event<BoxType, const std::string&> OnBoxOpen;
};

} // namespace Game
