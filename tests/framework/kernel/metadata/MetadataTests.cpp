/*
 * Checks the application's metadata: module versions, region codes, legal addresses chosen by
 * device language, build information and the tester page that shows the identifiers. Most of it is
 * read through static state, such as the module and build caches, the configuration source and the
 * locale provider. Tests therefore clear or replace that state before reading and restore it
 * afterwards. For the address tests, the device locale sets the culture, whose language then
 * selects the localized entry.
 */
#include "../KernelTestFolder.h"
#include "../LogCapture.h"
#include "../../tester/RecordingElementFactory.h"

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/metadata/ApplicationMetadataFoldout.h"
#include "framework/kernel/metadata/ApplicationMetadataService.h"
#include "framework/kernel/metadata/BuildInfo.h"
#include "framework/kernel/metadata/CoreModuleInfo.h"
#include "framework/kernel/metadata/RegionInfo.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace Vantrel;
using namespace Vantrel::Metadata;
using Vantrel::ModuleInfo::CoreModuleInfo;
using Vantrel::ModuleInfo::Data::CoreModuleData;

namespace {

// One version text with its expected parts. A stream of nullopt means the text has no slash, while
// an empty string means nothing follows the slash.
struct VersionCase {
    const char* text;
    const char* version;
    std::optional<std::string> stream;
};

class ModuleVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ModuleVersions, SplitIntoNumberAndStream) {
    CoreModuleData module{"core", GetParam().text, "Core"};

    EXPECT_EQ(module.Version().ToString(), GetParam().version);
    EXPECT_EQ(module.Stream(), GetParam().stream);
}

// The part before the slash needs two to four numeric components; otherwise the version reads as
// 0.0.0. "7" has one and "1.2.3.4.5" has five, so both fail. In "1.x.3/rc" the number fails, but
// the stream "rc" is still returned.
INSTANTIATE_TEST_SUITE_P(, ModuleVersions,
                         ::testing::Values(VersionCase{"1.2.3/beta", "1.2.3", "beta"},
                                           VersionCase{"7", "0.0.0", std::nullopt},
                                           VersionCase{"1.2/", "1.2", ""},
                                           VersionCase{"4.0.1.9", "4.0.1.9", std::nullopt},
                                           VersionCase{"1.x.3/rc", "0.0.0", "rc"},
                                           VersionCase{"1.2.3.4.5", "0.0.0", std::nullopt}));

class ModuleRegistry : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // The module list is cached statically. Without this, a list loaded by an earlier test
        // would be served instead of the one in this test's folder.
        CoreModuleInfo::ClearCache();
    }
    void TearDown() override {
        CoreModuleInfo::ClearCache();
        KernelTestFolder::TearDown();
    }
};

TEST_F(ModuleRegistry, ReadsThePackagedListOnce) {
    std::filesystem::create_directories(content / "Core");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the first lookup.
    std::ofstream(content / "Core" / "CoreModuleVersions.json")
        << R"([{"id":"ads","version":"2.0.0/stable","displayName":"Zeta Ads"},
              {"id":"core","version":"1.4","displayName":"Alpha Core"}])";

    EXPECT_TRUE(CoreModuleInfo::HasKey("ads"));
    EXPECT_EQ(CoreModuleInfo::Versions().at("core"), "1.4");
    ASSERT_EQ(CoreModuleInfo::ModulesSorted().size(), 2u);
    // The order is by display name, not by id: "Alpha Core" precedes "Zeta Ads", although "ads"
    // would come before "core".
    EXPECT_EQ(CoreModuleInfo::ModulesSorted()[0].id, "core");

    // With the file gone, the next answer can only come from the cache.
    std::filesystem::remove(content / "Core" / "CoreModuleVersions.json");
    EXPECT_TRUE(CoreModuleInfo::HasKey("core"));
}

TEST_F(ModuleRegistry, AMissingListGivesNoModulesAfterOneError) {
    Testing::LogCapture log;

    // Three lookups lead to a single error, so a failed load is remembered as an empty list and
    // not tried again.
    EXPECT_TRUE(CoreModuleInfo::Modules().empty());
    EXPECT_TRUE(CoreModuleInfo::Versions().empty());
    EXPECT_FALSE(CoreModuleInfo::HasKey("core"));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[CoreModuleInfo] Could not load resource Core/CoreModuleVersions"}));
}

