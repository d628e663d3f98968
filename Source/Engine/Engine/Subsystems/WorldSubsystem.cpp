/*
 * Ties subsystems to their world: creates each on first lookup, with the world as its outer, and
 * deinitialises them together.
 */
#include "Subsystems/WorldSubsystem.h"

#include "Engine/World.h"

UWorld* UWorldSubsystem::GetWorld() const
{
	return Cast<UWorld>(GetOuter());
}

UWorldSubsystem* UWorld::GetSubsystemBase(UClass* SubsystemClass) const
{
	if (SubsystemClass == nullptr)
	{
		return nullptr;
	}
	for (UWorldSubsystem* Subsystem : Subsystems)
	{
		if (Subsystem != nullptr && Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	if (bIsTearingDown || SubsystemClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UWorld* MutableThis = const_cast<UWorld*>(this);
	UWorldSubsystem* Subsystem = NewObject<UWorldSubsystem>(MutableThis, SubsystemClass);
	// Listed before Initialize, so a lookup of the same class from inside it finds this one
	// instead of making a second.
	MutableThis->Subsystems.Add(Subsystem);
	Subsystem->Initialize();
	return Subsystem;
}

void UWorld::DeinitializeSubsystems()
{
	// The loop walks a moved-out list, so a lookup made from Deinitialize cannot change the array
	// under it.
	TArray<UWorldSubsystem*> Leaving = MoveTemp(Subsystems);
	Subsystems.Reset();
	for (UWorldSubsystem* Subsystem : Leaving)
	{
		if (Subsystem != nullptr)
		{
			Subsystem->Deinitialize();
		}
	}
}
