// The game suite draws headless, counts allocations and talks to loopback peers with the same helpers
// as the engine and framework suites.
#include "engine/core/AllocationCounter.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"
#include "engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Engine::Testing::AllocationCounter;

class GameSuiteRendering : public Engine::Testing::RenderTest {};

// The camera sits five units back on z and looks at the origin, so the cube there covers the
// centre pixel while the corner pixel keeps the clear colour. Reading one pixel of each shows both
// that the cube was drawn and that it did not fill the frame.
TEST_F(GameSuiteRendering, ReadsBackAFrameOfACubeOverTheBackground) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Engine::Color::blue());
    MakePrimitive(Engine::PrimitiveType::Cube, {0, 0, 0}, Engine::Color::red());
    RenderFrame();
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(Width / 2, Height / 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(1, 1), {0, 0, 255, 255}));
}

TEST(GameSuiteAllocations, CountsTheAllocationsOfThisThreadOnly) {
    AllocationCounter counter;
    // Two allocations are expected: make_unique allocates the vector object, and its constructor
    // allocates room for 100 ints.
    auto block = std::make_unique<std::vector<int>>(100);
    EXPECT_EQ(counter.Allocations(), 2u) << "the vector and its storage";
    EXPECT_GE(counter.Bytes(), 100 * sizeof(int));
    counter.Reset();
    // 50 elements fit the capacity of 100 already held, so the count stays at zero after the
    // reset.
    block->assign(50, 7);
    EXPECT_EQ(counter.Allocations(), 0u) << "refilling within its capacity allocates nothing";
}

TEST(GameSuiteLoopback, AnHttpRequestReachesTheLoopbackServer) {
    NetTest::LoopbackPeers peers;
    Engine::HttpRequest request;
    request.url = peers.Plain().BaseUrl() + "/ok";
    request.timeoutSeconds = 10;
    // The callback holds its own share of this slot, so a reply that comes after a failed wait has
    // ended the test still writes to live memory.
    auto response = std::make_shared<std::optional<Engine::HttpResponse>>();
    Engine::HttpClient::Send(std::move(request),
                             [response](const Engine::HttpResponse& r) { *response = r; });
    ASSERT_TRUE(NetTest::PumpUntil([&] { return response->has_value(); }));
    EXPECT_EQ((*response)->statusCode, 200);
    EXPECT_EQ((*response)->BodyText(), "hello");
}

} // namespace
