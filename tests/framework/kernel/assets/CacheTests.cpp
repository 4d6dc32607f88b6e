/*
 * Checks the file cache and the naming of cached files against real files in a persistent folder.
 * A cached resource is a content file with a ".meta" sidecar, JSON that holds its version, MIME
 * type and file extension; neither half counts without the other. The tests therefore write the
 * content first and call CreateFileMeta next, which throws when there is no content. Files cached
 * for a URL are named after its last path segment and its hash, so a later run can find them
 * again. The last test covers the selector attributes and touches no files.
 */
#include "../KernelTestFolder.h"
#include "../LogCapture.h"

#include "engine/io/Files.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/assets/AssetsResourceSelectorAttribute.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/assets/Cache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Vantrel::Assets::AssetsUtility;
using Vantrel::Assets::Cache;
namespace fs = std::filesystem;

class CacheTest : public Vantrel::Testing::KernelTestFolder {
protected:
    // Takes the same relative paths as the Cache calls, and creates missing folders first because
    // WriteText is given a full path to a file.
    void Write(const std::string& relative, std::string_view text) {
        fs::create_directories((persistent / relative).parent_path());
        ASSERT_TRUE(Engine::Files::WriteText(persistent / relative, text));
    }
    bool Exists(const std::string& relative) const { return fs::exists(persistent / relative); }

    // Set up before the test body runs, so it holds the lines logged from the first Cache call on.
    Vantrel::Testing::LogCapture capture;
};

TEST(AssetsUtility, HashesUrlsLikeTheStoredNames) {
    // The number is part of file names on disk. If the hash came out differently, copies stored by
    // earlier runs would no longer be found.
    EXPECT_EQ(AssetsUtility::UrlHash("abc"), 1099313834);
    std::shared_ptr<Vantrel::Assets::AssetMetadata> metadata;
    EXPECT_EQ(AssetsUtility::GetTemporaryCachePathForUrl("abc", metadata), "Temp/abc_1099313834");
    // Stays null because no sidecar exists under that name; the path is returned all the same.
    EXPECT_EQ(metadata, nullptr);
}

struct TemporaryNameCase {
    std::string url;
    std::string prefix;
};
// GoogleTest finds this by argument-dependent lookup and shows the URL for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const TemporaryNameCase& c, std::ostream* out) {
    *out << c.url;
}
class TemporaryNames : public ::testing::TestWithParam<TemporaryNameCase> {};
TEST_P(TemporaryNames, KeepTheFileNameWithoutItsExtension) {
    std::shared_ptr<Vantrel::Assets::AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(GetParam().url, metadata);
    const std::int32_t hash = AssetsUtility::UrlHash(GetParam().url);
    // Widened before negating, since the absolute value of -2147483648 does not fit in 32 bits.
    const std::int64_t absolute = hash < 0 ? -static_cast<std::int64_t>(hash) : hash;
    EXPECT_EQ(path, GetParam().prefix + std::to_string(absolute));
}
// Only the last extension is dropped, so "a.b.c" gives "a.b_". A URL ending in a slash has an
// empty file name and gives "_", and "clip" has nothing to drop. The hash follows the underscore.
INSTANTIATE_TEST_SUITE_P(, TemporaryNames,
                         ::testing::Values(TemporaryNameCase{"https://cdn.example/promo/banner.png",
                                                             "Temp/banner_"},
                                           TemporaryNameCase{"https://cdn.example/a.b.c", "Temp/a.b_"},
                                           TemporaryNameCase{"https://cdn.example/dir/", "Temp/_"},
                                           TemporaryNameCase{"https://cdn.example/clip", "Temp/clip_"}));

TEST(AssetsUtility, CombinesServerAndPathWithOneSlash) {
    // Slashes are collapsed where the two parts meet, while the pair after "https:" is kept.
    EXPECT_EQ(AssetsUtility::CombineUri("https://a.example//", "//x/y.png"), "https://a.example/x/y.png");
    EXPECT_THROW(AssetsUtility::CombineUri("", "x"), Vantrel::ArgumentException);
}

