#pragma once

#include "framework/remoteconfig/INativeProxy.h"
