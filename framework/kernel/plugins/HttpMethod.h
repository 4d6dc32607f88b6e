#pragma once

namespace Vantrel::Plugins::Social {

// The method of a social-network graph request.
enum class HttpMethod { Get = 0, Post = 1, Delete = 2 };

} // namespace Vantrel::Plugins::Social
