#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Vantrel::Attribution {

enum class ConversionStatus : std::int32_t { Unspecified = 0, Received = 1, Failed = 2 };
enum class AdRevenueMediation : std::int32_t { LevelPlay = 0, AppLovinMax = 1, Custom = 2, Direct = 3, Other = 4 };

// Conversion data: a JSON object (nested objects stay objects).
using ConversionMap = nlohmann::json;
using StringMap = std::map<std::string, std::string>;

// Install attribution for the rest of the framework: conversion data, events, purchases and ad revenue.
class IAttributionService : public virtual ICoreService {
public:
    virtual Engine::Event<ConversionMap>& ConversionDataReceived() = 0;
    virtual Engine::Event<std::string>& ConversionDataFailed() = 0;
    virtual Engine::Event<>& AttributionProviderStarted() = 0;
    virtual ConversionStatus ConversionDataStatus() const = 0;
    virtual bool IsAttributionProviderStarted() const = 0;
    virtual std::string UniqueDeviceId() const = 0;
    // None before the first conversion data that could be read.
    virtual std::optional<ConversionMap> ConversionData() const = 0;
    virtual void StartAttributionProvider() = 0;
    virtual void SetCustomUserId(const std::string& customUserId) = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const std::optional<StringMap>& parameters) = 0;
    virtual void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                              const std::string& revenueCurrency, const StringMap& revenueParameters) = 0;
    virtual void SetAdditionalData(const StringMap& additionalData) = 0;
};

} // namespace Vantrel::Attribution
