#pragma once
// A chapter's name label with its background for a locked and an unlocked chapter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Vantrel::UI {
class Label;
}

namespace Game {

class ChapterName final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> inactiveBg;
    Engine::Ref<Engine::GameObject> activeBg;
    Engine::Ref<Vantrel::UI::Label> nameLabel;

    // Shows the chapter's name by its text key.
    void Init(const std::string& localeKey);
    // The unlocked background for an unlocked chapter, the other one for a locked chapter.
    void SetChapterUnlocked(bool unlocked);
};

} // namespace Game
