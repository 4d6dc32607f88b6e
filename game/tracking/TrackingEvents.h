#pragma once
// The game's analytics component: listens to the static events of the game systems and turns each
// into one named event of the product-analytics stream, sent through KTAnalytics. It also starts the
// wrapper when it is created.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/core/types/InterfaceType.h"
#include "game/core/types/PopupType.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/online/EncryptedClient.h"
#include "game/online/MatchSummaryData.h"
#include "game/core/types/BoxType.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialStep.h"
#include "sdk/analytics/AnalyticsTypes.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Tracking {

class TrackingEvents final : public Engine::Component {
public:
    std::string iOSAppId;
    std::string androidAppId; // the product-analytics app id given to the wrapper on creation
    std::string debugAppId;

    // Passes both through to KTAnalytics::Track.
    void Track(const std::string& eventName, Sdk::Analytics::Properties* parameters);

    // The parameters of the last event sent, with the common properties (tests).
    const Sdk::Analytics::Properties& Parameters() const { return _parameters; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe(bool add);

    void OnInterfaceShow(Game::InterfaceType type);
    void OnPopupChange(Game::PopupType popup);
    void OnElementClick(const std::string& label, const std::string& category, const std::string& value);
    void OnGameLoaded();
    void OnTutorialChange(Game::TutorialStep step, const std::string& status);
    void OnBoxOpen(Game::BoxType type, const std::string& source);
    void OnPurchaseStatusChange(const Game::ShopSystem::ShopItem& item, const std::string& status);
    void OnCurrencyChange(Game::CurrencyType type, const std::string& source, int amount);
    void OnCarStatusChange(const Game::CarModel& car, int amount, Game::CarStatusSource source);
    void OnPartStatusChange(const Game::CarPart& part, Game::PartStatusSource source);
    void OnExpLevelChange();
    void OnQuestChange(const Game::QuestSystem::Quest& quest);
    void OnBattlePassLevelChange();
    void OnLevelEnd();
    void OnChapterEnd();
    void OnMatchEnd();
    void OnRequestFinish(const Game::EncryptedClient::RequestFinishEvent& request);

    // The three rules of parameter values: numbers and bools keep their type, texts go through
    // FormatField, enumerations by name (through FormatField) or, without a name, as digits.
    void Add(std::string_view name, Sdk::Analytics::Value value);
    void AddText(std::string_view name, std::string_view text);
    template <class E>
        requires std::is_enum_v<E>
    void AddEnum(std::string_view name, E value) {
        AddEnumValue(name, Engine::EnumName(value), static_cast<long long>(value));
    }
    void AddEnumValue(std::string_view name, std::string_view valueName, long long number);

    void AddInterface();
    void AddInterface(Game::InterfaceType type);
    void AddExpLevel();
    void AddProgress(); // "interface", "exp_level", "gaming_days", "race_count"
    void AddPlace();    // "mode", "map", "track"
    // "type": the car's type, empty without a car.
    void AddCarType(const Game::CarModel* car);
    // "result" and "win": empty and false when the race's summary is missing.
    void AddResult(bool known, Game::GameResult result);
    void Send(const std::string& eventName);

    Sdk::Analytics::Properties _parameters;
};

} // namespace Tracking
