#pragma once
// Test support: the local servers the kernel's network services talk to, started in-process on
// loopback (an asset server over HTTPS and plain HTTP, the HTTPS date source, four NTP responders),
// and a world to play frames in while the services wait for them.

#include "KernelTestFolder.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "tools/servers/AssetRoutes.h"
#include "tools/servers/DateSource.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/NtpServer.h"
#include "tools/servers/TestCertificate.h"
#include "tools/servers/TestRoutes.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Vantrel::Testing {

class LocalServers {
public:
    LocalServers()
        : _certificate(
              std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate())),
          _tls(Servers::HttpServer::Options{.certificate = _certificate}),
          _plain(Servers::HttpServer::Options{}), _assets(_folder.Path() / "served") {
        std::filesystem::create_directories(_assets.Root());
        _caFile = _folder.Path() / "loopback-ca.pem";
        _certificate->WriteCertificate(_caFile);
        for (Servers::HttpServer* server : {&_tls, &_plain}) {
            Servers::AddTestRoutes(*server);
            _assets.AddTo(*server);
            _date.AddTo(*server);
            server->Start();
        }
        for (auto& ntp : _ntp) {
            ntp = std::make_unique<Servers::NtpServer>();
            ntp->Start();
        }
    }

    Servers::HttpServer& Tls() { return _tls; }
    Servers::HttpServer& Plain() { return _plain; }
    Servers::AssetRoutes& Assets() { return _assets; }
    Servers::DateSource& Date() { return _date; }
    Servers::NtpServer& Ntp(std::size_t index) { return *_ntp[index]; }
    std::string CaFile() const { return _caFile.string(); }

    // Writes a file the asset server serves.
    void Serve(const std::string& relativePath, std::string_view bytes) const {
        const auto file = _assets.Root() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    NetTest::TemporaryFolder _folder;
    std::shared_ptr<const Servers::TestCertificate> _certificate;
    Servers::HttpServer _tls;
    Servers::HttpServer _plain;
    Servers::AssetRoutes _assets;
    Servers::DateSource _date;
    std::array<std::unique_ptr<Servers::NtpServer>, 4> _ntp;
    std::filesystem::path _caFile;
};

// A temporary data root, the local servers (shared by the suite), a world with a running engine-host
// service handed to the services, and a configuration document given as JSON.
class KernelNetworkTest : public KernelTestFolder {
protected:
    static void SetUpTestSuite() { _servers = std::make_unique<LocalServers>(); }
    static void TearDownTestSuite() { _servers.reset(); }

    void SetUp() override {
        KernelTestFolder::SetUp();
        Engine::HttpClient::SetExtraCaFile(_servers->CaFile());
        world = std::make_unique<Engine::World>();
        Utility::ThreadUtility::SetMainThreadId();
        engineHost = std::make_unique<EngineHostService>();
        ICoreService& contract = *engineHost;
        contract.Initialize();
        CoreSeam::SetEngineHost(engineHost.get());
    }

    void TearDown() override {
        CoreSeam::SetEngineHost(nullptr);
        ICoreService& contract = *engineHost;
        contract.Deinitialize();
        engineHost.reset();
        world.reset();
        CoreSeam::SetConfig(nullptr);
        Engine::HttpClient::SetExtraCaFile("");
        KernelTestFolder::TearDown();
    }

    static LocalServers& Servers() { return *_servers; }

    static void Configure(std::string_view json) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }

    // Plays frames of `delta` seconds (the world's clock) until `done` holds, for at most `limit` of
    // real time.
    template <class Predicate>
    bool PlayUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10),
                   double delta = 0.02) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            world->StepFrame(delta);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Plays frames for a stretch of real time (to see that nothing more happens).
    void PlayFor(std::chrono::milliseconds duration) {
        PlayUntil([] { return false; }, duration);
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<EngineHostService> engineHost;

private:
    static inline std::unique_ptr<LocalServers> _servers;
};

} // namespace Vantrel::Testing
