/*
 * Exercises asset bundles from both sides: what Pack and PackFolder produce must read back and
 * serve resources, while damaged or hand-built bytes must be refused with an error text.
 * PackOrFail supplies valid input; Forge seals a chosen manifest and content with a correct
 * SHA-256, so a refusal has to come from the checks behind the seal. Open only parses, whereas
 * LoadFromMemory and LoadFromFileAsync also enter the bundle in a process-wide list of loaded
 * bundles. The tests share that list, so the fixture empties it after each of them.
 */
#include "engine/io/AssetBundle.h"

#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/TestFolder.h"
#include "engine/io/TextAsset.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::AssetBundle;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A failed pack marks the test as failed but does not stop it: ASSERT cannot be used in a function
// that returns a value, so the caller goes on with an empty vector.
std::vector<std::uint8_t> PackOrFail(std::string_view name, std::uint32_t version,
                                     std::vector<AssetBundle::Entry> entries) {
    std::string error;
    auto bytes = AssetBundle::Pack(name, version, std::move(entries), &error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// Writes a bundle by hand: the same layout with a manifest and content of the test's choosing, sealed
// with a correct digest, so that only what the test breaks is wrong.
std::vector<std::uint8_t> Forge(const std::string& manifest, std::span<const std::uint8_t> content) {
    std::vector<std::uint8_t> out = {'V', 'B', 'D', 'L', 1, 0, 0, 0};
    const auto size = static_cast<std::uint32_t>(manifest.size());
    // Lowest byte first, whatever the byte order of the host: a manifest of 300 bytes (0x12C) is
    // written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    out.insert(out.end(), manifest.begin(), manifest.end());
    // compressBound gives the worst-case size. compress2 reads length as the room available and
    // overwrites it with the bytes really produced, so the buffer can only be cut to size after
    // the call.
    uLongf length = compressBound(static_cast<uLong>(content.size()));
    std::vector<std::uint8_t> compressed(length);
    compress2(compressed.data(), &length, content.data(), static_cast<uLong>(content.size()), 9);
    compressed.resize(length);
    // This length takes eight bytes where the manifest's takes four. The cast to 64 bits comes
    // before the shift because uLong may be 32 bits wide, and shifting that by up to 56 would be
    // undefined.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(length) >> (8 * i)));
    out.insert(out.end(), compressed.begin(), compressed.end());
    // Taken last, because the digest covers everything before it, the header and both lengths
    // included.
    const auto digest = Engine::Digest::Sha256(out);
    out.insert(out.end(), digest.begin(), digest.end());
    return out;
}

std::string Sha(std::string_view text) {
    return Engine::Digest::ToHex(Engine::Digest::Sha256(Bytes(text)));
}

// A bundle left loaded keeps its name taken, and a later test loading the same name would be
// refused as already loaded. Unloading here also covers tests that stop early at a failed ASSERT.
class AssetBundles : public EngineTests::TestFolder {
protected:
    void TearDown() override {
        for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
            bundle->Unload(true);
        TestFolder::TearDown();
    }
};

TEST_F(AssetBundles, APackedBundleReadsBackWithItsNameVersionAndEntries) {
    const auto bytes = PackOrFail("cars", 3,
                                  {{"prefabs/Car.prefab.json", Bytes(R"({"name":"Car"})")},
                                   {"notes/readme.txt", Bytes("hello")},
                                   {"empty.txt", {}}});
    std::string error;
    const auto bundle = AssetBundle::Open(bytes, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->Name(), "cars");
    EXPECT_EQ(bundle->Version(), 3u);
    // Entries keep the order in which they were given to Pack; they are not sorted.
    EXPECT_EQ(bundle->EntryPaths(),
              (std::vector<std::string>{"prefabs/Car.prefab.json", "notes/readme.txt", "empty.txt"}));
    ASSERT_NE(bundle->EntryBytes("notes/readme.txt"), nullptr);
    EXPECT_EQ(*bundle->EntryBytes("notes/readme.txt"), Bytes("hello"));
    // An entry without content is still found: the pointer is non-null and leads to an empty
    // vector.
    ASSERT_NE(bundle->EntryBytes("empty.txt"), nullptr);
    EXPECT_TRUE(bundle->EntryBytes("empty.txt")->empty());
    EXPECT_FALSE(bundle->IsLoaded());
}

// Flips the lowest bit of one byte at a time, so the header, the lengths, the manifest, the
// compressed data and the digest are all hit. Each damaged copy must fail with a reason, and none
// may leave a bundle in the loaded list.
TEST_F(AssetBundles, EveryFlippedByteIsRefusedWhole) {
    const auto good = PackOrFail("cars", 1, {{"a.txt", Bytes("alpha")}, {"b/c.txt", Bytes("charlie")}});
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto bad = good;
        bad[i] ^= 0x01;
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bad, &error), nullptr) << "byte " << i;
        EXPECT_FALSE(error.empty()) << "byte " << i;
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundles, ACutOrPaddedFileIsRefused) {
    const auto good = PackOrFail("cars", 1, {{"a.txt", Bytes("alpha")}});
    std::string error;
    EXPECT_EQ(AssetBundle::Open(std::span(good).first(good.size() - 1), &error), nullptr);
    auto padded = good;
    padded.push_back(0);
    EXPECT_EQ(AssetBundle::Open(padded, &error), nullptr);
    EXPECT_EQ(AssetBundle::Open({}, &error), nullptr);
    // error holds the text of the latest call, so this is the message for empty input.
    EXPECT_EQ(error, "The data is not an asset bundle.");
}

