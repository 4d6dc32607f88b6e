/*
 * Runs the league around one stored division, a ranked list of ghosts with a cycle end, and a
 * stored tier. A service reply is parsed, completed with the player's own entry, sorted, compared
 * with the stored division and then saved in its place. A race is started against the members
 * ranked nearest the player; its result updates the old and new ranking and posts the run, whose
 * reply takes the same path as any division reply. Once a cycle has ended, the player's place
 * selects a reward band, and paying it clears the division. Ranking and request state live in
 * memory only.
 */
#include "game/progression/League.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/core/ConfigSection.h"
#include "game/core/DateTimeManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ShopSystem.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace Game {

ENGINE_REFLECT(League::Reward, "Game.League+Reward", FIELD(amount), FIELD(coins), FIELD(gems), FIELD(normalKey),
               FIELD(superKey), FIELD(promote));
ENGINE_REFLECT(League::Division, "Game.League+Division", FIELD(mode), FIELD(rule), FIELD(carType), FIELD(map),
               FIELD(track), FIELD(version), FIELD(potential), FIELD(id), FIELD(ghosts), FIELD(cycleEnd),
               FIELD(cycleEnded));
ENGINE_REFLECT(League, "Game.League", FIELD(unlockLevel), FIELD(tiersCount), FIELD(opponentCount),
               FIELD(fgRequestInterval), FIELD(bgRequestInterval), FIELD(rewards));