TEST_F(ModuleRegistry, ThePackagedListNamesTheFrameworkModulesWithoutAnError) {
    std::filesystem::create_directories(content / "Core");
    // Uses the list from the source tree itself, so an edit there that breaks a version or leaves
    // out a display name fails this test.
    std::filesystem::copy_file(std::filesystem::path(RACER_SOURCE_DIR) / "content/Core/CoreModuleVersions.json",
                               content / "Core" / "CoreModuleVersions.json");
    Testing::LogCapture log;

    EXPECT_TRUE(CoreModuleInfo::HasKey("kernel"));
    EXPECT_TRUE(CoreModuleInfo::HasKey("data"));
    EXPECT_TRUE(CoreModuleInfo::HasKey("ui"));
    for (const auto& [id, module] : CoreModuleInfo::Modules()) {
        // 0.0.0 is what a malformed version reads as, so this catches entries that do not parse.
        // The id is printed to show which module is at fault.
        EXPECT_NE(module.Version().ToString(), "0.0.0") << id;
        EXPECT_FALSE(module.displayName.empty()) << id;
    }
    EXPECT_TRUE(log.Lines().empty());
}

// A region of nullopt means that the code must not resolve.
struct RegionCase {
    const char* code;
    std::optional<std::string> region;
};
class RegionCodes : public ::testing::TestWithParam<RegionCase> {};
TEST_P(RegionCodes, ResolveOnlyAssignedCodes) {
    const std::optional<RegionInfo> region = RegionInfo::FromCode(GetParam().code);
    // Both must agree on whether there is a region before the names are compared, since the
    // expected one is dereferenced below.
    ASSERT_EQ(region.has_value(), GetParam().region.has_value());
    if (region) {
        EXPECT_EQ(region->Name(), *GetParam().region);
    }
}
// Letter case does not matter, and the name comes out in capitals: "de" gives "DE". "XX" has the
// right form but is not an assigned code. The others fail by their length or by containing a
// digit.
INSTANTIATE_TEST_SUITE_P(, RegionCodes,
                         ::testing::Values(RegionCase{"BR", "BR"}, RegionCase{"de", "DE"}, RegionCase{"zw", "ZW"},
                                           RegionCase{"XX", std::nullopt}, RegionCase{"B", std::nullopt},
                                           RegionCase{"BRA", std::nullopt}, RegionCase{"1A", std::nullopt},
                                           RegionCase{"", std::nullopt}));

// The metadata service over a configuration document of the test's, on a device of a given locale.
class ApplicationMetadata : public ::testing::Test {
protected:
    void TearDown() override {
        // The source captures the fixture, so it is removed before the fixture is destroyed. The
        // culture and region below are static as well and would carry over into later tests.
        CoreSeam::SetConfigSource(nullptr);
        SystemLocaleProvider::SetCultureInfo(CultureInfo::InvariantCulture());
        SystemLocaleProvider::SetRegionInfo(RegionInfo::CurrentRegion());
        Engine::Device::Reset();
    }

    // The section is raw JSON, placed under the metadata key. The order matters: the configuration
    // source and the device locale are set first, then the locale provider reads the locale, and
    // the service starts last.
    void Start(const std::string& section, const std::string& deviceLocale) {
        config = std::make_shared<Config::Config>(*Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"core_applicationMetadata": )" + section + "}"));
        CoreSeam::SetConfigSource([this] { return config; });
        Engine::Device::SetLocale(deviceLocale);
        SystemLocaleProvider::Initialize();
        ICoreServiceBase& entry = service;
        entry.Initialize();
    }

    std::shared_ptr<Config::Config> config;
    ApplicationMetadataService service;
};

// Holds an entry with its language code in capitals and an empty terms address, to show that codes
// match in either case and that an entry is used as a whole.
const std::string TwoLanguages = R"({
    "privacyPolicyUrl": "https://legal.example/privacy", "termsOfServiceUrl": "https://legal.example/terms?v=2",
    "appStoreId": "123456",
    "localizedUrls": [
        {"isoLanguageCode": "en", "privacyPolicyUrl": "https://legal.example/en/privacy", "termsOfServiceUrl": "https://legal.example/en/terms"},
        {"isoLanguageCode": "PT", "privacyPolicyUrl": "https://legal.example/pt/privacy", "termsOfServiceUrl": ""}]})";

