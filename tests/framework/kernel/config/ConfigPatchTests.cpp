/*
 * Checks how a JSON patch is applied to a loaded config, stored on disk and undone. Applying a
 * patch works out a counter-patch with the values it replaces; both go to files in the persistent
 * folder, and the patch's MD5 goes to the preferences. The next patch first undoes the earlier one
 * through that stored counter-patch, and loading a config applies the stored patch again if it
 * belongs to the same build. The tests read back the document, the files, the preferences, the log
 * and live nodes.
 */
#include "../KernelTestFolder.h"
#include "../LogCapture.h"

#include "engine/core/Reflect.h"
#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"
#include "framework/kernel/json/schema/JsonDisableRemoteChangesAttribute.h"
#include "framework/kernel/utility/CryptographyUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ConfigPatchTests {

// Has one open field and one closed to remote changes, so a single patch can show both outcomes.
class LockedSection final : public Vantrel::Config::ConfigNode {
public:
    int x = 1;
    int locked = 1;
    std::string Key() const override { return "patchTest"; }
};
ENGINE_REFLECT_BASES(LockedSection, "ConfigPatchTests.LockedSection", BASES(Vantrel::Config::ConfigNode),
                     FIELD(x),
                     FIELD_ATTR(locked,
                                Vantrel::Serialization::JsonSchema::JsonDisableRemoteChangesAttribute()));

// A section whose members are written under other names than its fields.
struct AliasedDepth {
    int depth = 3;
};
ENGINE_REFLECT(AliasedDepth, "ConfigPatchTests.AliasedDepth",
               FIELD_ATTR(depth, Vantrel::Serialization::Json::SerializeToJsonAsAttribute("d")));

class AliasedSection final : public Vantrel::Config::ConfigNode {
public:
    int speed = 10;
    std::string label = "plain";
    AliasedDepth inner;
    std::string Key() const override { return "aliasTest"; }
};
// speed is read from maxSpeed and label from title; inner has no alias itself, but its own member
// does, so aliases are tested at two levels.
ENGINE_REFLECT_BASES(AliasedSection, "ConfigPatchTests.AliasedSection", BASES(Vantrel::Config::ConfigNode),
                     FIELD_ATTR(speed, Vantrel::Serialization::Json::SerializeToJsonAsAttribute("maxSpeed")),
                     FIELD_ATTR(label, Vantrel::Serialization::Json::SerializeToJsonAsAttribute("title")),
                     FIELD(inner));

namespace {

namespace fs = std::filesystem;
using Vantrel::Config::Config;
using Vantrel::Config::ConfigTools;
using Vantrel::FilteredLogger::Severity;

constexpr const char* kDocument = R"({"a":{"x":1},"patchTest":{"x":1,"locked":1}})";

class ConfigPatch : public Vantrel::Testing::KernelTestFolder {
protected:
    void SetUp() override {
        // The base fixture is set up before the config is loaded, since loading looks for a stored
        // patch.
        KernelTestFolder::SetUp();
        config = ConfigTools::LoadConfig(kDocument);
    }

    static Engine::PreferenceStore& Preferences() { return Engine::PreferenceStore::Default(); }
    // A missing leaf reads as "<missing>", so a comparison fails with a message instead of
    // dereferencing null.
    std::string Value(const std::string& path) const {
        const auto leaf = config->GetProperty(path);
        return leaf ? leaf->Value() : "<missing>";
    }
    std::string Stored(const char* name) const {
        return Engine::Files::ReadText(persistent / name).value_or("<missing>");
    }

