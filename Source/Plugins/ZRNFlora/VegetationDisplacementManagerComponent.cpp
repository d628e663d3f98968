/*
 * Registers the displacement manager with its world's flora subsystem for as long as it plays, and
 * stores the capsules pushed into it. Callers reach it through TryGetInstance, which goes through
 * the same subsystem lookup as registration.
 */
#include "VegetationDisplacementManagerComponent.h"

#include "Engine/World.h"
#include "FloraWorldSubsystem.h"

namespace
{
	UFloraWorldSubsystem* FindFloraSubsystem(const UObject* WorldContextObject)
	{
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		return World != nullptr ? World->GetSubsystem<UFloraWorldSubsystem>() : nullptr;
	}
}

// Returns null at whichever step fails: no context, no world, no subsystem, or no valid manager
// registered.
UVegetationDisplacementManagerComponent* UVegetationDisplacementManagerComponent::TryGetInstance(const UObject* WorldContextObject)
{
	UFloraWorldSubsystem* Subsystem = FindFloraSubsystem(WorldContextObject);
	UVegetationDisplacementManagerComponent* Manager = Subsystem != nullptr ? Subsystem->DisplacementManager.Get() : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}

void UVegetationDisplacementManagerComponent::AddEntityCapsule(FVector Start, FVector End, float Radius, float Weight, float Power)
{
	FVegetationEntityCapsule& Capsule = Capsules.Add_GetRef();
	Capsule.Start = Start;
	Capsule.End = End;
	Capsule.Radius = Radius;
	Capsule.Weight = Weight;
	Capsule.Power = Power;
}

void UVegetationDisplacementManagerComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	if (UFloraWorldSubsystem* Subsystem = FindFloraSubsystem(this))
	{
		// The last manager to begin play takes the slot. The pointer is weak, so it does not keep
		// the manager alive.
		Subsystem->DisplacementManager = this;
	}
}

void UVegetationDisplacementManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UFloraWorldSubsystem* Subsystem = FindFloraSubsystem(this);
	// If A registers and B then replaces it, A ending play must leave B registered.
	if (Subsystem != nullptr && Subsystem->DisplacementManager.Get() == this)
	{
		Subsystem->DisplacementManager.Reset();
	}
	UActorComponent::EndPlay(EndPlayReason);
}
