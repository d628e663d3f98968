#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDeviceRedirector.h"

// The log; valid from static initialisation until exit.
extern CORE_API FOutputDeviceRedirector* GLog;
