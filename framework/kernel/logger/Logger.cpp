/*
 * Routes a log message to the outputs whose configurations let it through. The Log and LogFormat
 * overloads wrap their input in a Message and meet in Dispatch, which asks Shows about each entry
 * and builds the text only after a yes. Shows compares the categories that CategoriesOf cuts from
 * the caller's signature with the entry's sorted filters; CanDisplayLog asks the same without
 * writing. AddConfig and RemoveConfig edit the entry list under the same recursive lock and then
 * choose the default entry again.
 */
#include "framework/kernel/logger/Logger.h"

#include "framework/kernel/logger/BuiltInOutputConfig.h"
#include "framework/kernel/logger/LoggerOutputInitializer.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Vantrel::FilteredLogger {

// What a log call hands over: a text, a text builder or a composite format with its arguments.
class Logger::Message {
public:
    // A Message keeps only a view or an address, so the argument must live until Dispatch returns.
    explicit Message(std::string_view text) : _text(text) {}
    explicit Message(const TextBuilder& builder) : _builder(&builder) {}
    explicit Message(const MessageArgs& args) : _args(&args) {}

    // Builds the text for one accepting output; plain texts are passed through without a copy.
    std::string_view Text(std::string& storage) const {
        // The result views storage and holds only until storage is written again. Dispatch asks
        // once per accepting output, so a builder runs again for each.
        if (_builder != nullptr) return storage = (*_builder)();
        if (_args != nullptr) return storage = _args->GetMessage();
        return _text;
    }

private:
    std::string_view _text;
    const TextBuilder* _builder = nullptr;
    const MessageArgs* _args = nullptr;
};

