#pragma once
// Test support: a loopback server with the scripted routes, and a world whose real-time clock moves
// only while no exchange is in flight, so that the handler's waits of seconds or minutes run in
// milliseconds and the server records arrivals on the engine clock.

#include "../kernel/LogCapture.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/ScriptedRoutes.h"
#include "tools/servers/TestRoutes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::CrossPromo::Testing {

using Step = Servers::ScriptedRoutes::Step;

class CrossPromoNetworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _server = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{});
        _routes = std::make_unique<Servers::ScriptedRoutes>();
        _routes->AddTo(*_server);
        Servers::AddTestRoutes(*_server);
        _routes->SetClock([] { return _clock.load(); });
        _server->Start();
    }
    static void TearDownTestSuite() {
        _server.reset();
        _routes.reset();
    }

    void SetUp() override {
        _routes->Reset();
        _savedClient = NetworkHandler::Client();
        NetworkHandler::Client().timeoutSeconds = 5.0;
        world = std::make_unique<Engine::World>();
        _clock = Engine::Time::realtimeSinceStartupAsDouble();
        Utility::ThreadUtility::SetMainThreadId();
        engineHost = std::make_unique<EngineHostService>();
        static_cast<ICoreService&>(*engineHost).Initialize();
        CoreSeam::SetEngineHost(engineHost.get());
        // The retry tests step the engine's clock through the delays, which count on the wall clock.
        CoreSeam::SetWallClockSource([] { return Engine::Time::realtimeSinceStartupAsDouble(); });
        DrainStore();
    }

    void TearDown() override {
        struct RestoreWallClock {
            ~RestoreWallClock() { CoreSeam::SetWallClockSource(nullptr); }
        } restoreWallClock;
        // Leaves the process-wide flag and store as the next test expects them.
        if (NetworkHandler::Offline()) {
            _routes->Script("clear", {Step::Answer(200)});
            NetworkHandler handler;
            auto cleared = handler.SendGetAsync(Url("clear"), "[Test]");
            PlayUntil([&] { return cleared.IsCompleted(); });
        }
        PlayFrames(60);
        DrainStore();
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreService&>(*engineHost).Deinitialize();
        engineHost.reset();
        world.reset();
        NetworkHandler::Client() = _savedClient;
    }

    static void DrainStore() {
        while (NetworkHandler::Requests().ConsumeRequest()) {
        }
    }

    // Steps frames of `delta` engine seconds (none while an exchange is in flight) until `done` holds,
    // for at most `limit` of wall time.
    template <class Predicate>
    bool PlayUntil(Predicate done, double delta = 0.05, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (NetworkHandler::ExchangesInFlight() > 0) {
                world->StepFrame(0.0);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else {
                _clock = Engine::Time::realtimeSinceStartupAsDouble() + delta;
                world->StepFrame(delta);
            }
        }
    }
    void PlayFrames(int frames, double delta = 0.05) {
        int played = 0;
        PlayUntil([&] { return played++ >= frames; }, delta);
    }
    // Plays engine time on, as above.
    void PlaySeconds(double seconds, double delta = 0.05) {
        const double until = Now() + seconds;
        PlayUntil([&] { return Now() >= until - 1e-9; }, delta);
    }

    static double Now() { return Engine::Time::realtimeSinceStartupAsDouble(); }
    static std::string Url(const std::string& name) { return _server->BaseUrl() + Servers::ScriptedRoutes::Prefix + name; }
    static std::string BaseUrl() { return _server->BaseUrl(); }
    static const Servers::ScriptedRoutes& Routes() { return *_routes; }

    // The gaps between consecutive arrivals of one name, in engine seconds.
    static std::vector<double> Gaps(const std::string& name) {
        const auto requests = _routes->Requests(name);
        std::vector<double> gaps;
        for (std::size_t i = 1; i < requests.size(); ++i)
            gaps.push_back(requests[i].arrival - requests[i - 1].arrival);
        return gaps;
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<EngineHostService> engineHost;

private:
    static inline std::unique_ptr<Servers::HttpServer> _server;
    static inline std::unique_ptr<Servers::ScriptedRoutes> _routes;
    static inline std::atomic<double> _clock{0.0};
    NetworkHandler::ClientSettings _savedClient;
};

} // namespace Vantrel::CrossPromo::Testing
