/*
 * Moves a recorded race run between its forms: recorder samples, a flat list of ints with one
 * frame per sample, JSON for the match service, and the saved map of runs keyed by mode, rule, map
 * and track. Incoming JSON goes through Parse, which yields either a usable ghost or null. A run
 * just driven starts as the player's car and user, then gets its frames and time, and is stored
 * only if both are usable. Access to the saved map goes through RaceGhostsProperty, which first
 * takes over runs kept in the older form. Race state and the user are read live from RaceFlow and
 * MatchSystem, so ghosts must be built while that race's values still stand.
 */
#include "game/online/RaceGhost.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "framework/kernel/ExtensionMethods.h"
#include "game/core/RaceFlow.h"
#include "game/core/RecordPath.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/online/MatchSystem.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Game {

ENGINE_REFLECT(RaceGhost, "Game.RaceGhost", FIELD(id), FIELD(user), FIELD(map), FIELD(track), FIELD(version),
               FIELD(time), FIELD(carType), FIELD(stars), FIELD(potential), FIELD(data), FIELD(carPerf),
               FIELD(partPerf), FIELD(visuals));

namespace {

using Json = nlohmann::json;

// A member refused as being of the wrong kind: the whole record is refused.
struct Refused {};

// A JSON null counts as absent, so the readers below treat a missing member and an explicit null
// alike.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Text, booleans, lists and objects throw Refused, as do NaN and infinity. Fractions round to the
// nearest int, halves to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int IntOf(const Json& value) {
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // The range is checked before the cast, which would otherwise silently change the number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw Refused{};
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw Refused{};
        return static_cast<int>(std::nearbyint(v));
    }
    throw Refused{};
}

// The fallback covers only a missing or null member; one of the wrong kind still throws and
// refuses the record.
int IntMember(const Json& object, const char* key, int absent) {
    const Json* value = Member(object, key);
    return value ? IntOf(*value) : absent;
}

// A list of ints; none for a member that is absent, null or not a list.
std::optional<std::vector<int>> IntList(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<int> list;
    list.reserve(value->size());
    // One bad item throws instead of being skipped, since dropping an int would shift all later
    // values to other positions in the list.
    for (const Json& item : *value)
        list.push_back(IntOf(item));
    return list;
}

// Four finite numbers, else none.
std::optional<std::vector<float>> PerfList(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value || !value->is_array() || value->size() != 4) return std::nullopt;
    std::vector<float> list;
    for (const Json& item : *value) {
        // Unlike IntList, a bad item here costs only this list, and the ghost is kept without it.
        if (!item.is_number()) return std::nullopt;
        const float v = item.get<float>();
        if (!std::isfinite(v)) return std::nullopt;
        list.push_back(v);
    }
    return list;
}

std::vector<int> ProfileArray(const VisualProfile& profile) {
    const auto values = profile.ToArray();
    return {values.begin(), values.end()};
}

// Ten values whose indices all lie inside the car's lists.
bool FitsTheCar(const std::vector<int>& visuals) {
    // The size is checked first because the loop and visuals[0] index without further checks.
    if (visuals.size() != RaceGhost::VisualsSize) return false;
    for (int type = 0; type < 9; ++type) {
        // Entry 0 is the car id, so the look of type t sits at t + 1: type 0 at entry 1, type 8 at
        // entry 9.
        const int index = visuals[static_cast<std::size_t>(type) + 1];
        if (index < 0 || index >= VisualSystem::Count(visuals[0], static_cast<VisualType>(type))) return false;
    }
    return true;
}

