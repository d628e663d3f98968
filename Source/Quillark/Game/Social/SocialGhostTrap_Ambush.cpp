/*
 * Springs an enemy wave in two steps: BeginPlay announces it and, except on clients, requests the
 * spawner class; OnLoadedSpawner then spawns and activates the spawner and removes the trap.
 */
#include "Game/Social/SocialGhostTrap_Ambush.h"

#include "Components/SceneComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Social/SocialGhostRoomSpawner.h"

void ASocialGhostTrap_Ambush::BeginPlay()
{
	Super::BeginPlay();
	ShowTrapNotification();
	// The host's spawner brings the enemies to every machine.
	if (GetNetMode() == NM_Client)
	{
		Destroy();
		return;
	}
	if (EnemyRoomSpawner.IsNull())
	{
		return;
	}
	UAssetManager::GetStreamableManager().RequestAsyncLoad(EnemyRoomSpawner.ToSoftObjectPath(),
		FStreamableDelegate::CreateUObject(this, &ASocialGhostTrap_Ambush::OnLoadedSpawner, EnemyRoomSpawner));
}

void ASocialGhostTrap_Ambush::OnLoadedSpawner(TSoftClassPtr<ASocialGhostRoomSpawner> Asset)
{
	UClass* SpawnerClass = Asset.Get();
	if (SpawnerClass != nullptr && SpawnerClass->IsChildOf(ASocialGhostRoomSpawner::StaticClass()) && GetWorld() != nullptr)
	{
		const FTransform At = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentTransform() : FTransform::Identity;
		ASocialGhostRoomSpawner* Spawner = GetWorld()->SpawnActorDeferred<ASocialGhostRoomSpawner>(SpawnerClass, At, this, nullptr,
			ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
		if (Spawner != nullptr)
		{
			// Set while the spawn is still deferred, so that ActorSpawned can already route the
			// first enemy to the ghost.
			Spawner->InitiatingGhost = InitiatorGhost;
			Spawner->bSpawnEvenIfColliding = true;
			Spawner->FinishSpawning(At);
			Spawner->ActivateSpawn(true, ERoomActivationEventType::PlayerActivation);
		}
	}
	// Reached on a failed load or spawn too. The spawner is an actor of its own and outlives the
	// trap.
	Destroy();
}
