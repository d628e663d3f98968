/*
 * Registers the manager under its class when play begins and removes it when play ends, which is
 * the span in which Get can find it. The lookup result is cast, so an actor of another class
 * yields null. Ticking adds nothing to the base class.
 */
#include "Game/Damage/DamageShapeManager.h"

#include "ZRNGameBlueprintLibrary.h"
#include "ZRNReachableManager.h"

ADamageShapeManager::ADamageShapeManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
}

ADamageShapeManager* ADamageShapeManager::Get(const UObject* WorldContextObject)
{
	return Cast<ADamageShapeManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ADamageShapeManager::StaticClass(), true, FString()));
}

void ADamageShapeManager::BeginPlay()
{
	Super::BeginPlay();
	if (GetWorld() == nullptr)
	{
		return;
	}
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ADamageShapeManager::StaticClass(), this);
	}
}

void ADamageShapeManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Leaves the registry before the base class ends play, mirroring the order in BeginPlay.
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(ADamageShapeManager::StaticClass(), this);
	}
	Super::EndPlay(EndPlayReason);
}

void ADamageShapeManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
