/*
 * Runs the start sequence as one routine on the RaceFlow host. StartCountdown ends a former run,
 * stores the callbacks and the start time and starts Anim, which walks through the steps, draws
 * them with ShowStep and calls back at each. Progress and RestDuration can be read at any moment,
 * and the hooks at the end let Train and RaceView read the timing without knowing this class.
 */
#include "game/race/hud/CountDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/RaceFlow.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Train.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>

namespace Game {

namespace {

void Play(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound, 1.0f, 1.0f, 0.0f);
}

// A step's image with its own object (and what is drawn under it).
void Switch(Engine::Image& image, bool on) {
    image.SetEnabled(on);
    image.gameObject()->SetActive(on);
}

} // namespace

CountDown* CountDown::Instance() {
    static CountDown instance;
    return &instance;
}

int CountDown::Total() {
    const auto count = static_cast<int>(Instance()->_images.size());
    return count > 0 ? count : DefaultTotal;
}

void CountDown::SetImages(std::vector<Engine::Ref<Engine::Image>> images) {
    // The first Hide stops a running routine, which indexes `_images`, and switches the old images
    // off while they are still listed. The second switches off the new ones.
    Hide();
    _images = std::move(images);
    Hide();
}

void CountDown::StartCountdown(std::function<void()> progress, std::function<void()> finish) {
    Hide();
    _progress = std::move(progress);
    _finish = std::move(finish);
    _startTime = Engine::Time::time();
    s_progress = Total() - 1;
    Engine::Component* host = RaceFlow::RoutineHost();
    // Without an active host no routine starts: the callbacks are kept but do not run, and
    // IsRunning stays false.
    if (host == nullptr || !host->isActiveAndEnabled()) return;
    _routine = host->StartRoutine(Anim());
}

float CountDown::RestDuration() const {
    // With four steps Duration is 3.5, so one second after the start 2.5 is left.
    return Duration() - (Engine::Time::time() - _startTime);
}

void CountDown::StopCountdown() {
    Hide();
    // A stopped countdown leads to no start.
    _startTime = -std::numeric_limits<float>::infinity();
    if (SoundManager* manager = SoundManager::Instance()) manager->Stop(SoundManager::Sound::Countdown);
}

void CountDown::Hide() {
    if (_routine.IsValid()) {
        if (Engine::Component* host = RaceFlow::RoutineHost()) host->StopRoutine(_routine);
    }
    // Cleared even when there is no host to stop it on, so IsRunning is false from here on. The
    // callbacks and the start time are left as they were.
    _routine = {};
    for (const Engine::Ref<Engine::Image>& image : _images)
        if (image) Switch(*image, false);
}

bool CountDown::IsRunning() const {
    return _routine.IsValid() && !_routine.IsDone();
}

void CountDown::ShowStep(int index, float t, bool last) {
    if (index >= static_cast<int>(_images.size())) return;
    Engine::Image* image = _images[static_cast<size_t>(index)].get();
    if (!image) return;
    // At t 0.5 both ways give a scale of 1.4 and an alpha of 0.5; they differ in the direction
    // they run.
    const float scale = last ? Engine::Mathf::Lerp(1.0f, 1.8f, t) : Engine::Mathf::Lerp(1.8f, 1.0f, t);
    const float alpha = last ? 1.0f - t : t;
    image->transform()->SetLocalScale(Engine::Vector3{scale, scale, scale});
    // A step drawn with more than its image (a plate, a number) fades as a group.
    if (auto* group = image->GetComponent<Engine::CanvasGroup>())
        group->SetAlpha(alpha);
    else
        image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, alpha});
}

Engine::Routine CountDown::Anim() {
    // The delay counts from the frame after the start, once the countdown's start was announced.
    co_yield Engine::Wait::NextFrame();
    co_yield Engine::Wait::Seconds(Delay);
    Play(SoundManager::Sound::Countdown);
    const int total = Total();
    for (int i = 0; i < total; ++i) {
        // The last step starts the race whatever the number of steps.
        const bool last = i == total - 1;
        // Set before the callback so that it reads the new value: four steps give 3, 2, 1, 0.
        s_progress = total - i - 1;
        // Null when there are no images; the step then still takes its time and makes its calls.
        Engine::Image* image = i < static_cast<int>(_images.size()) ? _images[static_cast<size_t>(i)].get() : nullptr;
        if (image) Switch(*image, true);
        ShowStep(i, 0.0f, last);
        if (_progress) _progress();
        if (last) {
            if (_finish) _finish();
            Play(SoundManager::Sound::Go);
        } else if (i == 1) {
            Play(SoundManager::Sound::Engine);
        }
        float elapsed = 0.0f;
        while (true) {
            co_yield Engine::Wait::NextFrame();
            elapsed += Engine::Time::deltaTime();
            // The clamp makes the last pass draw exactly t = 1 when a frame overshoots, as 0.22 s
            // over 0.2 s does.
            const float t = std::clamp(elapsed / AnimDuration, 0.0f, 1.0f);
            ShowStep(i, t, last);
            if (t >= 1.0f) break;
        }
        // Together with AnimDuration this makes the second per step that Duration counts on;
        // changing one means changing the others.
        co_yield Engine::Wait::Seconds(0.8);
        if (image) Switch(*image, false);
    }
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Initialising this constant is what runs the lambda and fills the hooks.
[[maybe_unused]] const bool kCountDownHooksFilled = [] {
    Train::CountdownDuration = [] { return CountDown::Duration(); };
    RaceView::CountdownRestDuration = [] { return CountDown::Instance()->RestDuration(); };
    RaceView::CountdownProgress = [] { return CountDown::Progress(); };
    return true;
}();
} // namespace

} // namespace Game