    Vantrel::Testing::LogCapture log{Severity::All};
    std::shared_ptr<Config> config;
};

TEST_F(ConfigPatch, ASecondPatchUndoesTheFirstAndKeepsItsOwnCounterPatch) {
    const std::string first = R"({"a":{"x":2}})";
    ConfigTools::ApplyPatch(*config, first, true);
    EXPECT_EQ(Value("a/x"), "2");
    EXPECT_EQ(Stored("lastCounterPatch.json"), R"({"a":{"x":1}})");
    EXPECT_EQ(Stored("lastPatch.json"), first);
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId"), Vantrel::Utility::CryptographyUtility::MD5(first));

    ConfigTools::ApplyPatch(*config, R"({"b":3})", true);
    EXPECT_EQ(Value("a/x"), "1");
    EXPECT_EQ(Value("b"), "3");
    // Undoing the first patch put a/x back to 1, so the new counter-patch does not mention it. b
    // did not exist before, so its undo is null, which stands for removal.
    EXPECT_EQ(Stored("lastCounterPatch.json"), R"({"b":null})");
}

TEST_F(ConfigPatch, APatchLargerThanTheOutsideDocumentLimitIsRefused) {
    std::string patch = R"({"a":{"x":2})";
    // The 12 bytes of opening text, the padding and the closing brace make the limit plus 13
    // bytes. The spaces keep the JSON well formed, so size is the one reason to refuse it.
    patch.append(Vantrel::Serialization::Json::Json::MaxOutsideDocumentBytes, ' ');
    patch += '}';
    ConfigTools::ApplyPatch(*config, patch, true);
    EXPECT_EQ(Value("a/x"), "1");
    EXPECT_EQ(Stored("lastPatch.json"), "<missing>");
    EXPECT_TRUE(log.Contains(
        "Unable to apply patch. Invalid json format. Details in exception:\nThe JSON document has " +
        std::to_string(patch.size()) + " bytes, more than the " +
        std::to_string(Vantrel::Serialization::Json::Json::MaxOutsideDocumentBytes) +
        " allowed; it is not read."))
        << ::testing::PrintToString(log.Texts());
}

TEST_F(ConfigPatch, AStoredPatchIsAppliedAgainAtTheNextStart) {
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", true);
    const auto restarted = ConfigTools::LoadConfig(kDocument);
    EXPECT_EQ(restarted->GetProperty("a/x")->Value(), "2");
}

TEST_F(ConfigPatch, AStoredPatchOfAnotherBuildIsDiscardedAtTheNextStart) {
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", true);
    // The stored patch is tied to the value under this preference key; a different value makes the
    // next load drop the patch and delete its file.
    Preferences().SetString("Core_PatchedConfigHash", "digest of another build");
    const auto restarted = ConfigTools::LoadConfig(kDocument);
    EXPECT_EQ(restarted->GetProperty("a/x")->Value(), "1");
    EXPECT_FALSE(fs::exists(persistent / "lastPatch.json"));
}

TEST_F(ConfigPatch, TheSamePatchTwiceIsAppliedOnce) {
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", true);
    // A probe: applying the patch again would put 2 back, so 7 surviving shows that the second
    // call was skipped.
    config->GetProperty("a/x")->SetValue("7");
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", false);
    EXPECT_TRUE(log.Contains("New patch is identical to currently applied one"));
    EXPECT_EQ(Value("a/x"), "7");
}

TEST_F(ConfigPatch, UndoingRemovesAKeyThePatchAdded) {
    ConfigTools::ApplyPatch(*config, R"({"a":{"y":5},"added":{"z":1}})", true);
    EXPECT_EQ(Value("a/y"), "5");
    ConfigTools::ApplyPatch(*config, R"({"b":3})", true);
    // Neither key was in kDocument, so undoing must delete them, not leave them null; a/x was
    // there and keeps its 1.
    EXPECT_FALSE(config->ContainsKey("a/y"));
    EXPECT_FALSE(config->ContainsKey("added"));
    EXPECT_EQ(Value("a/x"), "1");
}

TEST_F(ConfigPatch, AMissingCounterPatchResetsTheStoredStateInsteadOfRefusingPatches) {
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", true);
    // Without the counter-patch the earlier patch cannot be undone; the new patch is applied and
    // stored all the same, and both files then describe it alone.
    fs::remove(persistent / "lastCounterPatch.json");
    ConfigTools::ApplyPatch(*config, R"({"b":3})", true);
    EXPECT_EQ(Value("b"), "3");
    EXPECT_EQ(Stored("lastPatch.json"), R"({"b":3})");
    EXPECT_EQ(Stored("lastCounterPatch.json"), R"({"b":null})");
    EXPECT_FALSE(log.Contains(
        "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"));
}

TEST_F(ConfigPatch, AFailedSaveLeavesNoHalfStoredPatch) {
    fs::create_directories(persistent / "lastPatch.json"); // the patch file cannot be written
    ConfigTools::ApplyPatch(*config, R"({"a":{"x":2}})", true);
    EXPECT_TRUE(log.Contains("Could not save patch on the disk because of I/O Exception"));
    // The counter-patch and the id must be absent too, or the stored state would describe a patch
    // that was not saved.
    EXPECT_FALSE(fs::exists(persistent / "lastCounterPatch.json"));
    EXPECT_EQ(Preferences().GetString("Core_LastPatchId"), "");
    EXPECT_EQ(Value("a/x"), "2"); // the running document still takes the patch
}

TEST_F(ConfigPatch, FieldsClosedToRemoteChangesKeepTheirValues) {
    // The node has to be held here: the config does not keep it alive, and the patch must reach
    // this very object.
    const auto node = config->GetConfigNode<LockedSection>("patchTest");
    ConfigTools::ApplyPatch(*config, R"({"patchTest":{"x":5,"locked":9}})", true);
    EXPECT_EQ(node->x, 5);
    EXPECT_EQ(node->locked, 1);
    // The document leaf is guarded as well as the field.
    EXPECT_EQ(Value("patchTest/locked"), "1");
}

TEST_F(ConfigPatch, InvalidJsonChangesNothing) {
    ConfigTools::ApplyPatch(*config, R"({"a" 1 ] x)", true);
    EXPECT_EQ(Value("a/x"), "1");
    EXPECT_FALSE(fs::exists(persistent / "lastPatch.json"));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines().back().text.starts_with(
        "Unable to apply patch. Invalid json format. Details in exception:\n"));
}

