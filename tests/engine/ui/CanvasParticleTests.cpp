// Particle systems drawn inside a canvas, read back headless: in the canvas's order among its graphics
// and under canvases sorted above, gone with their object or canvas, placed in canvas units through the
// canvas scaler, and stepping on real time when asked to.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ParticleSystemGraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Testing {
namespace {

// Checks particles drawn through a canvas by comparing screen pixels, and in one test the canvas's
// draw list, with what the simulation holds. Sparks builds a red square of known size and centre,
// so expected pixels follow by arithmetic. Render advances one frame and then copies the screen,
// and the pixel checks read that copy, so a change shows only after another Render. The default
// screen is 200 x 100 with one canvas unit per pixel and the canvas centre at pixel (100, 50), y
// pointing up.
const Color32 Blue{0, 0, 255, 255};
const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};

// A still square particle of `size` canvas units at the object's place, living for a long time.
ParticleSystem* Sparks(Transform* parent, const Vector2& position, float size) {
    RectTransform* rt = RectTransform::Create("Sparks", parent);
    // This rectangle does not set the size of the square: with startSize 20 the tests count 20 x
    // 20 red pixels although the rectangle is 10 x 10.
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition(position);
    auto* system = rt->gameObject()->AddComponent<ParticleSystem>();
    system->main().startSpeed = 0.0f;
    // Far longer than any test runs, so no particle expires and particle counts depend on Emit
    // alone.
    system->main().startLifetime = 1000.0f;
    system->main().startSize = size;
    system->main().startColor = Color::red();
    // With no emission over time, a test knows exactly how many particles exist: the one emitted
    // below plus those it emits itself.
    system->emission().rateOverTime = 0.0f;
    system->shape().enabled = false;
    rt->gameObject()->AddComponent<ParticleSystemGraphic>();
    system->Emit(1);
    return system;
}

class CanvasParticles : public UIRenderTest {
protected:
    // Step comes first because ReadScreen copies what the last frame drew; in the other order the
    // checks would see the previous frame.
    void Render() {
        Step();
        ReadScreen();
    }
};

TEST_F(CanvasParticles, DrawInTheCanvasOrderOverEarlierGraphicsAndUnderLaterOnes) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {200, 100}, Color::blue());
    ParticleSystem* system = Sparks(canvas->transform(), {0, 0}, 20);
    EXPECT_FALSE(system->GetComponent<ParticleSystemRenderer>()->enabled()) << "not drawn in the scene too";
    Render();
    EXPECT_TRUE(Near(Pixel(100, 50), Red)) << "over the opaque image before it";
    // The square spans x 90..110 and y 40..60. Its edges fall on whole pixels, so the count can be
    // exact, and x 120 lies outside it.
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 20 * 20);
    EXPECT_TRUE(Near(Pixel(120, 50), Blue));

    // An image after it in the hierarchy covers it.
    Image* cover = MakeImage("Cover", canvas->transform(), {10, 10}, Color::green(), {-5, 0});
    Render();
    // The cover spans x 90..100, the left half of the square, so x 93 turns green while x 105
    // stays red.
    EXPECT_TRUE(Near(Pixel(93, 50), Green));
    EXPECT_TRUE(Near(Pixel(105, 50), Red));
    GameObject::Destroy(cover->gameObject());

    // So does a popup canvas sorted above.
    Canvas* popup = MakeCanvas("Popup");
    popup->SetSortingOrder(5);
    MakeImage("Panel", popup->transform(), {10, 100}, Color::green(), {5, 0});
    Render();
    // The panel spans x 100..110 over the full height and hides the right half this time. Red at x
    // 95 also shows that the destroyed cover is gone.
    EXPECT_TRUE(Near(Pixel(105, 50), Green));
    EXPECT_TRUE(Near(Pixel(95, 50), Red));
    GameObject::Destroy(popup->gameObject());
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 20 * 20);
}

