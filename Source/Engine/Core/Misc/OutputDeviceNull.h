#pragma once

#include "Misc/OutputDevice.h"

/** Swallows everything written to it. */
class FOutputDeviceNull : public FOutputDevice
{
public:
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
};