std::shared_ptr<RaceGhost> ParseObject(const Json& root) {
    auto ghost = std::make_shared<RaceGhost>();
    // An id that is not text is kept as its JSON text, so the number 42 becomes "42".
    if (const Json* id = Member(root, "_id")) ghost->id = id->is_string() ? id->get<std::string>() : id->dump();
    ghost->map = IntMember(root, "map", 0);
    ghost->track = IntMember(root, "track", 0);
    ghost->version = IntMember(root, "version", 0);
    if (const Json* time = Member(root, "time")) {
        if (!time->is_number()) throw Refused{};
        ghost->time = time->get<float>();
    }
    // Also covers the time the ghost holds by default when the record has none.
    if (!std::isfinite(ghost->time)) throw Refused{};

    ghost->data = IntList(root, "data");
    // Cuts an incomplete last frame: with five ints a frame, 13 values become 10.
    if (ghost->data) ghost->data->resize(ghost->data->size() - ghost->data->size() % RaceGhost::FrameSize);
    ghost->carPerf = PerfList(root, "carPerf");
    ghost->partPerf = PerfList(root, "partPerf");

    // The car comes first: a look naming no car refuses the record.
    int carId = 0;
    const Json* visuals = Member(root, "visuals");
    // This read stands outside the try below on purpose: a first entry that is no number refuses
    // the record. Visuals that are missing, empty or not a list mean car 0.
    if (visuals && visuals->is_array() && !visuals->empty()) carId = IntOf(visuals->front());
    const std::shared_ptr<CarModel> car = CarSystem::GetCarModel(carId);
    if (!car) return nullptr;
    std::optional<std::vector<int>> looks;
    // The first entry has already been read as a car id, so a failure here comes from a later
    // entry and costs only the look, not the record.
    try {
        looks = IntList(root, "visuals");
    } catch (const Refused&) {
        looks.reset();
    }
    // A list that was sent but does not fit is replaced by the profile for that car; an empty list
    // therefore gets the profile of car 0. Without a list the ghost keeps no visuals.
    if (visuals && visuals->is_array()) {
        if (!looks || !FitsTheCar(*looks)) looks = ProfileArray(*VisualSystem::GetProfile(carId));
    }
    ghost->visuals = std::move(looks);

    if (const Json* user = Member(root, "user")) {
        // The flat form, as ToDictionary writes it: the id in "user" and the name beside it in
        // "username". The distinctId written there is not read back, and a missing name stays
        // empty rather than being drawn at random.
        if (user->is_string()) {
            ghost->user.id = user->get<std::string>();
            ghost->user.distinctId.reset();
            const Json* name = Member(root, "username");
            ghost->user.username = name && name->is_string() ? name->get<std::string>() : std::string();
        } else if (user->is_object()) {
            ghost->user = UserData::Parse(*user);
        } else {
            ghost->user.username = MatchSystem::GetRandomName();
        }
    } else {
        ghost->user.username = MatchSystem::GetRandomName();
    }

    const int type = IntMember(root, "type", 0);
    // Checked before the cast so that carType cannot hold a number outside the range from Any to
    // Industry.
    if (type < static_cast<int>(CarType::Any) || type > static_cast<int>(CarType::Industry)) throw Refused{};
    ghost->carType = static_cast<CarType>(type);
    // The fallback needs the car's model, one more reason why the car is looked up before this
    // point.
    ghost->stars = IntMember(root, "stars", car->stars);
    ghost->potential = IntMember(root, "potential", 0);
    return ghost;
}

// Brings an angle into 0 to 360 so that it fits the nine bits PackInt gives it. For example, -90
// becomes 270 and 725 becomes 5, while 360 stays 360. NaN and infinity become 0.
int WholeDegrees(float angle) {
    int degrees = static_cast<int>(std::nearbyint(std::isfinite(angle) ? angle : 0.0f));
    if (degrees < 0 || degrees > 360) degrees = ((degrees % 360) + 360) % 360;
    return degrees;
}

// The player's car: the one raced, else the one in use (also while the player car has no body yet,
// as in the menus).
std::shared_ptr<CarModel> CurrentCar(int& carId) {
    // A negative id or one without a model falls through to the car in use. carId is set on both
    // paths, even when the returned model is null, and callers go on to use it.
    if (const std::optional<int> raced = RaceGhost::PlayerCarModel(); raced && *raced >= 0) {
        carId = *raced;
        if (auto car = CarSystem::GetCarModel(carId)) return car;
    }
    carId = CarSystem::CurrentCarId();
    return CarSystem::GetCarModel(carId);
}

