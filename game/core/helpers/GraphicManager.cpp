/*
 * Answers static requests for pictures and colours from the one catalogue found in the scene. Each
 * getter fetches the instance first and gives null, or white for a colour, when there is none.
 * Indexes go through one of two helpers: Clamped uses the nearest end of the list, InRange gives a
 * fallback chosen by the caller. Map and theme pictures with an id of zero or more come from an
 * installed lookup function instead and need no catalogue.
 */
#include "game/core/helpers/GraphicManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/helpers/SceneSearch.h"

#include <cstddef>
#include <string>

namespace Game {

namespace {

// Built on the first call, so the reference is ready whichever code asks first. Instance() and
// Awake() share it.
Engine::Ref<GraphicManager>& Cached() {
    static Engine::Ref<GraphicManager> cached;
    return cached;
}

// Holds an empty function until SetMapLookup installs one, so callers test it before the call.
GraphicManager::MapLookup& MapLookupFunction() {
    static GraphicManager::MapLookup lookup;
    return lookup;
}

// The entry at `index`, clamped into the array at both ends; `none` for an empty array.
template <class T> T Clamped(const std::vector<T>& items, int index, T none) {
    // This test must come first, since front() and back() need at least one entry. With three
    // entries, index -1 gives the first and index 5 the third.
    if (items.empty()) return none;
    if (index < 0) return items.front();
    if (static_cast<std::size_t>(index) >= items.size()) return items.back();
    return items[static_cast<std::size_t>(index)];
}

// The entry at `index`, or `fallback` outside the array.
GraphicManager::SpriteRef InRange(const std::vector<GraphicManager::SpriteRef>& items, int index,
                                  GraphicManager::SpriteRef fallback) {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number. An
    // entry inside the list that is itself null is returned as null, not replaced by the fallback.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return fallback;
    return items[static_cast<std::size_t>(index)];
}

} // namespace

GraphicManager* GraphicManager::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(Cached(), miss, false);
}

void GraphicManager::Awake() {
    // A catalogue already cached and alive stays in use; a second one that awakes beside it does
    // not replace it.
    if (!Cached()) Cached() = this;
}

void GraphicManager::SetMapLookup(MapLookup lookup) {
    // Replaces the earlier function; installing an empty one makes map requests for ids of zero or
    // more return null.
    MapLookupFunction() = std::move(lookup);
}

GraphicManager::SpriteRef GraphicManager::GetMapImage(int id) {
    if (id < 0) {
        GraphicManager* instance = Instance();
        return instance ? instance->unknownMap : nullptr;
    }
    MapPictures pictures;
    // Calling an empty std::function throws, so its presence is tested first. When the lookup
    // returns false, whatever it wrote to the pictures is ignored.
    if (!MapLookupFunction() || !MapLookupFunction()(id, pictures)) return nullptr;
    return pictures.image;
}

GraphicManager::SpriteRef GraphicManager::GetThemeImage(int id) {
    if (id < 0) {
        GraphicManager* instance = Instance();
        return instance ? instance->unknownTheme : nullptr;
    }
    MapPictures pictures;
    if (!MapLookupFunction() || !MapLookupFunction()(id, pictures)) return nullptr;
    return pictures.theme;
}

GraphicManager::SpriteRef GraphicManager::GetBoxImage(BoxType type) {
    GraphicManager* instance = Instance();
    // The template argument is spelled out because nullptr alone would not deduce to a sprite
    // pointer.
    return instance ? Clamped<SpriteRef>(instance->boxes, static_cast<int>(type), nullptr) : nullptr;
}

GraphicManager::SpriteRef GraphicManager::GetOpenedBoxImage(BoxType type) {
    GraphicManager* instance = Instance();
    return instance ? Clamped<SpriteRef>(instance->openedBoxes, static_cast<int>(type), nullptr) : nullptr;
}

GraphicManager::SpriteRef GraphicManager::GetCarImage(int carId) {
    GraphicManager* instance = Instance();
    return instance ? InRange(instance->cars, carId, instance->unknownCar) : nullptr;
}

GraphicManager::SpriteRef GraphicManager::GetPartImage(PartType type, int subType) {
    GraphicManager* instance = Instance();
    if (instance == nullptr) return nullptr;
    // Ranged weapons are the starting choice, so a type that matches none of the tests below also
    // reads from that list.
    const std::vector<SpriteRef>* pictures = &instance->rangedWeapons;
    if (type == PartType::Engine) {
        pictures = &instance->engines;
    } else if (type == PartType::Armor) {
        pictures = &instance->armors;
    } else if (type == PartType::Melee) {
        pictures = &instance->meleeWeapons;
    }
    // The sub-type is an index within the chosen list only: 2 with Engine reads the third engine
    // picture, and the placeholder is returned if there are just two.
    return InRange(*pictures, subType, instance->placeholder);
}

GraphicManager::SpriteRef GraphicManager::GetVisualImage(VisualType type) {
    GraphicManager* instance = Instance();
    return instance ? InRange(instance->visuals, static_cast<int>(type), instance->placeholder) : nullptr;
}

GraphicManager::SpriteRef GraphicManager::GetBuffImage(BuffType type) {
    GraphicManager* instance = Instance();
    // Unlike looks and parts, a buff outside the list has no placeholder and gives null.
    return instance ? InRange(instance->buffs, static_cast<int>(type), nullptr) : nullptr;
}

GraphicManager::SpriteRef GraphicManager::GetLicenseImage(int id) {
    GraphicManager* instance = Instance();
    if (!instance) return nullptr;
    // With five pictures the ids 0 to 4 pass. Each request outside them logs a warning again.
    if (id < 0 || id >= static_cast<int>(instance->licenseSprites.size())) {
        std::string message = "GraphicManager: no licence picture for chapter ";
        message += std::to_string(id);
        Engine::Debug::LogWarning(message);
        return nullptr;
    }
    return instance->licenseSprites[static_cast<std::size_t>(id)];
}

Engine::Color GraphicManager::GetRarityColor(int rarity) {
    GraphicManager* instance = Instance();
    // Rarities above the list share its last colour: with four colours, rarity 6 gets the fourth.
    return instance ? Clamped(instance->rarityColors, rarity, Engine::Color::white())
                    : Engine::Color::white();
}

Engine::Color GraphicManager::HealthyColor() {
    GraphicManager* instance = Instance();
    return instance ? instance->healthyColor : Engine::Color::white();
}

Engine::Color GraphicManager::WarningColor() {
    GraphicManager* instance = Instance();
    return instance ? instance->warningColor : Engine::Color::white();
}

Engine::Color GraphicManager::DangerColor() {
    GraphicManager* instance = Instance();
    return instance ? instance->dangerColor : Engine::Color::white();
}

ENGINE_REFLECT_BASES(GraphicManager, "Game.GraphicManager", BASES(Engine::Component), FIELD(placeholder),
                     FIELD(unknownCar), FIELD(unknownPart), FIELD(unknownMap), FIELD(unknownTheme),
                     FIELD(boxes), FIELD(openedBoxes), FIELD(cars), FIELD(engines), FIELD(armors),
                     FIELD(meleeWeapons), FIELD(rangedWeapons), FIELD(visuals), FIELD(buffs), FIELD(licenseSprites),
                     FIELD(rarityColors), FIELD(healthyColor), FIELD(warningColor), FIELD(dangerColor));

} // namespace Game
