/*
 * Registers the owning actor as a source for a list of sense classes and takes it out again at end
 * of play. The list can change at any time; bSuccessfullyRegistered decides whether a change is
 * also passed to the perception system at once or just waits in the list for
 * RegisterWithPerceptionSystem.
 */
#include "Perception/AIPerceptionStimuliSourceComponent.h"

#include "GameFramework/Actor.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISense.h"

UAIPerceptionStimuliSourceComponent::UAIPerceptionStimuliSourceComponent()
{
	bAutoRegisterAsSource = false;
}

UAIPerceptionStimuliSourceComponent::UAIPerceptionStimuliSourceComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	bAutoRegisterAsSource = false;
}

void UAIPerceptionStimuliSourceComponent::BeginPlay()
{
	Super::BeginPlay();
	if (bAutoRegisterAsSource)
	{
		RegisterWithPerceptionSystem();
	}
}

void UAIPerceptionStimuliSourceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UnregisterFromPerceptionSystem();
	Super::EndPlay(EndPlayReason);
}

void UAIPerceptionStimuliSourceComponent::RegisterWithPerceptionSystem()
{
	AActor* Owner = GetOwner();
	UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld());
	if (Owner == nullptr || System == nullptr)
	{
		return;
	}
	for (const TSubclassOf<UAISense>& Sense : RegisterAsSourceForSenses)
	{
		if (Sense.Get() != nullptr)
		{
			System->RegisterSource(Sense, *Owner);
		}
	}
	// Set even when the list is empty, so that a later RegisterForSense call reaches the system
	// directly.
	bSuccessfullyRegistered = true;
}

void UAIPerceptionStimuliSourceComponent::UnregisterFromPerceptionSystem()
{
	AActor* Owner = GetOwner();
	// Without an earlier registration the system is not looked up, which lets EndPlay call this
	// unconditionally.
	UAIPerceptionSystem* System = bSuccessfullyRegistered ? UAIPerceptionSystem::GetCurrent(GetWorld()) : nullptr;
	if (Owner != nullptr && System != nullptr)
	{
		System->UnregisterSource(*Owner);
	}
	bSuccessfullyRegistered = false;
}

void UAIPerceptionStimuliSourceComponent::RegisterForSense(TSubclassOf<UAISense> SenseClass)
{
	if (SenseClass.Get() == nullptr)
	{
		return;
	}
	// Recorded first and without duplicates, so a call made before registration still takes effect
	// when RegisterWithPerceptionSystem walks the list.
	RegisterAsSourceForSenses.AddUnique(SenseClass);
	if (bSuccessfullyRegistered)
	{
		if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld()); System != nullptr && GetOwner() != nullptr)
		{
			System->RegisterSource(SenseClass, *GetOwner());
		}
	}
}

void UAIPerceptionStimuliSourceComponent::UnregisterFromSense(TSubclassOf<UAISense> SenseClass)
{
	RegisterAsSourceForSenses.Remove(SenseClass);
	if (bSuccessfullyRegistered)
	{
		if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld()); System != nullptr && GetOwner() != nullptr)
		{
			System->UnregisterSource(*GetOwner(), SenseClass);
		}
	}
}
