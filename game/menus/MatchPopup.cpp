/*
 * Presents a match before it starts: its map, rule and requirements, the cars that fit it, and an
 * optional countdown. Show stores the match and fills the popup, and from then on the handlers
 * work from _match and _mapId. UpdateCars builds the list of cars and UpdateCarInfo compares the
 * car in use with the requirements; both run again when the player switches cars. OnOkClick checks
 * licence and car type once more before it passes the click to PopupWindow. Update runs the
 * countdown and calls the time-out callback, which may show the popup again.
 */
#include "game/menus/MatchPopup.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "framework/ui/Toggle.h"
#include "game/core/DateTimeManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/core/types/PopupType.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/CarCard.h"
#include "game/core/UIRequests.h"
#include "game/menus/GenericTip.h"
#include "game/menus/LicenseChapterWindow.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/Qualifying.h"
#include "game/race/controls/TouchController.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/CarSelection.h"
#include "game/showroom/CarsPopup.h"
#include "game/track/MapManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(MatchPopup, "Game.MatchPopup", BASES(PopupWindow), FIELD(titleLabel), FIELD(mapImage),
                     FIELD(themeImage), FIELD(countdownLabel), FIELD(requireLabel), FIELD(potentialLabel),
                     FIELD(typeLabel), FIELD(carSelection), FIELD(moreButton), FIELD(carCard), FIELD(autopilot),
                     FIELD(autoPilotToggle), FIELD(featureEffects), FIELD(okButton), FIELD(chooseCarButton), FIELD(backdropBtn));

namespace {

void PlayUnavailable() {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(SoundManager::Sound::Unavailable);
}

void StopShines(const std::vector<Engine::Ref<Engine::GameObject>>& effects) {
    for (const auto& effect : effects)
        if (effect)
            if (auto* shine = effect->GetComponent<Engine::ShineEffect>()) shine->Stop(true);
}

// The qualifying offer in the popup, with the time to its next refresh; when that runs out, the
// refreshed offer takes its place.
void ShowQualifyingOffer() {
    MatchPopup* popup = MatchPopup::Instance();
    const auto match = Qualifying::GetMatch(false);
    if (!popup || !match) return;
    // The time-out callback is this same function, so when an offer runs out the match and its
    // remaining time are fetched anew and Show starts a fresh countdown.
    popup->Show(*match, Qualifying::TimeToNextRefresh(), [] { Qualifying::StartMatch(); }, [] { ShowQualifyingOffer(); });
}

// The lobby's match button reaches the offer through its designer event.
[[maybe_unused]] const bool s_matchPopupCommandsRegistered = [] {
    // This runs during static initialisation, before any popup has to exist; ShowQualifyingOffer
    // looks the popup up only when the command is called.
    Vantrel::Events::EventCommandRegistry::Instance().Register<&ShowQualifyingOffer>("Game.Qualifying", "ShowOffer");
    MatchPopup::BounceCountdown = [](Engine::Transform* label) { UIManager::BounceElement(label, 1, 0.0f, 2.0f, false); };
    MatchPopup::ShowTip = [](const std::string& key, float duration, const std::vector<std::string>& values) {
        GenericTip::ShowFormat(key, duration, values);
    };
    return true;
}();

} // namespace

MatchPopup* MatchPopup::Instance() {
    return FindCachedWindow<MatchPopup>(Key);
}

void MatchPopup::Awake() {
    PopupWindow::Awake();
    // A repeated Awake must not subscribe twice, or one car change or click would be handled
    // twice.
    if (_listening) return;
    _listening = true;
    CarSystem::OnCarStatusChange.Add(
        Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &MatchPopup::OnCarStatusChange));
    if (autoPilotToggle) autoPilotToggle->ValueChanged().Add([this](const bool& on) { OnAutopilotChange(on); });
    if (okButton)
        if (auto* button = okButton->GetComponent<Engine::Button>()) button->onClick.Add([this] { OnOkClick(); });
    if (chooseCarButton)
        if (auto* button = chooseCarButton->GetComponent<Engine::Button>())
            button->onClick.Add([this] { OnChooseCarClick(); });
    if (moreButton)
        if (auto* button = moreButton->GetComponent<Engine::Button>()) button->onClick.Add([this] { OnChooseCarClick(); });
    if (backdropBtn) backdropBtn->onClick.Add([this] { OnOutsideClick(); });
}

