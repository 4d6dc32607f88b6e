#pragma once
// Spoken voice lines of the first-run tutorial, in the active language when it has recordings
// ("Audios/Vocals/<language>/<line>"). One voice at a time; voice lines ignore the effects switch and
// the gameplay mute.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace Game {

class VocalManager final : public Engine::Component {
public:
    // The languages that have recordings.
    std::vector<std::string> languages;

    static VocalManager* Instance();
    // Plays a line, cutting off one still playing; nothing for an empty name or a language without
    // recordings; a missing recording logs "Vocal not exist: <path>".
    static void Play(std::string_view name, float volume);
    static Engine::AudioSource* Source();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Game