TEST_F(ApplicationMetadata, ABrazilianDeviceGetsThePortugueseAddresses) {
    Start(TwoLanguages, "pt_BR");

    // The device reports the locale with an underscore, while the culture name uses a hyphen. Its
    // language "pt" then matches the entry "PT".
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), "pt-BR");
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().Name(), "BR");
    EXPECT_EQ(service.GetPrivacyPolicyUrl(), "https://legal.example/pt/privacy");
    // The localized entry wins even when its address is empty.
    EXPECT_EQ(service.GetTermsOfServiceUrl(), "");
    EXPECT_EQ(service.StoreApplicationIdentifier(), "123456");
}

TEST(ApplicationMetadataServices, DeclareThatTheyRequireNoOtherService) {
    const Engine::TypeInfo* type = Engine::TypeOf<ApplicationMetadataService>();
    ASSERT_NE(type, nullptr);
    const auto* required = type->GetAttribute<RequiredServicesAttribute>();
    // The attribute has to be present with an empty list; a type without the attribute would fail
    // here.
    ASSERT_NE(required, nullptr);
    EXPECT_TRUE(required->Types().empty());
}

TEST_F(ApplicationMetadata, AGermanDeviceGetsTheGermanAddresses) {
    Start(R"({"privacyPolicyUrl": "https://legal.example/privacy", "termsOfServiceUrl": "https://legal.example/terms",
        "localizedUrls": [
        {"isoLanguageCode": "en", "privacyPolicyUrl": "https://legal.example/en/privacy", "termsOfServiceUrl": "https://legal.example/en/terms"},
        {"isoLanguageCode": "de", "privacyPolicyUrl": "https://legal.example/de/datenschutz", "termsOfServiceUrl": "https://legal.example/de/agb"}]})",
          "de-DE");

    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), "de-DE");
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().Name(), "DE");
    EXPECT_EQ(service.GetPrivacyPolicyUrl(), "https://legal.example/de/datenschutz");
    // The localized address has no query yet, so the mobile parameter starts one with '?'.
    EXPECT_EQ(service.GetTermsOfServiceUrl(true), "https://legal.example/de/agb?layout=mobile");
}

TEST_F(ApplicationMetadata, AnUnknownCountryKeepsTheLanguageAndTheProcessRegion) {
    Start("{}", "de-XX");

    // "XX" is no region, so the culture is reduced to its language, and the region falls back to
    // the current one of the process.
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), "de");
    EXPECT_EQ(SystemLocaleProvider::RegionInfo(), RegionInfo::CurrentRegion());
}

TEST_F(ApplicationMetadata, ALanguageWithoutAnEntryGetsTheNodesOwnAddresses) {
    Start(TwoLanguages, "de-DE");

    // Neither "en" nor "PT" matches German. The general address is returned, not the first entry
    // of the list.
    EXPECT_EQ(service.GetPrivacyPolicyUrl(), "https://legal.example/privacy");
}

TEST_F(ApplicationMetadata, TheMobileViewIsOneMoreQueryParameter) {
    Start(
        R"({"privacyPolicyUrl": "https://legal.example/privacy", "termsOfServiceUrl": "https://legal.example/terms?v=2"})",
        "en-US");

    EXPECT_EQ(service.GetPrivacyPolicyUrl(true), "https://legal.example/privacy?layout=mobile");
    // This address already has the query "?v=2", so the parameter is joined with '&'.
    EXPECT_EQ(service.GetTermsOfServiceUrl(true), "https://legal.example/terms?v=2&layout=mobile");
}

TEST_F(ApplicationMetadata, MissingAddressesStayEmpty) {
    Start("{}", "en-US");

    // An empty address stays empty even for the mobile view, rather than turning into a bare
    // "?layout=mobile".
    EXPECT_EQ(service.GetPrivacyPolicyUrl(true), "");
    EXPECT_EQ(service.GetTermsOfServiceUrl(), "");
}

} // namespace