void MatchPopup::OnDestroy() {
    if (_listening)
        CarSystem::OnCarStatusChange.Remove(
            Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &MatchPopup::OnCarStatusChange));
    PopupWindow::OnDestroy();
}

void MatchPopup::Show(const Match& match, std::function<void()> onAccept) {
    // Without a time-out callback the countdown label is hidden and Update returns early, so the 0
    // seconds never count as expired.
    Show(match, 0.0f, std::move(onAccept), nullptr);
}

void MatchPopup::Show(const Match& match, float expiration, std::function<void()> onAccept,
                      std::function<void()> onTimeout) {
    const Map* map = MapManager::GetMap(match.map);
    // An unknown map becomes -1 for both map and licence; MapLicense and the checks below read a
    // negative licence as none required.
    _mapId = map ? map->id : -1;
    const int license = map ? map->license : -1;
    if (titleLabel)
        if (const char* key = RaceFlow::GetLocaleString(match.rule)) titleLabel->SetText(key);
    if (countdownLabel) countdownLabel->gameObject()->SetActive(static_cast<bool>(onTimeout));
    if (mapImage) mapImage->SetSprite(GraphicManager::GetMapImage(_mapId));
    if (themeImage) themeImage->SetSprite(GraphicManager::GetThemeImage(_mapId));
    const bool autopilotRule = match.rule == GameRule::Autopilot;
    if (autopilot) autopilot->SetAlpha(autopilotRule ? 0.2f : 1.0f);
    if (autoPilotToggle) {
        autoPilotToggle->SetIsOn(autopilotRule);
        autoPilotToggle->SetInteractable(!autopilotRule);
    }
    // Set after the toggle on purpose: if SetIsOn reports a change, OnAutopilotChange still tests
    // the previous match, as _match is stored further down. This line has the last word on the
    // mode.
    TouchController::SetAutopilotMode(autopilotRule ? TouchController::Autopilot::Fully : TouchController::Autopilot::Off);
    if (requireLabel) {
        std::string key;
        // A licence takes precedence over a car type in this label. A match with both shows only
        // the licence, though UpdateCarInfo and OnOkClick check both.
        if (license >= 0)
            key = LicenseSystem::GetLocaleString(license);
        else if (match.carType == -1)
            key = "NONE";
        else if (const char* type = CarSystem::GetLocaleString(static_cast<CarType>(match.carType)))
            key = type;
        requireLabel->SetText(key);
    }
    // Must be stored before UpdateCars and UpdateCarInfo, which read the car type and potential
    // from it.
    _match = match;
    // Update clamps its seconds to 0 or more, so -1 never matches and the first frame of a new
    // countdown writes the label.
    _restSeconds = -1;
    callback = std::move(onAccept);
    _expiration = expiration;
    _onTimeout = std::move(onTimeout);
    _timedOut = false;
    UpdateCars();
    UpdateCarInfo(false);
    UIManager::SetCurrentPopup(PopupType::MatchPrepare);
    PopupWindow::Show(true);
}

