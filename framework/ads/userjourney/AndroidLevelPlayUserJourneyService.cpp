/*
 * Drives the ad-quality Java SDK on top of the id handling in the base class. The start lets the
 * base settle the user id and set the started flag, then builds a Java config with that id and
 * initialises the SDK singleton. Later id changes are stored by the base first and sent to the
 * same singleton once the flag is set.
 */
#include "framework/ads/userjourney/AndroidLevelPlayUserJourneyService.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaClass.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

namespace Vantrel::Advertisements::UserJourney::LevelPlay::Android {

// The attribution service is declared as required because the base start takes its device id when
// no user id was set.
ENGINE_REFLECT_BASES(AndroidLevelPlayUserJourneyService,
                     "Vantrel.Advertisements.UserJourney.LevelPlay.Android.AndroidLevelPlayUserJourneyService",
                     BASES(LevelPlayUserJourneyService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<Attribution::IAttributionService>()})));

// The base call must come first: it fills the id that UserId() returns below.
void AndroidLevelPlayUserJourneyService::StartUserJourney(const std::string& appKey) {
    LevelPlayUserJourneyService::StartUserJourney(appKey);
    // The Java references are local handles: each is released when it leaves the scope, also when a
    // call throws.
    const ::Engine::JavaObject instance = ::Engine::JavaClass(AdQualityClass).CallStatic("getInstance").As<::Engine::JavaObject>();
    const ::Engine::JavaObject activity =
        ::Engine::JavaClass(std::string(::Engine::JavaActivity::PlayerClassName))
            .GetStatic<::Engine::JavaObject>(::Engine::JavaActivity::CurrentActivityField);
    const ::Engine::JavaObject builder = ::Engine::JavaClass(ConfigBuilderClass).New();
    // The call's return value is dropped; the id stays in the builder object that build() is
    // called on next.
    builder.Call("setUserId", ::Engine::JavaArgsOf(UserId()));
    const ::Engine::JavaObject config = builder.Call("build").As<::Engine::JavaObject>();
    instance.Call("initialize", ::Engine::JavaArgsOf(activity, appKey, config));
}

void AndroidLevelPlayUserJourneyService::ChangeUserIdInternal(const std::string& userId) {
    LevelPlayUserJourneyService::ChangeUserIdInternal(userId);
    // Before the start the id is only stored. For example, ChangeUserId("u1") followed by
    // StartUserJourney puts "u1" in the config, as the base keeps a non-empty id.
    if (!levelPlayStarted) return;
    const ::Engine::JavaObject instance = ::Engine::JavaClass(AdQualityClass).CallStatic("getInstance").As<::Engine::JavaObject>();
    instance.Call("changeUserId", ::Engine::JavaArgsOf(userId));
}

} // namespace Vantrel::Advertisements::UserJourney::LevelPlay::Android
