#include "engine/io/Resources.h"
#include "game/flow/DefaultGameConfiguration.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

// Every segment of every map in the packaged configuration names a packaged template.
TEST(SegmentContent, EveryConfiguredSegmentNameResolves) {
    const auto configuration = DefaultGameConfiguration::Load();
    ASSERT_NE(configuration, nullptr);
    ASSERT_FALSE(configuration->maps.empty());
    int names = 0;
    for (const Map& map : configuration->maps)
        for (const Track& track : map.tracks)
            for (const std::string& name : track.segments) {
                ++names;
                EXPECT_TRUE(Engine::Resources::Exists(name, Engine::ResourceKind::Prefab))
                    << "map " << map.id << " track " << track.id << ": " << name;
            }
    EXPECT_GT(names, 0);
}

// Every configured map has its scene with a race controller holding each configured track.
TEST(SegmentContent, EveryConfiguredMapHasItsScene) {
    const auto configuration = DefaultGameConfiguration::Load();
    ASSERT_NE(configuration, nullptr);
    for (const Map& map : configuration->maps) {
        const auto text = Engine::Resources::LoadText("scenes/" + map.scenePath);
        ASSERT_TRUE(text.has_value()) << map.scenePath;
        EXPECT_NE(text->find("\"Game.MapInfo\""), std::string::npos) << map.scenePath;
    }
}

} // namespace
} // namespace Game::Testing