// A run kept in the older form: each under its own "Ghost_…" key, as the JSON text of
// {"time", "visuals", "username", "records"} with nine numbers a sample.
std::shared_ptr<RaceGhost> ReadLanded(const std::string& key, const std::string& stored) {
    // With exceptions off, bad text gives a discarded value, which fails the is_object test below.
    Json root = Json::parse(stored, nullptr, false);
    // The stored text may itself be a JSON string holding JSON, so up to three such layers are
    // peeled off.
    for (int i = 0; i < 3 && root.is_string(); ++i)
        root = Json::parse(root.get<std::string>(), nullptr, false);
    if (!root.is_object() || !root.contains("time") || !root["time"].is_number() || !root.contains("records") ||
        !root["records"].is_array())
        return nullptr;
    auto ghost = std::make_shared<RaceGhost>();
    ghost->time = root["time"].get<float>();
    if (root.contains("username") && root["username"].is_string())
        ghost->user.username = root["username"].get<std::string>();
    // Starts from zeros, so a short list or an entry that is not an integer leaves 0 in its place
    // and the length stays VisualsSize.
    std::vector<int> looks(RaceGhost::VisualsSize, 0);
    if (root.contains("visuals") && root["visuals"].is_array())
        for (std::size_t i = 0; i < looks.size() && i < root["visuals"].size(); ++i)
            if (root["visuals"][i].is_number_integer()) looks[i] = root["visuals"][i].get<int>();
    ghost->visuals = looks;
    std::vector<RecordEntry> records;
    for (const Json& s : root["records"]) {
        // A malformed sample is left out on its own; the other samples of the run are kept.
        if (!s.is_array() || s.size() != 9) continue;
        bool numbers = true;
        for (const Json& v : s)
            numbers = numbers && v.is_number();
        if (!numbers) continue;
        // The order of a sample is time, position x, y, z, rotation x, y, z, handbrake, nitro.
        records.emplace_back(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>(),
                             s[4].get<float>(), s[5].get<float>(), s[6].get<float>(), s[7].get<int>() != 0,
                             s[8].get<int>() != 0);
    }
    ghost->data = RaceGhost::CreateGhostData(records);
    // "Ghost_{mode}_{rule}_{map}_{track}"
    int mode = 0, rule = 0;
    // The map and track are taken from the key alone: "Ghost_1_0_2_3" gives map 2 and track 3.
    // Mode and rule are read only to reach them, and a key without all four numbers gives null.
    if (std::sscanf(key.c_str(), "Ghost_%d_%d_%d_%d", &mode, &rule, &ghost->map, &ghost->track) != 4) return nullptr;
    return ghost;
}

// Moves the runs kept in the older form into the map; true when any key was taken over.
bool TakeOverLanded(RaceGhost::Store& store) {
    auto& container = Tamsol::Storage::Storage::GetContainer(RaceGhost::DataContainerKey);
    std::vector<std::string> landed;
    for (const std::string& key : container.Keys())
        if (key.starts_with("Ghost_") && !key.ends_with(Tamsol::Storage::StorageContainer::UnreadableSuffix))
            landed.push_back(key);
    if (landed.empty()) return false;
    for (const std::string& key : landed) {
        const std::shared_ptr<RaceGhost> ghost = ReadLanded(key, container.StoredText(key).value_or(std::string()));
        // The same conditions SaveLocalGhost sets for a new run: at least one frame and a finite
        // time above zero.
        if (ghost && ghost->data && !ghost->data->empty() && std::isfinite(ghost->time) && ghost->time > 0.0f) {
            // A run stored in the map since is the newer one.
            if (!store.contains(key)) store[key] = ghost;
        } else {
            Engine::Debug::LogWarning("A stored ghost could not be read; " + key + " is dropped");
        }
    }
    // True even if every run was dropped, because the caller must still delete the old keys. Only
    // the map in memory has changed so far; deleting and saving are left to the caller.
    return true;
}

} // namespace