namespace {

using Json = nlohmann::json;
using Tamsol::Storage::Storage;

// The settings' record of the player's name changes: -1 while the name was never confirmed.
constexpr const char* LeagueNameContainerKey = "Settings";
constexpr const char* LeagueNameChangesKey = "UsernameUpdateTimes";

// Lasts only for the running program. ResetStaticState puts every field back to these defaults,
// while ResetData deals with the stored tier and division and leaves this alone.
struct LeagueRunState {
    bool requesting = false;
    double requestTime = 0.0;
    bool givingRewards = false;
    int oldRanking = 0;
    int newRanking = 0;
};
LeagueRunState s_leagueState;

auto LeagueDivisionProperty() {
    return Storage::GetProperty<std::shared_ptr<League::Division>>(League::DivisionKey, nullptr,
                                                                    League::DataContainerKey);
}

auto LeagueTierProperty() {
    return Storage::GetProperty<int>(League::TierKey, 0, League::DataContainerKey);
}

// Reads an integer field leniently: a missing key, a value that is no integer or one outside the
// int range gives 0 instead of failing the whole division. For example, 2147483648 is one above
// the largest int and reads as 0.
int DivisionIntOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return 0;
    const auto value = found->get<std::int64_t>();
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

// An ISO 8601 date and time ("2030-01-01T00:00:00Z", "…+02:00") in UTC, read the same whatever the
// device's language and region; a text without a zone is taken as UTC. Nothing for any other text.
std::optional<Engine::DateTime> ParseLeagueCycleEnd(const Json& object) {
    const auto found = object.find("cycleEnd");
    if (found == object.end() || !found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // Only the year-first form: the month-first one belongs to one culture.
    if (text.size() < start + 10) return std::nullopt;
    // The first ten characters after leading blanks must look like 2030-01-01: dashes at offsets 4
    // and 7, digits elsewhere. Only the shape is checked here; whether the month and day exist is
    // left to the parser below.
    for (std::size_t i = 0; i < 10; ++i) {
        const char c = text[start + i];
        const bool dash = i == 4 || i == 7;
        if (dash ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    Engine::DateTime value;
    if (!Engine::TryParseDateTime(text, value)) return std::nullopt;
    // Without a zone the clock reading is kept and merely labelled UTC. Converting it instead
    // could shift it by the device's own offset.
    if (value.Kind() == Engine::DateTimeKind::Unspecified) return value.WithKind(Engine::DateTimeKind::Utc);
    return value.ToUniversalTime();
}

// Both sides need an id. Two entries without one are not the same user, so anonymous ghosts never
// count as repeats, and a player without an id matches no entry.
bool SameLeagueUser(const RaceGhost& ghost, const std::optional<std::string>& userId) {
    return userId && ghost.UserId() && *ghost.UserId() == *userId;
}

// Real seconds since start-up; 0 outside a running world (tools and tests without one).
double LeagueRealTime() {
    return Engine::World::HasCurrent() ? Engine::Time::realtimeSinceStartupAsDouble() : 0.0;
}

bool LeagueNameConfirmed() {
    // The default of -1 stands for a name that was never confirmed, so a stored 0 already counts
    // as confirmed.
    return Storage::GetProperty<int>(LeagueNameChangesKey, -1, LeagueNameContainerKey)->Value() >= 0;
}

} // namespace

// ---- the division ---------------------------------------------------------------------------------

std::shared_ptr<League::Division> League::Division::Parse(const Json& json) {
    // Without a player list or a readable cycle end there is no usable division, so the result is
    // null. Other missing fields keep a default or read as 0.
    if (!json.is_object()) return nullptr;
    const auto players = json.find("players");
    if (players == json.end() || !players->is_array()) return nullptr;
    const std::optional<Engine::DateTime> cycleEnd = ParseLeagueCycleEnd(json);
    if (!cycleEnd) return nullptr;

    auto division = std::make_shared<Division>();
    if (const auto id = json.find("_id"); id != json.end() && id->is_string()) division->id = id->get<std::string>();
    division->rule = static_cast<GameRule>(DivisionIntOf(json, "rule"));
    division->map = DivisionIntOf(json, "map");
    division->track = DivisionIntOf(json, "track");
    division->potential = DivisionIntOf(json, "potential");

    // The members first, the slots the player's own entry may take after them.
    std::vector<const Json*> entries;
    std::vector<const Json*> placeholders;
    // Stands in for list entries that are not objects. It has no ghost, so the loop below skips
    // it; being static, it outlives the pointers taken to it.
    static const Json empty = Json::object();
    for (const Json& player : *players) {
        const Json* entry = player.is_object() ? &player : &empty;
        const auto flag = entry->find("placeholder");
        const bool placeholder = flag != entry->end() && flag->is_boolean() && flag->get<bool>();
        (placeholder ? placeholders : entries).push_back(entry);
    }
    // Marks where the placeholders begin in the joined list. It is an index into the entries, not
    // into the ghosts, since entries without a readable ghost are dropped along the way.
    const std::size_t firstPlaceholder = entries.size();
    entries.insert(entries.end(), placeholders.begin(), placeholders.end());

    std::optional<std::size_t> placeholderGhost;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const Json& entry = *entries[e];
        const auto ghostJson = entry.find("ghost");
        if (ghostJson == entry.end() || !ghostJson->is_object()) continue;
        std::shared_ptr<RaceGhost> ghost = RaceGhost::Parse(*ghostJson);
        if (!ghost) continue;
        // Only ghosts accepted so far are searched, so the first entry of a user keeps its
        // identity and later ones lose theirs. Members come before placeholders and therefore win
        // over them.
        const bool repeated = std::any_of(division->ghosts.begin(), division->ghosts.end(),
                                          [&](const auto& earlier) { return SameLeagueUser(*earlier, ghost->UserId()); });
        if (repeated) {
            // A second entry of one player races on as somebody else.
            ghost->user.id.reset();
            ghost->user.distinctId.reset();
            // The name is chosen from the time in thousandths, so 61.234 seconds passes 61234. The
            // range test comes before the cast because a double outside the int range cannot be
            // converted safely; such a time passes 0.
            const double thousandths = Engine::Mathf::RoundHalfToEven(static_cast<double>(ghost->time) * 1000.0);
            ghost->user.username = MatchSystem::GetRandomName(
                thousandths < 0.0 || thousandths > 2147483647.0 ? 0 : static_cast<int>(thousandths));
        }
        // Remembers the position among the ghosts of the first placeholder that was kept. It holds
        // only until the sort, so the player's entry must be put in before that.
        if (e >= firstPlaceholder && !placeholderGhost) placeholderGhost = division->ghosts.size();
        division->ghosts.push_back(std::move(ghost));
    }

    const std::optional<std::string> playerId = MatchSystem::User().id;
    const bool hasPlayer = std::any_of(division->ghosts.begin(), division->ghosts.end(),
                                       [&](const auto& ghost) { return SameLeagueUser(*ghost, playerId); });
    // The rest of the code finds the player by searching the division, so a reply that leaves the
    // player out gets an entry here. It replaces the first placeholder if there is one and
    // otherwise makes the list one longer.
    if (!hasPlayer) {
        std::shared_ptr<RaceGhost> own = RaceGhost::FromCurrentPlayer();
        own->map = division->map;
        own->track = division->track;
        own->version = division->version;
        // Zero means no result yet, which places the new entry behind everyone with a time.
        own->time = 0.0f;
        if (placeholderGhost) division->ghosts[*placeholderGhost] = std::move(own);
        else division->ghosts.push_back(std::move(own));
    }
    // Places are read straight from the list positions, so the order has to be final here. The
    // stable sort leaves equal times, and members without a time, in the order they had before.
    std::stable_sort(division->ghosts.begin(), division->ghosts.end(),
                     [](const auto& x, const auto& y) { return Compare(x, y) < 0; });

    division->cycleEnd = *cycleEnd;
    // Decided once, while the reply is parsed, with both times in UTC. The reward methods read
    // this flag and do not look at the clock again.
    division->cycleEnded = *cycleEnd < DateTimeManager::CurrentTime().ToUniversalTime();
    return division;
}

// Orders by ascending time, with times of zero or less behind all real ones. Thus 61.2 comes
// before 75.0, and both come before 0. Two entries without a result are equal.
int League::Division::Compare(const std::shared_ptr<RaceGhost>& x, const std::shared_ptr<RaceGhost>& y) {
    if (!x || !y) return 0;
    if (x->time <= 0.0f) return y->time <= 0.0f ? 0 : 1;
    if (y->time <= 0.0f) return -1;
    return x->time < y->time ? -1 : x->time > y->time ? 1 : 0;
}

// The position is zero-based, while the rankings shown to the player add 1. The result is -1 when
// no entry carries the player's id, and callers have to test for it before indexing.
int League::Division::PlayerIndex() const {
    const std::optional<std::string> playerId = MatchSystem::User().id;
    for (std::size_t i = 0; i < ghosts.size(); ++i)
        if (ghosts[i] && SameLeagueUser(*ghosts[i], playerId)) return static_cast<int>(i);
    return -1;
}

// ---- the stored state -----------------------------------------------------------------------------

const League& League::Config() {
    return ConfigSection<League>::Active();
}

const std::vector<Match>& League::Matches() {
    return MapManager::GetMatches(GameMode::League);
}

std::shared_ptr<League::Division> League::CurrentDivision() {
    return LeagueDivisionProperty()->Value();
}

void League::SetCurrentDivision(std::shared_ptr<Division> division) {
    auto property = LeagueDivisionProperty();
    property->SetValue(std::move(division));
    property->Save();
}

int League::CurrentTier() {
    return LeagueTierProperty()->Value();
}

void League::SetCurrentTier(int tier) {
    auto property = LeagueTierProperty();
    // With five tiers the result lies in 0 to 4, so a promotion from the top tier stays there. The
    // inner max keeps the upper bound from falling below the lower one when no tiers are
    // configured, which std::clamp does not allow.
    property->SetValue(std::clamp(tier, 0, std::max(0, Config().tiersCount - 1)));
    property->Save();
}

float League::TimeSinceLastRequest() {
    // The stored moment is set when a reply or an error is handled, not when a request is sent.
    // Before the first one it is 0, so the result is the time since start-up.
    return static_cast<float>(LeagueRealTime() - s_leagueState.requestTime);
}

float League::RequestInterval() {
    // While the league screen is open the interval is 0 as long as there is no division to show,
    // and the foreground interval afterwards. Any other screen uses the background one.
    if (UIRequests::CurrentInterface() == InterfaceType::League)
        return CurrentDivision() ? Config().fgRequestInterval : 0.0f;
    return Config().bgRequestInterval;
}

int League::OldRanking() {
    return s_leagueState.oldRanking;
}

void League::SetOldRanking(int ranking) {
    s_leagueState.oldRanking = ranking;
}

int League::NewRanking() {
    return s_leagueState.newRanking;
}

void League::SetNewRanking(int ranking) {
    s_leagueState.newRanking = ranking;
}

// ---- requests -------------------------------------------------------------------------------------

void League::Init() {
    // The loop needs a component to run on; without a host it is not started.
    if (Engine::Component* host = RaceFlow::RoutineHost()) host->StartRoutine("LeagueRequest", RequestLoop());
}

Engine::Routine League::RequestLoop() {
    for (;;) {
        // Counts real seconds, so a paused or slowed game clock does not hold it up.
        co_yield Engine::Wait::SecondsRealtime(1.0f);
        RequestDivision();
    }
}

void League::RequestDivision() {
    // The league is closed: no division is asked for.
}

void League::HandleRequestSuccess(const Json& data) {
    std::shared_ptr<Division> division = Division::Parse(data);
    // Both fields are updated before the reply is judged, so an unreadable one also ends the
    // request and restarts the waiting time. The stored division is left as it was in that case.
    s_leagueState.requesting = false;
    s_leagueState.requestTime = LeagueRealTime();
    if (!division) {
        Engine::Debug::LogWarning("[league] A division reply that cannot be read is dropped");
        return;
    }
    // Has to run before the new division is saved, because the comparison reads the stored one.
    // Places in two different divisions cannot be compared, hence the test for equal ids.
    if (const std::shared_ptr<Division> stored = CurrentDivision(); stored && stored->id == division->id)
        CheckRankingChange(*division);
    SetCurrentDivision(std::move(division));
    OnDivisionUpdate.Invoke();
}

void League::HandleRequestError(const RequestError& error) {
    s_leagueState.requesting = false;
    s_leagueState.requestTime = LeagueRealTime();
    OnRequestError.Invoke(error);
}

void League::CheckRankingChange(const Division& division) {
    const std::shared_ptr<Division> stored = CurrentDivision();
    if (!stored) return;
    // Collects the users who were already ahead of the player, so that they are not announced as
    // having just overtaken.
    std::vector<std::optional<std::string>> old;
    const int oldIndex = stored->PlayerIndex();
    for (int i = 0; i < oldIndex; ++i)
        if (stored->ghosts[static_cast<std::size_t>(i)]) old.push_back(stored->ghosts[static_cast<std::size_t>(i)]->UserId());
    const int newIndex = division.PlayerIndex();
    // No more members ahead than before means the player has not lost a place. Going from index 2
    // to index 3 passes this test, and the loop then looks for the newcomer among the three now
    // ahead.
    if (newIndex <= static_cast<int>(old.size())) return;
    for (int i = 0; i < newIndex; ++i) {
        const std::shared_ptr<RaceGhost>& member = division.ghosts[static_cast<std::size_t>(i)];
        if (!member) continue;
        if (std::find(old.begin(), old.end(), member->UserId()) != old.end()) continue;
        // Only the best-placed newcomer is named, even if several have passed the player.
        ShowTipFormat("LEAGUE_SURPASS_TIP", SurpassTipDuration, {member->Username()});
        return;
    }
}

// ---- rewards --------------------------------------------------------------------------------------

int League::RewardIndex(int place) {
    // Takes a zero-based place and adds up the band sizes until the place falls inside. With
    // amounts 3 and 7, places 0 to 2 give band 0, places 3 to 9 give band 1, and place 10 gives
    // -1.
    if (place < 0) return -1;
    int end = 0;
    const auto& bands = Config().rewards;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        end += bands[b].amount;
        if (place < end) return static_cast<int>(b);
    }
    return -1;
}

bool League::CheckRewardsAvailable() {
    const std::shared_ptr<Division> division = CurrentDivision();
    if (!division || !division->cycleEnded) return false;
    const int i = division->PlayerIndex();
    // A player who is listed but has set no time earns nothing, whatever the position.
    if (i >= 0 && division->ghosts[static_cast<std::size_t>(i)]->time <= 0.0f) return false;
    return RewardIndex(std::max(i, 0)) >= 0;
}

void League::GiveRewards(const std::function<void()>& onSuccess) {
    // A call made while another is still paying returns at once, and its onSuccess is not called.
    if (s_leagueState.givingRewards) return;
    s_leagueState.givingRewards = true;
    const std::shared_ptr<Division> division = CurrentDivision();
    if (division && division->cycleEnded) {
        const int i = division->PlayerIndex();
        // The entry must exist and have a time; otherwise the band is -1 and nothing is paid,
        // though the ended division is still cleared below.
        const int band = i >= 0 && division->ghosts[static_cast<std::size_t>(i)]->time > 0.0f ? RewardIndex(i) : -1;
        std::optional<Reward> reward;
        if (band >= 0) {
            reward = Config().rewards[static_cast<std::size_t>(band)];
            if (reward->promote) SetCurrentTier(CurrentTier() + 1);
            ShopSystem::GiveCurrency(CurrencyType::Coin, reward->coins, GameMode::League);
            ShopSystem::GiveCurrency(CurrencyType::Gem, reward->gems, GameMode::League);
            ShopSystem::GiveCurrency(CurrencyType::NormalKey, reward->normalKey ? 1 : 0, GameMode::League);
            ShopSystem::GiveCurrency(CurrencyType::SuperKey, reward->superKey ? 1 : 0, GameMode::League);
            UIRequests::RefreshGems();
            UIRequests::RefreshCoins();
        }
        // Cleared and saved with the wallet, before the popup: a quit while it shows pays nothing again.
        SetCurrentDivision(nullptr);
        if (reward) ShowLeaguePopup(i + 1, *reward);
        RequestDivision();
    }
    // Also called when there was nothing to pay. The guard is still set at this point, so a
    // callback that calls GiveRewards again has no effect.
    if (onSuccess) onSuccess();
    s_leagueState.givingRewards = false;
}

// ---- the race -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<RaceGhost>> League::PickOpponents(const Division& division, int count) {
    std::vector<std::shared_ptr<RaceGhost>> opponents;
    const int size = static_cast<int>(division.ghosts.size());
    const int i = division.PlayerIndex();
    // Walks upwards from the player first, nearest rival first, and fills up from below only when
    // too few are ahead. At index 3 of 6 with a count of 4 the picks are 2, 1, 0 and then 4. For a
    // player not in the list (-1) this loop does nothing and the next one starts at the top.
    for (int above = i - 1; above >= 0 && static_cast<int>(opponents.size()) < count; --above)
        opponents.push_back(division.ghosts[static_cast<std::size_t>(above)]);
    for (int below = i + 1; below < size && static_cast<int>(opponents.size()) < count; ++below)
        opponents.push_back(division.ghosts[static_cast<std::size_t>(below)]);
    return opponents;
}

