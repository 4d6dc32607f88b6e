#pragma once

#include "framework/data/DictionaryProviderFormatter.h"
#include "framework/data/IStringContainerFormatter.h"

#include <cstddef>
#include <string_view>

namespace Vantrel::Data {

// Keeps one text per tag, cut into chunks of at most MaxStringLength characters stored under
// "chunk_{dataIdentifier}_{index}" (untagged) or "chunk_{dataIdentifier}_{index}__{tag}".
class StringContainerToDictionaryProviderFormatter : public DictionaryProviderFormatter,
                                                     public IStringContainerFormatter {
public:
    static constexpr std::size_t MaxStringLength = 262139; // five less than 2^18
    static constexpr std::string_view DataKeyFormat = "chunk_{0}_{1}";
    static constexpr std::string_view DataKeyTagSeparator = "__";
    static constexpr std::string_view DataWithTagKeyFormat = "chunk_{0}_{1}__{2}";

    // A tag or data identifier holding "__" would not be read back as written: such groups are refused
    // through the exceptions policy and nothing changes.
    void PushData(const DataMap& dataGroups, const std::string& dataIdentifier) override;
    DataMap PullData() const override;

    // Why a tag cannot be stored; empty when it can.
    static std::string CheckTag(std::string_view tag);
};

} // namespace Vantrel::Data
