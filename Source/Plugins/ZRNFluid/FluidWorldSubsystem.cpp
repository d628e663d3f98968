/*
 * Looks up a world's fluid subsystem, lets go of its manager and counts its live simulations.
 */
#include "FluidWorldSubsystem.h"

#include "Engine/World.h"
#include "Fluid3DComponent.h"

UFluidWorldSubsystem* UFluidWorldSubsystem::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UFluidWorldSubsystem>() : nullptr;
}

void UFluidWorldSubsystem::ClearManager(const AFluidManager* InManager)
{
	// A manager that ends after another has registered must not clear its successor.
	if (Manager.Get() == InManager)
	{
		Manager.Reset();
	}
}

int32 UFluidWorldSubsystem::CountSimulations() const
{
	int32 Count = 0;
	for (const TWeakObjectPtr<UFluid3DComponent>& Simulation : Simulations)
	{
		// Stale weak entries stay in the list but add 0.
		Count += Simulation.IsValid() && Simulation->IsActive() ? 1 : 0;
	}
	return Count;
}