// Both the refusals raised here and the JSON library's own type errors end as null, so callers
// need no exception handling.
std::shared_ptr<RaceGhost> RaceGhost::Parse(const nlohmann::json& value) {
    if (!value.is_object()) return nullptr;
    try {
        return ParseObject(value);
    } catch (const Refused&) {
        return nullptr;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

// Records that cannot be read are left out, so positions in the result need not match those in the
// input. Anything but a list gives an empty result.
std::vector<std::shared_ptr<RaceGhost>> RaceGhost::ParseList(const nlohmann::json& value) {
    std::vector<std::shared_ptr<RaceGhost>> ghosts;
    if (!value.is_array()) return ghosts;
    for (const Json& item : value)
        if (auto ghost = Parse(item)) ghosts.push_back(std::move(ghost));
    return ghosts;
}

// Mode, rule and level come from the race flow at the time of the call, not from the ghost, while
// map and track are the ghost's own. Call it before the flow moves on to another race.
nlohmann::ordered_json RaceGhost::ToDictionary() const {
    using Ordered = nlohmann::ordered_json;
    // A missing list is written as null, which Member reads back as absent.
    const auto list = [](const auto& values) { return values ? Ordered(*values) : Ordered(nullptr); };
    Ordered json = Ordered::object();
    json["mode"] = static_cast<int>(RaceFlow::CurrentMode());
    json["rule"] = static_cast<int>(RaceFlow::CurrentRule());
    json["level"] = CurrentLevelId().value_or(-1);
    json["map"] = map;
    json["track"] = track;
    json["time"] = time;
    json["data"] = list(data);
    json["carPerf"] = list(carPerf);
    json["partPerf"] = list(partPerf);
    json["visuals"] = list(visuals);
    json["user"] = user.id ? Ordered(*user.id) : Ordered(nullptr);
    json["username"] = user.username;
    json["distinctId"] = user.distinctId ? Ordered(*user.distinctId) : Ordered(nullptr);
    json["type"] = static_cast<int>(carType);
    json["stars"] = stars;
    json["potential"] = potential;
    json["version"] = version;
    return json;
}

// Stores thousandths, so 12.5 becomes 12500. Values beyond the int range are held at its ends.
std::int32_t RaceGhost::FloatToInt(float value) {
    // Rounded to three decimals halves to even, then scaled: both in double precision.
    const double rounded = std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0;
    const double scaled = std::trunc(rounded * 1000.0);
    // The negated comparison also catches NaN, for which every ordering test is false; it ends as
    // the smallest int instead of reaching the cast.
    if (!(scaled > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (scaled >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(scaled);
}

float RaceGhost::IntToFloat(std::int32_t value) {
    return static_cast<float>(value) / 1000.0f;
}

// Lays the values out in one int: rotX from bit 22, rotY from bit 13, rotZ from bit 4, drift in
// bit 3, nitro in bit 2. Angles must lie in 0 to 511 and flags be 0 or 1, or they spill into their
// neighbours. For example, (1, 2, 3, 1, 0) gives 4194304 + 16384 + 48 + 8 = 4210744.
std::int32_t RaceGhost::PackInt(int rotX, int rotY, int rotZ, int drift, int nitro) {
    const auto bits = [](int v) { return static_cast<std::uint32_t>(v); };
    return static_cast<std::int32_t>(bits(rotX) * 4194304u + bits(rotY) * 8192u + bits(rotZ) * 16u + bits(drift) * 8u +
                                     bits(nitro) * 4u);
}

// The shifts and masks must mirror PackInt. For 4210744, shifting by 13 gives 514, and the
// nine-bit mask leaves 2, the rotY that went in. Working unsigned keeps a sign bit from being
// spread by the shift.
std::array<int, 5> RaceGhost::UnpackInt(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<int>((v >> 22) & 0x1FFu), static_cast<int>((v >> 13) & 0x1FFu),
            static_cast<int>((v >> 4) & 0x1FFu), static_cast<int>((v >> 3) & 1u), static_cast<int>((v >> 2) & 1u)};
}

// The order of the ints is the stored format that GetRecordEntry reads back. Time and position
// keep three decimals, while rotations are reduced to whole degrees.
std::array<int, RaceGhost::FrameSize> RaceGhost::CreateEntryData(const RecordEntry& entry) {
    return {FloatToInt(entry.time), FloatToInt(entry.position.x), FloatToInt(entry.position.y),
            FloatToInt(entry.position.z),
            PackInt(WholeDegrees(entry.rotation.x), WholeDegrees(entry.rotation.y), WholeDegrees(entry.rotation.z),
                    entry.handbrake ? 1 : 0, entry.nitro ? 1 : 0)};
}

// Frames follow each other without separators, so sample n starts at n * FrameSize.
std::vector<int> RaceGhost::CreateGhostData(std::span<const RecordEntry> records) {
    std::vector<int> frames;
    frames.reserve(records.size() * FrameSize);
    for (const RecordEntry& entry : records) {
        const auto frame = CreateEntryData(entry);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    return frames;
}

// A frame that is too short gives a default entry instead of reading past its end.
RecordEntry RaceGhost::GetRecordEntry(std::span<const int> frame) {
    if (frame.size() < static_cast<std::size_t>(FrameSize)) return {};
    const auto packed = UnpackInt(frame[4]);
    return {IntToFloat(frame[0]),
            IntToFloat(frame[1]),
            IntToFloat(frame[2]),
            IntToFloat(frame[3]),
            static_cast<float>(packed[0]),
            static_cast<float>(packed[1]),
            static_cast<float>(packed[2]),
            packed[3] == 1,
            packed[4] == 1};
}

std::vector<RecordEntry> RaceGhost::GetRecords() const {
    std::vector<RecordEntry> records;
    if (!data) return records;
    const std::span<const int> frames(*data);
    records.reserve(frames.size() / FrameSize);
    // The condition asks for a whole frame, so leftover ints at the end are ignored.
    for (std::size_t i = 0; i + FrameSize <= frames.size(); i += FrameSize)
        records.push_back(GetRecordEntry(frames.subspan(i, FrameSize)));
    return records;
}

std::shared_ptr<VisualProfile> RaceGhost::GetVisualSettings() const {
    return visuals ? VisualProfile::FromArray(*visuals) : nullptr;
}

// The lists are held by value, so the change methods below can edit the copy without touching this
// ghost.
std::shared_ptr<RaceGhost> RaceGhost::Clone() const {
    return std::make_shared<RaceGhost>(*this);
}

std::shared_ptr<RaceGhost> RaceGhost::ChangeRandomColor() const {
    auto ghost = Clone();
    // Entry 1 is the first look after the car id. A ghost whose visuals are missing or hold no
    // such entry comes back as a plain copy.
    if (ghost->visuals && ghost->visuals->size() > 1) (*ghost->visuals)[1] = Engine::Random::Range(0, 8);
    return ghost;
}

// Keeps the recorded run and its time but shows it under another car and name. The car is drawn
// from those of the player's class, which can include the player's own.
std::shared_ptr<RaceGhost> RaceGhost::ChangeRandomCar() const {
    int playerCarId = 0;
    const std::shared_ptr<CarModel> player = CurrentCar(playerCarId);
    std::vector<std::shared_ptr<CarModel>> sameClass;
    for (const auto& car : CarSystem::Cars())
        if (car && player && car->Type() == player->Type()) sameClass.push_back(car);
    const std::shared_ptr<CarModel> picked = Vantrel::ExtensionMethods::PickRandom(sameClass);

    auto ghost = Clone();
    // The user id stays, while distinctId is cleared and the name is drawn anew.
    ghost->user = UserData{user.id, std::nullopt, MatchSystem::GetRandomName()};
    std::vector<int> looks = visuals ? *visuals : std::vector<int>(VisualsSize, 0);
    // Guarantees that entries 0 and 1 exist before they are written below.
    if (looks.size() < 2) looks.resize(VisualsSize, 0);
    if (picked) looks[0] = picked->configId;
    looks[1] = Engine::Random::Range(0, 8);
    ghost->visuals = std::move(looks);
    if (picked) {
        ghost->carType = picked->Type();
        ghost->stars = picked->stars;
        ghost->potential = picked->Potential() + Engine::Random::Range(-10, 10);
    }
    const std::shared_ptr<RaceGhost> own = FromCurrentPlayer();
    // Both performance lists are the current player's, not those of the picked car.
    ghost->carPerf = own->carPerf;
    ghost->partPerf = own->partPerf;
    return ghost;
}

// Mode 1, rule 0, map 2, track 3 gives "Ghost_1_0_2_3". Runs in the older form use the same text
// as their key, which lets TakeOverLanded reuse it directly; changing the format would leave saved
// runs unfound.
std::string RaceGhost::GetGhostKey(GameMode mode, GameRule rule, int map, int track) {
    return "Ghost_" + std::to_string(static_cast<int>(mode)) + "_" + std::to_string(static_cast<int>(rule)) + "_" +
           std::to_string(map) + "_" + std::to_string(track);
}

std::string RaceGhost::CurrentUsername() {
    // The player's record at the match service, stored whole: {"id", "distinctId", "username"}.
    const std::optional<std::string> stored =
        Tamsol::Storage::Storage::GetContainer(UserContainer).StoredText(UserKey);
    if (!stored) return {};
    Json user = Json::parse(*stored, nullptr, false);
    // The record may be stored as a JSON string holding the object, so one such layer is removed.
    // Whatever still does not yield a text name gives an empty one.
    if (user.is_string()) user = Json::parse(user.get<std::string>(), nullptr, false);
    if (!user.is_object() || !user.contains("username") || !user["username"].is_string()) return {};
    return user["username"].get<std::string>();
}

// Fills in everything but the run itself; FromCurrentRace adds the frames and the time. The
// version is 0 outside a match, and without a car model carPerf stays unset.
std::shared_ptr<RaceGhost> RaceGhost::FromCurrentPlayer() {
    auto ghost = std::make_shared<RaceGhost>();
    ghost->map = RaceFlow::CurrentMap();
    ghost->track = RaceFlow::CurrentTrack();
    const std::shared_ptr<const Match> match = MatchSystem::CurrentMatch();
    ghost->version = match ? match->version : 0;
    int carId = 0;
    const std::shared_ptr<CarModel> car = CurrentCar(carId);
    if (car) {
        const auto perf = car->Perf().ToArray();
        ghost->carPerf = std::vector<float>(perf.begin(), perf.end());
        ghost->carType = car->Type();
        ghost->stars = car->stars;
        ghost->potential = car->Potential();
    }
    // No parts are installed yet: their performance adds nothing.
    ghost->partPerf = std::vector<float>(4, 0.0f);
    ghost->visuals = ProfileArray(*VisualSystem::GetProfile(carId));
    ghost->user = MatchSystem::User();
    return ghost;
}

// Without a recording the ghost still gets a time but no data, so callers must check data before
// using it as a run.
std::shared_ptr<RaceGhost> RaceGhost::FromCurrentRace(bool stopRecording) {
    std::shared_ptr<RaceGhost> ghost = FromCurrentPlayer();
    if (const std::vector<RecordEntry>* records = RaceRecording::Records()) {
        if (stopRecording) RaceRecording::Stop();
        ghost->data = CreateGhostData(*records);
    }
    ghost->time = LastRaceTime();
    return ghost;
}

std::shared_ptr<Tamsol::Storage::StorageProperty<RaceGhost::Store>> RaceGhost::RaceGhostsProperty() {
    auto property = Tamsol::Storage::Storage::GetProperty<Store>(RaceGhostsKey, {}, DataContainerKey);
    // The older runs are put into the map before their keys are deleted. Once those keys are gone,
    // later calls skip this block.
    if (TakeOverLanded(property->Value())) {
        auto& container = Tamsol::Storage::Storage::GetContainer(DataContainerKey);
        Tamsol::Storage::Storage::SaveBatch batch;
        // Uses the same key filter as TakeOverLanded, so entries marked unreadable are neither
        // taken over nor deleted.
        for (const std::string& key : container.Keys())
            if (key.starts_with("Ghost_") && !key.ends_with(Tamsol::Storage::StorageContainer::UnreadableSuffix))
                container.DeleteProperty(key);
        property->Save();
    }
    return property;
}

RaceGhost::Store& RaceGhost::RaceGhosts() {
    return RaceGhostsProperty()->Value();
}

// Returns the stored object itself, not a copy, so changes made to it show up in the map; use
// Clone before altering it. Null when no run is stored for the key.
std::shared_ptr<RaceGhost> RaceGhost::LoadGhost(GameMode mode, GameRule rule, int map, int track) {
    Store& store = RaceGhosts();
    const auto found = store.find(GetGhostKey(mode, rule, map, track));
    if (found == store.end() || !found->second) return nullptr;
    const std::shared_ptr<RaceGhost>& ghost = found->second;
    // User, stars and potential are refreshed from the present player and car, while the frames,
    // time and visuals stay those of the recorded run. Nothing is saved here.
    ghost->user = MatchSystem::User();
    int carId = 0;
    if (const std::shared_ptr<CarModel> car = CurrentCar(carId)) {
        ghost->stars = car->stars;
        ghost->potential = car->Potential();
    }
    return ghost;
}

// The test for a new best time has to happen here, since SaveLocalGhost replaces the stored run
// without comparing times.
void RaceGhost::SaveBestGhost() {
    if (RaceFlow::GameCanceled() || ReplayState::Playback() || !NewBestTime()) return;
    SaveLocalGhost();
}

void RaceGhost::SaveLocalGhost() {
    const std::shared_ptr<RaceGhost> ghost = FromCurrentRace(false);
    // Leaves before the map is touched, so a run without frames or a valid time cannot replace a
    // good one.
    if (!ghost->data || ghost->data->empty() || !std::isfinite(ghost->time) || ghost->time <= 0.0f) return;
    auto property = RaceGhostsProperty();
    property->Value()[GetGhostKey(RaceFlow::CurrentMode(), RaceFlow::CurrentRule(), RaceFlow::CurrentMap(),
                                  RaceFlow::CurrentTrack())] = ghost;
    property->Save();
}

// Going through RaceGhostsProperty also takes over and deletes keys in the older form; if they
// were left, the next access would bring those runs back.
void RaceGhost::ClearLocalGhosts() {
    auto property = RaceGhostsProperty();
    property->Value().clear();
    property->Save();
}

} // namespace Game
