/*
 * Answers whether fluid is switched on by console variable and which manager a world has; the two
 * are independent, so a manager is returned even when disabled.
 */
#include "ZRNFluid.h"

#include "FluidManager.h"
#include "FluidWorldSubsystem.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarFluidEnable(TEXT("ZRN.Fluid.Enable"), 1, TEXT("Run the 3-D fluid simulations"), ECVF_Default);
}

bool IZRNFluid::IsEnabled()
{
	return CVarFluidEnable.GetValueOnGameThread() != 0;
}

AFluidManager* IZRNFluid::TryGetManager(const UObject* WorldContextObject)
{
	const UFluidWorldSubsystem* Subsystem = UFluidWorldSubsystem::Get(WorldContextObject);
	return Subsystem != nullptr ? Subsystem->GetManager() : nullptr;
}
