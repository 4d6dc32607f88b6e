#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/TestCertificate.h"
#include "tools/servers/TestRoutes.h"

namespace NetTest {

using namespace std::chrono_literals;

// Plays the frame loop on the calling thread: runs main-thread callbacks until `done` holds or `limit`
// has passed.
template <class Predicate> bool PumpUntil(Predicate done, std::chrono::milliseconds limit = 10s) {
    Engine::MainThreadQueue::SetMainThread();
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Engine::MainThreadQueue::Instance().Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// A fresh folder under the system's temporary directory, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-net-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The test routes served over plain HTTP and over HTTPS with a certificate made for this run, whose
// PEM file a client trusts through CaFile().
class LoopbackPeers {
public:
    LoopbackPeers()
        : _certificate(
              std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate())),
          _plain(Servers::HttpServer::Options{}),
          _tls(Servers::HttpServer::Options{.certificate = _certificate}) {
        _caFile = _folder.Path() / "loopback-ca.pem";
        _certificate->WriteCertificate(_caFile);
        Servers::AddTestRoutes(_plain);
        Servers::AddTestRoutes(_tls);
        _plain.Start();
        _tls.Start();
    }

    Servers::HttpServer& Plain() { return _plain; }
    Servers::HttpServer& Tls() { return _tls; }
    std::string CaFile() const { return _caFile.string(); }

private:
    TemporaryFolder _folder;
    std::shared_ptr<const Servers::TestCertificate> _certificate;
    Servers::HttpServer _plain;
    Servers::HttpServer _tls;
    std::filesystem::path _caFile;
};

} // namespace NetTest
