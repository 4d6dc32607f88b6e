#include "framework/consent/usercentrics/UsercentricsConsentResult.h"

#include "engine/core/Reflect.h"
#include "framework/consent/usercentrics/UsercentricsConfigNode.h"
#include "framework/kernel/json/Json.h"

#include <stdexcept>

namespace Vantrel::Privacy::Usercentrics {

namespace Serialization {

ENGINE_REFLECT(UsercentricsConsent, "Vantrel.Privacy.Usercentrics.Serialization.UsercentricsConsent",
               FIELD(templateId), FIELD(status));
ENGINE_REFLECT(UsercentricsConsentResult, "Vantrel.Privacy.Usercentrics.Serialization.UsercentricsConsentResult",
               FIELD(consents), FIELD(shouldCollectConsent));

UsercentricsConsentResult UsercentricsConsentResult::FromResponseJsonString(std::string_view json) {
    auto read = Vantrel::Serialization::Json::Json::DeserializeFromString<UsercentricsConsentResult>(json);
    if (!read) throw std::runtime_error("the response is not a consent result");
    return *read;
}

ConsentViewResult UsercentricsConsentResult::ToConsentViewResult() const {
    std::vector<Consent> result;
    result.reserve(consents.size());
    for (const UsercentricsConsent& consent : consents)
        result.emplace_back(ConsentType::Legal, consent.templateId,
                            consent.status ? ConsentStatus::Granted : ConsentStatus::Denied);
    return ConsentViewResult(std::move(result));
}

} // namespace Serialization

namespace Configuration {

ENGINE_REFLECT_ENUM(UsercentricsPopupLayout, "Vantrel.Privacy.Usercentrics.Configuration.UsercentricsPopupLayout",
                    VALUE(Default), VALUE(Sheet), VALUE(BottomPopup), VALUE(CenterPopup), VALUE(Fullscreen));
ENGINE_REFLECT_ENUM(UsercentricsLoggerLevel, "Vantrel.Privacy.Usercentrics.Configuration.UsercentricsLoggerLevel",
                    VALUE(None), VALUE(Error), VALUE(Warning), VALUE(Debug));
ENGINE_REFLECT_BASES(UsercentricsConfigNode, "Vantrel.Privacy.Usercentrics.Configuration.UsercentricsConfigNode",
                     BASES(Config::ConfigNode), FIELD(settingsId), FIELD(ruleSetId), FIELD(alternativeRuleSetId),
                     FIELD(popupLayout), FIELD(shouldPauseEngine), FIELD(loggerLevel), FIELD(forcePopupDisplay));

} // namespace Configuration

} // namespace Vantrel::Privacy::Usercentrics