void League::StartMatch() {
    if (!LeagueNameConfirmed()) {
        // The start is abandoned here and made again from the beginning by the callback, so the
        // name and all later conditions are checked afresh.
        ShowNameConfirmation([] { StartMatch(); });
        return;
    }
    // Ignores a start while the loading screen is up, so a repeated press does not begin a second
    // race.
    if (RaceHooks::Loading.showingOrVisible()) return;
    const std::shared_ptr<Division> division = CurrentDivision();
    if (!division) return;
    const std::vector<std::shared_ptr<RaceGhost>> opponents = PickOpponents(*division, Config().opponentCount);
    std::vector<std::string> ids;
    std::vector<RaceGhost> shown;
    for (const auto& opponent : opponents) {
        ids.push_back(opponent->id);
        shown.push_back(*opponent);
    }
    // Shows the opponents from the division's own entries, before the ghosts asked for below have
    // arrived.
    ShowRaceInfo(shown);
    MatchClient::GetGhosts(
        ids,
        [division, opponents](const Json& data) {
            MatchSystem::Ghosts ghosts = RaceGhost::ParseList(data);
            for (const auto& ghost : ghosts) {
                if (!ghost) continue;
                for (const auto& opponent : opponents)
                    if (opponent->id == ghost->id) {
                        // The division's version of the user wins over the one in the reply. A
                        // repeated member was renamed during parsing, and this keeps the name in
                        // the race the same as in the list.
                        ghost->user = opponent->user;
                        break;
                    }
            }
            MatchSystem::StartMatch(division, std::move(ghosts), true);
        },
        [](const RequestError& error) { MatchSystem::HandleRequestError(error); });
}