TEST(AssetsUtility, RefusesIdentifiersThatLeaveTheCache) {
    // The dots matter as whole path segments: "a/./b" and "a/../../b" are refused, while "a..b"
    // and "v1.2" below pass because their dots are inside a name. An absolute path, an empty
    // identifier and the backslash form are refused as well.
    for (const char* bad : {"..", "../x", "a/../../b", "/etc/passwd", "a\\..\\b", "", "a/./b"})
        EXPECT_FALSE(AssetsUtility::IsSafeIdentifier(bad)) << bad;
    for (const char* good : {"banner", "cars/red", "a..b", "v1.2"})
        EXPECT_TRUE(AssetsUtility::IsSafeIdentifier(good)) << good;
}

TEST_F(CacheTest, AFileWithItsSidecarIsCachedAndVersioned) {
    Write("AssetBundles/logo", "data");
    // The content is there but has no sidecar yet, so it does not count as cached.
    EXPECT_FALSE(Cache::ContainsFile("AssetBundles/logo"));
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/logo", 1));
    Cache::CreateFileMeta("AssetBundles/logo", 3, "application/octet-stream", "");
    EXPECT_TRUE(Cache::ContainsFile("AssetBundles/logo"));
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/logo", 3));
    // Has to come before the next check, which logs a warning. Version 3 satisfies a required 3
    // silently and a required 2 with the warning, but not a required 4.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/logo", 2));
    EXPECT_TRUE(
        capture.Contains("Cached resource 'AssetBundles/logo' version is higher than required. It can cause "
                         "unexpected error in future updates."));
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/logo", 4));
}

TEST_F(CacheTest, ASidecarWithoutItsFileIsNoCopyAndCannotBeWrittenForNothing) {
    Write("AssetBundles/ghost.meta", R"({"fileVersion":1,"mimeType":"","fileExtension":""})");
    EXPECT_FALSE(Cache::ContainsFile("AssetBundles/ghost"));
    EXPECT_THROW(Cache::CreateFileMeta("AssetBundles/none", 1, "", ""), Vantrel::InvalidOperationException);
}

TEST_F(CacheTest, AnUnreadableSidecarIsNoValidCopy) {
    Write("AssetBundles/broken", "data");
    Write("AssetBundles/broken.meta", "{ not json");
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/broken", 1));
    // A sidecar that cannot be parsed is left out of the listing; the listing itself still
    // succeeds, as an empty list rather than no value.
    const auto listed = Cache::GetFilesInDirectory("AssetBundles");
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->empty());
}

// Joined to the content's path, the extension would give
// "AssetBundles/x/evil/../../../victim.txt", which is victim.txt in the persistent folder. Such a
// sidecar must not load, or listing and deleting could reach files outside the cache.
TEST_F(CacheTest, ASidecarNamingAnotherExtensionIsNotTrusted) {
    Write("victim.txt", "keep me");
    Write("AssetBundles/x/evil", "x");
    Write("AssetBundles/x/evil.meta",
          R"({"fileVersion":1,"mimeType":"","fileExtension":"/../../../victim.txt"})");
    EXPECT_EQ(Cache::LoadFileMeta("AssetBundles/x/evil.meta"), nullptr);
    const auto listed = Cache::GetFilesInDirectory("AssetBundles");
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->empty());
    std::shared_ptr<Vantrel::Assets::AssetMetadata> metadata;
    // The same rule holds for the lookup by URL: the sidecar is ignored and the plain name comes
    // back without metadata.
    Write("Temp/abc_1099313834.meta", R"({"fileVersion":1,"mimeType":"","fileExtension":"/../victim.txt"})");
    EXPECT_EQ(AssetsUtility::GetTemporaryCachePathForUrl("abc", metadata), "Temp/abc_1099313834");
    EXPECT_EQ(metadata, nullptr);
    EXPECT_TRUE(Exists("victim.txt"));
}