TEST_F(ConfigPatch, AliasedMembersAreReadFromThePackageAndPatchedInPlaceAndUndoneToTheDefault) {
    Package("Core/config.json", R"({"aliasTest":{"maxSpeed":20,"inner":{"d":4}}})");
    // Clears the config cached by earlier loads, so the load below reads the package just put in
    // place; the call at the end does the same for later tests.
    ConfigTools::ResetConfigCache();
    std::shared_ptr<Config> packaged = ConfigTools::LoadConfig(true);
    ASSERT_NE(packaged, nullptr);
    const auto node = packaged->GetConfigNode<AliasedSection>("aliasTest");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->speed, 20);
    EXPECT_EQ(node->inner.depth, 4);
    EXPECT_EQ(node->label, "plain");
    const AliasedDepth* inner = &node->inner;

    ConfigTools::ApplyPatch(*packaged, R"({"aliasTest":{"maxSpeed":30,"title":"patched","inner":{"d":5}}})", true);
    EXPECT_EQ(packaged->GetConfigNode<AliasedSection>("aliasTest"), node);
    EXPECT_EQ(node->speed, 30);
    EXPECT_EQ(node->label, "patched");
    EXPECT_EQ(node->inner.depth, 5);
    EXPECT_EQ(&node->inner, inner);

    // Another patch undoes this one: the replaced value comes back, the added one leaves the node.
    ConfigTools::ApplyPatch(*packaged, R"({"b":3})", true);
    // speed and depth return to the packaged 20 and 4. title was not in the package, so its undo
    // removes the leaf and label falls back to the field default.
    EXPECT_EQ(node->speed, 20);
    EXPECT_EQ(node->inner.depth, 4);
    EXPECT_EQ(node->label, "plain");
    EXPECT_EQ(packaged->GetProperty("aliasTest/title"), nullptr);
    ConfigTools::ResetConfigCache();
}

} // namespace
} // namespace ConfigPatchTests
