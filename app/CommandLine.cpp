/*
 * Turns the argument list into a CommandLine record in a single pass from left to right, and stops
 * at the first problem with false and an error text. An option with a value pulls in the following
 * argument, which is then stored as it is or checked by the small parsers here, by StorageCheck or
 * by AdShowCheck. Rules that tie two options together are tested after the loop, so the order of
 * options doesn't matter to them. Fields are filled as options are met, so a failed parse can
 * leave the record half written. The help text is a separate constant, not derived from the
 * parser.
 */
#include "app/CommandLine.h"

#include "app/AdShowCheck.h"
#include "app/StorageCheck.h"
#include "engine/core/OutsideJson.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <string_view>

namespace App {

namespace {
// Longer runs than this are refused: about 116 days of game time.
constexpr double MaxSeconds = 1e7;

// Whole numbers from 0; for seconds a finite number from 0 up to MaxSeconds ("nan" and "inf" are
// refused, since no run would ever reach them).
template <class T> bool ParseNumber(std::string_view text, T& out) {
    // The branch is picked at compile time from the field's type: the double behind --seconds
    // takes the first, the long long behind --frames the second.
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            // std::stod throws when there is no number at all or it is out of range, and the catch
            // turns both into a plain refusal. It also stops quietly at the first character it
            // can't use, so the count it reports has to be compared with the length: "12s" gives
            // 12 with 2 of 3 characters used and is refused, while "1e3" is accepted as 1000.
            double v = std::stod(std::string(text), &used);
            // The finite test is needed besides the range: both comparisons are false for a NaN,
            // which would otherwise get through.
            if (used != text.size() || !std::isfinite(v) || v < 0 || v > MaxSeconds) return false;
            out = v;
            return true;
        } catch (...) {
            return false;
        }
    } else {
        // std::from_chars reports overflow through ec and leaves ptr at the first unused
        // character, so "12x" fails the end test. A text such as "-5" does convert and is turned
        // down only by the sign test, when out has already been overwritten; the caller must not
        // use out after false.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
    }
}
// The start of a long argument, for an error line.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t Shown = 80;
    // A text of exactly 80 characters is returned whole; one of 81 becomes its first 80 and three
    // dots.
    return text.size() <= Shown ? text : text.substr(0, Shown) + "...";
}
} // namespace

