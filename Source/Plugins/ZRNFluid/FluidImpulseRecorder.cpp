/*
 * Finds the impulse recorder of a context object's world, or null without a context or world.
 */
#include "FluidImpulseRecorder.h"

#include "Engine/World.h"

UFluidImpulseRecorder* UFluidImpulseRecorder::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UFluidImpulseRecorder>() : nullptr;
}
