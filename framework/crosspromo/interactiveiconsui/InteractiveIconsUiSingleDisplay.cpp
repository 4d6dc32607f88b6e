/*
 * Runs an icon display from start-up to teardown through routines that wait for the service, fetch
 * an icon and swap it for the next. Displays share a static queue and a static flag: one that
 * finds the flag down starts a pass which waits until an icon is available, then empties the queue
 * and starts a load on each display it takes out. Loading and swapping both end in ShowWhenReady,
 * which checks that its icon is still the current one before showing it.
 */
#include "framework/crosspromo/interactiveiconsui/InteractiveIconsUiSingleDisplay.h"

#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo::InteractiveIconsUI {

using InteractiveIcons::InteractiveIcon;

ENGINE_REFLECT_BASES(InteractiveIconsUiSingleDisplay, "Vantrel.CrossPromo.InteractiveIconsUI.InteractiveIconsUiSingleDisplay",
                     BASES(::Engine::Component), FIELD(loadAdAtStart), FIELD(priority), FIELD(image),
                     FIELD(canvasGroup));

namespace {

CrossPromoService* FindService() { return CoreSeam::GetService<CrossPromoService>(); }

} // namespace

StablePriorityQueue<InteractiveIconsUiSingleDisplay*>& InteractiveIconsUiSingleDisplay::InitQueue() {
    static StablePriorityQueue<InteractiveIconsUiSingleDisplay*> queue;
    return queue;
}

void InteractiveIconsUiSingleDisplay::Awake() {
    service = FindService();
    // Every new display allows a new start-up pass.
    alreadyStartedInit = false;
}

void InteractiveIconsUiSingleDisplay::Start() { StartRoutine(StartUp()); }

::Engine::Routine InteractiveIconsUiSingleDisplay::StartUp() {
    co_yield ::Engine::Wait::NextFrame();
    ChangeVisibility(false);
    if (!loadAdAtStart) co_return;
    InitQueue().Enqueue(this, static_cast<float>(priority));
    if (!alreadyStartedInit) co_yield StartUpPass();
}

::Engine::Routine InteractiveIconsUiSingleDisplay::StartUpPass() {
    // Raised before the wait, so displays that resume later in this frame find it set and only
    // join the queue.
    alreadyStartedInit = true;
    // Displays that start in the same frame have all joined the queue by the next.
    co_yield ::Engine::Wait::NextFrame();
    co_yield ::Engine::Wait::Until([] {
        CrossPromoService* found = FindService();
        return found && found->IsAdAvailable<InteractiveIcon>();
    });
    // Each load runs on the display it serves, so none waits for another to finish. With
    // priorities 3, 1 and 2 queued, the loads start in the order 1, 2, 3.
    while (auto next = InitQueue().TryDequeue())
        (*next)->StartRoutine((*next)->LoadRoutine());
}

::Engine::Routine InteractiveIconsUiSingleDisplay::LoadRoutine() {
    co_yield ::Engine::Wait::Until([] { return FindService() != nullptr; });
    service = FindService();
    ad = service->GetAd<InteractiveIcon>();
    if (!ad) co_return;
    std::shared_ptr<InteractiveIcon> icon = ad;
    icon->Show();
    co_yield ShowWhenReady(icon);
}

::Engine::Routine InteractiveIconsUiSingleDisplay::ShowWhenReady(std::shared_ptr<InteractiveIcon> icon) {
    // The raw pointer stays valid through the wait because the routine's own icon parameter keeps
    // a reference.
    InteractiveIcon* waiting = icon.get();
    co_yield ::Engine::Wait::Until([waiting] { return waiting->IsReady(); });
    // A swap during the wait has put another icon in ad, and this older wait must not show its
    // picture over it.
    if (icon != ad) co_return;
    SetPicture(icon->Tex());
    ChangeVisibility(true);
}

::Engine::Routine InteractiveIconsUiSingleDisplay::NextAdRoutine() {
    CrossPromoService* found = FindService();
    std::shared_ptr<InteractiveIcon> next = found ? found->GetAd<InteractiveIcon>() : nullptr;
    if (ad) ad->Destroy();
    // Assigned even when null, so a request that yields nothing leaves the display empty and
    // hidden.
    ad = next;
    ChangeVisibility(false);
    if (!next) co_return;
    next->Show();
    co_yield ShowWhenReady(next);
}

void InteractiveIconsUiSingleDisplay::Update() {
    if (ad && ad->IsReady()) SetPicture(ad->Tex());
}

void InteractiveIconsUiSingleDisplay::SetPicture(const std::shared_ptr<::Engine::Texture>& texture) {
    // Compares pointers, so Update can call this every frame and a sprite is made only for a
    // different texture object.
    if (texture == shownTexture) return;
    shownTexture = texture;
    if (::Engine::Image* target = image.get()) target->SetSprite(texture ? ::Engine::Sprite::Create(texture) : nullptr);
}

void InteractiveIconsUiSingleDisplay::ChangeVisibility(bool visible) {
    // After Hide, an icon that becomes ready still arrives here with true, yet gets alpha 0 and
    // raises Hidden.
    isVisible = visible && !forceHide;
    if (::Engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(isVisible ? 1.0f : 0.0f);
        group->SetInteractable(isVisible);
    }
    if (isVisible)
        Shown.Invoke(this);
    else
        Hidden.Invoke(this);
}

void InteractiveIconsUiSingleDisplay::OnPointerClick(::Engine::PointerEventData&) {
    if (ad) ad->Click();
    StartRoutine(NextAdRoutine());
}

void InteractiveIconsUiSingleDisplay::Show() {
    forceHide = false;
    if (!ad || !ad->IsVisible()) {
        StartRoutine(NextAdRoutine());
        return;
    }
    SetPicture(ad->Tex());
    ChangeVisibility(true);
}

void InteractiveIconsUiSingleDisplay::Hide() {
    forceHide = true;
    ChangeVisibility(false);
}

void InteractiveIconsUiSingleDisplay::NextAd() { StartRoutine(NextAdRoutine()); }

void InteractiveIconsUiSingleDisplay::Unload() {
    // Stopped first, so no pending wait can put a picture back after the icon is gone.
    StopAllRoutines();
    if (ad) ad->Destroy();
    ad.reset();
    shownTexture.reset();
    if (::Engine::Image* target = image.get()) target->SetSprite(nullptr);
}

void InteractiveIconsUiSingleDisplay::OnDestroy() {
    // A display waiting for the start-up pass leaves the queue with its object.
    InitQueue().Remove(this);
    Unload();
}

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
