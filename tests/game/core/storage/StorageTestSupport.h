#pragma once
// Test support: a real preference-store file in a temporary folder behind a fresh game storage, and
// a way to start over as a new process would (a new store on the same file, a fresh Storage).

#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace StorageTesting {

// An empty folder under the temporary directory, named after the running test.
inline std::filesystem::path FreshTestFolder(std::string_view prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("racer-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class StorageFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("storage");
        Engine::Debug::SetConsoleEnabled(false);
        Restart();
    }
    void TearDown() override {
        Tamsol::Storage::Storage::Reset();
        store.reset();
        Engine::Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(folder);
    }

    // Drops everything in memory and opens the same file again.
    void Restart() {
        Tamsol::Storage::Storage::Reset();
        store.reset();
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = MakeProvider();
        Tamsol::Storage::Storage::Init(std::move(settings));
    }

    // What the storage writes to: the file through `store`, unless a test puts something in between.
    virtual std::shared_ptr<Tamsol::Storage::IStorageProvider> MakeProvider() {
        return std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
    }

    // What another process would read from the file now.
    std::string OnDisk(const std::string& key) const {
        Engine::PreferenceStore reader(folder / "preferences.db");
        return reader.GetString(key, "<absent>");
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
};

// The same storage for a fixture built on another test base: opened in its SetUp, closed (the folder
// removed) in its TearDown.
class TemporaryStorage {
public:
    void Open(std::string_view prefix) {
        folder = FreshTestFolder(prefix);
        Engine::Debug::SetConsoleEnabled(false);
        Tamsol::Storage::Storage::Reset();
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
    }
    void Close() {
        Tamsol::Storage::Storage::Reset();
        store.reset();
        Engine::Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
};

// Every warning the engine logs while it lives.
class Warnings {
public:
    Warnings()
        : _handler(Engine::Debug::logMessageReceived +=
                   [this](std::string_view message, std::string_view, Engine::LogType type) {
                       if (type == Engine::LogType::Warning) lines.emplace_back(message);
                   }) {}
    ~Warnings() { Engine::Debug::logMessageReceived -= _handler; }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    std::vector<std::string> lines;

private:
    Engine::Event<std::string_view, std::string_view, Engine::LogType>::Handler _handler;
};

} // namespace StorageTesting
