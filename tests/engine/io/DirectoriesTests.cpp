/*
 * Checks which folders the engine uses for saved data, cache and packaged content, both under a
 * set root and from the user's environment, and which paths count as inside StreamingAssets. The
 * root and the environment variables belong to the whole process, so the test that clears them
 * puts them back.
 */
#include "engine/io/Directories.h"

#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Engine::Directories;
namespace fs = std::filesystem;

namespace {

class DirectoriesTest : public EngineTests::TestFolder {};

TEST_F(DirectoriesTest, TheRootHoldsPersistentDataAndCache) {
    EXPECT_EQ(Directories::PersistentDataPath(), (data / "persistent").string());
    EXPECT_EQ(Directories::TemporaryCachePath(), (data / "cache").string());
    EXPECT_EQ(Directories::DataPath(), content.string());
    EXPECT_EQ(Directories::StreamingAssetsPath(), (content / "StreamingAssets").string());
}

TEST_F(DirectoriesTest, MovingTheRootChangesTheGeneration) {
    const auto before = Directories::Generation();
    Directories::SetRoot(data);
    EXPECT_EQ(Directories::Generation(), before) << "the same root is no move";
    Directories::SetRoot(root / "other");
    EXPECT_NE(Directories::Generation(), before);
    EXPECT_EQ(Directories::PersistentDataPath(), (root / "other" / "persistent").string());
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied before the change,
    // because setenv may invalidate the pointer that getenv returned; if there was none, _old
    // stays empty and the destructor unsets the variable rather than leaving it as an empty
    // string.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(DirectoriesTest, WithoutARootTheUsersHomesAreUsed) {
    // Only computes the paths: nothing is created there.
    Directories::SetRoot({});
    {
        const ScopedEnv dataHome("XDG_DATA_HOME", "/xdg/data");
        const ScopedEnv cacheHome("XDG_CACHE_HOME", "/xdg/cache");
        EXPECT_EQ(Directories::PersistentDataPath(), "/xdg/data/racer");
        EXPECT_EQ(Directories::TemporaryCachePath(), "/xdg/cache/racer");
    }
    {
        const ScopedEnv home("HOME", "/home/player");
        const ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        // A relative XDG path does not count, so the cache falls back to HOME just as the unset
        // data path does.
        const ScopedEnv cacheHome("XDG_CACHE_HOME", "relative/is/ignored");
        EXPECT_EQ(Directories::PersistentDataPath(), "/home/player/.local/share/racer");
        EXPECT_EQ(Directories::TemporaryCachePath(), "/home/player/.cache/racer");
    }
    Directories::SetRoot(data);
}

class StreamingAssetsMembership : public EngineTests::TestFolder,
                                  public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(StreamingAssetsMembership, FollowsTheResolvedPath) {
    EXPECT_EQ(Directories::IsInStreamingAssets(content / GetParam().first), GetParam().second)
        << GetParam().first;
}

// "StreamingAssetsX/a" shares the leading text but is another folder, so comparing plain prefixes
// would not do. "StreamingAssets/../a" starts inside and resolves to a path outside, and
// "x/../StreamingAssets/a" does the reverse.
INSTANTIATE_TEST_SUITE_P(
    , StreamingAssetsMembership,
    ::testing::Values(std::pair("StreamingAssets", true), std::pair("StreamingAssets/", true),
                      std::pair("StreamingAssets/a/b.txt", true), std::pair("x/../StreamingAssets/a", true),
                      std::pair("StreamingAssets/../a", false), std::pair("StreamingAssetsX/a", false),
                      std::pair("Core/config.json", false), std::pair("..", false)));

} // namespace
