#pragma once
// The looks of the player's cars (the configuration section `visualSystem`): each car's installed look,
// the unlocked items and the cars whose items are all unlocked, stored in the game-storage container
// "Visuals", and the preview of an item on the player car. Unlocking and installing are free here: the
// modify screen charges the prices before it calls them.
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "game/core/Hook.h"
#include "game/core/types/VisualType.h"
#include "game/garage/VisualProfile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class CarCustomizer;
struct VisualPriceConfig;

enum class VisualStatusSource { Unlock = 0, Install = 1 };

// One item the garage offers: entry `index` of a look type's list of a car.
struct VisualPart {
    VisualType type = VisualType::BodyColor;
    int carId = 0;
    int index = 0;

    // "Car{carId}_{type}_{index}", the key an unlocked item is remembered by.
    std::string Id() const;
    // The car's stored look.
    std::shared_ptr<VisualProfile> Profile() const;
    // Whether the car's stored look (never the preview) wears this item.
    bool Installed() const;
    bool Unlocked() const;
    // The body or rim colour of the player car's customizer; (1, 0, 1, 1) for the other types.
    Engine::Color Color() const;
    // The item's own price row, else its type's wildcard row; null when neither exists.
    const VisualPriceConfig* Price() const;
    const char* TypeLocaleString() const;

    bool operator==(const VisualPart&) const = default;
};

// A price in gems. A row with carId and index both -1 prices every item of its type without a row.
struct VisualPriceConfig {
    VisualType type = VisualType::BodyColor;
    int carId = -1;
    int index = -1;
    int gems = 0;
};

class VisualSystem {
public:
    static constexpr std::string_view DataContainerKey = "Visuals";
    static constexpr std::string_view UnlockedVisualIdsKey = "UnlockedVisualIds";
    static constexpr std::string_view VisualProfilesKey = "VisualProfiles";
    static constexpr std::string_view AllVisualsUnlockedCarsKey = "AllVisualsUnlockedCars";
    // The entries a look list offers for a car whose body template is not known.
    static constexpr int ListLength = 8;

    // The factory look of each car, one per car id.
    std::vector<VisualProfile> defaultProfiles;
    // Searched in list order.
    std::vector<VisualPriceConfig> prices;
    // The look types the garage offers.
    std::vector<VisualType> validTypes;
    // The price of unlocking every item of one car.
    int unlockAllGems = 0;

    static const VisualSystem& Config();
    // The customizer of the player car's current body and the player car's model id; the player car
    // fills them.
    static inline constinit Hook<CarCustomizer*()> Customizer;
    static inline constinit Hook<std::optional<int>()> PlayerCarModel;

    // The stored lists, read on first use and kept in memory; a change is made on them, then saved.
    static std::vector<std::string>& UnlockedVisualIds();
    static std::vector<std::shared_ptr<VisualProfile>>& VisualProfiles();
    static std::vector<int>& AllUnlockedCars();
    static void SaveUnlockedVisualIds();
    static void SaveVisualProfiles();
    static void SaveAllUnlockedCars();

    // The car's stored look (the stored object itself). A car met for the first time gets a copy of
    // its default look, or a look of zeros with its id when it has none, appended and saved.
    static std::shared_ptr<VisualProfile> GetProfile(int id);
    // A copy of the car's factory look; a look of zeros with its id when it has none.
    static std::shared_ptr<VisualProfile> GetDefaultProfile(int id);
    // The ids of the nine items of every default look, in configuration order.
    static std::vector<std::string> GetDefaultIds();
    // "BODY_COLOR" … "DECAL"; empty for other values.
    static const char* GetTypeLocaleString(VisualType type);
    // The items of a valid type for the player's current car; empty for a type the garage does not offer.
    static std::vector<VisualPart> GetParts(VisualType type);
    static bool IsAllUnlocked(int carId);
    // The entries of a car's list of that look type (from its body template); 0 for a value outside the
    // nine types.
    static int Count(int carId, VisualType type);

    // Shows the item on the player car without storing it; previews of several types add up.
    static void PreviewPart(const VisualPart& visualPart);
    // Ends a preview and puts the stored look back on the player car; nothing without a preview.
    static void ResetPreview();
    static void UnlockPart(const VisualPart& visualPart);
    static void UnlockAll(int carId);
    static void InstallPart(const VisualPart& visualPart);

    static const std::shared_ptr<VisualProfile>& PreviewProfile();
    static void SetPreviewProfile(std::shared_ptr<VisualProfile> profile);

    // Raised by UnlockPart and InstallPart.
    static inline Engine::Event<const VisualPart&, VisualStatusSource> OnPartStatusChange;

    // The ten-integer form (ghosts and match records).
    static std::array<int, VisualProfile::ArraySize> ToArray(const VisualProfile& profile) { return profile.ToArray(); }
};

} // namespace Game
