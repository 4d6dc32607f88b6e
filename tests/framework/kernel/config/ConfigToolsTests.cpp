/*
 * Puts config documents into a test folder, loads them through ConfigTools and checks the
 * resulting config, the logged lines and the changed or unchanged mark. ConfigLoading resets the
 * static state that ConfigTools and ConfigHash carry from one test to the next, and StoredPatch
 * adds patch files and a patch id on top of it. A test must lay out its input before the first
 * load, because that load is cached and later plain calls return the same object. Several
 * documents turn throwExceptions off while the defaults have it on, so that one flag tells which
 * of the two won.
 */
#include "../KernelTestFolder.h"
#include "../LogCapture.h"

#include "content/ConfigDigest.h"
#include "engine/core/Reflect.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/DiagnosticsConfig.h"
#include "framework/kernel/utility/CryptographyUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// What the game supplies: the digest of the document it was built with. Here the tests set it.
namespace Vantrel::Data::Config {
struct ConfigHash {
    // One value for the whole process, so the fixture sets it before each test and clears it
    // afterwards.
    static inline std::string HashValue;
};
ENGINE_REFLECT(ConfigHash, "Vantrel.Data.Config.ConfigHash", FIELD(HashValue));
} // namespace Vantrel::Data::Config

namespace ConfigToolsTests {

class ServicesFacadeSection final : public Vantrel::Config::ConfigNode {
public:
    // Both defaults are the opposite of what the project document is expected to hold, so reading
    // true here and false below proves the values came from the document.
    bool initializeCoreAutomatically = false;
    bool waitForRemoteConfig = true;
    std::string Key() const override { return "servicesFacade"; }
};
ENGINE_REFLECT_BASES(ServicesFacadeSection, "ConfigToolsTests.ServicesFacadeSection",
                     BASES(Vantrel::Config::ConfigNode), FIELD(initializeCoreAutomatically),
                     FIELD(waitForRemoteConfig));

namespace {

namespace fs = std::filesystem;
using Vantrel::Config::ConfigTools;
using Vantrel::Data::Config::ConfigHash;
using Vantrel::FilteredLogger::Severity;

const fs::path PackagedCompressedConfig =
    fs::path(RACER_PACKAGED_CONTENT_DIR) / "Core/compressed_config.bytes";

class ConfigLoading : public Vantrel::Testing::KernelTestFolder {
protected:
    // The base sets up its folder first. The cache has to be dropped because it is static: a
    // config loaded by an earlier test would otherwise be returned without reading this test's
    // files.
    void SetUp() override {
        KernelTestFolder::SetUp();
        ConfigTools::ResetConfigCache();
        ConfigTools::SetIsConfigFileUnchanged(false);
        ConfigHash::HashValue = RACER_CONFIG_DIGEST;
    }
    void TearDown() override {
        ConfigTools::ResetConfigCache();
        ConfigHash::HashValue.clear();
        KernelTestFolder::TearDown();
    }