// Adjacent literals join into one constant string, so the pointer stays valid and must not be
// freed. Nothing ties the text to the code: an option added to Parse needs its lines here too, and
// limits are repeated by hand, such as 10000000 for MaxSeconds and the 30 s of AdShowCheck's
// MaxWait.
const char* CommandLine::Usage() {
    return "usage: racer [--headless] [--frames N | --seconds S] [--content DIR] [--data-root DIR]\n"
           "             [--screenshot FILE] [--input FILE] [--verbose] [--set-data K=V]\n"
           "             [--print-data K] [--pause-after-set] [--save-after-set]\n"
           "             [--language NAME] [--set-storage CONTAINER/KEY=JSON]\n"
           "             [--print-storage CONTAINER/KEY] [--sdk-settings FILE] [--sdk-log FILE]\n"
           "             [--race map:ID[:TRACK] | --race chapter:N | --race license:ID |\n"
           "              --race qualifying | --race tour:SLOT | --realtime quick|create|join:ID]\n"
           "             [--autopilot] [--keep-summary] [--seed N]\n"
           "             [--follow-first-run]\n"
           "             [--ca-file FILE] [--match-config FILE]\n"
           "             [--launch-extra KEY=VALUE]... [--print-config KEY] [--show-ad KIND]...\n"
           "             [--menu-input FILE] [--show NAME] [--print-ui] [--league claim]...\n"
           "  --headless       run with no window, at a fixed step, as fast as the machine allows\n"
           "                   (with a realtime room's connection open, 50 frames a wall-clock second)\n"
           "  --frames N       quit after N frames\n"
           "  --seconds S      quit after S seconds of game time (at most 10000000)\n"
           "  --content DIR    packaged content folder (default: 'content' beside the binary); a folder\n"
           "                   that is not there is named and refused, exit 2\n"
           "  --data-root DIR  folder for saved data and caches (default: the user's data home)\n"
           "  --screenshot F   save the last frame as the PNG file F (headless, frames are drawn\n"
           "                   offscreen); unless --frames or --seconds say otherwise, the run ends\n"
           "                   once the first screen (the menu, or a first start's tutorial) is shown\n"
           "  --input FILE     replay a recorded input stream (JSON) from the first frame on\n"
           "                   (with --race, from the race's countdown start)\n"
           "  --verbose        print the frame count and average frame time once a second\n"
           "  --set-data K=V   store the text V under the key K in the local data container\n"
           "  --print-data K   print the stored text under the key K of the local data container\n"
           "  --pause-after-set  send the application to the background after --set-data\n"
           "  --save-after-set   save the local data container explicitly after --set-data\n"
           "  --language NAME  switch to the configured language NAME (\"English\", \"Arabic\",\n"
           "                   \"Japanese\"...) through the game, which stores it; the choice is\n"
           "                   kept for the next starts\n"
           "  --set-storage CONTAINER/KEY=JSON\n"
           "                   store the JSON value under the key of the game storage's container\n"
           "                   and save it, before the first scene; the run goes on (may be\n"
           "                   given more than once)\n"
           "  --print-storage CONTAINER/KEY\n"
           "                   print the stored JSON text of the key and its container's raw entry,\n"
           "                   once the first scene has started the game (may be given more than\n"
           "                   once)\n"
           "  --sdk-settings F merge the JSON file F over the SDK stand-ins' packaged settings\n"
           "                   (Sdk/StandIns), section by section\n"
           "  --sdk-log F      append every SDK stand-in call and answer to F, one JSON object a line\n"
           "  --race map:ID[:TRACK]\n"
           "                   once the game has started, race track TRACK (default 0) of map ID, print\n"
           "                   the result and the race events, and quit (1 when the race did not finish)\n"
           "  --race chapter:N once the game has started, race chapter N as the menu would start it (a\n"
           "                   locked chapter is refused: \"Chapter N is locked\", exit 1), pay and save its\n"
           "                   rewards, close the race summary, print the result with the coins and\n"
           "                   experience paid, and quit once the menu is back (exit 1 when the rewards\n"
           "                   could not be saved)\n"
           "  --race license:ID once the game has started, race licence level ID as its licence window\n"
           "                   would start it, judge its goals, pay and save its result, close the race\n"
           "                   summary, print the result with its stars and goal states, and quit\n"
           "  --race qualifying once the game has started, race the current qualifying offer (a new one\n"
           "                   when it has run out) against opponents from the match service, or its\n"
           "                   prerecorded ones when the service cannot be reached, pay and save its\n"
           "                   result, close the race summary, print the result (position= the place,\n"
           "                   coins= and exp= what the match paid) and \"Race opponents: \" with a JSON\n"
           "                   array of {\"name\", \"time\"} in place order, and quit; a failed request\n"
           "                   shows its popup and races nothing (exit 1)\n"
           "  --race tour:SLOT once the game has started, race the tour in slot SLOT (from 0) of the\n"
           "                   tournament board (built or rebuilt first when due, as the tournament\n"
           "                   screen shows it) against opponents from the match service, or its\n"
           "                   prerecorded ones when the service cannot be reached; pay its coins, give\n"
           "                   the tour its stars and save them, then print as --race qualifying does\n"
           "                   (a slot with no tour: \"Race not loaded: there is no tour SLOT\", exit 1)\n"
           "  --realtime quick|create|join:ID\n"
           "                   once the game has started, shown its menu and is registered with the\n"
           "                   match service, enter a realtime room and show its screen: the fullest\n"
           "                   open one (quick), a new one (create) or the room ID; as its host, set\n"
           "                   the room to its first realtime offer and press the screen's race button\n"
           "                   once a second player is in, else race the host's race. Print each\n"
           "                   room change (\"Realtime room: ID players=N host=0|1\"), the Sync\n"
           "                   frames sent and received (\"Race realtime: syncs sent=N received=M\"), then\n"
           "                   as --race qualifying does, the opponents' finish times included (waiting\n"
           "                   up to 60 s of wall-clock time for them), and quit once back in the room;\n"
           "                   headless, it keeps 50 frames a second on the wall clock; a room that is\n"
           "                   left or a failed connection races nothing (exit 1)\n"
           "  --follow-first-run headless, go on after the first-run tutorial's race as a window\n"
           "                   does: the tutorial's next steps and the menu's races are followed\n"
           "                   until the run's frames or seconds are up\n"
           "  --autopilot      (with --race) race by the autopilot rule: the full autopilot steers and\n"
           "                   fires the nitro for the whole race; when a buff picker holds the race,\n"
           "                   the run takes its first offer (\"Race buff picked: TYPE stage N\")\n"
           "  --keep-summary   (with --race) end the run on the race summary, 1 s after its buttons\n"
           "                   show, instead of pressing its OK (so --screenshot shows the summary)\n"
           "  --seed N         (with --race) restart the random numbers from N at each countdown start\n"
           "                   (and, with --race qualifying, before the offer is drawn)\n"
           "                   (default 0); headless, a race runs at 50 frames a second, one physics\n"
           "                   step a frame, so the same seed and input give the same race\n"
           "  --ca-file F      trust the certificates of the PEM file F for HTTPS, besides the system's\n"
           "                   (the local test servers' certificate)\n"
           "  --match-config F read the match service's client settings from the JSON file F\n"
           "                   ({\"host\", \"servicePublicKey\", \"clientPrivateKey\", \"caFile\"}, readable\n"
           "                   by its owner only) instead of match-client.json in the data folder\n"
           "  --launch-extra KEY=VALUE\n"
           "                   an extra of the intent that started the game (repeatable), standing for\n"
           "                   the notification that opened it\n"
           "  --print-config KEY\n"
           "                   once the framework has started, print its configuration section KEY\n"
           "                   as the services read it (remote patches included), as one JSON line\n"
           "  --show-ad KIND   show an ad of KIND (interstitial, rewarded or banner; repeatable, shown\n"
           "                   in order) through the ads facade once it has bound to the framework and\n"
           "                   the unit is ready (at most 30 s each), and print every facade event\n"
           "                   (\"PLEXO event: VideoDisplayEvent\")\n"
           "  --menu-input F   replay the recorded input stream F (the --input format) from the frame\n"
           "                   the menu is first shown, and end the run 1 s after its last event\n"
           "  --show NAME      show the screen NAME (an interface name: \"Shop\", \"Lobby\"...) when the\n"
           "                   menu is first shown, as a menu button would; \"QuestsPopup\" opens the\n"
           "                   quests popup over the menu\n"
           "  --print-ui       print \"UI: interface=<name> popup=<name> history=[...]\" when the run ends\n"
           "  --league claim   when the menu is first shown, claim the ended league cycle's reward as the\n"
           "                   league page's claim button does (repeatable: one claim each)\n";
}

