#pragma once
// Cancellation lives in engine/core; this header stays for code that still includes it from here.
#include "engine/core/CancellationToken.h"