// One bad bundle: content is the plain data before compression, and name becomes the suffix of the
// test's name.
struct ForgedCase {
    const char* name;
    std::string manifest;
    std::string content;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ForgedCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ForgedCase& c, std::ostream* out) {
    *out << c.name;
}

class ForgedBundles : public AssetBundles, public ::testing::WithParamInterface<ForgedCase> {};

// Uses LoadFromMemory rather than Open, so that it can also show that a refused bundle never
// reaches the loaded list.
TEST_P(ForgedBundles, AreRefusedEvenWithACorrectSeal) {
    const auto bytes = Forge(GetParam().manifest, Bytes(GetParam().content));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Describes a single entry. The size and digest are taken as given and not derived from the
// content, which lets a case make them disagree with it.
std::string Manifest(const std::string& path, std::size_t size, const std::string& sha,
                     const std::string& name = "forged") {
    return nlohmann::json{
        {"name", name},
        {"version", 1},
        {"entries", nlohmann::json::array({{{"path", path}, {"size", size}, {"sha256", sha}}})}}
        .dump();
}

// Each case keeps the rest consistent so that one rule is tested. SizeTooSmall declares 4 bytes
// with the digest of "hell", so the entry agrees with itself and only the fifth byte is left over;
// SizeTooLarge declares 6 with the digest of "hello!" though 5 exist. HugeSize claims 2^40 bytes
// for the same 5. RepeatedPath splits "hi" into two one-byte entries with correct digests, leaving
// the shared path as the only flaw.
INSTANTIATE_TEST_SUITE_P(
    , ForgedBundles,
    ::testing::Values(
        ForgedCase{"PathLeavingTheBundle", Manifest("../outside.txt", 5, Sha("hello")), "hello"},
        ForgedCase{"AbsolutePath", Manifest("/etc/passwd", 5, Sha("hello")), "hello"},
        ForgedCase{"BackslashPath", Manifest("a\\..\\b", 5, Sha("hello")), "hello"},
        ForgedCase{"EntryDigestWrong", Manifest("a.txt", 5, Sha("world")), "hello"},
        ForgedCase{"SizeTooSmall", Manifest("a.txt", 4, Sha("hell")), "hello"},
        ForgedCase{"SizeTooLarge", Manifest("a.txt", 6, Sha("hello!")), "hello"},
        ForgedCase{"HugeSize", Manifest("a.txt", std::size_t{1} << 40, Sha("hello")), "hello"},
        ForgedCase{"NotJson", "{not json", "hello"},
        ForgedCase{"NoName", R"({"version":1,"entries":[]})", ""},
        ForgedCase{"NameWithSlash", Manifest("a.txt", 5, Sha("hello"), "a/b"), "hello"},
        ForgedCase{"NegativeVersion", R"({"name":"x","version":-1,"entries":[]})", ""},
        ForgedCase{
            "RepeatedPath",
            nlohmann::json{
                {"name", "x"},
                {"version", 1},
                {"entries", nlohmann::json::array({{{"path", "a"}, {"size", 1}, {"sha256", Sha("h")}},
                                                   {{"path", "a"}, {"size", 1}, {"sha256", Sha("i")}}})}}
                .dump(),
            "hi"}),
    [](const ::testing::TestParamInfo<ForgedCase>& testCase) { return std::string(testCase.param.name); });

// Packing applies path rules of its own, so a bad path is caught before a bundle exists. "a/./b"
// would stay inside the bundle but is refused as well, since a path has to be in its plain form.
TEST_F(AssetBundles, PackingRefusesPathsThatWouldLeaveTheBundle) {
    for (const char* path : {"../x", "/abs", "a/./b", "", "a\\b"}) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Pack("x", 1, {{path, Bytes("1")}}, &error).has_value()) << path;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(AssetBundle::Pack("x", 1, {{"a", {}}, {"a", {}}}).has_value());
    EXPECT_FALSE(AssetBundle::Pack("", 1, {}).has_value());
}

