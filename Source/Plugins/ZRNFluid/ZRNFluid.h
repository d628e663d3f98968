#pragma once

#include "CoreMinimal.h"

class AFluidManager;

// The fluid plug-in's entry: whether simulations run at all ("ZRN.Fluid.Enable") and the
// world's fluid manager.
class ZRNFLUID_API IZRNFluid
{
public:
	static bool IsEnabled();
	// The manager of the context's world while it plays, else null.
	static AFluidManager* TryGetManager(const UObject* WorldContextObject);
};