TEST_F(CacheTest, ListsContentFilesByTheirSidecarsAndDeletesThemWithTheirFolders) {
    Write("Temp/banner_123", "png bytes");
    Cache::CreateFileMeta("Temp/banner_123", 1, "image/png", ".png");
    // The sidecar is written while the content still has its bare name, so it is "banner_123.meta"
    // and not "banner_123.png.meta". The extension recorded in it leads the listing to the renamed
    // file.
    fs::rename(persistent / "Temp/banner_123", persistent / "Temp/banner_123.png");
    Write("AssetBundles/cars/red", "x");
    Cache::CreateFileMeta("AssetBundles/cars/red", 1, "", "");

    EXPECT_EQ(Cache::GetFilesInDirectory("Temp"), std::vector<std::string>{"Temp/banner_123.png"});
    EXPECT_EQ(Cache::GetFilesInDirectory("AssetBundles"), std::vector<std::string>{"AssetBundles/cars/red"});

    // The path includes the extension, yet the sidecar named without it has to go too. With false
    // the emptied folder stays; with true, further down, both "cars" and "AssetBundles" are
    // removed once empty.
    Cache::DeleteFile("Temp/banner_123.png", false);
    EXPECT_FALSE(Exists("Temp/banner_123.png"));
    EXPECT_FALSE(Exists("Temp/banner_123.meta"));
    EXPECT_TRUE(Exists("Temp"));

    Cache::DeleteFile("AssetBundles/cars/red", true);
    EXPECT_FALSE(Exists("AssetBundles"));
}

// Only the ending of a sidecar's name may be cut off. Cutting at the first ".meta" would turn
// "AssetBundles/x.metadata/pack.meta" into "AssetBundles/x".
TEST_F(CacheTest, AnIdentifierContainingMetaIsListedUnderItsOwnName) {
    Write("AssetBundles/x.metadata/pack", "x");
    Cache::CreateFileMeta("AssetBundles/x.metadata/pack", 1, "", "");
    Write("AssetBundles/skin.meta", "y");
    Cache::CreateFileMeta("AssetBundles/skin.meta", 1, "", "");
    auto listed = Cache::GetFilesInDirectory("AssetBundles");
    ASSERT_TRUE(listed.has_value());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(listed->begin(), listed->end());
    EXPECT_EQ(*listed,
              (std::vector<std::string>{"AssetBundles/skin.meta", "AssetBundles/x.metadata/pack"}));
}

TEST_F(CacheTest, MovesAFileOnlyWithItsSidecar) {
    Write("AssetBundles/old", "x");
    // Without a sidecar the move does nothing and does not throw. The second call moves both files
    // and creates the missing folder "new".
    Cache::MoveFile("AssetBundles/old", "AssetBundles/new/place");
    EXPECT_TRUE(Exists("AssetBundles/old"));
    Cache::CreateFileMeta("AssetBundles/old", 2, "", "");
    Cache::MoveFile("AssetBundles/old", "AssetBundles/new/place");
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/new/place", 2));
    EXPECT_FALSE(Exists("AssetBundles/old.meta"));
}

TEST_F(CacheTest, FindsATemporaryUrlAcrossRuns) {
    const std::string url = "https://cdn.example/promo/banner.png";
    std::shared_ptr<Vantrel::Assets::AssetMetadata> metadata;
    // Nothing is cached for the URL yet, so this is the name without an extension.
    const std::string base = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
    Write(base, "png");
    Cache::CreateFileMeta(base, 2, "image/png", ".png");
    fs::rename(persistent / base, persistent / (base + ".png"));

    bool upToDate = false;
    EXPECT_EQ(Cache::GetCachedFilePathForUrl(url, 2, upToDate), base + ".png");
    EXPECT_TRUE(upToDate);
    // An outdated copy is still reported with its path, and only the flag tells that version 2
    // does not meet the required 3. A URL with no copy gives no path at all.
    EXPECT_EQ(Cache::GetCachedFilePathForUrl(url, 3, upToDate), base + ".png");
    EXPECT_FALSE(upToDate);
    EXPECT_FALSE(Cache::GetCachedFilePathForUrl("https://cdn.example/other.png", 1, upToDate).has_value());
}

} // namespace

namespace {

TEST(AssetsSelectors, OfferTheConfiguredResourcesAndAnEmptyVariantList) {
    const Vantrel::Assets::AssetsResourceSelectorAttribute resources;
    // The path and field name match the configuration's layout, where "CoreAssets" holds a
    // "resources" list whose entries carry an "identifier".
    EXPECT_EQ(resources.Path, "CoreAssets/resources");
    EXPECT_EQ(resources.FieldName, "identifier");
    const Vantrel::Assets::AssetsResourceVariantSelectorAttribute variants;
    EXPECT_TRUE(variants.Elements().empty());
    std::vector<std::string> items;
    variants.InsertElements(items);
    EXPECT_TRUE(items.empty());
}

} // namespace
