/*
 * Builds the manual test buttons for the social SDK. Each press goes through a wrapper that looks
 * up the running service and passes it to the button's action, and the login outcomes go to the
 * log.
 */
#include "framework/analytics/facebook/FacebookFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Facebook {

ENGINE_REFLECT_BASES(FacebookFoldout, "Vantrel.Facebook.FacebookFoldout", BASES(TesterGUI::ITesterGUIFoldout));

void FacebookFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    // With no service at build time the page stays empty; the lookup in each button covers a
    // service that goes away later.
    if (CoreSeam::GetService<IFacebookService>() == nullptr) return;
    // Each button finds the service when pressed: the page may outlive a restart of the framework.
    auto withService = [](auto action) {
        // The action is captured by value because the button runs it long after this function has
        // returned.
        return [action] {
            if (IFacebookService* service = CoreSeam::GetService<IFacebookService>()) action(*service);
        };
    };
    std::shared_ptr<TesterGUI::IElementFactory> initialize = factory.GetSubFactory("Initialize");
    // Starts the SDK directly, without the advertising consent check that the automatic start
    // makes first.
    initialize->AddButton("Initialize", withService([](IFacebookService& service) { service.InitializeSdk(); }));
    std::shared_ptr<TesterGUI::IElementFactory> login = factory.GetSubFactory("Login");
    login->AddButton("Is Login In", withService([](IFacebookService& service) {
                         Log::InfoFormat("FACEBOOK LOGGED IN? :: {0}", service.IsLoggedIn());
                     }));
    login->AddButton("Login", withService([](IFacebookService& service) {
                         // An empty permission list through the short overload, which asks for
                         // read permissions.
                         service.FacebookLogin({}, [](const LoginResult& result) {
                             Log::InfoFormat("FACEBOOK LOGGED IN? :: {0} whole result {1}", result.IsLoggedIn, result.ToString());
                         });
                     }));
    login->AddButton("Logout", withService([](IFacebookService& service) { service.FacebookLogout(); }));
}

} // namespace Vantrel::Facebook
