#pragma once

#include "framework/consent/advertisingid/AdvertisingIdService.h"

#include <string_view>

namespace Vantrel::AdvertisingId::Android {

// The advertising identifier from the framework's Java bridge class, which answers a listener.
class AndroidAdvertisingIdService final : public AdvertisingIdService {
public:
    static constexpr std::string_view NativeClassName = "com.vantrel.gaid.GoogleAdvertisingId";

protected:
    void FetchAdvertisingIdInfo() override;
    const char* ClassName() const override { return "AndroidAdvertisingIdService"; }
};

} // namespace Vantrel::AdvertisingId::Android
