#pragma once
// Test support: a fresh content root and data root under the system's temporary folder, with the
// framework's copies of the engine paths taken from them, so no test reads the real content or writes
// into the user's home.

#include "engine/io/TestFolder.h"

#include "engine/core/Debug.h"
#include "framework/kernel/Application.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Vantrel::Testing {

class KernelTestFolder : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        EngineTests::TestFolder::SetUp();
        Engine::Debug::SetConsoleEnabled(false);
        Application::CacheRuntimeValues();
        persistent = Application::PersistentDataPath();
        streaming = Application::StreamingAssetsPath();
    }

    void TearDown() override {
        EngineTests::TestFolder::TearDown();
        Application::CacheRuntimeValues();
        Engine::Debug::SetConsoleEnabled(true);
    }

    // Writes a packaged file below the content root (streaming assets included, which the engine's file
    // layer would refuse to change).
    void Package(const std::string& relativePath, std::string_view text) const {
        const std::filesystem::path file = content / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        ASSERT_TRUE(out.good()) << file;
    }

    std::filesystem::path persistent, streaming;
};

} // namespace Vantrel::Testing
