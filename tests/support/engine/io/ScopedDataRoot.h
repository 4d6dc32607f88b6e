#pragma once

#include "engine/io/Directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace EngineTests {

// A data root of its own for one test: a fresh folder under the system's temporary folder, named after
// the running test, is the engine's data root while the object lives; then the previous root comes back
// and the folder is removed. Declare it before anything that writes into the data root, so it outlives it.
class ScopedDataRoot {
public:
    explicit ScopedDataRoot(const std::string& prefix)
        : _path(std::filesystem::temp_directory_path() /
                (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          _previous(Engine::Directories::Root()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
        Engine::Directories::SetRoot(_path);
    }
    ~ScopedDataRoot() {
        Engine::Directories::SetRoot(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScopedDataRoot(const ScopedDataRoot&) = delete;
    ScopedDataRoot& operator=(const ScopedDataRoot&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
    std::string _previous;
};

} // namespace EngineTests
