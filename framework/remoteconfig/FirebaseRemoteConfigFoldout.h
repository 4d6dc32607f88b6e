#pragma once

#include "framework/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Firebase {

// The tester page "FirebaseRemoteConfig": a button that fetches the remote values and logs them. Its two
// callbacks are made once for the page, so two presses during one fetch log its result twice.
class FirebaseRemoteConfigFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    FirebaseRemoteConfigFoldout();

    std::string Name() const override { return "FirebaseRemoteConfig"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;

private:
    void FetchRemoteConfig();

    IFirebaseRemoteConfig::SuccessCallback _onConfigReceived;
    IFirebaseRemoteConfig::FailCallback _onFetchFailed;
};

} // namespace Vantrel::Firebase