    // ASSERT macros return from the function they stand in, so a failed write ends this helper but
    // not the test that called it.
    void PackageCompressed(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(Engine::Files::WriteBytes(content / "Core/compressed_config.bytes", bytes));
    }
    // Compresses the text as raw bytes, so the loader should inflate exactly the characters given
    // here.
    void PackageCompressedText(std::string_view text) const {
        PackageCompressed(Engine::Gzip::Compress(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }
    // Reads the document from the source tree, not the packed copy. An unreadable file gives an
    // empty text, which is why the digest test asserts that the text is not empty.
    static std::string ProjectConfigText() {
        return Engine::Files::ReadText(fs::path(RACER_SOURCE_DIR) / "content/Core/config.json").value_or("");
    }
    // The default is true, as the tests without a usable document show. A false result therefore
    // has to come from a document or a patch.
    static bool ThrowsExceptions(Vantrel::Config::Config& config) {
        return config.GetConfigNode<Vantrel::Config::DiagnosticsConfig>("diagnostics")->throwExceptions;
    }

    // Built with the fixture object, before SetUp runs, so lines logged during SetUp would count
    // in the exact comparisons below.
    Vantrel::Testing::LogCapture capture{Severity::All};
};

TEST_F(ConfigLoading, APackageWithOnlyTheCompressedDocumentLoadsIt) {
    // The file the build packs from content/Core/config.json, with the digest the build recorded.
    ASSERT_TRUE(fs::exists(PackagedCompressedConfig));
    // Only the compressed file is copied, so the loader must fail on the plain document first;
    // that accounts for the warning that precedes the success line.
    fs::create_directories(content / "Core");
    fs::copy_file(PackagedCompressedConfig, content / "Core/compressed_config.bytes");

    const auto config = ConfigTools::LoadConfig();

    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Could not load local Config",
                                                         "Loaded local config from compressed file."}));
    EXPECT_EQ(capture.Lines()[0].severity, Severity::Warning);
    EXPECT_EQ(capture.Lines()[1].severity, Severity::Info);
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_TRUE(ConfigTools::IsHashValid());
    const auto facade = config->GetConfigNode<ServicesFacadeSection>("servicesFacade");
    EXPECT_TRUE(facade->initializeCoreAutomatically);
    EXPECT_FALSE(facade->waitForRemoteConfig);
    // Compares pointers: the second call has to hand back the cached object, not an equal one
    // built afresh.
    EXPECT_EQ(ConfigTools::LoadConfig(), config);
    EXPECT_EQ(ConfigTools::lastLoadedConfig(), config);
}

TEST_F(ConfigLoading, TheBuildDigestIsTheDigestOfTheProjectDocument) {
    const std::string text = ProjectConfigText();
    ASSERT_FALSE(text.empty());
    // Ties the digest recorded by the build to the MD5 of the source text. If the two drift apart,
    // the project's own document would count as changed.
    EXPECT_EQ(std::string(RACER_CONFIG_DIGEST), Vantrel::Utility::CryptographyUtility::MD5(text));
    EXPECT_TRUE(ConfigTools::ValidateHash(text));
}

TEST_F(ConfigLoading, AChangedDocumentWithAStaleDigestLoadsButIsMarkedChanged) {
    // Starts from the opposite value, so the false expected below can only be set by the load
    // itself.
    ConfigTools::SetIsConfigFileUnchanged(true);
    PackageCompressedText(R"({"diagnostics": {"throwExceptions": false}})");
    const auto config = ConfigTools::LoadConfig();
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_FALSE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, WithoutTheGamesDigestNoDocumentCountsAsUnchanged) {
    ConfigHash::HashValue.clear();
    // This is the document whose digest would match, so the missing digest is the only reason left
    // for the changed mark.
    Package("Core/config.json", ProjectConfigText());
    ConfigTools::LoadConfig();
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_EQ(ConfigTools::GetConfigHash(), "");
}

TEST_F(ConfigLoading, ThePlainDocumentWinsAndTheCompressedOneIsNotOpened) {
    Package("Core/config.json", R"({"diagnostics": {"throwExceptions": false}})");
    PackageCompressed({1, 2, 3}); // not gzip: opening it would be reported
    const auto config = ConfigTools::LoadConfig();
    EXPECT_FALSE(ThrowsExceptions(*config));
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();
}

TEST_F(ConfigLoading, NoPackagedDocumentGivesTheDefaults) {
    const auto config = ConfigTools::LoadConfig();
    // One line per attempt: the plain document is tried first, then the compressed one. Neither
    // failure throws, and the caller still gets a usable config.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Could not load local Config", "Local config not found"}));
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_TRUE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, AnEmptyPackageGivesTheDefaults) {
    // An empty plain file counts as not loaded, so the loader goes on to the compressed file and
    // finds that empty as well.
    Package("Core/config.json", "");
    PackageCompressed({});
    const auto config = ConfigTools::LoadConfig();
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Could not load local Config", "Local config is empty"}));
    EXPECT_TRUE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, DamagedCompressedDataGivesTheDefaults) {
    PackageCompressed({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 0xff, 0xff});
    const auto config = ConfigTools::LoadConfig();
    ASSERT_EQ(capture.Lines().size(), 2u);
    // The text is left unchecked, unlike in the neighbouring tests; only the number of lines and
    // the severity are fixed.
    EXPECT_EQ(capture.Lines()[1].severity, Severity::Error);
    EXPECT_TRUE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, ACompressedDocumentThatInflatesPastTheCapGivesTheDefaults) {
    // A valid document padded with blanks to a megabyte past the cap: a few kilobytes compressed.
    std::string text = R"({"diagnostics": {"throwExceptions": false})";
    // The outer brace stays open until after the padding, so the blanks lie inside the object and
    // the text remains valid JSON. Its length is the cap plus 1048576 blanks and 43 other
    // characters, so size is the only ground for refusing it.
    text.append(ConfigTools::MaxDecompressedConfigBytes + (1u << 20), ' ');
    text += '}';
    PackageCompressedText(text);
    // Asks for the large buffer to be released before the load, which inflates data of its own.
    text.clear();
    text.shrink_to_fit();

    const auto config = ConfigTools::LoadConfig();

    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Could not load local Config",
                                   "Local config could not be decompressed: the data inflates to more than " +
                                       std::to_string(ConfigTools::MaxDecompressedConfigBytes) + " bytes."}));
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1].severity, Severity::Error);
    // The padded document says false, so true shows that no part of it was used.
    EXPECT_TRUE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, AMalformedDocumentIsReportedAndTheDefaultsTakeOver) {
    // The key lacks its quotes, which JSON does not allow.
    Package("Core/config.json", R"({"diagnostics": {throwExceptions: false}})");
    // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its own
    // and a variable declared there would be gone afterwards.
    std::shared_ptr<Vantrel::Config::Config> config;
    ASSERT_NO_THROW(config = ConfigTools::LoadConfig());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Texts()[0], "Corrupted config file. Check config.json.");
    EXPECT_EQ(capture.Lines()[0].severity, Severity::Error);
    EXPECT_TRUE(ThrowsExceptions(*config));
}

