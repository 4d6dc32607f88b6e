/*
 * Builds, stores and restores a list of input events grouped by frame number. Events come in one
 * at a time through Add or in bulk through FromJson, and both leave the list in ascending order
 * with one entry per frame that has events. Playback relies on this: it compares just the next
 * entry with its frame counter, so a repeated or misplaced frame would block the entries after it.
 * Save and Load join the JSON conversion to file access.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/OutsideJson.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Reads one event into `out`, checking that a field is there and has the right JSON type before
// converting it, since get throws on a wrong type. On false, `error` holds the reason and `out`
// may be half filled, so the caller must drop it.
bool ReadEvent(const Json& j, InputEvent& out, std::string& error) {
    if (!j.is_object()) {
        error = "an event is not an object";
        return false;
    }
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        error = "an event has no type";
        return false;
    }
    const auto parsed = InputEventTypeFromName(type->get<std::string>());
    if (!parsed) {
        error = "unknown event type '" + type->get<std::string>() + "'";
        return false;
    }
    out = InputEvent{};
    out.type = *parsed;
    if (out.IsKey()) {
        const auto key = j.find("key");
        const auto code =
            key != j.end() && key->is_string() ? KeyCodeFromName(key->get<std::string>()) : std::nullopt;
        if (!code || *code == KeyCode::None) {
            error = "a key event has no known key";
            return false;
        }
        out.key = *code;
        return true;
    }
    const auto pointer = j.find("pointer");
    const auto x = j.find("x");
    const auto y = j.find("y");
    // A pointer written as 1.0 is refused too, since the library stores it as a floating-point
    // number.
    if (pointer == j.end() || !pointer->is_number_integer() || x == j.end() || !x->is_number() ||
        y == j.end() || !y->is_number()) {
        error = "a pointer event needs a whole number \"pointer\" and numbers \"x\" and \"y\"";
        return false;
    }
    out.pointer = pointer->get<std::int64_t>();
    out.position = {x->get<float>(), y->get<float>()};
    // Checked after the narrowing: 1e300 is a finite double but too large for a float.
    if (!std::isfinite(out.position.x) || !std::isfinite(out.position.y)) {
        error = "a pointer event's position is not finite";
        return false;
    }
    return true;
}

} // namespace

void InputRecording::Add(long long frame, const InputEvent& event) {
    // Finds the first entry not before `frame`. With entries 3 and 7, frame 5 finds 7 and is
    // inserted before it, while frame 7 finds its own entry and just gains the event.
    auto it = std::lower_bound(_frames.begin(), _frames.end(), frame,
                               [](const InputFrame& f, long long n) { return f.frame < n; });
    if (it == _frames.end() || it->frame != frame) it = _frames.insert(it, InputFrame{frame, {}});
    it->events.push_back(event);
}

std::string InputRecording::ToJson() const {
    Json frames = Json::array();
    for (const InputFrame& f : _frames) {
        Json events = Json::array();
        for (const InputEvent& e : f.events) {
            Json j{{"type", InputEventTypeName(e.type)}};
            // Writes the fields ReadEvent requires for this kind of event, so the two must change
            // together.
            if (e.IsKey()) {
                j["key"] = KeyCodeName(e.key);
            } else {
                j["pointer"] = e.pointer;
                j["x"] = e.position.x;
                j["y"] = e.position.y;
            }
            events.push_back(std::move(j));
        }
        frames.push_back(Json{{"frame", f.frame}, {"events", std::move(events)}});
    }
    return Json{{"frames", std::move(frames)}}.dump(1);
}

std::optional<InputRecording> InputRecording::FromJson(std::string_view text, std::string& error) {
    // Measured on the raw text, so that deep nesting is refused before the parser meets it.
    if (OutsideJson::Depth(text) > OutsideJson::MaxDepth) {
        error = "nests deeper than " + std::to_string(OutsideJson::MaxDepth) + " levels";
        return std::nullopt;
    }
    const std::optional<Json> parsed = OutsideJson::Parse(text);
    if (!parsed || !parsed->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const Json& root = *parsed;
    const auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_array()) {
        error = "no \"frames\" list";
        return std::nullopt;
    }
    // Read in the file's order and sorted once at the end: a file whose frames are out of order
    // loads as fast as a sorted one.
    std::vector<InputFrame> read;
    read.reserve(frames->size());
    for (size_t i = 0; i < frames->size(); ++i) {
        const Json& f = (*frames)[i];
        const std::string where = "frames[" + std::to_string(i) + "]: ";
        if (!f.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        const auto number = f.find("frame");
        const auto events = f.find("events");
        // The tests run left to right, so the type is known before a conversion is made. The
        // library keeps a positive number as unsigned 64 bits: 18446744073709551615 turns into -1
        // as a long long and is refused as negative.
        if (number == f.end() || !number->is_number_integer() || number->get<long long>() < 0 ||
            (number->is_number_unsigned() && number->get<std::uint64_t>() > static_cast<std::uint64_t>(MaxFrame)) ||
            number->get<long long>() > MaxFrame) {
            error = where + "\"frame\" must be a whole number from 0 to " + std::to_string(MaxFrame);
            return std::nullopt;
        }
        if (events == f.end() || !events->is_array()) {
            error = where + "no \"events\" list";
            return std::nullopt;
        }
        InputFrame frame{number->get<long long>(), {}};
        frame.events.reserve(events->size());
        for (size_t k = 0; k < events->size(); ++k) {
            InputEvent event;
            if (!ReadEvent((*events)[k], event, error)) {
                // Puts the place before ReadEvent's reason, as in "frames[2]: events[0]: an event
                // has no type".
                error = where + "events[" + std::to_string(k) + "]: " + error;
                return std::nullopt;
            }
            frame.events.push_back(event);
        }
        read.push_back(std::move(frame));
    }
    // Stable: the events of a frame listed twice keep the file's order.
    std::stable_sort(read.begin(), read.end(),
                     [](const InputFrame& a, const InputFrame& b) { return a.frame < b.frame; });
    InputRecording recording;
    recording._frames.reserve(read.size());
    for (InputFrame& frame : read) {
        // After sorting, equal frames are neighbours: frames listed as 7, 3, 7 become 3, 7, 7 and
        // end as 3 and 7, the latter with both event lists joined.
        if (!recording._frames.empty() && recording._frames.back().frame == frame.frame) {
            std::vector<InputEvent>& into = recording._frames.back().events;
            into.insert(into.end(), frame.events.begin(), frame.events.end());
        } else {
            recording._frames.push_back(std::move(frame));
        }
    }
    // A frame listed without events is left out, as a recording leaves frames without input out.
    std::erase_if(recording._frames, [](const InputFrame& frame) { return frame.events.empty(); });
    return recording;
}

IoResult InputRecording::Save(const std::filesystem::path& file) const {
    return Files::WriteText(file, ToJson());
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string& error) {
    IoResult result;
    const auto text = Files::ReadText(file, &result);
    if (!text) {
        error = result.Message();
        return std::nullopt;
    }
    auto recording = FromJson(*text, error);
    // FromJson sees just the text, so the file's name is added here; a read failure above passes
    // on the IoResult message as it is.
    if (!recording) error = file.string() + ": " + error;
    return recording;
}

} // namespace Engine
