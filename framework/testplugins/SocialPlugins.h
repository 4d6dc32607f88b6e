/*
 * Declares the social mocks and the group that owns them by value, so references obtained from the
 * group are valid only while it lives. Facebook and Rating return from a request at once and
 * report most outcomes later through member events; SMS answers directly. Those three and WhatsApp
 * each hold their own pointer to the configuration node, null until their Initialize has run, and
 * report themselves unavailable without it.
 */
#pragma once

#include "framework/testplugins/ISocial.h"
#include "framework/testplugins/TestEvent.h"
#include "framework/testplugins/TestPluginsConfigNode.h"
#include "framework/testplugins/Utils.h"

#include <memory>
#include <optional>

namespace Vantrel::TestPlugins::Social {

using Plugins::Social::CompletionHandler;
using Plugins::Social::FacebookLoginResult;

// The social network: login, invite and app request answer as configured 0.2 to 0.5 s of real time later.
class Facebook final : public Plugins::Social::IFacebook {
public:
    // Reports the configured flag and not whether Initialize was called: it is false before that
    // call and may remain false after it.
    bool IsInitialized() const override;
    bool IsAvailable() const override;
    void Initialize() override;
    // Leaves the node and the event actions as they are, so an answer already scheduled can still
    // arrive.
    void Deinitialize() override {}
    // Starts with the configured value; a successful login sets it and Logout clears it.
    bool IsLoggedIn() override;
    std::string GetUserId() override;
    void GetUserName() override;
    void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string& data,
                    const std::string& title, const std::vector<std::string>& excludeIds, int maxRecipents,
                    CompletionHandler completionHandler) override;
    void Login() override;
    void Login(const std::vector<std::string>& permissions) override;
    void Logout() override;
    void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink) override;
    void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink,
                const std::vector<std::string>& toFacebookUsers) override;
    void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                      const std::map<std::string, std::string>& parameters,
                      CompletionHandler completionHandler) override;
    void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                      CompletionHandler completionHandler) override;
    void GraphRequest(const std::string& path, CompletionHandler completionHandler) override;
    void Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
               const std::string& shareMessage) override;
    void ShareWithTexture(const std::string& subject, const std::string& link, const ::Engine::Texture2D* picture,
                          const std::string& shareMessage) override;
    void Like() override;

    ::Engine::Event<>& Initialized() override { return _initialized; }
    ::Engine::Event<const std::optional<FacebookLoginResult>&>& LoginSuccess() override { return _loginSuccess; }
    ::Engine::Event<>& LoginFail() override { return _loginFail; }
    ::Engine::Event<>& LogoutSuccess() override { return _logoutSuccess; }
    ::Engine::Event<>& InviteSuccess() override { return _inviteSuccess; }
    ::Engine::Event<>& InviteFail() override { return _inviteFail; }
    ::Engine::Event<>& AppRequestSuccess() override { return _appRequestSuccess; }
    ::Engine::Event<>& AppRequestFail() override { return _appRequestFail; }
    ::Engine::Event<const std::string&>& FacebookUserNameDownloaded() override { return _userNameDownloaded; }

private:
    Configuration::FacebookConfig* Settings() const;
    void RunLogin();

    // Shared and not copied: a login or logout changes isLoggedIn in the node itself, where other
    // holders of the same node see it.
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // Initialize gives these three events actions that capture this. A copied or moved Facebook
    // would carry actions that still point to the old object, so it has to stay where it was
    // initialized.
    TestConfig::TestEvent _loginEvent;
    TestConfig::TestEvent _inviteEvent;
    TestConfig::TestEvent _appRequestEvent;
    ::Engine::Event<> _initialized;
    ::Engine::Event<const std::optional<FacebookLoginResult>&> _loginSuccess;
    ::Engine::Event<> _loginFail;
    ::Engine::Event<> _logoutSuccess;
    ::Engine::Event<> _inviteSuccess;
    ::Engine::Event<> _inviteFail;
    ::Engine::Event<> _appRequestSuccess;
    ::Engine::Event<> _appRequestFail;
    ::Engine::Event<const std::string&> _userNameDownloaded;
    // Declared last and therefore destroyed first, before the events that the guarded callbacks
    // raise. Keep it below them.
    Utilities::LifeToken _life;
};