namespace {

TEST(BuildInformation, ATimeWrittenByTheToolingReadsBackTheSame) {
    Vantrel::Metadata::BuildInfoConfigNode written;
    const Engine::DateTime time = Engine::MakeDateTime(2026, 3, 7, 21, 5, 9);
    written.UpdateBuildInfo("Racer", "1.4.0", 812, "2026-03-07", time);

    // The text is month first, with two-digit fields and a 24-hour clock: 7 March, 21:05:09. It
    // holds whole seconds, so this time loses nothing when written.
    EXPECT_EQ(written.dateTimeText, "03/07/2026 21:05:09");
    EXPECT_EQ(written.infoString, "Racer (1.4.0 build:812 (2026-03-07))");
    // Init reads the text form back, so the comparison below covers both directions.
    written.Init();
    EXPECT_EQ(written.DateTime(), time);
}

TEST(BuildInformation, IsReadFromTheBuildInfoSection) {
    auto config = std::make_shared<Vantrel::Config::Config>(
        *Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"BuildInfo": {"version": "2.1", "build": 44, "dateTimeText": "12/31/2025 23:59:58"}})"));
    // The lambda holds its own shared pointer, which keeps the configuration alive until the
    // source is removed at the end.
    Vantrel::CoreSeam::SetConfigSource([config] { return config; });
    // Values cached from another configuration would hide this section. The second clearing,
    // below, keeps these values from reaching later tests.
    Vantrel::Metadata::BuildInfo::ClearCache();

    EXPECT_EQ(Vantrel::Metadata::BuildInfo::BuildVersion(), "2.1");
    EXPECT_EQ(Vantrel::Metadata::BuildInfo::BuildNumber(), 44);
    EXPECT_EQ(Vantrel::Metadata::BuildInfo::BuildDateTime(), Engine::MakeDateTime(2025, 12, 31, 23, 59, 58));
    // The section has no info string, so the default is shown.
    EXPECT_EQ(Vantrel::Metadata::BuildInfo::InfoString(), "N/A");

    Vantrel::Metadata::BuildInfo::ClearCache();
    Vantrel::CoreSeam::SetConfigSource(nullptr);
}

} // namespace

namespace {

// The page's rows as "label = value (copy)" and plain labels.
class RecordedPage {
public:
    std::vector<std::string> rows;
    Vantrel::Testing::RecordingElementFactory factory;
    // Takes the page by value, so a test can pass a temporary, and keeps the rows the factory
    // recorded.
    void Fill(ApplicationMetadataFoldout page) {
        page.FillContent(factory);
        rows = factory.Rows();
    }
};

TEST_F(ApplicationMetadata, TheTesterPageShowsTheIdentifiers) {
    Start(R"({"appStoreId": "987"})", "en-US");
    // The page finds the service through CoreSeam, so starting it is not enough; it has to be
    // registered too.
    Vantrel::CoreSeam::SetService<IApplicationMetadataService>(&service);
    RecordedPage page;

    page.Fill(ApplicationMetadataFoldout());

    // The registered pointer leads to a fixture member, so it is withdrawn before the test ends.
    Vantrel::CoreSeam::SetService<IApplicationMetadataService>(nullptr);
    // Without localized data or other settings, the store identifier "987" appears in two rows,
    // once from the service and once from the metadata.
    EXPECT_EQ(page.rows,
              (std::vector<std::string>{"App identifier = " + std::string(Engine::Application::identifier()) + " (copy)",
                                        "StoreApplicationIdentifier = 987 (copy)", "AppStore Id (meta) = 987 (copy)"}));
}

TEST_F(ApplicationMetadata, WithoutTheServiceTheTesterPageSaysSo) {
    Start("{}", "en-US");
    RecordedPage page;

    page.Fill(ApplicationMetadataFoldout());

    ASSERT_EQ(page.rows.size(), 3u);
    // The row is kept as a plain label with nothing to copy. One message covers both a missing
    // service and an unset identifier; here the section is empty as well.
    EXPECT_EQ(page.rows[1], "StoreApplicationIdentifier: No metadata service or value not set");
}

} // namespace
