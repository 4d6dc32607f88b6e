// The frame-time graph: bar heights, the marker's walk to the left, the statistics' texts in two
// cultures, sampling while hidden, the bounds read when shown, and a steady frame without allocation.
#include "OverlayTestSupport.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Time.h"
#include "framework/kernel/metadata/CultureInfo.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/fpscounter/FpsGraphDisplayer.h"

#include <gtest/gtest.h>

namespace Vantrel::TesterGUI::FpsCounter {
namespace {

using Engine::Color32;

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A graph drawn straight from a sample buffer that the tests fill by hand, with no service around
// it.
class Graph : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(1280, 720);
        world = std::make_unique<Engine::Testing::TestWorld>();
        samples = std::make_unique<FrameTimeBuffer>(settings.sampleCount);
        graph = std::make_unique<FpsGraphDisplayer>(settings, *samples);
    }
    void TearDown() override {
        graph.reset();
        world.reset();
        Engine::Screen::ResetToDefaults();
    }
    // Redraws after the refresh interval has passed.
    void Redraw() {
        world->Step(1, 0.2);
        graph->RedrawTexture();
    }
    // Rows of column x drawn in `color`, counted from the bottom.
    int ColumnHeight(int x, Color32 color) const {
        int rows = 0;
        // Pixels are stored row by row, sampleCount to a row. A match counts wherever it stands in
        // the column, gaps included.
        for (int y = 0; y < settings.textureHeight; ++y)
            if (Same(graph->pixels()[static_cast<size_t>(y) * settings.sampleCount + x], color)) ++rows;
        return rows;
    }

    FPSCounterSettings settings;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    std::unique_ptr<FrameTimeBuffer> samples;
    std::unique_ptr<FpsGraphDisplayer> graph;
};

struct BarCase {
    float seconds;
    int pixels;
};
class GraphBars : public Graph, public ::testing::WithParamInterface<BarCase> {};

// While the buffer is not full, samples fill the columns from the left, so the one sample stands
// in column 0 and column 1 is still empty.
TEST_P(GraphBars, AFrameTimeDrawsABarOfItsHeight) {
    samples->Add(GetParam().seconds);
    Redraw();
    EXPECT_EQ(ColumnHeight(0, graph->plotColor()), GetParam().pixels) << GetParam().seconds;
    EXPECT_EQ(ColumnHeight(1, graph->plotColor()), 0) << "an unfilled slot draws nothing";
}

// Doubling the time from 1/60 to 1/30 s doubles the bar from 6 to 12 rows, but 0.5 s adds just one
// row to the 39 of 0.1 s, because a bar cannot rise past the top of the texture.
INSTANTIATE_TEST_SUITE_P(, GraphBars,
                         ::testing::Values(BarCase{1.0f / 60, 6}, BarCase{1.0f / 30, 12}, BarCase{0.1f, 39},
                                           BarCase{0.5f, 40}, BarCase{0.0f, 0}, BarCase{1.0f / 90, 3}));

TEST_F(Graph, TheBackgroundHasStripesGuidesAndScaledAlphas) {
    EXPECT_EQ(graph->plotColor().a, 153);
    EXPECT_EQ(graph->markerColor().a, 153);
    const auto& bg = graph->backgroundPixels();
    auto at = [&](int x, int y) { return bg[static_cast<size_t>(y) * settings.sampleCount + x]; };
    EXPECT_EQ(at(1, 0).a, 91) << "background";
    EXPECT_EQ(at(15, 0).a, 91) << "stripe";
    EXPECT_EQ(at(15, 0).r, 102);
    EXPECT_EQ(at(238, 5).r, 128) << "the column before the last";
    EXPECT_EQ(at(3, 12).a, 76) << "guide rows at 12 and 24";
    EXPECT_EQ(at(3, 24).a, 76);
}

TEST_F(Graph, AMarkerMovesOneColumnLeftPerSample) {
    // Filling the buffer first makes the next Add replace the oldest sample, and from then on the
    // newest one stands in the last column. The marker is drawn there, then one column to its left
    // when another frame time follows.
    for (int i = 0; i < settings.sampleCount; ++i) samples->Add(1.0f / 60);
    samples->Add(FpsGraphDisplayer::specialMarkerValue);
    Redraw();
    const int last = settings.sampleCount - 1;
    EXPECT_EQ(ColumnHeight(last, graph->markerColor()), settings.textureHeight - 1);
    samples->Add(1.0f / 60);
    Redraw();
    EXPECT_EQ(ColumnHeight(last, graph->markerColor()), 0);
    EXPECT_EQ(ColumnHeight(last - 1, graph->markerColor()), settings.textureHeight - 1);
    EXPECT_EQ(ColumnHeight(last, graph->plotColor()), 6) << "the newest sample is the rightmost column";
}

TEST_F(Graph, RedrawsAtMostOncePerInterval) {
    samples->Add(1.0f / 60);
    Redraw();
    samples->Add(0.1f);
    world->Step(1, 0.05);
    graph->RedrawTexture();
    EXPECT_EQ(ColumnHeight(1, graph->plotColor()), 0) << "within 0.1 s nothing is redrawn";
    // This makes 0.11 s since the last real redraw but just 0.06 s since the refused one, so a
    // refused call must not restart the interval.
    world->Step(1, 0.06);
    graph->RedrawTexture();
    EXPECT_EQ(ColumnHeight(1, graph->plotColor()), 39);
}

