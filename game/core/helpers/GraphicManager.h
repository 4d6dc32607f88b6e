#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "game/core/types/CarRarity.h"
#include "game/core/types/PartRarity.h"
#include "game/core/types/PartType.h"
#include "game/core/types/VisualType.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/BuffType.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game {

// The scene's catalogue of pictures and UI colours, set by the designers: car, part, look, box and
// buff pictures with their fallbacks, rarity colours and the healthy, warning and danger colours.
class GraphicManager final : public Engine::Component {
public:
    using SpriteRef = std::shared_ptr<Engine::Sprite>;

    // The pictures of an enabled map of the catalogue.
    struct MapPictures {
        SpriteRef image;
        SpriteRef theme;
    };
    // Finds the enabled map of an id (false when there is none); the map catalogue installs it.
    using MapLookup = std::function<bool(int id, MapPictures& pictures)>;

    SpriteRef placeholder;
    SpriteRef unknownCar;
    SpriteRef unknownPart;
    SpriteRef unknownMap;
    SpriteRef unknownTheme;
    std::vector<SpriteRef> boxes;
    std::vector<SpriteRef> openedBoxes;
    std::vector<SpriteRef> cars;
    std::vector<SpriteRef> engines;
    std::vector<SpriteRef> armors;
    std::vector<SpriteRef> meleeWeapons;
    std::vector<SpriteRef> rangedWeapons;
    std::vector<SpriteRef> visuals;
    std::vector<SpriteRef> buffs;
    std::vector<SpriteRef> licenseSprites; // one per licence chapter, by its id
    std::vector<Engine::Color> rarityColors;
    Engine::Color healthyColor;
    Engine::Color warningColor;
    Engine::Color dangerColor;

    // The cached catalogue; looked up again in the loaded scenes once it is gone (null when none).
    static GraphicManager* Instance();

    // Takes the cache, so that a catalogue loaded after a search that found none is used at once.
    void Awake() override;

    static void SetMapLookup(MapLookup lookup);

    // Unknown pictures for a negative id; null for an id with no enabled map.
    static SpriteRef GetMapImage(int id);
    static SpriteRef GetThemeImage(int id);
    // The entry of the type's value, clamped into the array (None gives the first); null when empty.
    static SpriteRef GetBoxImage(BoxType type);
    static SpriteRef GetOpenedBoxImage(BoxType type);
    static SpriteRef GetCarImage(int carId);
    static SpriteRef GetPartImage(PartType type, int subType);
    static SpriteRef GetVisualImage(VisualType type);
    static SpriteRef GetBuffImage(BuffType type);
    // The licence picture of a chapter id; null, with a warning, for an id outside the list.
    static SpriteRef GetLicenseImage(int id);
    // The entry of the rarity, clamped into the array; white when there are no colours.
    static Engine::Color GetRarityColor(int rarity);
    static Engine::Color GetRarityColor(CarRarity rarity) { return GetRarityColor(static_cast<int>(rarity)); }
    static Engine::Color GetRarityColor(PartRarity rarity) {
        return GetRarityColor(static_cast<int>(rarity));
    }
    static Engine::Color HealthyColor();
    static Engine::Color WarningColor();
    static Engine::Color DangerColor();
};

} // namespace Game
