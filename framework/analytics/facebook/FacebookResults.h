#pragma once

#include "sdk/social/DesktopFacebook.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Vantrel::Facebook {

// The outcome of a request to the social network. The text forms name the outcome only: never a
// token's text, never the raw answer.
class Result {
public:
    explicit Result(const Sdk::Social::Answer& answer)
        : Cancelled(answer.cancelled), Error(answer.error), RawResult(answer.rawResult) {}
    virtual ~Result() = default;

    bool Cancelled = false;
    std::string Error;
    std::string RawResult;

    bool IsSuccess() const { return !Cancelled && Error.empty(); }
    virtual std::string ToString() const;
};

class LoginResult final : public Result {
public:
    explicit LoginResult(const Sdk::Social::Answer& answer);
    bool IsLoggedIn = false;
    std::string UserId;
    std::vector<std::string> Permissions;
    std::string TokenString;
    std::string ToString() const override;
};

class GraphApiResult final : public Result {
public:
    explicit GraphApiResult(const Sdk::Social::Answer& answer) : Result(answer) {}
    // The picture a picture request answers with; none for other requests (and on the desktop).
    std::shared_ptr<Engine::Texture2D> Texture;
};

class InviteResult final : public Result {
public:
    explicit InviteResult(const Sdk::Social::Answer& answer)
        : Result(answer), RequestId(answer.requestId), Recipients(answer.recipients) {}
    std::string RequestId;
    std::vector<std::string> Recipients;
    std::string ToString() const override;
};

class ShareResult final : public Result {
public:
    explicit ShareResult(const Sdk::Social::Answer& answer) : Result(answer), PostId(answer.postId) {}
    std::string PostId;
};

} // namespace Vantrel::Facebook