TEST_F(Graph, StatisticsTextsFollowTheCulture) {
    // 0.0166 s is 16.6 ms, rounded to 17, and 1 / 0.0166 is 60.24, shown with one decimal. A time
    // of zero has no rate and gives NaN.
    EXPECT_EQ(FpsGraphDisplayer::Ms(0.0166f), "17ms");
    EXPECT_EQ(FpsGraphDisplayer::Fps(0.0166f), "60.2 FPS");
    EXPECT_EQ(FpsGraphDisplayer::Ms(0), "NaN");
    EXPECT_EQ(FpsGraphDisplayer::Fps(0), "NaN");
    // The culture is shared by the whole process, so the old one is kept and put back. A failed
    // EXPECT does not end the test, so the restoring line is still reached.
    const Metadata::CultureInfo was = Metadata::SystemLocaleProvider::CultureInfo();
    Metadata::SystemLocaleProvider::SetCultureInfo(*Metadata::CultureInfo::FromName("de-DE"));
    EXPECT_EQ(FpsGraphDisplayer::Fps(0.0166f), "60,2 FPS");
    Metadata::SystemLocaleProvider::SetCultureInfo(was);

    samples->Add(0.02f);
    samples->Add(0.01f);
    samples->Add(FpsGraphDisplayer::specialMarkerValue);
    Redraw();
    // Low is the longest frame time and so the lowest rate: 0.02 s gives 20 ms and 50 FPS.
    EXPECT_EQ(graph->stats(0), "Low: 20ms/50 FPS High: 10ms/100 FPS") << "markers are left out";
}

TEST_F(Graph, ReversedBoundsDrawTheSameRectangle) {
    graph->SetXStart(0.9f);
    graph->SetXEnd(0.1f);
    // Kept by value, since the bounds change before the comparison. On a screen 1280 wide, 0.1 to
    // 0.9 gives x = 128 and a width of 1024.
    const Engine::Rect reversed = graph->currentRect();
    graph->SetXStart(0.1f);
    graph->SetXEnd(0.9f);
    EXPECT_EQ(reversed.x, graph->currentRect().x);
    EXPECT_EQ(reversed.width, graph->currentRect().width);
    EXPECT_NEAR(graph->currentRect().x, 128.0f, 0.01f);
    EXPECT_NEAR(graph->currentRect().width, 1024.0f, 0.01f);
}

using Vantrel::Testing::OverlayTest;

TEST_F(OverlayTest, SamplingGoesOnWhileTheGraphIsHidden) {
    Start();
    Frame(5);
    EXPECT_FALSE(fps->IsVisible());
    // One sample is taken per frame, 5 here. Showing and hiding the graph must not clear them, so
    // three more frames give 8.
    EXPECT_EQ(fps->samples()->Count(), 5);
    EXPECT_NEAR(fps->samples()->lastAddeValue, static_cast<float>(Engine::Testing::TestWorld::kFrame), 1e-6);
    fps->SetVisbile(true);
    fps->SetVisbile(false);
    Frame(3);
    EXPECT_EQ(fps->samples()->Count(), 8);
}

TEST_F(OverlayTest, ShowingReadsTheStoredBoundsOrTheBottomBand) {
    Start();
    EXPECT_NEAR(fps->displayer()->YStart(), 0.01f, 1e-6) << "the configured starting rectangle";
    service->ShowFPSCounter();
    EXPECT_TRUE(fps->IsVisible());
    EXPECT_NEAR(fps->displayer()->YStart(), 0.86f, 1e-6);
    EXPECT_NEAR(fps->displayer()->YEnd(), 0.95f, 1e-6);
    service->HideFPSCounter();
    // The bound is stored while the counter is hidden, because showing is what reads it. The 0.5
    // then replaces the 0.86 used when nothing is stored.
    Configuration::FloatParam("fpsYStart", 0.0f).SetValue(0.5f);
    service->ShowFPSCounter();
    EXPECT_NEAR(fps->displayer()->YStart(), 0.5f, 1e-6) << "a stored bound wins";
    service->PlaceFPSMarker("lap");
    // No frame runs before this check, as its sample would take the marker's place as the last
    // value.
    EXPECT_EQ(fps->samples()->lastAddeValue, FpsGraphDisplayer::specialMarkerValue);
}

TEST_F(OverlayTest, ASteadyFrameWithTheGraphShownAllocatesNothing) {
    Start();
    fps->SetVisbile(true);
    Frame(30);
    // Between two redraws: the sample, the redraw check and the graph's drawing.
    world->Step(1, 0.001);
    // This uncounted update takes a redraw that may have fallen due. The loop does not step the
    // world, so the clock stands still and no further redraw enters the count.
    CoreSeam::Update().Invoke();
    Engine::Testing::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
        CoreSeam::Update().Invoke();
        fps->displayer()->DrawOverlay();
    }
    EXPECT_EQ(counter.Allocations(), 0u);
}

} // namespace
} // namespace Vantrel::TesterGUI::FpsCounter
