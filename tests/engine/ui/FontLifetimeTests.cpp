// Fonts and the FreeType library they come from: a font may be the last thing released at exit.
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine::Testing {
namespace {

// The holder is made before the first font (so the library), hence destroyed after it at exit: the
// font's face must still be closed against a live library. The test process exiting cleanly is the check.
TEST(FontLifetime, AFontReleasedLastAtExitClosesItsFaceSafely) {
    static std::shared_ptr<Font> keptUntilExit;
    keptUntilExit = Font::CreateFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(keptUntilExit, nullptr);
    EXPECT_TRUE(keptUntilExit->HasCharacter(U'A'));
}

} // namespace
} // namespace Engine::Testing
