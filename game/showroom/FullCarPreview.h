#pragma once
// The full-screen car preview: one car large on the stage's turning platform (FullCarPresentation),
// with its owner's name, stars, class, rarity and four performance figures: the player's own car, or
// the car of an opponent's ghost handed over beforehand. ShowCar(car, profile) loads the car's body
// onto the stage and opens the window; a drag across the picture turns the stage's camera. The window
// is the interface FullCarPreview; back returns to the race summary when it was opened from there.
#include "engine/core/Object.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/core/Routine.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/ModalWindow.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class RawImage;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class Body;
class RaceGhost;
class VisualProfile;
struct CarModel;

class FullCarPreview final : public Vantrel::UI::ModalWindow,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "FullCarPreview";
    static constexpr std::string_view UnlockRoutine = "PlayUnlockAnimation";
    // The unlock tip's local positions before it comes in and after it leaves.
    static constexpr Engine::Vector3 TipStartPos{0.0f, -80.0f, 0.0f};
    static constexpr Engine::Vector3 TipFinalPos{0.0f, 80.0f, 0.0f};

    Engine::Ref<Vantrel::UI::Label> playerLabel; // one parameter: the owner's name, shown as it stands
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Vantrel::UI::Label> typeLabel;
    Engine::Ref<Engine::Image> rarityTag;
    std::vector<Engine::Ref<Engine::Image>> stars;
    Engine::Ref<Vantrel::UI::Label> speedLabel;
    Engine::Ref<Vantrel::UI::Label> hpLabel;
    Engine::Ref<Vantrel::UI::Label> meleeLabel;
    Engine::Ref<Vantrel::UI::Label> rangedLabel;
    Engine::Ref<Engine::CanvasGroup> unlockTip;
    Engine::Ref<Engine::RawImage> carImage;

    // The window "FullCarPreview" of the UI service, fetched on first use; null when there is none.
    static FullCarPreview* Instance();

    // Opens the window on a car dressed in `profile` (its stored look without one). Without a car only
    // the update-required popup shows.
    static void ShowCar(const std::shared_ptr<CarModel>& car, const std::shared_ptr<VisualProfile>& profile);
    // Remembers an opponent's ghost for the next opening; a ghost without looks is not kept.
    static void ShowCar(const RaceGhost& ghost);
    static void ShowCurrentCar() {}
    // Dresses the loaded body in the look being previewed; nothing without a preview or a body.
    static void ShowPreviewCar();

    void UpdateStarsValue(int starVal);
    void OnBackClick();
    void ProcessBackRequest() override { OnBackClick(); }
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    Engine::Routine PlayUnlockAnimation();

    // State, for the checks.
    static Body* LoadedBody() { return s_body.get(); }
    static const std::shared_ptr<RaceGhost>& Ghost() { return s_ghost; }
    static bool WasSummary() { return s_wasSummary; }

protected:
    void OnWillShow() override;
    void OnWillHide() override;
    void OnHidden() override;

private:
    // Fills the labels and puts the body on the stage.
    void Refresh();

    static inline bool s_wasSummary = false;
    static inline std::shared_ptr<RaceGhost> s_ghost;
    static inline std::shared_ptr<CarModel> s_car;
    static inline Engine::Ref<Body> s_body;
};

} // namespace Game