TEST_F(AssetBundles, ALoadedBundleServesResourcesAfterThePackagedContentUntilUnloaded) {
    // shared.txt exists both here and in the bundle with different text, so the later read shows
    // which source wins.
    ASSERT_TRUE(Engine::Files::WriteText(content / "shared.txt", "packaged"));
    const auto bytes = PackOrFail(
        "extra", 2, {{"extra/greeting.txt", Bytes("from the bundle")}, {"shared.txt", Bytes("bundled")}});
    // Shows that the resource is absent beforehand, so finding it later is due to the bundle.
    // Resource names leave out the file extension.
    EXPECT_FALSE(Engine::Resources::Exists("extra/greeting"));

    std::string error;
    const auto bundle = AssetBundle::LoadFromMemory(bytes, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_TRUE(bundle->IsLoaded());
    EXPECT_EQ(AssetBundle::FindLoaded("extra"), bundle);
    EXPECT_TRUE(Engine::Resources::Exists("extra/greeting"));
    EXPECT_EQ(Engine::Resources::LoadText("extra/greeting"), "from the bundle");
    EXPECT_EQ(Engine::Resources::LoadText("shared"), "packaged");
    // A bundle of the same name is not loaded twice.
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, &error), nullptr);
    EXPECT_NE(error.find("already loaded"), std::string::npos);

    // Taken before the unload: Unload(false) ends new lookups, but an asset already handed out
    // must stay usable with its text intact.
    const auto held = Engine::Resources::Load<Engine::TextAsset>("extra/greeting");
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(AssetBundle::FindLoaded("extra"), nullptr);
    EXPECT_FALSE(Engine::Resources::LoadText("extra/greeting").has_value());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->text(), "from the bundle");
}

TEST_F(AssetBundles, AFolderIsPackedByItsRelativePathsAndLoadsFromAFileOnAWorker) {
    std::filesystem::create_directories(root / "pack/prefabs");
    ASSERT_TRUE(Engine::Files::WriteText(root / "pack/prefabs/Cone.prefab.json", R"({"name":"Cone"})"));
    ASSERT_TRUE(Engine::Files::WriteText(root / "pack/a.txt", "a"));
    std::string error;
    const auto bytes = AssetBundle::PackFolder(root / "pack", "folder", 4, &error);
    ASSERT_TRUE(bytes.has_value()) << error;
    ASSERT_TRUE(Engine::Files::WriteBytes(root / "folder.vbdl", *bytes));

    const auto request = AssetBundle::LoadFromFileAsync(root / "folder.vbdl");
    // Polls for up to 500 times 10 ms, about five seconds, so a stuck worker fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && !request->IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    const auto bundle = request->Bundle();
    ASSERT_NE(bundle, nullptr) << request->Error();
    // Paths are relative to the packed folder, and a.txt comes first although it was written
    // second.
    EXPECT_EQ(bundle->EntryPaths(), (std::vector<std::string>{"a.txt", "prefabs/Cone.prefab.json"}));
    EXPECT_TRUE(bundle->IsLoaded());
    EXPECT_FALSE(AssetBundle::PackFolder(root / "missing", "x", 1, &error).has_value());
}

} // namespace
