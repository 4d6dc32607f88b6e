#include "framework/kernel/json/JsonParser.h"

#include "engine/core/Utf16.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/JsonEscaping.h"
#include "framework/kernel/json/JsonProperty.h"
#include "framework/kernel/json/JsonUtility.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Vantrel::Serialization::Json {

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

// Length in bytes of the blank at i by the runtime's Unicode whitespace test, 0 when there is none.
std::size_t BlankLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 9 && c <= 13)) return 1;
    if (c < 0x80) return 0;
    std::size_t left = s.size() - i;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (c == 0xC2 && left >= 2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2; // U+0085, U+00A0
    if (left < 3) return 0;
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3; // U+1680
    if (c == 0xE2 && at(1) == 0x80 &&
        ((at(2) >= 0x80 && at(2) <= 0x8A) || at(2) == 0xA8 || at(2) == 0xA9 || at(2) == 0xAF))
        return 3;                                              // U+2000-200A, U+2028, U+2029, U+202F
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3; // U+205F
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3; // U+3000
    return 0;
}

// Length in bytes of the (possibly broken) UTF-8 sequence at i, never past the end.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = c < 0x80             ? 1
                         : (c & 0xE0) == 0xC0 ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 1;
    std::size_t k = 1;
    while (k < length && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::uint32_t DecodeCodePoint(std::string_view sequence) {
    auto b0 = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return b0 < 0x80 ? b0 : 0xFFFD;
    std::uint32_t cp = sequence.size() == 2   ? (b0 & 0x1Fu)
                       : sequence.size() == 3 ? (b0 & 0x0Fu)
                                              : (b0 & 0x07u);
    for (std::size_t k = 1; k < sequence.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
    return cp;
}

// Hexadecimal number with optional surrounding blanks, as the runtime's hex parsing accepts it.
bool ParseHex(std::string_view text, std::uint32_t& value) {
    auto blank = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

// The state of one object or array level while it is read.
struct Level {
    std::shared_ptr<PropertyTree> tree = std::make_shared<PropertyTree>();
    bool isArray = false;
    int index = 0;
    std::string key; // empty: no member name (yet)
    bool valueMode = false;
    bool readingKey = false;
    bool inQuotes = false;
    bool escapePending = false;
    std::size_t valueStart = None;
    std::size_t valueEnd = None;
    bool quoted = false;
    bool hasBuffer = false;
    std::string buffer;            // the unescaped text of a name or value that has escapes
    std::uint32_t pendingHigh = 0; // a \u high surrogate waiting for its low half
    std::size_t count = 0;
    bool elementGiven = false; // an array element has been read since the last "[" or ","

    Level(bool array) : isArray(array), key(array ? "0" : ""), valueMode(array) {}

    void AppendUnit(std::uint32_t unit) {
        if (pendingHigh != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(buffer, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                return;
            }
            FlushSurrogate();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh = unit;
        } else {
            AppendUtf8(buffer, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
        }
    }
    void AppendText(std::string_view text) {
        FlushSurrogate();
        buffer.append(text);
    }
    // An unpaired surrogate has no UTF-8 form: it becomes U+FFFD.
    void FlushSurrogate() {
        if (pendingHigh == 0) return;
        AppendUtf8(buffer, 0xFFFD);
        pendingHigh = 0;
    }
    void DropBuffer() {
        hasBuffer = false;
        buffer.clear();
        pendingHigh = 0;
    }
};

class Reader {
public:
    explicit Reader(std::string_view json) : _json(json) {}

    std::shared_ptr<PropertyTree> Parse(std::size_t start, std::size_t& end) {
        end = start;
        _levels.reserve(16);
        _levels.emplace_back(start > 0 && start <= _json.size() && _json[start - 1] == '[');
        if (_json.empty()) return _levels.front().tree;
        for (std::size_t i = start; i < _json.size(); ++i) {
            if (Step(i, end)) return _result;
        }
        return Unwind();
    }

private:
    // Handles the character at i (advancing i past what it consumed); true when the document is complete.
    bool Step(std::size_t& i, std::size_t& end) {
        Level& level = _levels.back();
        char c = _json[i];

        if (!level.inQuotes) {
            if (std::size_t blank = BlankLength(_json, i)) {
                if (level.valueMode && level.valueStart != None && level.valueEnd == None) level.valueEnd = i;
                i += blank - 1;
                return false;
            }
        }
        ++level.count;

        if (level.escapePending) {
            ResolveEscape(level, i);
            return false;
        }
        if (c == '\\') {
            if (!level.inQuotes) FailUnexpected(i);
            level.escapePending = true;
            if (!level.hasBuffer) {
                level.hasBuffer = true;
                level.buffer.assign(_json.substr(level.valueStart, i - level.valueStart));
            }
            return false;
        }
        if (level.inQuotes && c != '"') {
            // Ordinary text up to the next quote or backslash.
            std::size_t stop = i;
            while (stop < _json.size() && _json[stop] != '"' && _json[stop] != '\\')
                ++stop;
            if (level.hasBuffer) level.AppendText(_json.substr(i, stop - i));
            level.count += stop - i - 1;
            i = stop - 1;
            return false;
        }

        if (level.count >= 2 && level.valueMode && (c == ',' || c == '}' || c == ']')) StoreValue(level, i);

        switch (c) {
        case '"':
            Quote(level, i);
            return false;
        case ':':
            level.valueMode = true;
            if (level.key.empty()) Fail(i, "Read a ':' character, but there is no key before it.");
            return false;
        case ',':
            if (level.isArray) {
                if (!level.elementGiven) FailNoValue(i);
                ++level.index;
                level.key = std::to_string(level.index);
                level.valueMode = true;
                level.elementGiven = false;
            }
            return false;
        case '{':
        case '[':
            if (_levels.size() > MaximumDepthLevels) {
                Fail(i, "Read a '" + std::string(1, c) +
                            "' character, but the document is nested deeper than " +
                            std::to_string(JsonParser::MaximumDepth) + " levels, this is not allowed.");
            }
            _levels.emplace_back(c == '[');
            return false;
        case '}':
        case ']':
            if (c == ']') level.tree->SetHasSequentialLayout(true);
            return Close(i, end);
        default:
            break;
        }

        std::size_t length = SequenceLength(_json, i);
        if (!level.readingKey && !level.valueMode) FailUnexpected(i);
        if (level.valueMode && level.valueStart == None) level.valueStart = i;
        if (level.hasBuffer) level.AppendText(_json.substr(i, length));
        i += length - 1;
        return false;
    }

    void ResolveEscape(Level& level, std::size_t& i) {
        level.escapePending = false;
        char c = _json[i];
        switch (c) {
        case '"':
            level.AppendText("\"");
            return;
        case '\\':
            level.AppendText("\\");
            return;
        case '/':
            level.AppendText("/");
            return;
        case 'b':
            level.AppendText("\b");
            return;
        case 'f':
            level.AppendText("\f");
            return;
        case 'n':
            level.AppendText("\n");
            return;
        case 'r':
            level.AppendText("\r");
            return;
        case 't':
            level.AppendText("\t");
            return;
        case 'u': {
            std::size_t digitsStart = i + 1;
            std::size_t digitsEnd = digitsStart;
            for (int k = 0; k < 4 && digitsEnd < _json.size(); ++k)
                digitsEnd += SequenceLength(_json, digitsEnd);
            std::string_view digits = _json.substr(digitsStart, digitsEnd - digitsStart);
            std::uint32_t unit = 0;
            if (digits.size() != 4 || !ParseHex(digits, unit)) {
                throw InvalidJsonFormatException("The incoming unicode sequence '0x" + std::string(digits) +
                                                 "' can not be parsed to an integer!");
            }
            level.AppendUnit(unit);
            i += 4;
            return;
        }
        default: {
            std::size_t length = SequenceLength(_json, i);
            std::uint32_t code = DecodeCodePoint(_json.substr(i, length));
            throw InvalidJsonFormatException("The incoming character '" +
                                             std::string(_json.substr(i, length)) + "' (" +
                                             std::to_string(code) + ") is not a valid escaped character!");
        }
        }
    }

    void Quote(Level& level, std::size_t i) {
        if (!level.readingKey && !level.valueMode) {
            level.readingKey = true;
            level.inQuotes = true;
            level.valueStart = i + 1;
        } else if (level.readingKey && !level.valueMode) {
            if (level.hasBuffer) {
                level.FlushSurrogate();
                level.key = std::move(level.buffer);
            } else {
                level.key.assign(_json.substr(level.valueStart, i - level.valueStart));
            }
            level.readingKey = false;
            level.inQuotes = false;
            level.valueStart = None;
            level.DropBuffer();
        } else if (level.valueMode && level.inQuotes) {
            level.valueEnd = i;
            level.quoted = true;
            level.inQuotes = false;
        } else {
            if (level.valueStart != None)
                Fail(i,
                     "Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
            level.valueStart = i + 1;
            level.inQuotes = true;
        }
    }

    void StoreValue(Level& level, std::size_t i) {
        bool hasValue = level.hasBuffer || level.quoted || level.valueStart != None;
        if (!hasValue) {
            // An array's empty elements are judged at "," and "]"; a member needs a value.
            if (!level.isArray) FailNoValue(i);
            return;
        }
        std::string text;
        if (level.hasBuffer) {
            level.FlushSurrogate();
            text = std::move(level.buffer);
        } else {
            std::size_t stop = level.valueEnd == None ? i : level.valueEnd;
            text.assign(_json.substr(level.valueStart, stop - level.valueStart));
        }
        JsonObjectType type = JsonObjectType::String;
        if (!level.quoted) {
            if (text == "true" || text == "false") {
                type = JsonObjectType::Boolean;
            } else if (text == "null") {
                type = JsonObjectType::Null;
            } else if (JsonUtility::IsValidJsonNumber(text)) {
                type = JsonObjectType::Number;
            } else {
                Log::Error(
                    "The value " + text +
                    " is not a proper unescaped value in JSON. This will throw exceptions in future updates");
            }
        }
        level.tree->AddJsonProperty(level.key, text, type);
        level.elementGiven = true;
        level.valueMode = false;
        level.quoted = false;
        level.key.clear();
        level.valueStart = None;
        level.valueEnd = None;
        level.DropBuffer();
    }

    // Ends the innermost level at the bracket at i and hands its tree to the level around it.
    bool Close(std::size_t i, std::size_t& end) {
        std::shared_ptr<PropertyTree> result = _levels.back().tree;
        _levels.pop_back();
        Trim(*result);
        while (!_levels.empty() && _levels.back().key.empty())
            _levels.pop_back(); // a level without a key returns the nested tree itself
        if (_levels.empty()) {
            end = i;
            _result = std::move(result);
            return true;
        }
        Level& parent = _levels.back();
        parent.tree->AddPropertyTree(parent.key, std::move(result));
        parent.valueMode = false;
        parent.key.clear();
        parent.elementGiven = true;
        return false;
    }

    // A complete level gets no more entries: the room kept for them is given back.
    static void Trim(PropertyTree& tree) {
        tree.Properties().ShrinkToFit();
        tree.PropertyTrees().ShrinkToFit();
    }

    // The text ended inside open levels: each keeps what it read and is handed to the level around it.
    std::shared_ptr<PropertyTree> Unwind() {
        std::shared_ptr<PropertyTree> result = _levels.back().tree;
        _levels.pop_back();
        while (!_levels.empty()) {
            Level& parent = _levels.back();
            if (!parent.key.empty()) {
                parent.tree->AddPropertyTree(parent.key, std::move(result));
                result = parent.tree;
            }
            _levels.pop_back();
        }
        return result;
    }

    [[noreturn]] void FailUnexpected(std::size_t i) {
        std::string character(_json.substr(i, SequenceLength(_json, i)));
        throw InvalidJsonFormatException(
            "JSON error at '" + std::to_string(Position(i)) + "' '" + Excerpt(i) + "': Read a '" + character +
            "' character, but because currently not parsing neither key, nor value, "
            "this is not allowed.");
    }

    [[noreturn]] void FailNoValue(std::size_t i) {
        Fail(i, "Read a '" + std::string(1, _json[i]) + "' character, but there is no value before it.");
    }

    [[noreturn]] void Fail(std::size_t i, const std::string& what) {
        throw InvalidJsonFormatException("JSON error at '" + std::to_string(Position(i)) + "' '" +
                                         Excerpt(i) + "': " + what);
    }

    // Positions and excerpts count UTF-16 code units, as the runtime's strings do.
    std::size_t Position(std::size_t i) const { return Engine::Utf16Length(_json.substr(0, i)); }

    std::string Excerpt(std::size_t i) const {
        std::size_t position = Position(i);
        std::size_t from = position < 10 ? 0 : position - 10;
        std::size_t length = Engine::Utf16Length(_json);
        return Engine::Utf16Substring(_json, from, std::min<std::size_t>(30, length - from));
    }

    static constexpr std::size_t MaximumDepthLevels = JsonParser::MaximumDepth;

    std::string_view _json;
    std::vector<Level> _levels;
    std::shared_ptr<PropertyTree> _result;
};

// Writes a tree without recursion, so no depth of tree can exhaust the stack.
void WriteTree(const PropertyTree& root, std::string& out) {
    struct Frame {
        const PropertyTree* tree;
        PropertyTree::PropertyTreeMap::const_iterator next;
        bool first;
    };
    auto open = [&out](const PropertyTree& tree) {
        bool sequential = tree.HasSequentialLayout();
        out += sequential ? '[' : '{';
        bool first = true;
        // Read as they stand: writing makes no objects for the leaves kept inline.
        tree.Properties().ForEachLeaf([&](const std::string& key, const PropertyLeafMap::LeafText& leaf) {
            if (!first) out += ',';
            first = false;
            if (!sequential) {
                out += '"';
                Detail::AppendEscaped(out, key);
                out += "\":";
            }
            if (!leaf.quoted) {
                out += leaf.text;
            } else {
                out += '"';
                Detail::AppendEscaped(out, leaf.text);
                out += '"';
            }
        });
        return Frame{&tree, tree.PropertyTrees().begin(), first};
    };
    std::vector<Frame> stack;
    stack.push_back(open(root));
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.tree->PropertyTrees().end()) {
            out += frame.tree->HasSequentialLayout() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        const auto [key, child] = *frame.next;
        ++frame.next;
        if (!frame.first) out += ',';
        frame.first = false;
        if (!frame.tree->HasSequentialLayout()) {
            out += '"';
            Detail::AppendEscaped(out, key);
            out += "\":";
        }
        stack.push_back(open(*child));
    }
}

} // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view json, std::size_t start,
                                                                  std::size_t& end) {
    return Reader(json).Parse(start, end);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree) {
    std::string out;
    WriteTree(tree, out);
    return out;
}

std::shared_ptr<Data::Container> JsonParser::ParseJsonToContainer(std::string_view, std::size_t,
                                                                  std::size_t&) {
    throw NotSupportedException();
}

} // namespace Vantrel::Serialization::Json
