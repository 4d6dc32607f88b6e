/*
 * Exercises the wrapper once on start. KTAnalytics::Init must have run and a test named "test"
 * must be configured, since the calls throw otherwise.
 */
#include "game/tracking/KTASample.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "game/tracking/KTAnalytics.h"

namespace Tamsol::KTA {

ENGINE_REFLECT_BASES(KTASample, "Tamsol.KTA.KTASample", BASES(Engine::Component));

void KTASample::Start() {
    KTAnalytics::Properties properties{{"key", std::string("value")}};
    KTAnalytics::Track("event_name", &properties);
    Engine::Debug::Log("ABTest Version: " + std::to_string(KTAnalytics::GetAbVersion("test")));
    KTAnalytics::ResetAbTests();
    // The new draw may give the same group as before.
    Engine::Debug::Log("ABTest Version: " + std::to_string(KTAnalytics::GetAbVersion("test")));
}

} // namespace Tamsol::KTA
