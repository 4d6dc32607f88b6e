#pragma once
// The licence window: one card per licence chapter in a scrolling row. Each time it opens it scrolls
// to the last available chapter and fades the cards in one after another.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Game {

class LicenseChapterCard;
class ScrollHelper;

class LicenseWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "License";
    // Real seconds between two cards fading in.
    static constexpr float ShowingDelay = 0.02f;

    Engine::Ref<LicenseChapterCard> cardWidget; // cloned for each chapter
    Engine::Ref<Engine::RectTransform> content; // parent of the cards
    Engine::Ref<ScrollHelper> scrollHelper;

    const std::vector<Engine::Ref<LicenseChapterCard>>& Cards() const { return _cards; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnWillShow() override;

private:
    void BuildCards();
    Engine::Routine ShowCards();

    std::vector<Engine::Ref<LicenseChapterCard>> _cards;
};

} // namespace Game
