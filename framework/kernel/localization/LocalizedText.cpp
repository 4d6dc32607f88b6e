/*
 * Composes a display text from one entry and optional parameters, and caches it in value. Setters
 * change the entries and call MarkDirty, which recomputes at once unless a batch edit is open; in
 * that case EndBatchEdit or the next read through Value does it. UpdateValue is where the text is
 * built, and it copes with an absent service and with a pattern that does not fit the parameters.
 */
#include "framework/kernel/localization/LocalizedText.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"

namespace Vantrel::Localization {

ENGINE_REFLECT(LocalizedText, "Vantrel.Localization.LocalizedText", FIELD(localizedEntry),
               FIELD(localizedTextParams));

LocalizedText::LocalizedText(std::string localizedStringKey)
    : localizedEntry(std::move(localizedStringKey)) {}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey)
    : localizedEntry(std::move(value), isValueLocalizedStringKey) {}

LocalizedText::LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(localizedStringKey)), localizedTextParams(std::move(parameters)) {}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey,
                             std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(value), isValueLocalizedStringKey),
      localizedTextParams(std::move(parameters)) {}

LocalizedText::LocalizedText(LocalizedEntry localizedEntry) : localizedEntry(std::move(localizedEntry)) {}

LocalizedText::LocalizedText(LocalizedEntry localizedEntry, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::move(localizedEntry)), localizedTextParams(std::move(parameters)) {}

const std::string& LocalizedText::Value() {
    if (isDirty) UpdateValue();
    return value;
}

// Each parameter resolves on its own, so a key entry among them is translated before it is put
// into the pattern.
std::vector<std::string> LocalizedText::Parameters() const {
    std::vector<std::string> texts;
    texts.reserve(localizedTextParams.size());
    for (const LocalizedEntry& entry : localizedTextParams)
        texts.push_back(entry.Value());
    return texts;
}

void LocalizedText::UpdateValue() {
    ILocalizationService* service = CoreSeam::GetService<ILocalizationService>();
    const LocalizedEntry& entry = localizedEntry;
    if (service == nullptr) {
        // Without a service the parameters are not applied: a raw string "Level {0}" stays as it
        // is, placeholder included.
        value = entry.isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString;
    } else {
        auto unformatted = [&] {
            return entry.isValueLocalizedStringKey ? service->GetString(entry.localizedStringKey)
                                                   : entry.rawString;
        };
        if (localizedTextParams.empty()) {
            value = unformatted();
        } else {
            std::vector<std::string> parameters = Parameters();
            std::string error;
            // A key goes through the service and a raw string through the engine's formatter,
            // which is why two exception types are caught for one kind of failure.
            try {
                if (entry.isValueLocalizedStringKey) {
                    value = service->GetStringFormat(entry.localizedStringKey, parameters);
                } else {
                    std::vector<::Engine::FormatArg> args(parameters.begin(), parameters.end());
                    // Composed apart, so that a failure halfway leaves no partial text in value.
                    std::string composed;
                    ::Engine::Detail::FormatInto(composed, entry.rawString, args);
                    value = std::move(composed);
                }
            } catch (const FormatException& exception) {
                error = exception.what();
            } catch (const ::Engine::FormatError& exception) {
                error = exception.what();
            }
            if (!error.empty()) {
                // Falls back to the text without parameters, so a pattern that does not fit is
                // logged and does not throw at the reader of Value.
                value = unformatted();
                Log::ErrorFormat(
                    "Incorrect parameters count ({0}) in LocalizedText using localized string key "
                    "\"{1}\". FormatException message: {2}",
                    parameters.size(), entry.localizedStringKey, error);
            }
        }
    }
    // Cleared before ValueUpdated, so code run from there that reads Value gets the new text and
    // does not start another update.
    isDirty = false;
    ValueUpdated();
}

void LocalizedText::MarkDirty() {
    isDirty = true;
    // Runs before the new text is built; reading Value from here computes it at once, even during
    // a batch edit.
    BecameDirty();
    if (batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::SetLocalizedStringKey(std::optional<std::string> key) {
    if (!key) Log::Warning("Setting null reference as a key. Make sure this was intended!");
    localizedEntry.isValueLocalizedStringKey = true;
    // A missing key becomes an empty one; the raw string is left as it was.
    localizedEntry.localizedStringKey = key ? std::move(*key) : std::string();
    MarkDirty();
}

void LocalizedText::SetRawString(std::optional<std::string> text) {
    if (!text) Log::Warning("Setting null reference as a text. Make sure this was intended!");
    localizedEntry.isValueLocalizedStringKey = false;
    localizedEntry.rawString = text ? std::move(*text) : std::string();
    MarkDirty();
}

void LocalizedText::SetLocalizedStringParameter(int index, std::string key) {
    SetParameterValue(index, std::move(key), true);
    MarkDirty();
}

void LocalizedText::SetRawStringParameter(int index, std::string text) {
    SetParameterValue(index, std::move(text), false);
    MarkDirty();
}

void LocalizedText::SetParameterValue(int index, std::string text, bool isValueLocalizedStringKey) {
    if (index < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0"));
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < localizedTextParams.size()) {
        // Only the string of the chosen kind is replaced; the entry's other string keeps its old
        // content.
        LocalizedEntry& entry = localizedTextParams[at];
        entry.isValueLocalizedStringKey = isValueLocalizedStringKey;
        if (isValueLocalizedStringKey) {
            entry.localizedStringKey = std::move(text);
        } else {
            entry.rawString = std::move(text);
        }
        return;
    }
    // Gaps are filled with default entries, which are key entries with an empty key. With 2
    // parameters and index 4, resize makes 4 entries and emplace_back puts the new one at position
    // 4, for 5 in all; with index 2, resize changes nothing.
    localizedTextParams.resize(at);
    localizedTextParams.emplace_back(std::move(text), isValueLocalizedStringKey);
}

void LocalizedText::BeginBatchEdit() {
    batchEditingSemaphore.Raise();
}

void LocalizedText::EndBatchEdit() {
    batchEditingSemaphore.Release();
    // Three setter calls in a batch thus cost one update here. A read of Value in between may have
    // cleared isDirty already, and then nothing is left to do.
    if (isDirty && batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

} // namespace Vantrel::Localization
