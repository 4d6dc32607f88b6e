// The module pages: Firebase's test event (labels appended per press, the event and its typed
// parameters sent), the PLEXO page's buttons, and the user identifier from the services present.
#include "../../tester/RecordingElementFactory.h"
#include "framework/ads/plexo/PLEXOTesterGUI.h"
#include "framework/ads/userjourney/UserJourneyFoldout.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

namespace Vantrel::TesterGUI::PLEXO {
namespace {

using Vantrel::Testing::RecordingElementFactory;

// Keeps the logged events for later checks and does nothing for the other operations. Both
// LogEvent overloads record, so an event sent without its parameters still appears in the list,
// with an empty set, and fails the key lookups.
class RecordingFirebase final : public Firebase::IFirebaseService {
public:
    struct Sent {
        std::string name;
        Firebase::FirebaseEventParameters parameters;
    };
    std::vector<Sent> events;

    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, const Firebase::FirebaseEventParameters& parameters) override {
        events.push_back({std::string(name), parameters});
    }
    void LogEventOnce(std::string_view) override {}
    void SetConsent(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetUserPropertyString(std::string_view, const std::optional<std::string>&) override {}
    std::optional<std::string> AppInstanceId() const override { return std::nullopt; }
    void SetAppInstanceId(std::optional<std::string>) override {}
    // Consent and initialization are reported as given, so a page that asks for either before
    // sending would not hold the event back.
    bool HasConsent() const override { return true; }
    Engine::Event<bool>& HasConsentChanged() override { return _consent; }
    bool IsInitialized() const override { return true; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Engine::Event<bool> _consent;
};

TEST(FirebasePage, EachTestEventAppendsThreeLabelsAndSendsTheTypedEvent) {
    RecordingFirebase firebase;
    // The page finds the service through the seam, so it has to be registered before the press.
    CoreSeam::SetService<Firebase::IFirebaseService>(&firebase);
    RecordingElementFactory factory;
    FirebaseFoldout().FillContent(factory);
    ASSERT_TRUE(factory.Press("Test Event"));
    ASSERT_TRUE(factory.Press("Test Event"));
    // Cleared before the ASSERTs on the results, which can leave the test early while the seam
    // would still point at a local object.
    CoreSeam::SetService<Firebase::IFirebaseService>(nullptr);

    const auto rows = factory.Rows();
    // Two buttons plus two presses of three labels make 2 + 2 * 3 = 8. Rows 2 to 4 come from the
    // first press and rows 5 to 7 from the second.
    ASSERT_EQ(rows.size(), 8u) << "two buttons and six labels";
    EXPECT_EQ(rows[2], "  var service = Core.GetService<IFirebaseService>(); return exists ? True");
    EXPECT_EQ(rows[3], R"(valueDict =  { { "keyA", 1.0f }, { "keyB", "val2" }, { "keyC", 15 } };)");
    EXPECT_EQ(rows[4], R"(Core.GetService<IFirebaseService>().LogEvent("testEvent", valueDict)");
    ASSERT_EQ(firebase.events.size(), 2u);
    // Both presses must send the same content. The expected values are built from a float, a
    // string and an int, matching the three kinds shown in the label.
    for (const auto& sent : firebase.events) {
        EXPECT_EQ(sent.name, "testEvent");
        ASSERT_NE(sent.parameters.Find("keyA"), nullptr);
        EXPECT_EQ(*sent.parameters.Find("keyA"), Firebase::FirebaseParameterValue(1.0f));
        EXPECT_EQ(*sent.parameters.Find("keyB"), Firebase::FirebaseParameterValue("val2"));
        EXPECT_EQ(*sent.parameters.Find("keyC"), Firebase::FirebaseParameterValue(15));
    }
}

// The press itself must still succeed with nothing registered. Row 2 is again the first label
// after the two buttons, and now ends in False.
TEST(FirebasePage, WithoutTheServiceTheLabelsSayFalseAndNothingIsSent) {
    RecordingElementFactory factory;
    FirebaseFoldout().FillContent(factory);
    ASSERT_TRUE(factory.Press("Test Event"));
    EXPECT_EQ(factory.Rows()[2], "  var service = Core.GetService<IFirebaseService>(); return exists ? False");
}

// Compares the whole list, so an added, missing or moved row fails. "IsReady" has no prefix
// because it is a label, a heading for the two buttons after it.
TEST(PlexoPage, HasTheFacadeButtonsInOrder) {
    RecordingElementFactory factory;
    PLEXOAdsTesterGUI().FillContent(factory);
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"button Show Rewarded Video", "button Show Interstitial",
                                                        "button Show Banner", "button Hide Banner", "IsReady",
                                                        "button Is Rewarded ready", "button Is Interstitial ready"}));
}

// With no service to ask there is no identifier to show, and the page adds no row, not even a
// heading.
TEST(UserJourneyPage, WithNeitherServiceStaysEmpty) {
    RecordingElementFactory factory;
    Advertisements::UserJourney::UserJourneyFoldout().FillContent(factory);
    EXPECT_TRUE(factory.Rows().empty());
}

} // namespace
} // namespace Vantrel::TesterGUI::PLEXO
