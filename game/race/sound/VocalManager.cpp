/*
 * Plays voice lines through one audio source that Awake creates on a child object. The static Play
 * reaches the component and its source through two function-local slots, which Awake fills and
 * OnDestroy empties, so outside that span a call does nothing. The clip's path is built from the
 * active language and the line's name, and a language must be listed in `languages` before a load
 * is tried.
 */
#include "game/race/sound/VocalManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(VocalManager, "Game.VocalManager", BASES(Engine::Component), FIELD(languages));

namespace {
Engine::Ref<VocalManager>& InstanceSlot() {
    static Engine::Ref<VocalManager> instance;
    return instance;
}
Engine::Ref<Engine::AudioSource>& SourceSlot() {
    static Engine::Ref<Engine::AudioSource> source;
    return source;
}
} // namespace

VocalManager* VocalManager::Instance() {
    return InstanceSlot().get();
}

Engine::AudioSource* VocalManager::Source() {
    return SourceSlot().get();
}

void VocalManager::Awake() {
    Engine::GameObject* go = Engine::GameObject::Create("Vocal");
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    SourceSlot() = Engine::Ref<Engine::AudioSource>(source);
    // Both slots are overwritten without a check, so an instance that wakes later takes over from
    // an earlier one.
    InstanceSlot() = Engine::Ref<VocalManager>(this);
}

void VocalManager::OnDestroy() {
    // An instance that a later one has replaced must leave the slots alone, or its end would
    // silence the newer one.
    if (InstanceSlot().get() != this) return;
    InstanceSlot() = {};
    SourceSlot() = {};
}

void VocalManager::Play(std::string_view name, float volume) {
    VocalManager* instance = Instance();
    Engine::AudioSource* source = Source();
    if (name.empty() || !instance || !source) return;
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    const Vantrel::Localization::ILanguage* active = localization ? localization->ActiveLanguage() : nullptr;
    if (!active) return;
    const std::string& language = active->Name();
    if (std::find(instance->languages.begin(), instance->languages.end(), language) == instance->languages.end()) return;
    // With the language "English" and the name "Intro" this gives "Audios/Vocals/English/Intro".
    const std::string path = "Audios/Vocals/" + language + "/" + std::string(name);
    // Outside names never walk out of the voice folder: Resources refuses "." and ".." parts.
    auto clip = Engine::Resources::IsValidPath(path) ? Engine::Resources::Load<Engine::AudioClip>(path) : nullptr;
    if (!clip) {
        Engine::Debug::LogError("Vocal not exist: " + path);
        return;
    }
    // The source is shared by all lines, so the one before is stopped before its clip is swapped.
    source->Stop();
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    Engine::Debug::Log("Vocal: " + path);
}

} // namespace Game
