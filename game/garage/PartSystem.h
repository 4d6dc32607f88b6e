#pragma once
// The part catalogue (the configuration section `partSystem`) and the player's parts, stored as
// "CarParts" of the game-storage container "Parts". Parts of four types grow by experience fed from
// other parts; their stage sets their perf between a basic and a top value. At most one part of each
// type is installed, and the installed parts add their perf to whichever car is in use; a part's combo
// bonus counts while its combo car is the car in use.
#include "engine/core/Event.h"
#include "game/core/Hook.h"
#include "game/core/types/PartRarity.h"
#include "game/core/types/PartType.h"
#include "game/garage/CarPerf.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Game {

enum class PartStatusSource { Box = 0, Ranks = 1, BattlePass = 2, Upgrade = 3, Install = 4, Uninstall = 5, Debug = 6 };

// One part of the catalogue, as the configuration asset holds it.
struct PartConfig {
    int id = 0;
    PartType type = PartType::Engine;
    // The weapon kind within a weapon type (melee: 0 hammer, 1 circular saw; ranged: 0 machine gun,
    // 1 laser gun); it also picks the part's picture and the weapon the car body shows.
    int subType = 0;
    PartRarity rarity = PartRarity::Common;
    // The perf at the first and at the last stage.
    CarPerf basicPerf;
    CarPerf topPerf;
    // The experience at which each stage begins, ascending: entry 0 is a new part's, the last the
    // maximum; at least two entries.
    std::vector<int> stageExps;
    // Coins per point of experience fed into the part.
    float coinCostFactor = 0.0f;
};

// One part the player owns; only these six fields are stored. A part whose record has left the
// catalogue stays stored as it is: it has no perf, and the part system lists it nowhere and skips it.
struct CarPart {
    int configId = 0;
    int exp = 0;
    int comboCar = -1;      // the car whose use multiplies this part's perf; -1 for none
    float comboRate = 0.0f; // the bonus fraction for that car
    bool installed = false;
    bool newAvailable = false;

    // The catalogue record with this part's id; null when the catalogue has none.
    const PartConfig* Config() const;
    PartType Type() const;
    int SubType() const;
    PartRarity Rarity() const;
    int Stage() const;
    int MaxStage() const;
    // Between the basic and the top perf by the stage.
    CarPerf NetPerf() const;
    // The net perf, times (1 + comboRate) while the combo car is the car in use.
    CarPerf Perf() const;
    int Potential() const;
    const char* TypeLocaleKey() const;
    const char* RarityLocaleKey() const;
};

class PartSystem {
public:
    static constexpr std::string_view DataContainerKey = "Parts";
    static constexpr std::string_view CarPartsKey = "CarParts";

    // One combo level a new part may draw.
    struct ComboLevel {
        float comboRate = 0.0f;   // the bonus fraction: 0.1 is plus 10 %
        float comboChance = 0.0f; // the probability of this level when a part is given
    };

    // The catalogue.
    std::vector<PartConfig> parts;
    // In order; a new part walks them adding up the chances.
    std::vector<ComboLevel> comboLevels;
    // The share of a fed part's experience that each of its stages keeps.
    float upgradeExpFactor = 0.9f;

    // The section of the active configuration asset.
    static const PartSystem& Config();
    // A car class drawn by the chances of the player's experience level; progression fills it.
    static inline constinit Hook<int()> RandomCarType;

    // Left out of a catalogue as it loads, each with a logged error: records with fewer than two stage
    // thresholds (the stage fraction divides by the maximum stage) or a type or rarity that no part has.
    static void LeaveOutInvalidRecords(std::vector<PartConfig>& parts);

    // Counts the owned parts by type. Parts whose record is gone are kept stored but not counted.
    static void Init();

    // A part was given, upgraded, installed or uninstalled.
    static inline Engine::Event<const CarPart&, PartStatusSource> OnPartStatusChange;

    // The stored parts that have a catalogue record, in the order of acquisition (the stored objects).
    static std::vector<std::shared_ptr<CarPart>> Parts();
    // The owned parts of each of the four types.
    static const std::map<PartType, int>& PartCountsByType();
    // The part at that position of Parts(); null when none.
    static std::shared_ptr<CarPart> GetPart(int id);
    // The first installed part of a type; null when none.
    static CarPart* GetInstalledPart(PartType type);
    // The first catalogue record with that id; null when none.
    static const PartConfig* GetPartConfig(int id);

    // A new part of the record, with a combo drawn by the combo levels; null for a record not in the
    // catalogue.
    static std::shared_ptr<CarPart> GivePart(const PartConfig& partConfig, PartStatusSource source);
    // A new part of a record drawn uniformly among those of the type and rarity (or of the rarity);
    // null, with nothing given, when there is none.
    static std::shared_ptr<CarPart> GivePart(PartType type, PartRarity rarity, PartStatusSource source);
    static std::shared_ptr<CarPart> GiveRandomPart(PartRarity rarity, PartStatusSource source);
    // Installs the part in its type's slot, uninstalling the part there first (this part too).
    static void InstallPart(const std::shared_ptr<CarPart>& part);
    static void UninstallPart(const std::shared_ptr<CarPart>& part);
    // Feeds the listed parts, in order, into the part until it reaches its maximum experience; the
    // parts fed are removed. Nothing when none is fed.
    static void UpgradePart(const std::shared_ptr<CarPart>& carPart,
                            const std::vector<std::shared_ptr<CarPart>>& consumeParts);
    // The experience UpgradePart would give, changing nothing.
    static int GetUpgradedExp(const CarPart& carPart, const std::vector<std::shared_ptr<CarPart>>& consumeParts);
    // The highest stage whose threshold the experience reaches; -1 below every one.
    static int GetStageByExp(const CarPart& part, int exp);
    // The perf of every installed part, added up.
    static CarPerf GetInstalledPerf();
    // By type, rarity, stage, combo rate (lower first), then id; 0 when either is null.
    static int CompareParts(const CarPart* part1, const CarPart* part2);
    // Drops every part.
    static void ResetData();

    static const char* GetLocaleString(PartType type);
    static const char* GetLocaleString(const CarPart& part);
    static const char* GetLocaleString(PartRarity rarity);
};

} // namespace Game
