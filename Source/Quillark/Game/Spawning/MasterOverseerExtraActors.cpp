// The master overseer's extra room actors and minimap proxies.
#include "MasterOverseer.h"

#include "ActorUtil.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"

// Gives rooms their extra local actors when they become ready, and puts up short-lived hidden
// actors that carry the minimap icons of despawned ones. Each extra actor is recorded under its
// room index in SpawnedActors; the despawn path finds it there, and the record also stops a second
// spawn. Proxies are collected in MinimapIconProxyActors and share one countdown. When
// DestroyMinimapIconProxyActors has run that down, it lets the icons go and destroys the proxies.
void UMasterOverseer::HandleExtraRoomActorSpawns(int32 RoomIndex)
{
	UWorld* World = GetWorld();
	if (!IsValid(World))
	{
		return;
	}
	for (FRoomExtraActorSpawn& Spawn : RoomExtraActorSpawns)
	{
		// Replication is read from the class default object, so nothing has to be spawned to find
		// out. A null class leaves this null and the entry is skipped.
		const AActor* Default = Spawn.SpawnClass.Get() ? Spawn.SpawnClass.Get()->GetDefaultObject<AActor>() : nullptr;
		// Every machine spawns its own local actor: a replicating class would arrive twice on a
		// client, once its own and once the host's.
		if (Spawn.SpawnedActors.Contains(RoomIndex) || Spawn.SpawnMode != EExtraActorSpawnMode::LocalOnly || World->GetNetMode() == NM_DedicatedServer
			|| Default == nullptr || Default->GetIsReplicated())
		{
			continue;
		}
		FActorSpawnParameters Parameters;
		Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AActor* Spawned = World->SpawnActor<AActor>(Spawn.SpawnClass.Get(), ExtraActorSpawnLocation(RoomIndex), FRotator::ZeroRotator, Parameters);
		if (IsValid(Spawned))
		{
			// A failed spawn leaves no entry, so the room's next ready call tries again.
			Spawn.SpawnedActors.Add(RoomIndex, Spawned);
		}
	}
}

void UMasterOverseer::HandleExtraRoomActorDespawns(int32 RoomIndex)
{
	for (FRoomExtraActorSpawn& Spawn : RoomExtraActorSpawns)
	{
		// Such an entry keeps both its actor and its map record, so the room's next ready call
		// spawns nothing for it.
		if (!Spawn.bDestroyOnRoomUnload)
		{
			continue;
		}
		if (const TSoftObjectPtr<AActor>* Spawned = Spawn.SpawnedActors.Find(RoomIndex))
		{
			if (AActor* Actor = Spawned->Get())
			{
				Actor->Destroy(false, true);
			}
			// The record goes even when the actor is already gone; otherwise the room could never
			// get a new one.
			Spawn.SpawnedActors.Remove(RoomIndex);
		}
	}
}

// Uses the centre of the room's bounds in the current map. The streaming actor is asked only when
// there is no map at all; a map without data, or an index outside its rooms, gives the origin.
FVector UMasterOverseer::ExtraActorSpawnLocation(int32 RoomIndex)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* MapData = Map ? Map->MapData : nullptr;
	if (MapData != nullptr && MapData->Rooms.IsValidIndex(RoomIndex))
	{
		return MapData->Rooms[RoomIndex].Collision.AABB.GetCenter();
	}
	const ALevelGenRoomStreamingActor* Streaming = Map == nullptr ? GetRoomPersistenceData(RoomIndex).StreamingActor.Get() : nullptr;
	const FLevelGenMapRoomInstance* Instance = Streaming ? Streaming->GetRoomInstance() : nullptr;
	return Instance ? Instance->Transform.GetLocation() : FVector::ZeroVector;
}

