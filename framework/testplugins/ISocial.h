/*
 * Gathers the social features behind one root interface that hands out a part for each network or
 * channel. Requests such as Login, Follow and OpenRatePage return nothing; their outcome comes
 * through events or a callback, so listeners go in first. The parts are handed out by reference,
 * except that Twitter is a pointer and has to be tested for null before use.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "framework/kernel/plugins/FacebookLoginResult.h"
#include "framework/kernel/plugins/HttpMethod.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Pictures are passed by pointer only, so the full type is not needed in this header.
class Texture2D;
}

namespace Vantrel::Plugins::Social {

// The answer of a social-network request: a text and an object, both possibly empty.
using CompletionHandler = std::function<void(const std::string& result, const std::any& data)>;

// Login, invitations and app requests each have a pair of success and failure events, while logout
// has success alone. AppRequest and GraphRequest also take a handler for the answer.
class IFacebook {
public:
    virtual ~IFacebook() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual std::string GetUserId() = 0;
    // Returns nothing, unlike GetUserId: the name arrives through FacebookUserNameDownloaded, so
    // subscribe before asking.
    virtual void GetUserName() = 0;
    virtual void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string& data,
                            const std::string& title, const std::vector<std::string>& excludeIds,
                            int maxRecipents, CompletionHandler completionHandler) = 0;
    virtual void Login() = 0;
    virtual void Login(const std::vector<std::string>& permissions) = 0;
    virtual void Logout() = 0;
    virtual void Invite(const std::string& subject, const std::string& inviteMessage,
                        const std::string& inviteLink) = 0;
    virtual void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink,
                        const std::vector<std::string>& toFacebookUsers) = 0;
    // The shorter forms below leave out the parameters, or the parameters and the method; the
    // interface states no default for either, so an implementation has to choose one.
    virtual void GraphRequest(const std::string& path, HttpMethod httpMethod,
                              const std::map<std::string, std::string>& parameters,
                              CompletionHandler completionHandler) = 0;
    virtual void GraphRequest(const std::string& path, HttpMethod httpMethod, CompletionHandler completionHandler) = 0;
    virtual void GraphRequest(const std::string& path, CompletionHandler completionHandler) = 0;
    virtual void Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
                       const std::string& shareMessage) = 0;
    virtual void ShareWithTexture(const std::string& subject, const std::string& link,
                                  const ::Engine::Texture2D* picture, const std::string& shareMessage) = 0;
    virtual void Like() = 0;

    virtual ::Engine::Event<>& Initialized() = 0;
    // The login result record; none unless the platform gave one.
    virtual ::Engine::Event<const std::optional<FacebookLoginResult>&>& LoginSuccess() = 0;
    virtual ::Engine::Event<>& LoginFail() = 0;
    virtual ::Engine::Event<>& LogoutSuccess() = 0;
    virtual ::Engine::Event<>& InviteSuccess() = 0;
    virtual ::Engine::Event<>& InviteFail() = 0;
    virtual ::Engine::Event<>& AppRequestSuccess() = 0;
    virtual ::Engine::Event<>& AppRequestFail() = 0;
    virtual ::Engine::Event<const std::string&>& FacebookUserNameDownloaded() = 0;
};

} // namespace Vantrel::Plugins::Social

namespace Vantrel::Plugins {

using Social::IFacebook;

// Following and checking for a follow have separate event pairs, so a listener can tell the answer
// to a check from the answer to a follow. Tweets have no result event.
class ITwitter {
public:
    virtual ~ITwitter() = default;
    virtual ::Engine::Event<>& FollowSuccess() = 0;
    virtual ::Engine::Event<>& FollowFail() = 0;
    virtual ::Engine::Event<>& FollowCheckSuccess() = 0;
    virtual ::Engine::Event<>& FollowCheckFail() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanTweet() = 0;
    virtual void Tweet(const std::string& message) = 0;
    virtual void Tweet(const std::string& message, const std::string& link) = 0;
    virtual void Tweet(const std::string& message, const std::string& link, const ::Engine::Texture2D* image) = 0;
    // Needs its own name because a Tweet overload taking two texts already exists for message and
    // link; the compiler could not tell the two apart.
    virtual void TweetWithImageUrl(const std::string& message, const std::string& imageUrl) = 0;
    virtual void Follow(const std::string& account) = 0;
    virtual void CheckTwitterFollow(const std::string& account) = 0;
};

class IMail {
public:
    virtual ~IMail() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                              bool isHtml) = 0;
    // Pass a real std::string as the image address: a bare literal converts to bool more readily
    // and would pick the isHtml form above.
    virtual void ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                              const std::string& imageUrl) = 0;
};

// The callback gives one caller the answer, while the events tell other listeners, including that
// the page was opened.
class IRating {
public:
    virtual ~IRating() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool IsAvailable() = 0;
    // The callback learns whether the player rated.
    virtual void OpenRatePage(std::function<void(bool)> callback) = 0;
    virtual ::Engine::Event<>& RatingPageOpened() = 0;
    virtual ::Engine::Event<>& RatingSuccess() = 0;
    virtual ::Engine::Event<>& RatingFail() = 0;
};

class ISms {
public:
    virtual ~ISms() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool IsAvailable() = 0;
    // The result is a plain bool with no event behind it, so this is all a caller learns.
    virtual bool ShowComposer(const std::string& body) = 0;
    virtual bool ShowComposer(const std::vector<std::string>& recipients, const std::string& body) = 0;
};

// Sending has no result or event; IsAvailable is the one thing a caller can ask beforehand.
class IWhatsapp {
public:
    virtual ~IWhatsapp() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool IsAvailable() = 0;
    virtual void SendMessage(const std::string& message) = 0;
};

// The social features of the native plugins.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual IFacebook& Facebook() = 0;
    // None where the platform has no short-message service.
    virtual ITwitter* Twitter() = 0;
    virtual ISms& Sms() = 0;
    virtual IMail& Mail() = 0;
    virtual IWhatsapp& Whatsapp() = 0;
    virtual IRating& Rating() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void OpenSharePanel(const std::vector<std::string>& messages, const std::string& mailTitle,
                                ::Engine::Vector2 screenPosition) = 0;
    // The signature allows a null texture, so an implementation has to be ready for a share
    // without a picture.
    virtual void OpenSharePanel(const std::string& message, const ::Engine::Texture2D* texture,
                                const std::string& mailTitle) = 0;
};

} // namespace Vantrel::Plugins
