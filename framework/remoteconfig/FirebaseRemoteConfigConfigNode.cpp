#include "framework/remoteconfig/FirebaseRemoteConfigConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/remoteconfig/FetchStatus.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_ENUM(RemoteConfigEditorMode, "Vantrel.Firebase.RemoteConfigEditorMode", VALUE(Disabled),
                    VALUE(UseAndroidConfiguration), VALUE(UseWebglConfiguration), VALUE(UseIosConfiguration));
ENGINE_REFLECT_ENUM(FetchStatus, "Vantrel.Firebase.FetchStatus", VALUE(Ready), VALUE(Running), VALUE(Success),
                    VALUE(Fail), VALUE(Canceled));
ENGINE_REFLECT_BASES(FirebaseRemoteConfigConfigNode, "Vantrel.Firebase.FirebaseRemoteConfigConfigNode",
                     BASES(Config::ConfigNode), FIELD(delayFetchUntilConsent), FIELD(remoteConfigEditorMode),
                     FIELD(appId), FIELD(apiKey), FIELD(projectId), FIELD(coreDiffKey));

std::string ToString(FetchStatus status) {
    switch (status) {
    case FetchStatus::Ready: return "Ready";
    case FetchStatus::Running: return "Running";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Fail: return "Fail";
    case FetchStatus::Canceled: return "Canceled";
    }
    return std::to_string(static_cast<int>(status));
}

} // namespace Vantrel::Firebase