void League::HandleMatchResult() {
    const std::shared_ptr<MatchSummaryData> summary = MatchSystem::SummaryData();
    const std::shared_ptr<Division> division = CurrentDivision();
    if (!summary || !division) return;
    const int i = division->PlayerIndex();
    // Rankings count from 1, so index 4 becomes 5; a player missing from the division gets 0.
    s_leagueState.oldRanking = i + 1;
    int faster = 0;
    for (int m = 0; m < static_cast<int>(division->ghosts.size()); ++m) {
        const auto& member = division->ghosts[static_cast<std::size_t>(m)];
        // Counts the other members with a real time strictly below the player's. Equal times do
        // not count against the player.
        if (m != i && member && member->time > 0.0f && member->time < summary->playerTime) ++faster;
    }
    // A slower run never worsens the ranking. From place 5 with two faster members it becomes
    // min(5, 3) = 3; from place 3 with six faster it stays min(3, 7) = 3.
    s_leagueState.newRanking = std::min(s_leagueState.oldRanking, 1 + faster);
    // A cancelled race still updates both rankings above, but its run is not posted.
    if (RaceFlow::GameCanceled()) return;
    std::shared_ptr<const Match> match = MatchSystem::CurrentMatch();
    // Falls back to the division itself as the match when none is current. The reply is handled as
    // a fresh division, so it replaces the stored one and may show the surpass tip.
    MatchClient::PostDivisionGhost(division->id, match ? *match : static_cast<const Match&>(*division),
                                   MatchSystem::PlayerGhost(), [](const Json& data) { HandleRequestSuccess(data); },
                                   nullptr);
}

void League::ResetData() {
    SetCurrentTier(0);
    SetCurrentDivision(nullptr);
}

void League::ResetStaticState() {
    s_leagueState = {};
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Assigned during static initialization, so the match code can hand over a league result without
// depending on this class.
[[maybe_unused]] const bool kLeagueHooksFilled = [] {
    MatchSystem::HandleLeagueResult = [] { League::HandleMatchResult(); };
    return true;
}();
} // namespace

} // namespace Game
