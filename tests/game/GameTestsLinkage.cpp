#include "framework/kernel/services/CoreSeam.h"

// The game code under test reaches only the framework services each test sets, never the process-wide
// Core (whose first use would start the whole framework from the packaged configuration).
[[maybe_unused]] static const bool unlinkedFromCore = (Vantrel::CoreSeam::SetLinkedToCore(false), true);
