/*
 * Finds the noise recorder of a context object's world, giving null for a null context or world.
 */
#include "Subsystems/NoiseEventRecorder.h"

#include "Engine/World.h"

UNoiseEventRecorder* UNoiseEventRecorder::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UNoiseEventRecorder>() : nullptr;
}
