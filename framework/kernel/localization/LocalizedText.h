#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/localization/LocalizedEntry.h"
#include "framework/kernel/observable/Semaphore.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Localization {

// A translatable text: a main entry and parameter entries ({0}, {1}, ...), composed into one cached
// string that is recomputed when marked dirty. Inside a batch edit changes only mark it dirty; the
// last EndBatchEdit recomputes once. The owner marks it dirty when the active language changes.
class LocalizedText {
public:
    LocalizedEntry localizedEntry;
    std::vector<LocalizedEntry> localizedTextParams;

    ::Engine::Event<> BecameDirty;
    ::Engine::Event<> ValueUpdated;

    LocalizedText() = default;
    explicit LocalizedText(std::string localizedStringKey);
    LocalizedText(std::string value, bool isValueLocalizedStringKey);
    LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntry> parameters);
    LocalizedText(std::string value, bool isValueLocalizedStringKey, std::vector<LocalizedEntry> parameters);
    explicit LocalizedText(LocalizedEntry localizedEntry);
    LocalizedText(LocalizedEntry localizedEntry, std::vector<LocalizedEntry> parameters);

    // The composed text, recomputed first when dirty.
    const std::string& Value();
    // The text of each parameter entry, in order.
    std::vector<std::string> Parameters() const;
    // The last composed text, without recomputing.
    const std::string& ToString() const { return value; }
    bool IsDirty() const { return isDirty; }

    void MarkDirty();
    // A missing key or text (empty optional) is stored as the empty string, with a warning.
    void SetLocalizedStringKey(std::optional<std::string> key);
    void SetRawString(std::optional<std::string> text);
    void SetLocalizedStringParameter(int index, std::string key);
    void SetRawStringParameter(int index, std::string text);
    // Changes or appends the parameter at `index` (filling the gap with empty key entries); a
    // negative index is refused through the exceptions policy.
    void SetParameterValue(int index, std::string text, bool isValueLocalizedStringKey);

    [[deprecated("SetLocaleKey is obsolete. Use SetLocalizedStringKey instead.")]] void
    SetLocaleKey(std::optional<std::string> key) {
        SetLocalizedStringKey(std::move(key));
    }
    [[deprecated("SetLocaleKeyParameter is obsolete. Use SetLocalizedStringParameter instead.")]] void
    SetLocaleKeyParameter(int index, std::string key) {
        SetLocalizedStringParameter(index, std::move(key));
    }

    void BeginBatchEdit();
    void EndBatchEdit();

private:
    void UpdateValue();

    bool isDirty = true;
    Semaphore batchEditingSemaphore;
    std::string value;
};

} // namespace Vantrel::Localization
