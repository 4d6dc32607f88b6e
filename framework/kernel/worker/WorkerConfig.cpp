/*
 * Registers the worker section for reflection and reads its default time limit anew on each call,
 * using the field's initial value when no node comes back.
 */
#include "framework/kernel/worker/WorkerConfig.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Worker {

ENGINE_REFLECT_BASES(WorkerConfig, "Vantrel.Worker.WorkerConfig", BASES(Config::ConfigNode),
                     FIELD(taskTimeLimit));

double WorkerConfig::DefaultTaskTimeLimit() {
    const auto node = CoreSeam::GetConfig().GetDeserializedPropertyTree<WorkerConfig>(ConfigKey);
    const double limit = node ? node->taskTimeLimit : WorkerConfig().taskTimeLimit;
    // A negative or NaN limit becomes 0, which the worker loop takes as no limit.
    return limit > 0.0 ? limit : 0.0;
}

} // namespace Vantrel::Worker