namespace {

// A whole number of at most 9 digits, no sign.
bool ParseIndex(std::string_view text, int& out) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below can't
    // overflow and needs no check. An empty text is refused here, since the loop would otherwise
    // let it through as 0.
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Each digit shifts the earlier ones up a place: "42" goes from 0 to 4 and then to 4 * 10
        // + 2 = 42. Leading zeros are harmless, so "007" is 7.
        value = value * 10 + (c - '0');
    }
    // Written only on success. ParseRace relies on this when it passes a field of the record
    // directly: after a bad number the field still holds its earlier value, -1 by default.
    out = value;
    return true;
}

// Recognises one form of race and fills the fields that belong to it. The general race flag is set
// only after the form's numbers have been accepted, and Parse later uses that flag to judge the
// options that need a race.
bool ParseRace(std::string_view text, CommandLine& out) {
    if (text == "qualifying") {
        out.race = true;
        out.raceQualifying = true;
        return true;
    }
    // "chapter:N", "license:ID" and "tour:SLOT" name what they race by one number.
    for (const auto& [prefix, target] : {std::pair<std::string_view, int*>{"chapter:", &out.raceChapter},
                                         std::pair<std::string_view, int*>{"license:", &out.raceLicense},
                                         std::pair<std::string_view, int*>{"tour:", &out.raceTour}}) {
        if (!text.starts_with(prefix)) continue;
        // A matching prefix settles the form, so a bad number fails at once instead of falling
        // through to the map form. For "chapter:12" the eight characters of the prefix are cut off
        // and 12 goes to raceChapter; "chapter:" leaves an empty text, which ParseIndex refuses.
        if (!ParseIndex(text.substr(prefix.size()), *target)) return false;
        out.race = true;
        return true;
    }
    constexpr std::string_view prefix = "map:";
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    // With the prefix gone, "map:7:2" is "7:2": the colon at 1 splits it into map 7 and track 2.
    // For "map:7" there is no colon, so the substr below takes the whole text and the track stays
    // 0. Both "map:7:" and "map:7:2:1" fail, the first on an empty track, the second because "2:1"
    // holds a character that is no digit.
    const size_t colon = text.find(':');
    int map = 0;
    int track = 0;
    if (!ParseIndex(text.substr(0, colon), map)) return false;
    if (colon != std::string_view::npos && !ParseIndex(text.substr(colon + 1), track)) return false;
    // Map and track went into locals first, so a good map with a bad track changes nothing in the
    // record.
    out.race = true;
    out.raceMap = map;
    out.raceTrack = track;
    return true;
}

} // namespace

