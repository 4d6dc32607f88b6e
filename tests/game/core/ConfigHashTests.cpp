/*
 * Ties the hash constant built into the game to the packaged configuration. One test digests the
 * raw bytes of the document itself, the other loads it through ConfigTools and expects the same
 * hash and the unchanged mark. Any edit of the document, even of whitespace, needs a new constant.
 */
#include "game/core/ConfigHash.h"

#include "engine/core/Debug.h"
#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/DiagnosticsConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Vantrel::Config::ConfigTools;

// The game runs against the project's own content (RACER_CONTENT), as the packaged game does.
TEST(ConfigHash, IsTheDigestOfThePackagedDocument) {
    const auto bytes = Engine::Files::ReadBytes(std::filesystem::path(Engine::Resources::ContentRoot()) /
                                                "Core/config.json");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(Vantrel::Data::Config::ConfigHash::HashValue,
              Engine::Digest::Md5Hex(
                  std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
}

TEST(ConfigHash, MarksThePackagedDocumentUnchanged) {
    Engine::Debug::SetConsoleEnabled(false);
    // Clearing the mark first means that the check below can pass only if the load sets it.
    ConfigTools::SetIsConfigFileUnchanged(false);
    const auto config = ConfigTools::LoadConfig(true);
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_EQ(ConfigTools::GetConfigHash(), Vantrel::Data::Config::ConfigHash::HashValue);
    EXPECT_TRUE(config->GetConfigNode<Vantrel::Config::DiagnosticsConfig>("diagnostics")->throwExceptions);
    // The cache belongs to ConfigTools, not to this test, so it is dropped before later tests run.
    ConfigTools::ResetConfigCache();
    Engine::Debug::SetConsoleEnabled(true);
}

} // namespace
