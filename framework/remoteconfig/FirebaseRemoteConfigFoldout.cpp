#include "framework/remoteconfig/FirebaseRemoteConfigFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(FirebaseRemoteConfigFoldout, "Vantrel.Firebase.FirebaseRemoteConfigFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

FirebaseRemoteConfigFoldout::FirebaseRemoteConfigFoldout()
    : _onConfigReceived([](const RemoteConfigValues& values) {
          Log::Info("FirebaseRemoteConfigFoldout :: Config Received :\n");
          for (const auto& [key, value] : values) Log::Info("FirebaseRemoteConfigFoldout :: " + key + "=" + value);
      }),
      _onFetchFailed([] { Log::Info("FirebaseRemoteConfigFoldout :: Fetch failed"); }) {}

void FirebaseRemoteConfigFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Fetch Remote Config", [this] { FetchRemoteConfig(); });
}

void FirebaseRemoteConfigFoldout::FetchRemoteConfig() {
    Log::Info("FirebaseRemoteConfigFoldout :: Fetch Remote Config");
    IFirebaseRemoteConfigService* service = CoreSeam::GetService<IFirebaseRemoteConfigService>();
    if (service == nullptr) {
        Log::Info("FirebaseRemoteConfigFoldout :: No FirebaseRemoteConfig");
        return;
    }
    service->FetchRemoteConfig(_onConfigReceived, _onFetchFailed);
}

} // namespace Vantrel::Firebase