// Expects out to hold its defaults, because options that don't occur leave their fields alone.
// Every return of false has put a message in error; on success error isn't touched.
bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
    // A seed of 0 is both the default and a valid choice, so the value alone can't tell whether
    // --seed was given.
    bool seedGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Fetches the value of the current option. It captures i by reference and moves it on, so
        // the loop doesn't read the value again as an option. The next argument is taken whatever
        // it looks like: in "--frames --verbose" the second word becomes the value and then fails
        // as a number. The view points into argv and copies nothing.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = "missing value after " + std::string(arg);
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here. Parsing goes on, so a faulty option after --help still makes the
            // whole call fail.
            out.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Zero is accepted and negative counts are not, so the default of -1 can't come from
            // the command line and keeps its meaning of no limit given.
            if (!ParseNumber(v, out.frames)) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seconds)) {
                error = "--seconds needs a number of seconds, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--content") {
            if (!value(v)) return false;
            out.contentDir = v;
        } else if (arg == "--data-root") {
            if (!value(v)) return false;
            out.dataRoot = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            // An empty name would leave the field equal to its default, just as if the option had
            // been left out, so it is reported instead. The other tests for an empty value below
            // have the same effect.
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = v;
        } else if (arg == "--set-data") {
            if (!value(v)) return false;
            const auto equals = v.find('=');
            // The first '=' divides key and value, so "a=b=c" gives the key "a" and the value
            // "b=c". An empty value, as in "a=", is allowed; an empty key, as in "=x", is not.
            if (equals == std::string_view::npos || equals == 0) {
                error = "--set-data needs KEY=VALUE, not '" + std::string(v) + "'";
                return false;
            }
            out.setDataKey = v.substr(0, equals);
            out.setDataValue = v.substr(equals + 1);
        } else if (arg == "--print-data") {
            if (!value(v)) return false;
            out.printDataKey = v;
        } else if (arg == "--pause-after-set") {
            out.pauseAfterSet = true;
        } else if (arg == "--save-after-set") {
            out.saveAfterSet = true;
        } else if (arg == "--language") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--language needs a language name";
                return false;
            }
            out.language = v;
        } else if (arg == "--set-storage") {
            if (!value(v)) return false;
            const auto equals = v.find('=');
            StorageAddress address;
            // The missing '=' has to be tested first: with npos the substr would hand over the
            // whole argument as an address. The parsed address itself is dropped, as only its
            // validity matters here.
            if (equals == std::string_view::npos ||
                !StorageCheck::ParseAddress(std::string(v.substr(0, equals)), address)) {
                error = "--set-storage needs CONTAINER/KEY=JSON, not '" + std::string(v) + "'";
                return false;
            }
            const std::string json(v.substr(equals + 1));
            std::string why;
            // Checking the JSON now ends a bad command line with the parser's own reason. The
            // value is still passed on as text, not in parsed form, and the message quotes at most
            // 80 characters of it.
            if (!Engine::OutsideJson::Parse(json, &why)) {
                error = "--set-storage needs a JSON value after '=' (" + why + "), not '" + Excerpt(json) + "'";
                return false;
            }
            // Appended, not replaced, so repeated options keep their order, and the same address
            // given twice stays in the list twice.
            out.setStorage.emplace_back(std::string(v.substr(0, equals)), json);
        } else if (arg == "--print-storage") {
            if (!value(v)) return false;
            StorageAddress address;
            if (!StorageCheck::ParseAddress(std::string(v), address)) {
                error = "--print-storage needs CONTAINER/KEY, not '" + std::string(v) + "'";
                return false;
            }
            out.printStorage.emplace_back(v);
        } else if (arg == "--print-config") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--print-config needs a section key";
                return false;
            }
            out.printConfig = v;
        } else if (arg == "--show-ad") {
            if (!value(v)) return false;
            // The same three names that AdShowCheck compares against later. Its Ready treats
            // whatever is neither interstitial nor rewarded as a banner, so a misspelt kind has to
            // be caught here; a new kind needs changes in both places.
            if (!AdShowCheck::IsKind(std::string(v))) {
                error = "--show-ad needs interstitial, rewarded or banner, not '" + std::string(v) + "'";
                return false;
            }
            out.showAds.emplace_back(v);
        } else if (arg == "--ca-file") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--ca-file needs a file name";
                return false;
            }
            out.caFile = v;
        } else if (arg == "--match-config") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--match-config needs a file name";
                return false;
            }
            out.matchConfig = v;
        } else if (arg == "--sdk-settings" || arg == "--sdk-log") {
            // Two options share this branch, so the message and the target field are both chosen
            // from arg, which still holds the option's name after the value has been read.
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(arg) + " needs a file name";
                return false;
            }
            (arg == "--sdk-log" ? out.sdkLog : out.sdkSettings) = v;
        } else if (arg == "--race") {
            if (!value(v)) return false;
            if (!ParseRace(v, out)) {
                error = "--race needs map:ID or map:ID:TRACK, chapter:N, license:ID, qualifying or tour:SLOT, not '" +
                        std::string(v) + "'";
                return false;
            }
        } else if (arg == "--realtime") {
            if (!value(v)) return false;
            // The prefix is 5 characters long, so the size limits allow an ID of 1 to 16
            // characters: "join:AB12" has size 9 and passes, a bare "join:" doesn't. The cast
            // matters because std::isalnum is undefined for negative values, which a plain char
            // can have outside ASCII.
            const bool join = v.starts_with("join:") && v.size() > 5 && v.size() <= 5 + 16 &&
                              std::all_of(v.begin() + 5, v.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
            if (v != "quick" && v != "create" && !join) {
                error = "--realtime needs quick, create or join:ID (letters and digits), not '" + std::string(v) + "'";
                return false;
            }
            // A realtime run counts as a race, so --autopilot, --keep-summary and --seed are
            // accepted with it and --menu-input is refused. The text is stored whole, with "join:"
            // still in front of the ID.
            out.race = true;
            out.realtime = std::string(v);
        } else if (arg == "--autopilot") {
            out.autopilot = true;
        } else if (arg == "--keep-summary") {
            out.keepSummary = true;
        } else if (arg == "--follow-first-run") {
            out.followFirstRun = true;
        } else if (arg == "--seed") {
            seedGiven = true;
            if (!value(v)) return false;
            // Sharing ParseIndex limits the seed to the range 0 to 999999999 and rules out a sign.
            if (!ParseIndex(v, out.seed)) {
                error = "--seed needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--launch-extra") {
            if (!value(v)) return false;
            const std::size_t equals = v.find('=');
            // Split as for --set-data, at the first '=' and with a key required, but each pair is
            // added to a list, so several extras can be given and a repeated key is kept.
            if (equals == std::string_view::npos || equals == 0) {
                error = "--launch-extra needs KEY=VALUE, not '" + std::string(v) + "'";
                return false;
            }
            out.launchExtras.emplace_back(std::string(v.substr(0, equals)), std::string(v.substr(equals + 1)));
        } else if (arg == "--input") {
            if (!value(v)) return false;
            out.inputFile = v;
        } else if (arg == "--menu-input") {
            if (!value(v)) return false;
            out.menuInputFile = v;
        } else if (arg == "--show") {
            if (!value(v)) return false;
            out.show = v;
        } else if (arg == "--print-ui") {
            out.printUI = true;
        } else if (arg == "--league") {
            if (!value(v)) return false;
            if (v != "claim") {
                error = "--league needs claim, not '" + std::string(v) + "'";
                return false;
            }
            // Counted instead of flagged: "--league claim --league claim" leaves 2 here.
            ++out.leagueClaims;
        } else {
            // Arguments without dashes end up here as well; a word that is neither an option nor
            // the value of one stops the parse.
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    // Tested after the loop so that "--autopilot --race map:3" is as good as the reverse order.
    if (out.autopilot && !out.race) {
        error = "--autopilot needs --race";
        return false;
    }
    if (out.keepSummary && !out.race) {
        error = "--keep-summary needs --race";
        return false;
    }
    // The menu's input stream excludes both the other stream and a race of either kind, since
    // --realtime sets race too. An --input stream together with --race remains allowed.
    if (!out.menuInputFile.empty() && (!out.inputFile.empty() || out.race)) {
        error = "--menu-input cannot be used with --input or --race";
        return false;
    }
    // Needs the separate flag, so that an explicit "--seed 0" without a race is refused like any
    // other seed.
    if (seedGiven && !out.race) {
        error = "--seed needs --race";
        return false;
    }
    return true;
}

} // namespace App
