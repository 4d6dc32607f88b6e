/*
 * Registers a bridge class whose static methods write their arguments to the call log and return
 * an empty value. One factory builds them all; they differ only in the name they record.
 */
#include "sdk/crosspromo/DesktopStore.h"

#include "engine/device/JavaBridge.h"
#include "sdk/common/CallLog.h"

#include <string>

namespace Sdk::CrossPromotion {

namespace {

Engine::JavaStaticMethod Recorded(std::string call) {
    return [call = std::move(call)](const Engine::JavaArgs& args) -> Engine::JavaValue {
        nlohmann::json recorded = nlohmann::json::array();
        for (const Engine::JavaValue& arg : args) {
            // Booleans stay JSON booleans and strings go in unchanged; any other value is logged
            // as its ToString text, so a number appears as a JSON string.
            if (arg.Is<bool>())
                recorded.push_back(arg.As<bool>());
            else
                recorded.push_back(arg.Is<std::string>() ? arg.As<std::string>() : arg.ToString());
        }
        CallLog::Record(DesktopStore::CallLogName, "Store." + call, std::move(recorded));
        return {};
    };
}

} // namespace

void DesktopStore::Register() {
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(ClassName))
                                     .Static("Open", Recorded("Open"))
                                     .Static("OpenDeeplinkWithIntent", Recorded("OpenDeeplinkWithIntent"))
                                     .Static("OpenAppDirectly", Recorded("OpenAppDirectly")));
}

} // namespace Sdk::CrossPromotion