void MatchPopup::UpdateCars() {
    std::vector<std::shared_ptr<CarModel>> cars;
    std::shared_ptr<CarModel> current;
    for (const auto& car : CarSystem::Cars()) {
        if (!car || !car->unlocked) continue;
        // The car in use skips the type filter, so it is listed even when it doesn't fit the
        // match. It is held back from the sort and put in front afterwards.
        if (car->Active()) {
            current = car;
            continue;
        }
        if (_match.carType == -1 || static_cast<int>(car->Type()) == _match.carType) cars.push_back(car);
    }
    std::stable_sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) {
        return CarSystem::CompareByPotential(a.get(), b.get()) < 0;
    });
    if (current) cars.insert(cars.begin(), current);
    _candidates = cars;
    if (carSelection) {
        // With 5 cards, 6 cars bring up the button and 5 don't, as then each car already has a
        // card.
        if (moreButton) moreButton->SetActive(cars.size() > carSelection->carCards.size());
        carSelection->ShowCars(cars);
    }
}

int MatchPopup::MapLicense() const {
    const Map* map = _mapId >= 0 ? MapManager::GetMap(_mapId) : nullptr;
    return map ? map->license : -1;
}

void MatchPopup::UpdateCarInfo(bool) {
    const std::shared_ptr<CarModel> car = CarSystem::CurrentCarModel();
    const int license = MapLicense();
    const int carType = car ? static_cast<int>(car->Type()) : -1;
    // The same two conditions make OnOkClick refuse. Without a current car the type is -1, so a
    // match that asks for a type counts as blocked. Potential is left out: falling short only
    // colours the number below and doesn't stop the player.
    const bool blocked = (license >= 0 && !LicenseSystem::CheckLicenseLevelGranted(license)) ||
                         (_match.carType != -1 && _match.carType != carType);
    if (requireLabel) requireLabel->SetColor(blocked ? GraphicManager::DangerColor() : Engine::Color::white());
    if (potentialLabel) {
        const int need = _match.potential;
        const int have = car ? car->Potential() : 0;
        // For a need of 500, a car with 450 gives 450/500+ with the 450 in the warning colour, and
        // one with 600 gives a plain 600/500+. A need of 0 shows NONE.
        if (have < need) {
            potentialLabel->SetTextDirectly(
                "<color=#{0}>{1}</color>/{2}+",
                std::vector<std::string>{Engine::Color::ToHtmlStringRGB(GraphicManager::WarningColor()),
                                         std::to_string(have), std::to_string(need)});
        } else if (need < 1) {
            potentialLabel->SetText("NONE");
        } else {
            potentialLabel->SetTextDirectly("{0}/{1}+", std::vector<std::string>{std::to_string(have), std::to_string(need)});
        }
    }
    if (typeLabel && car)
        if (const char* key = car->TypeLocaleKey()) typeLabel->SetText(key);
    if (carCard && car) {
        carCard->SetData(car, true);
        carCard->ShowProgress(false);
    }
}

void MatchPopup::OnWillHide() {
    PopupWindow::OnWillHide();
    StopShines(featureEffects);
    if (carSelection) StopShines(carSelection->featureEffects);
}

void MatchPopup::Update() {
    PopupWindow::Update();
    // The time-out runs once; the countdown then stands still until the next showing.
    if (!_onTimeout || _timedOut) return;
    // Unscaled time keeps the countdown running when the game's time scale is slowed or zero.
    _expiration -= Engine::Time::unscaledDeltaTime();
    // Expiry waits until one second past zero. The label rounds to 0 from about half a second
    // left, so 0 stays readable for roughly a second and a half before the callback runs.
    if (_expiration <= -1.0f) {
        // The flag is set before the call because the callback may call Show, which clears it for
        // the new countdown; setting it afterwards would freeze that countdown.
        _timedOut = true;
        // Show also replaces _onTimeout, so a copy is called; otherwise the function could be
        // destroyed while it is still running.
        const std::function<void()> timeout = _onTimeout;
        timeout();
        return;
    }
    const int seconds = std::max(0, static_cast<int>(std::nearbyint(_expiration)));
    // The label is rewritten only when the rounded second changes. That also limits the bounce in
    // the last ten seconds to one per second instead of one per frame.
    if (seconds == _restSeconds) return;
    _restSeconds = seconds;
    if (countdownLabel) {
        countdownLabel->SetTextDirectly(DateTimeManager::GetTimeString(seconds));
        if (seconds <= 10) BounceCountdown(countdownLabel->transform());
    }
}

