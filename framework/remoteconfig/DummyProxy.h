#pragma once

#include "framework/remoteconfig/INativeProxy.h"

#include <memory>
#include <string>

namespace Vantrel::Firebase {

// A proxy over text fetch data that binds nothing.
class DummyProxy final : public INativeProxy<std::string> {
public:
    void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<std::string>>) override {}
};

} // namespace Vantrel::Firebase
