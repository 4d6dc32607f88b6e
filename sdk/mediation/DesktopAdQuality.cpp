/*
 * Gives the mediation start-up native objects to call in place of the Java SDKs, and logs what it
 * passes to them. The user id travels through three objects: setUserId stores it in a Builder,
 * build copies it into an AdQualityConfig, and initialize reads it back from its third argument.
 * Log entries are written before a configured fault is thrown, so a failing call still shows up in
 * the log.
 */
#include "sdk/mediation/DesktopAdQuality.h"

#include "engine/device/JavaBridge.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/mediation/IronSource.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Sdk::Mediation {

namespace {

using nlohmann::json;

class Builder final : public Engine::JavaInstance {
public:
    // Stays empty until setUserId is called, so a configuration built without it carries an empty
    // id, which initialize logs as "" and not as null.
    std::string userId;
};

class AdQualityConfig final : public Engine::JavaInstance {
public:
    std::string userId;
};

// Holds no data; it only gives the Java-side object a native instance to wrap.
class AdQuality final : public Engine::JavaInstance {};

// The setting is asked for on each call, and only the exact text "throw" turns the fault on.
bool Faulty() {
    return StandInSettings::Section(IronSource::SettingsSection).value("adQualityFault", std::string()) == "throw";
}

// An argument left out by the caller reads as empty text, so the handlers can log short argument
// lists without indexing past the end.
std::string Argument(const Engine::JavaArgs& args, std::size_t index) {
    return index < args.size() ? args[index].As<std::string>() : std::string();
}

} // namespace

void DesktopAdQuality::Register() {
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(AdQualityClass))
        .Static("getInstance", [](const Engine::JavaArgs&) -> Engine::JavaValue {
            // The function-local static makes each getInstance call wrap the same instance, as a
            // Java singleton would.
            static const std::shared_ptr<AdQuality> instance = std::make_shared<AdQuality>();
            CallLog::Record(AdQualityLogName, "getInstance");
            return Engine::JavaObject::Wrap(std::string(AdQualityClass), instance);
        })
        .Method("initialize", [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
            const Engine::JavaObject activity = args.empty() ? Engine::JavaObject() : args[0].As<Engine::JavaObject>();
            // Stays null when fewer than three arguments come in or the third does not hold an
            // AdQualityConfig; the log then shows null in the third place, for example [class,
            // "key", null].
            const AdQualityConfig* config = args.size() > 2 ? args[2].As<Engine::JavaObject>().Instance<AdQualityConfig>() : nullptr;
            CallLog::Record(AdQualityLogName, "initialize",
                            json::array({activity.isNull() ? json() : json(activity.className()), Argument(args, 1),
                                         config ? json(config->userId) : json()}));
            if (Faulty()) throw Engine::JavaException("java.lang.IllegalStateException: ad quality SDK failed to start");
            return {};
        })
        .Method("changeUserId", [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
            CallLog::Record(AdQualityLogName, "changeUserId", json::array({Argument(args, 0)}));
            if (Faulty()) throw Engine::JavaException("java.lang.IllegalStateException: ad quality SDK is not running");
            return {};
        }));
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(BuilderClass))
        .Constructor([](const Engine::JavaArgs&) -> std::shared_ptr<Engine::JavaInstance> {
            CallLog::Record(AdQualityLogName, "Builder");
            return std::make_shared<Builder>();
        })
        .Method("setUserId", [](const Engine::JavaObject& self, const Engine::JavaArgs& args) -> Engine::JavaValue {
            CallLog::Record(AdQualityLogName, "setUserId", json::array({Argument(args, 0)}));
            if (Builder* builder = self.Instance<Builder>()) builder->userId = Argument(args, 0);
            // Returning the builder itself lets calls be chained, as in setUserId(...).build().
            return self;
        })
        .Method("build", [](const Engine::JavaObject& self, const Engine::JavaArgs&) -> Engine::JavaValue {
            CallLog::Record(AdQualityLogName, "build");
            auto config = std::make_shared<AdQualityConfig>();
            // The id is copied, so a later setUserId on the same builder leaves configurations
            // already built unchanged.
            if (const Builder* builder = self.Instance<Builder>()) config->userId = builder->userId;
            return Engine::JavaObject::Wrap(std::string(ConfigClass), std::move(config));
        }));
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(AdSettingsClass))
        .Static("setDataProcessingOptions", [](const Engine::JavaArgs& args) -> Engine::JavaValue {
            // The options array, read as Java reads it.
            json options = json::array();
            // A missing or null array is logged as an empty list, not as null.
            if (!args.empty() && !args[0].isNull()) {
                constexpr std::string_view array = "java.lang.reflect.Array";
                const std::int32_t length = Engine::JavaBridge::CallStatic(array, "getLength", Engine::JavaArgsOf(args[0])).As<std::int32_t>();
                for (std::int32_t i = 0; i < length; ++i) {
                    const Engine::JavaValue element = Engine::JavaBridge::CallStatic(array, "get", Engine::JavaArgsOf(args[0], i));
                    // An element that is not a string is logged as null, so the others keep their
                    // positions: {"A", null, "B"} becomes ["A", null, "B"].
                    options.push_back(element.Is<std::string>() ? json(element.As<std::string>()) : json());
                }
            }
            CallLog::Record(AdSettingsLogName, "setDataProcessingOptions",
                            json::array({options, args.size() > 1 ? args[1].As<std::int32_t>() : 0,
                                         args.size() > 2 ? args[2].As<std::int32_t>() : 0}));
            return {};
        }));
}

} // namespace Sdk::Mediation
