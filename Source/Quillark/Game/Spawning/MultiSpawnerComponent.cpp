/*
 * Keeps a list of classes beside a list of user policies and turns it into actors by deferred
 * spawning. AddSpawnClass grows both lists together; Spawn walks the classes, and SpawnActor runs
 * the spawn step between creating an actor and finishing it. PolicyReadIndex is shared state:
 * Spawn rewinds it, and the spawn step advances it.
 */
#include "Game/Spawning/MultiSpawnerComponent.h"

#include "CommandScript.h"
#include "Engine/World.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "GameFramework/Actor.h"

void UMultiSpawnerComponent::ClearSpawns()
{
	SpawnClasses.Reset();
	PolicyData.Reset();
	PolicyReadIndex = 0;
}

void UMultiSpawnerComponent::AddSpawnClass(TSubclassOf<AActor> ActorClass, bool bUnique, ECollectibleUserPolicy UserPolicy)
{
	// Rejected before either array grows, so a refused duplicate leaves no stray policy behind.
	if (ActorClass == nullptr || (bUnique && SpawnClasses.Contains(ActorClass)))
	{
		return;
	}
	SpawnClasses.Add(ActorClass);
	PolicyData.Add(static_cast<uint8>(UserPolicy));
}

void UMultiSpawnerComponent::Spawn()
{
	// Emptied before the authority check, so a peer without authority reports no actors.
	SpawnedActors.Reset();
	PolicyReadIndex = 0;
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	for (const TSubclassOf<AActor>& ActorClass : SpawnClasses)
	{
		// A failed spawn still adds a null entry, which keeps positions equal to those in
		// SpawnClasses.
		SpawnedActors.Add(SpawnActor(ActorClass.Get()));
	}
}

AActor* UMultiSpawnerComponent::SpawnActor(UClass* ActorClass)
{
	UWorld* World = GetWorld();
	if (World == nullptr || ActorClass == nullptr)
	{
		return nullptr;
	}
	const FTransform Transform(GetComponentRotation(), GetComponentLocation());
	AActor* Actor = World->SpawnActorDeferred<AActor>(ActorClass, Transform, GetOwner(), nullptr, ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// Must come before FinishSpawning, which can run construction and BeginPlay with these
	// settings.
	ICommandScriptComponentInterface::Execute_CommandScriptSpawnActor(this, Script.Get() != nullptr ? Script->GetDefaultObject<UCommandScript>() : nullptr, Actor);
	Actor->FinishSpawning(Transform);
	return Actor;
}

void UMultiSpawnerComponent::CommandScriptSpawnActor_Implementation(UCommandScript* SpawningScript, AActor* Actor)
{
	if (Actor == nullptr)
	{
		return;
	}
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor))
	{
		Collectible->bShouldFlyOut = false;
		Collectible->bCollideWithCollectibles = false;
		const uint8 Policy = PolicyData.IsValidIndex(PolicyReadIndex) ? PolicyData[PolicyReadIndex] : 0;
		Collectible->SetUserPolicy(static_cast<ECollectibleUserPolicy>(Policy));
		++PolicyReadIndex;
		return;
	}
	if (UFlyOutComponent* FlyOut = Actor->FindComponentByClass<UFlyOutComponent>())
	{
		FlyOut->SetAutoActivate(false);
	}
}