namespace {

// "A.B.C" gives 3; a name without dots, even an empty one, gives 1.
std::size_t SegmentCount(const std::string& category) {
    return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

// The dotted full name of a configuration's class, as configuration files name classes.
std::string FullTypeName(const ILoggerOutputConfig& config) {
    // Through the reference, typeid reports the object's own class, not the interface.
    const char* mangled = typeid(config).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so free releases the buffer, after name has copied it;
    // null is accepted.
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// Removes template arguments from one name segment: "SmartProperty<T>" -> "SmartProperty".
std::string_view WithoutTemplateArguments(std::string_view segment) {
    // The '<' of "operator<" belongs to the name; cutting there would leave just "operator".
    if (segment.starts_with("operator")) return segment;
    auto open = segment.find('<');
    return open == std::string_view::npos ? segment : segment.substr(0, open);
}

} // namespace

Logger::Logger() : _initializer(std::make_unique<LoggerOutputInitializer>(*this)) {
    _initializer->Load();
    // Until this loop finds the built-in entry, the member is null and AddConfig takes nothing
    // out, so warnings raised during Load can still reach the built-in output. The member keeps
    // the entry after it leaves the list, which lets RemoveConfig put it back.
    for (const auto& entry : _outputConfigurations) {
        if (dynamic_cast<BuiltInOutputConfig*>(entry->config) != nullptr) {
            _builtInOutputConfiguration = entry;
            break;
        }
    }
    bool anyDisables = std::any_of(_outputConfigurations.begin(), _outputConfigurations.end(),
                                   [](const auto& entry) { return entry->config->DisableBuiltInOutput(); });
    if (anyDisables && _builtInOutputConfiguration)
        std::erase(_outputConfigurations, _builtInOutputConfiguration);
    UpdateDefaultOutputConfiguration();
}

// Defined here because the header only forward-declares LoggerOutputInitializer, and unique_ptr
// needs the complete type to delete it.
Logger::~Logger() = default;

void Logger::Log(std::string_view message, std::uint32_t priority, Severity severity,
                 std::source_location caller) {
    // The null context is a filler: the false flag selects the output's overload without a
    // context. A null context passed by a caller still selects the other one.
    Dispatch(Message(message), priority, severity, nullptr, false, caller);
}

void Logger::Log(std::string_view message, std::uint32_t priority, Severity severity, LogContext context,
                 std::source_location caller) {
    Dispatch(Message(message), priority, severity, context, true, caller);
}

void Logger::Log(TextBuilder builder, std::uint32_t priority, Severity severity,
                 std::source_location caller) {
    Dispatch(Message(builder), priority, severity, nullptr, false, caller);
}

void Logger::Log(TextBuilder builder, std::uint32_t priority, Severity severity, LogContext context,
                 std::source_location caller) {
    Dispatch(Message(builder), priority, severity, context, true, caller);
}

void Logger::LogFormat(const MessageArgs& messageArgs, std::uint32_t priority, Severity severity,
                       std::source_location caller) {
    Dispatch(Message(messageArgs), priority, severity, nullptr, false, caller);
}

void Logger::LogFormat(const MessageArgs& messageArgs, std::uint32_t priority, Severity severity,
                       LogContext context, std::source_location caller) {
    Dispatch(Message(messageArgs), priority, severity, context, true, caller);
}

void Logger::Dispatch(const Message& message, std::uint32_t priority, Severity severity, LogContext context,
                      bool withContext, const std::source_location& caller) {
    std::lock_guard lock(_mutex);
    // These live for the whole walk, so the signature is parsed at most once per message, and not
    // at all when no entry needs it.
    std::vector<std::string> categories;
    bool generated = false;
    std::string storage;
    // By index: an output that logs or changes the configuration while writing does not break the walk.
    for (std::size_t i = 0; i < _outputConfigurations.size(); ++i) {
        // The copied pointer keeps the entry alive if its output removes the configuration while
        // writing.
        std::shared_ptr<OutputConfiguration> entry = _outputConfigurations[i];
        if (!Shows(entry.get(), priority, severity, categories, generated, caller)) continue;
        if (!entry->output) continue;
        std::string_view text = message.Text(storage);
        if (withContext) {
            entry->output->Log(text, priority, severity, context);
        } else {
            entry->output->Log(text, priority, severity);
        }
    }
}

// Checks severity first, then categories. A null entry accepts everything; an entry or a caller
// without categories is judged by severity alone. The lock must be held.
bool Logger::Shows(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
                   std::vector<std::string>& categories, bool& generated,
                   const std::source_location& caller) const {
    if (entry == nullptr) return true;
    if (!Passes(severity, entry->config->TypeFilter())) return false;
    if (entry->sortedCategories.empty()) return true;
    // The generated flag keeps an empty result from being parsed again for the next entry.
    // Categories supplied by the caller are used as they are.
    if (_autogenerateCategories && categories.empty() && !generated) {
        categories = CategoriesOf(caller.function_name());
        generated = true;
    }
    if (categories.empty()) return true;
    // The first match decides alone. With "A.B" at minimum priority 5 and "A" at 0, a message of
    // priority 3 from A.B.Run is refused without asking "A". The entry's own severity filter has
    // already passed, so a category can narrow it but not widen it.
    for (const CategoryConfig& filter : entry->sortedCategories) {
        if (std::find(categories.begin(), categories.end(), filter.category) == categories.end()) continue;
        return Passes(severity, filter.logTypeFilter) && priority >= filter.minimumPriority;
    }
    return true;
}

bool Logger::CanDisplayLog(std::uint32_t priority, Severity severity, std::vector<std::string>& categories,
                           std::source_location caller) const {
    std::lock_guard lock(_mutex);
    bool generated = false;
    return Shows(_defaultOutputConfiguration.get(), priority, severity, categories, generated, caller);
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* outputConfig, std::uint32_t priority, Severity severity,
                           std::vector<std::string>& categories, std::source_location caller) const {
    std::lock_guard lock(_mutex);
    bool generated = false;
    return Shows(Find(outputConfig), priority, severity, categories, generated, caller);
}

// Compares addresses, not contents. The lock must be held, and the result is valid only while the
// entry stays alive.
const Logger::OutputConfiguration* Logger::Find(const ILoggerOutputConfig* config) const {
    for (const auto& entry : _outputConfigurations) {
        if (entry->config == config) return entry.get();
    }
    return nullptr;
}

void Logger::AddConfig(ILoggerOutputConfig* config) {
    std::lock_guard lock(_mutex);
    if (config == nullptr) return;
    if (Find(config) != nullptr) {
        Log("You are trying to load already loaded config.", DefaultPriority, Severity::Warning);
        return;
    }
    auto entry = std::make_shared<OutputConfiguration>();
    entry->config = config;

    LoggerOutputType outputType = config->OutputProviderType();
    auto sameType =
        std::find_if(_outputConfigurations.begin(), _outputConfigurations.end(),
                     [&](const auto& other) { return other->config->OutputProviderType() == outputType; });
    // Only the first entry of the same type is considered; if its output is null, creation is
    // tried again.
    if (sameType != _outputConfigurations.end() && (*sameType)->output) {
        entry->output = (*sameType)->output;
    } else {
        entry->output = outputType.Create(); // null for a type that is no output: that entry writes nowhere
    }

    // A null list leaves the entry filtering by severity alone.
    if (const std::vector<CategoryConfig>* categories = config->Categories()) {
        entry->sortedCategories = *categories;
        // Shows relies on this order: "A", "A.B.C", "A.B" becomes "A.B.C", "A.B", "A". The sort is
        // stable, so among equal names the one configured first stays first and is kept below.
        std::stable_sort(entry->sortedCategories.begin(), entry->sortedCategories.end(),
                         [](const CategoryConfig& a, const CategoryConfig& b) {
                             return SegmentCount(a.category) > SegmentCount(b.category);
                         });
        std::vector<std::string> duplicates;
        std::vector<CategoryConfig> unique;
        unique.reserve(entry->sortedCategories.size());
        for (CategoryConfig& category : entry->sortedCategories) {
            bool seen = std::any_of(unique.begin(), unique.end(), [&](const CategoryConfig& kept) {
                return kept.category == category.category;
            });
            if (!seen) {
                // Moved only when kept; a repeated category still has its name for the check that
                // follows. A name found three times is reported once.
                unique.push_back(std::move(category));
            } else if (std::find(duplicates.begin(), duplicates.end(), category.category) ==
                       duplicates.end()) {
                duplicates.push_back(category.category);
            }
        }
        if (!duplicates.empty()) {
            // Capturing locals by reference works because Log runs the builder before returning.
            // The new entry is not in the list yet, so the entries added earlier filter this
            // warning.
            auto warning = [&] {
                std::string text =
                    "Output config '" + FullTypeName(*config) + "' contains duplicate categories:\n";
                for (const std::string& duplicate : duplicates)
                    text += duplicate + "\n";
                text += "First found category will be used and duplicates will be removed. Remove duplicates "
                        "from "
                        "config to get rid of this warning.";
                return text;
            };
            Log(TextBuilder(warning), DefaultPriority, Severity::Warning);
        }
        entry->sortedCategories = std::move(unique);
    }

    if (config->DisableBuiltInOutput() && _builtInOutputConfiguration) {
        std::erase(_outputConfigurations, _builtInOutputConfiguration);
    }
    _outputConfigurations.push_back(std::move(entry));
    UpdateDefaultOutputConfiguration();
}

// The configuration must still be alive here, because it is asked for DisableBuiltInOutput. An
// unknown one is ignored.
void Logger::RemoveConfig(ILoggerOutputConfig* config) {
    std::lock_guard lock(_mutex);
    auto found = std::find_if(_outputConfigurations.begin(), _outputConfigurations.end(),
                              [&](const auto& entry) { return entry->config == config; });
    if (found == _outputConfigurations.end()) return;
    // Read first, since erase invalidates the iterator and may free the entry.
    bool disabledBuiltIn = (*found)->config->DisableBuiltInOutput();
    _outputConfigurations.erase(found);
    if (disabledBuiltIn && _builtInOutputConfiguration) {
        bool stillDisabled =
            std::any_of(_outputConfigurations.begin(), _outputConfigurations.end(),
                        [](const auto& entry) { return entry->config->DisableBuiltInOutput(); });
        // Without this check the built-in entry could be listed twice and write each message
        // twice.
        bool present = std::find(_outputConfigurations.begin(), _outputConfigurations.end(),
                                 _builtInOutputConfiguration) != _outputConfigurations.end();
        if (!stillDisabled && !present) _outputConfigurations.push_back(_builtInOutputConfiguration);
    }
    UpdateDefaultOutputConfiguration();
}

// The first entry in list order that disables the built-in output becomes the default. It must run
// after each change of the list, or CanDisplayLog would answer from an outdated entry.
void Logger::UpdateDefaultOutputConfiguration() {
    for (const auto& entry : _outputConfigurations) {
        if (entry->config->DisableBuiltInOutput()) {
            _defaultOutputConfiguration = entry;
            return;
        }
    }
    _defaultOutputConfiguration = _builtInOutputConfiguration;
}

void Logger::OnLoaderConfigChanged(ILoggerOutputConfig* newConfig, ILoggerOutputConfig* oldConfig) {
    std::lock_guard lock(_mutex);
    // Removal comes first because a loader may pass the same pointer as old and new. Adding first
    // would only warn that it is already loaded, and the removal would then drop it. Adding it
    // again also rebuilds the sorted categories.
    if (oldConfig != nullptr) RemoveConfig(oldConfig);
    if (newConfig != nullptr) AddConfig(newConfig);
    bool autogenerate = false;
    for (const auto& loader : _initializer->Loaders())
        autogenerate = autogenerate || loader->AutogenerateCategories();
    _autogenerateCategories = autogenerate;
}

// Example: "void A::B<int>::Run(int)" is narrowed to "A::B<int>::Run", split into three segments
// and returned as "A", "A.B" and "A.B.Run".
std::vector<std::string> Logger::CategoriesOf(std::string_view functionName) {
    std::string_view name = functionName;
    // The enclosing method names the caller of a lambda; template bindings are not part of names.
    if (auto with = name.find(" [with "); with != std::string_view::npos) name = name.substr(0, with);
    if (auto lambda = name.find("::<lambda"); lambda != std::string_view::npos) name = name.substr(0, lambda);

    // The qualified name runs from the last blank outside template arguments to the parameter list.
    std::size_t begin = 0;
    std::size_t end = name.size();
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Operator names need their own scan: their '<' or '>' would upset the depth, and the
        // first "()" of "operator()(int)" is part of the name, not the parameter list.
        if (depth == 0 && name.compare(i, 8, "operator") == 0 &&
            (i == 0 || name[i - 1] == ':' || name[i - 1] == ' ')) {
            std::size_t j = i + 8;
            if (name.compare(j, 2, "()") == 0) j += 2;
            while (j < name.size() && name[j] != '(')
                ++j;
            end = j;
            break;
        }
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == '(') {
            end = i;
            break;
        } else if (depth == 0 && c == ' ') {
            // Each such blank restarts the name, so return type and specifiers fall away: in
            // "static void A::Run()" begin ends up at the 'A'.
            begin = i + 1;
        }
    }
    std::string_view qualified = name.substr(begin, end > begin ? end - begin : 0);

