/*
 * Splits each tagged text into numbered chunks for a key-value cache and joins them again on
 * reading. PushData checks all names first, builds the chunks in a local map and hands that over
 * in one call. PullData takes each cached key apart from its right end to recover tag and index,
 * so the key formats and the parsing must change together.
 */
#include "framework/data/StringContainerToDictionaryProviderFormatter.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Utf16.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace Vantrel::Data {

namespace {

// The chunk index of a stored key once its tag part is removed: the digits after the last "_".
std::optional<std::size_t> ChunkIndex(std::string_view untagged) {
    // Searching from the right lets the identifier contain single underscores: "chunk_my_save_12"
    // gives 12.
    const std::size_t underscore = untagged.rfind('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view digits = untagged.substr(underscore + 1);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest must be a number that fits: "12a", an empty rest and an overflowing value all
    // give no index.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return index;
}

} // namespace

// An empty tag passes, since it stands for the untagged text.
std::string StringContainerToDictionaryProviderFormatter::CheckTag(std::string_view tag) {
    if (tag.find(DataKeyTagSeparator) == std::string_view::npos) return {};
    return "Tag '" + std::string(tag) + "' contains \"__\", which separates the tag in storage keys; " +
           "properties cannot be stored under it.";
}

void StringContainerToDictionaryProviderFormatter::PushData(const DataMap& dataGroups,
                                                            const std::string& dataIdentifier) {
    // With the identifier "a__b", the key "chunk_a__b_0" would be split into "chunk_a" and the tag
    // "b_0"; "a" is no index, so PullData would skip the chunk.
    if (dataIdentifier.find(DataKeyTagSeparator) != std::string::npos) {
        Exceptions::Throw(ArgumentException("Data identifier '" + dataIdentifier +
                                                "' contains \"__\", which separates the tag in storage keys.",
                                            "dataIdentifier"));
        return;
    }
    // All tags are checked before any chunk is built, so a bad tag in the last group still leaves
    // the cache as it was.
    for (const auto& group : dataGroups) {
        if (const std::string problem = CheckTag(group.key); !problem.empty()) {
            Exceptions::Throw(ArgumentException(problem, "dataGroups"));
            return;
        }
    }

    DataMap chunks;
    for (const auto& group : dataGroups) {
        const std::string_view text = group.value;
        const std::size_t units = Engine::Utf16Length(text);
        std::size_t begin = 0;
        // For 300000 ASCII characters, chunk 0 takes 262139 and chunk 1 the remaining 37861. An
        // empty text produces no chunk, so PullData returns no entry for its tag.
        for (std::size_t index = 0; begin < text.size(); ++index) {
            // Counted in UTF-16 units; a boundary inside a surrogate pair moves to the pair's start.
            const std::size_t endUnits = std::min(units, (index + 1) * MaxStringLength);
            std::size_t end = Engine::Utf16IndexToByteOffset(text, endUnits);
            // Moving back to a pair's start could leave the chunk empty if the limit were as small
            // as one unit; one unit more then takes in the whole pair.
            if (end <= begin) end = Engine::Utf16IndexToByteOffset(text, std::min(units, endUnits + 1));
            const std::string key =
                group.key.empty() ? Engine::Format(DataKeyFormat, dataIdentifier, index)
                                  : Engine::Format(DataWithTagKeyFormat, dataIdentifier, index, group.key);
            chunks.Add(key, std::string(text.substr(begin, end - begin)));
            begin = end;
        }
    }
    SetAllData(std::move(chunks));
}

DataMap StringContainerToDictionaryProviderFormatter::PullData() const {
    // tag -> chunk index -> chunk, tags in the order they first occur
    std::vector<std::string> tags;
    // The inner map sorts by number, so chunk 10 follows chunk 9 whatever the cache order. The
    // pointers refer to cache entries, which stay unchanged during this call.
    std::map<std::string, std::map<std::size_t, const std::string*>> groups;
    for (const auto& entry : cache) {
        const std::string_view key = entry.key;
        // "chunk_save_3__meta" gives the tag "meta" and index 3. Without a separator the tag is
        // empty and substr(0, npos) keeps the whole key.
        const std::size_t separator = key.rfind(DataKeyTagSeparator);
        const std::string tag(separator == std::string_view::npos ? std::string_view()
                                                                  : key.substr(separator + 2));
        const std::optional<std::size_t> index = ChunkIndex(key.substr(0, separator));
        if (!index) continue;
        // Must come before the next line, whose operator[] inserts the tag and would make it look
        // already seen.
        if (!groups.contains(tag)) tags.push_back(tag);
        groups[tag][*index] = &entry.value;
    }
    DataMap texts;
    for (const std::string& tag : tags) {
        std::string text;
        for (const auto& chunk : groups[tag])
            text += *chunk.second;
        texts.Add(tag, std::move(text));
    }
    return texts;
}

ENGINE_REFLECT_INTERFACE(IStringContainerFormatter, "Vantrel.Data.IStringContainerFormatter",
                         BASES(IFormatter));
// Lists the same two bases as the C++ class, so a change of inheritance has to be repeated here.
ENGINE_REFLECT_BASES(StringContainerToDictionaryProviderFormatter,
                     "Vantrel.Data.StringContainerToDictionaryProviderFormatter",
                     BASES(DictionaryProviderFormatter, IStringContainerFormatter));

} // namespace Vantrel::Data