// Keeps no state and reads no configuration, so it works the same before and after Initialize.
class Mail final : public Plugins::IMail {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    void ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                      bool isHtml) override;
    // The last argument has to be a std::string already. A string literal converts to bool more
    // readily than to std::string, so a literal URL would select the isHtml overload above.
    void ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                      const std::string& imageUrl) override;
};

// Both queries read the node at the time of the call, and the null test in front turns a missing
// node into false. ShowComposer does not consult isAvailable: the two settings are independent.
class Sms final : public Plugins::ISms {
public:
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    bool IsAvailable() override { return _configNode && _configNode->social.sms.isAvailable; }
    bool ShowComposer(const std::string& body) override;
    bool ShowComposer(const std::vector<std::string>& recipients, const std::string& body) override;

private:
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
};

// SendMessage logs its text regardless of IsAvailable, so checking availability first is up to the
// caller.
class Whatsapp final : public Plugins::IWhatsapp {
public:
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    bool IsAvailable() override { return _configNode && _configNode->social.whatsapp.isAvailable; }
    void SendMessage(const std::string& message) override;

private:
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
};

// The store rating: each request answers its own callback as configured, 0.2 to 0.5 s later.
class Rating final : public Plugins::IRating {
public:
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    // False without a node, even though OpenRatePage then reports success after its delay.
    bool IsAvailable() override { return _configNode && _configNode->social.rating.isAvailable; }
    void OpenRatePage(std::function<void(bool)> callback) override;
    ::Engine::Event<>& RatingPageOpened() override { return _pageOpened; }
    ::Engine::Event<>& RatingSuccess() override { return _success; }
    ::Engine::Event<>& RatingFail() override { return _fail; }

    // Null until OpenRatePage has run with a node, then the event of the latest such request.
    // Calling PerformAction on it delivers an outcome at once, in addition to the scheduled one.
    // Its actions use this Rating, so a kept copy of the pointer must not be run after the object
    // is gone.
    const std::shared_ptr<TestConfig::TestEvent>& ShowEvent() const { return _showEvent; }

private:
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    std::function<void(bool)> _ratingCallback;
    std::shared_ptr<TestConfig::TestEvent> _showEvent;
    ::Engine::Event<> _pageOpened;
    ::Engine::Event<> _success;
    ::Engine::Event<> _fail;
    // Last for the same reason as in Facebook: it goes before the events do.
    Utilities::LifeToken _life;
};

// Gives out its parts by reference to their interfaces and passes Initialize and Deinitialize on
// to them. The parts are usable as soon as the group exists, but have no configuration before
// Initialize.
class SocialPlugins final : public Plugins::ISocial {
public:
    Plugins::Social::IFacebook& Facebook() override { return _facebook; }
    // The one accessor that returns a pointer, and it is null: callers have to test it before use.
    Plugins::ITwitter* Twitter() override { return nullptr; }
    Plugins::ISms& Sms() override { return _sms; }
    Plugins::IMail& Mail() override { return _mail; }
    Plugins::IWhatsapp& Whatsapp() override { return _whatsapp; }
    Plugins::IRating& Rating() override { return _rating; }
    void Initialize() override;
    void Deinitialize() override;
    void OpenSharePanel(const std::vector<std::string>& messages, const std::string& mailTitle,
                        ::Engine::Vector2 screenPosition) override;
    void OpenSharePanel(const std::string& message, const ::Engine::Texture2D* texture,
                        const std::string& mailTitle) override;

    // The same object as Rating(), but as its concrete class, which gives access to ShowEvent.
    Social::Rating& RatingMock() { return _rating; }

private:
    // The qualification is needed: inside this class the plain names Facebook, Sms, Mail, Whatsapp
    // and Rating mean the accessor functions above and not the types.
    Social::Facebook _facebook;
    Social::Sms _sms;
    Social::Mail _mail;
    Social::Whatsapp _whatsapp;
    Social::Rating _rating;
};

} // namespace Vantrel::TestPlugins::Social