TEST_F(CanvasParticles, DeactivatingTheSystemOrItsCanvasRemovesItsPixels) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {200, 100}, Color::blue());
    // Centre at pixel (130, 60), away from the middle of the screen, so a square drawn without its
    // offset would miss the probe below.
    ParticleSystem* system = Sparks(canvas->transform(), {30, 10}, 16);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 16 * 16);
    EXPECT_TRUE(Near(Pixel(130, 60), Red));

    system->gameObject()->SetActive(false);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 0);
    EXPECT_TRUE(Near(Pixel(130, 60), Blue));
    // Nothing is emitted after this, so the 256 red pixels can return only if the particle
    // outlived the deactivation.
    system->gameObject()->SetActive(true);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 16 * 16);
    // Here the object and its graphic stay active; the graphic has to notice by itself that its
    // system is off.
    system->SetEnabled(false);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 0) << "the system switched off alone";
    system->SetEnabled(true);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 16 * 16);

    canvas->SetEnabled(false);
    Render();
    EXPECT_EQ(CountNot(0, 0, 200, 100, {0, 0, 0, 255}, 8), 0) << "nothing of the canvas, particles included";
    canvas->SetEnabled(true);
    Render();
    EXPECT_EQ(CountPixels(0, 0, 200, 100, Red, 8), 16 * 16);
}

TEST_F(CanvasParticles, MovingParticlesAreDrawnWhereTheyAreNow) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {200, 100}, Color::blue());
    ParticleSystem* system = Sparks(canvas->transform(), {-60, 0}, 10);
    // Drops the particle Sparks emitted, so that index 0 below is the one emitted after gravity
    // was set.
    system->Clear();
    system->main().gravityModifier = -20.0f; // falls up the canvas, about 200 units/s^2
    system->Emit(1);
    Render();
    ASSERT_EQ(system->particleCount(), 1);
    const Vector3 start = system->particles()[0].position;
    // Thirty frames take half a second here, so 29 give a rise of at least about 23 units (half of
    // 196 times 0.48 squared).
    Step(29);
    ReadScreen();
    const Vector3 now = system->particles()[0].position;
    // The move must exceed the square's 10 units, or the old place would still be covered and the
    // blue check at the end would mean nothing.
    ASSERT_GT((now - start).magnitude(), 20.0f);
    // The quad stands where the particle is now, not where it was drawn first.
    const int x = 40 + static_cast<int>(std::lround(now.x)), y = 50 + static_cast<int>(std::lround(now.y));
    EXPECT_TRUE(Near(Pixel(x, y), Red));
    const int x0 = 40 + static_cast<int>(std::lround(start.x)), y0 = 50 + static_cast<int>(std::lround(start.y));
    EXPECT_TRUE(Near(Pixel(x0, y0), Blue));
}

TEST_F(CanvasParticles, AnUnscaledSystemStepsAtTimeScaleZero) {
    Canvas* canvas = MakeCanvas();
    ParticleSystem* scaled = Sparks(canvas->transform(), {-50, 0}, 10);
    ParticleSystem* unscaled = Sparks(canvas->transform(), {50, 0}, 10);
    unscaled->main().useUnscaledTime = true;
    // One ordinary frame first, so both clocks are read from systems that are already running.
    Step();
    const float scaledTime = scaled->time(), unscaledTime = unscaled->time();
    Time::SetTimeScale(0.0f);
    Step(30);
    // The time scale is static state, so it is put back before the checks and does not leave later
    // tests with a stopped clock.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(scaled->time(), scaledTime);
    // Thirty frames of a sixtieth of a second make 0.5 s; the tolerance allows for about one
    // frame.
    EXPECT_NEAR(unscaled->time() - unscaledTime, 0.5f, 0.02f);
}

