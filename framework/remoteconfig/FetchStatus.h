#pragma once

#include <string>

namespace Vantrel::Firebase {

enum class FetchStatus { Ready = 0, Running = 1, Success = 2, Fail = 3, Canceled = 4 };

std::string ToString(FetchStatus status);

} // namespace Vantrel::Firebase