TEST_F(ConfigLoading, TheStreamingAssetsDocumentIsTakenOnlyWhenAskedFor) {
    Package("Core/config.json", R"({"a": 1})");
    Package("StreamingAssets/Core/config.json", R"({"a": 2})");
    EXPECT_EQ(ConfigTools::LoadConfigText(false), R"({"a": 1})");
    // The text from this route ends in a newline, while the plain route returns it without one.
    EXPECT_EQ(ConfigTools::LoadConfigText(true), "{\"a\": 2}\n");
}

TEST_F(ConfigLoading, ForcingAReloadReadsThePackageAgain) {
    Package("Core/config.json", R"({"diagnostics": {"throwExceptions": false}})");
    // Holding this pointer keeps the first config alive, so a later object cannot reuse its
    // address and the comparisons by pointer stay meaningful.
    const auto first = ConfigTools::LoadConfig();
    EXPECT_NE(ConfigTools::LoadConfigFromFile(), first);
    // LoadConfigFromFile built a separate object and left the cache alone, so a plain load still
    // returns the first one.
    EXPECT_EQ(ConfigTools::LoadConfig(), first);
    EXPECT_NE(ConfigTools::LoadConfig(true), first);
}

// Starts with a patch that turns throwExceptions off and a counter patch that turns it on. The
// digest the patch was made for is left to each test, as it decides whether the patch is kept.
class StoredPatch : public ConfigLoading {
protected:
    void SetUp() override {
        ConfigLoading::SetUp();
        Package("Core/config.json", ProjectConfigText());
        ASSERT_TRUE(Engine::Files::WriteText(persistent / "lastPatch.json",
                                             R"({"diagnostics":{"throwExceptions":false}})"));
        ASSERT_TRUE(Engine::Files::WriteText(persistent / "lastCounterPatch.json",
                                             R"({"diagnostics":{"throwExceptions":true}})"));
        Preferences().SetString("Core_LastPatchId", "patch-id");
    }
    static Engine::PreferenceStore& Preferences() { return Engine::PreferenceStore::Default(); }
};

TEST_F(StoredPatch, OfThisBuildIsAppliedToTheDocument) {
    Preferences().SetString("Core_PatchedConfigHash", RACER_CONFIG_DIGEST);
    const auto config = ConfigTools::LoadConfig();
    // Applying the patch does not affect the mark, which speaks of the packaged document alone.
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_FALSE(ThrowsExceptions(*config));
    EXPECT_EQ(config->GetProperty("diagnostics/throwExceptions")->Value(), "false");
    EXPECT_TRUE(fs::exists(persistent / "lastPatch.json"));
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId"), "patch-id");
}

TEST_F(StoredPatch, OfAnotherBuildIsDiscarded) {
    // Any text other than the current digest will do. The patch is then ignored, and both files
    // are removed so that it is not tried again.
    Preferences().SetString("Core_PatchedConfigHash", "an older build");
    const auto config = ConfigTools::LoadConfig();
    EXPECT_TRUE(ThrowsExceptions(*config));
    EXPECT_FALSE(fs::exists(persistent / "lastPatch.json"));
    EXPECT_FALSE(fs::exists(persistent / "lastCounterPatch.json"));
    EXPECT_EQ(Preferences().GetString("Core_PatchedConfigHash", "unset"), "");
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId", "unset"), "");
}

TEST_F(StoredPatch, ThatCannotBeReadIsDiscarded) {
    // The digest matches here, so the broken JSON is the only reason to discard the patch.
    Preferences().SetString("Core_PatchedConfigHash", RACER_CONFIG_DIGEST);
    ASSERT_TRUE(Engine::Files::WriteText(persistent / "lastPatch.json", "{broken"));
    const auto config = ConfigTools::LoadConfig();
    EXPECT_TRUE(ThrowsExceptions(*config));
    EXPECT_FALSE(fs::exists(persistent / "lastPatch.json"));
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId", "unset"), "");
}

TEST_F(StoredPatch, IsForgottenOnRequest) {
    // No config is loaded first: deleting works on the files and preferences directly.
    ConfigTools::DeleteLastConfigPatch();
    EXPECT_FALSE(fs::exists(persistent / "lastPatch.json"));
    EXPECT_FALSE(fs::exists(persistent / "lastCounterPatch.json"));
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId", "unset"), "");
}

TEST(ConfigChecksum, IsTheLowerCaseMd5OfTheText) {
    // Digests are compared as text, so the case of the hexadecimal letters matters.
    EXPECT_EQ(ConfigTools::GetChecksum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
} // namespace ConfigToolsTests