TEST_F(CanvasParticles, PlayingParticlesRefreshTheirOwnRunWhileTheOtherBatchesStayCached) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {200, 100}, Color::blue());
    ParticleSystem* system = Sparks(canvas->transform(), {-60, 0}, 10);
    system->main().gravityModifier = -20.0f; // falls up the canvas
    Image* cover = MakeImage("Cover", canvas->transform(), {10, 10}, Color::green(), {60, 0});
    Render();
    // A reference, so the checks below see the list as it is after each frame. The values to
    // compare against are copied out first, since the list is updated in place.
    const CanvasDrawList& list = canvas->drawList();
    const std::uint64_t gathers = list.gathers;
    // The cover does not touch the particles, yet it keeps its own batch after theirs instead of
    // joining the first image's run.
    ASSERT_EQ(list.batches.size(), 3u) << "the image before, the particles' own run, the image after";
    const std::vector<std::uint32_t> gatheredIndices(list.indices.begin(),
                                                     list.indices.begin() + static_cast<long>(list.gatheredIndices));
    const std::size_t gatheredVertices = list.gatheredVertices;
    const int backStart = list.batches[0].indexStart, coverStart = list.batches[2].indexStart;

    for (int frame = 0; frame < 30; ++frame) {
        const std::uint64_t version = list.version;
        system->Emit(1);
        Render();
        // The two counters differ: gathers rises when the whole list is rebuilt, version also when
        // just the particles' run is refreshed.
        EXPECT_EQ(list.gathers, gathers) << "frame " << frame << ": only the particles changed";
        EXPECT_GT(list.version, version) << "frame " << frame << ": the particles' run went to the GPU";
        EXPECT_EQ(list.gatheredVertices, gatheredVertices);
        EXPECT_TRUE(std::equal(gatheredIndices.begin(), gatheredIndices.end(), list.indices.begin()));
        EXPECT_EQ(list.batches[0].indexStart, backStart);
        // The particles' run grows every frame, and this start must not move, so the growth may
        // not push the cover's indices along.
        EXPECT_EQ(list.batches[2].indexStart, coverStart);
        // Two triangles per particle: 2 particles and 12 indices in frame 0, 31 particles and 186
        // indices in frame 29.
        EXPECT_EQ(list.batches[1].indexCount, 6 * system->particleCount()) << "frame " << frame;
    }
    // The cached images and the refreshed particles read back together: the newest particle where it
    // is now, the cover where it was.
    ASSERT_EQ(system->particleCount(), 31);
    EXPECT_TRUE(Near(Pixel(160, 50), Green));
    EXPECT_TRUE(Near(Pixel(40, 50), Red)) << "the particle emitted last, not moved yet";
    // All particles rise from the same place, so the highest one is the oldest.
    float top = 0.0f;
    for (const ParticleSystem::Particle& p : system->particles())
        top = std::max(top, p.position.y);
    ASSERT_GT(top, 15.0f);
    const int y = 50 + static_cast<int>(std::lround(top));
    // The square reaches 5 units above its centre, so 3 up is inside and 7 up is clear of it, with
    // room for rounding the position.
    EXPECT_TRUE(Near(Pixel(40, y + 3), Red)) << "the oldest particle where it is now";
    EXPECT_TRUE(Near(Pixel(40, y + 7), Blue));

    // Any other change gathers the list again.
    cover->SetColor(Color::red());
    Render();
    EXPECT_EQ(list.gathers, gathers + 1);
    EXPECT_TRUE(Near(Pixel(160, 50), Red));
}

// The same canvas at its reference size and at half of it: the particle keeps its canvas place.
class ScaledCanvasParticles : public UIRenderTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the larger size is already in
    // place when set-up runs.
    ScaledCanvasParticles() {
        screenWidth = 1280;
        screenHeight = 720;
    }
};

TEST_F(ScaledCanvasParticles, StayAtTheirCanvasPlaceThroughTheScaler) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    MakeImage("Back", canvas->transform(), {1280, 720}, Color::blue());
    Sparks(canvas->transform(), {320, -180}, 40); // centred at (960, 180) of the reference canvas
    Step();
    ReadScreen();
    EXPECT_TRUE(Near(Pixel(960, 180), Red));
    EXPECT_EQ(CountPixels(0, 0, 1280, 720, Red, 8), 40 * 40);
    EXPECT_TRUE(Near(Pixel(960 + 25, 180), Blue));

    // Surface, Screen and the fixture's own size change together: the first two describe the new
    // screen to the engine, the fields to the pixel helpers.
    surface->Resize(640, 360);
    Screen::SetSize(640, 360);
    screenWidth = 640;
    screenHeight = 360;
    Step();
    ReadScreen();
    // At scale 0.5 the centre (960, 180) becomes (480, 90) and the 40-unit square covers x
    // 470..490, so x 493 is already background.
    EXPECT_TRUE(Near(Pixel(480, 90), Red));
    EXPECT_EQ(CountPixels(0, 0, 640, 360, Red, 8), 20 * 20) << "half the pixels each way";
    EXPECT_TRUE(Near(Pixel(480 + 13, 90), Blue));
    surface->Resize(1280, 720);
}

} // namespace
} // namespace Engine::Testing