void UMasterOverseer::HandlePossibleMinimapProxyActorSpawn_Internal(const FDespawnedActorInfo& Info)
{
	UWorld* World = GetWorld();
	if (!Info.bMinimapIconWasVisible || !IsValid(World))
	{
		return;
	}
	// The hand-over is cleared when this returns, whatever happened: a later actor of the class
	// must never take this entry's state.
	struct FScopedProxyInfo
	{
		explicit FScopedProxyInfo(const FDespawnedActorInfo& InInfo)
		{
			UDespawnableActorComponent::HackyInfo = InInfo;
			UDespawnableActorComponent::HackyInfo.bIsMinimapProxy = true;
		}
		~FScopedProxyInfo() { UDespawnableActorComponent::HackyInfo = FDespawnedActorInfo(); }
	} HandOver(Info);
	UClass* Class = Info.ActorClass.Get();
	AActor* Proxy = Class != nullptr && Class->IsChildOf(AActor::StaticClass()) ? World->SpawnActorDeferred<AActor>(Class, Info.ActorTransform) : nullptr;
	if (!IsValid(Proxy))
	{
		return;
	}
	// Spawning is deferred so that the proxy is already hidden and without collision when
	// FinishSpawning runs its construction and BeginPlay.
	HideProxy(*Proxy);
	Proxy->FinishSpawning(Info.ActorTransform);
	if (ACharacter* Character = Cast<ACharacter>(Proxy); Character != nullptr && Character->GetCharacterMovement() != nullptr)
	{
		// It stays where it was put.
		Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying, 0);
	}
	// The proxy is never captured itself.
	if (UDespawnableActorComponent* Despawnable = Proxy->FindComponentByClass<UDespawnableActorComponent>(); IsValid(Despawnable))
	{
		Despawnable->DestroyComponent();
	}
	UMinimapObject* Minimap = Proxy->FindComponentByClass<UMinimapObject>();
	if (IsValid(Minimap) && IsValid(Minimap->IconActor))
	{
		Minimap->IconGuid = Info.IconGUID;
	}
	MinimapIconProxyActors.Add(Proxy);
	// A running countdown is not restarted, so later proxies share the first one's deadline: one
	// added 0.4 seconds after the first lives for 0.6.
	if (MinimapProxyCountdown <= 0.f)
	{
		MinimapProxyCountdown = 1.f;
	}
}

void UMasterOverseer::HideProxy(AActor& Proxy)
{
	Proxy.SetActorHiddenInGame(true);
	Proxy.SetActorEnableCollision(false);
	TArray<UPrimitiveComponent*> Primitives;
	Proxy.GetComponents(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		Primitive->SetSimulatePhysics(false);
	}
}

void UMasterOverseer::DestroyMinimapIconProxyActors(float DeltaTime)
{
	if (MinimapIconProxyActors.IsEmpty() || MinimapProxyCountdown <= 0.f)
	{
		return;
	}
	// With a DeltaTime of 0.25 the fourth call brings 1.0 down to 0 and goes on to the clean-up.
	MinimapProxyCountdown -= DeltaTime;
	if (MinimapProxyCountdown > 0.f)
	{
		return;
	}
	for (const TWeakObjectPtr<AActor>& Entry : MinimapIconProxyActors)
	{
		AActor* Proxy = Entry.Get();
		if (Proxy == nullptr)
		{
			continue;
		}
		UMinimapObject* Minimap = Proxy->FindComponentByClass<UMinimapObject>();
		if (Minimap != nullptr && IsValid(Minimap) && IsValid(Minimap->IconActor) && Minimap->bAllowIconDetach)
		{
			// The icon outlives the proxy, as the despawned actor's own icon would.
			if (Minimap->IconGuid.IsValid())
			{
				Minimap->IconActor->DetachFromMinimapObject();
			}
			// Cleared before the proxy is destroyed, so its minimap object no longer points at the
			// icon by then.
			Minimap->IconActor = nullptr;
		}
		FActorUtil::DestroyActor(Proxy);
	}
	// The countdown is at or below zero here, so the next proxy starts a new one.
	MinimapIconProxyActors.Reset();
}
