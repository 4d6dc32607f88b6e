#pragma once

#include "engine/io/Directories.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace EngineTests {

// A fresh folder under the system's temporary folder holding "content" (the content root) and "data"
// (the data root), so no test reads the real content or writes into the user's home.
class TestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Other users may traverse it, so a test that drops privileges meets only the permissions it set.
        std::filesystem::permissions(root, std::filesystem::perms(0755));
        content = root / "content";
        data = root / "data";
        std::filesystem::create_directories(content / "StreamingAssets");
        Engine::Resources::SetContentRoot(content);
        Engine::Directories::SetRoot(data);
    }

    void TearDown() override {
        Engine::Resources::SetContentRoot({});
        Engine::Directories::SetRoot(root / "gone"); // never the user's home, even after the test
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::filesystem::path root, content, data;
};

} // namespace EngineTests