void MatchPopup::OnOkClick() {
    const int license = MapLicense();
    // The licence is checked before the car type, so a player who lacks both is first sent to the
    // licence. The match isn't accepted on this path, and the popup stays until GoToLicense hides
    // it.
    if (license >= 0 && !LicenseSystem::CheckLicenseLevelGranted(license)) {
        PlayUnavailable();
        // The licence's name goes into the text as a value, never as a format.
        std::string message = LocalizedText("LICENSE_REQUIRED_DESC");
        // The 3 is the length of the placeholder {0}; a translation without it is shown unchanged.
        if (const std::size_t at = message.find("{0}"); at != std::string::npos)
            message.replace(at, 3, LocalizedText(LicenseSystem::GetLocaleString(license)));
        PopupRequest request;
        request.title = "LICENSE_REQUIRED_TITLE";
        request.message = std::move(message);
        request.okText = "LICENSE_REQUIRED_BUTTON";
        request.onOk = [this] { GoToLicense(); };
        request.clickAway = true;
        UIRequests::ShowConfirmPopup(std::move(request));
        UIManager::SetCurrentPopup(PopupType::LicenseRequired);
        return;
    }
    const std::shared_ptr<CarModel> car = CarSystem::CurrentCarModel();
    // A car type of -1 accepts whatever is in use, even no car at all; otherwise there must be a
    // current car of exactly that type.
    if (_match.carType == -1 || (car && static_cast<int>(car->Type()) == _match.carType)) {
        PopupWindow::OnOkClick();
        return;
    }
    PlayUnavailable();
    const char* type = CarSystem::GetLocaleString(static_cast<CarType>(_match.carType));
    ShowTip("CHOOSE_CAR_TIP", 2.0f, {LocalizedText(type ? type : "")});
}

void MatchPopup::OnChooseCarClick() {
    if (CarsPopup* popup = CarsPopup::Instance()) popup->Show(static_cast<CarType>(_match.carType));
}

void MatchPopup::OnAutopilotChange(bool on) {
    // Under the autopilot rule the mode was fixed by Show, so changes of the toggle are ignored.
    if (_match.rule == GameRule::Autopilot) return;
    TouchController::SetAutopilotMode(on ? TouchController::Autopilot::Fully : TouchController::Autopilot::Off);
}

void MatchPopup::GoToLicense() {
    const int license = MapLicense();
    const auto& chapters = LicenseSystem::Chapters();
    // The licence number doubles as the index into the chapters: licence 2 opens the third one. A
    // number out of range opens nothing, but the popup is still hidden.
    if (license >= 0 && license < static_cast<int>(chapters.size()))
        LicenseChapterWindow::Show(chapters[static_cast<size_t>(license)]);
    HideWithoutTransition();
}

void MatchPopup::OnCarStatusChange(const CarModel& car, int, CarStatusSource source) {
    // Other sources don't change which car is in use, and a hidden popup needs no refresh since
    // Show rebuilds the list and the car info.
    if (source != CarStatusSource::Use || !IsVisible()) return;
    if (carSelection)
        for (int i = 0; i < static_cast<int>(carSelection->carCards.size()); ++i) {
            const auto shown = carSelection->CarAt(i);
            // A car that already has a card is marked in place, so the cards don't change order
            // under the player's finger. Cars are matched by configId, not by object.
            if (shown && shown->configId == car.configId) {
                carSelection->UseCar(i);
                UpdateCarInfo(true);
                return;
            }
        }
    // The car has no card, for instance when it was picked in CarsPopup from beyond the visible
    // ones. Rebuilding the list puts the car now in use first, which gives it a card.
    UpdateCars();
    UpdateCarInfo(true);
}

} // namespace Game
