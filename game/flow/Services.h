#pragma once

#include "engine/core/Component.h"
#include "game/core/Configurable.h"
#include "engine/core/Event.h"

#include <string_view>

namespace Game {

// Start-up glue of the scene: starts the ads facade once the player has finished the first race's
// tutorial (at once for a returning player, else when the next race has been left), announces that
// remote parameters may have changed, and opens the share sheet for the debug tools.
class Services final : public Engine::Component {
public:
    // Raised once the ads facade starts.
    static inline Engine::Event<>& OnParametersUpdate = Configurable::OnParametersUpdate;

    // Opens the platform's share sheet with `title` as subject and title and `content` as text.
    static void OpenSharePanel(std::string_view title, std::string_view content);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    void InitPLEXO();
    void OnPLEXOInitialized();
};

} // namespace Game