    std::vector<std::string_view> segments;
    depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            // Depth keeps "B<std::string>" in one segment, since its "::" lies inside the
            // brackets.
            --depth;
        } else if (depth == 0 && qualified.compare(i, 2, "::") == 0) {
            segments.push_back(qualified.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    segments.push_back(qualified.substr(start));
    // "A::{anonymous}::B::Run" thus gives the same categories as "A::B::Run".
    std::erase_if(segments, [](std::string_view s) {
        return s.empty() || s == "{anonymous}" || s == "(anonymous namespace)";
    });
    if (segments.size() < 2) return {};

    std::string className(WithoutTemplateArguments(segments[segments.size() - 2]));
    // "B::Run" gives just "B", without an entry for the method.
    if (segments.size() == 2) return {className};

    std::string dotted;
    for (std::size_t i = 0; i + 2 < segments.size(); ++i) {
        dotted.append(WithoutTemplateArguments(segments[i]));
        dotted += '.';
    }
    dotted += className;
    dotted += '.';
    dotted.append(WithoutTemplateArguments(segments.back()));

    std::vector<std::string> categories;
    // Cuts "A.B.Run" at each dot into "A" and "A.B"; the full name follows after the loop.
    for (std::size_t dot = dotted.find('.'); dot != std::string::npos; dot = dotted.find('.', dot + 1)) {
        categories.emplace_back(dotted.substr(0, dot));
    }
    categories.push_back(std::move(dotted));
    return categories;
}

} // namespace Vantrel::FilteredLogger
