// The referee's rooms: door openings, chests and teleport arrivals.
#include "Game/Debug/ArenaReferee.h"

#include "EngineUtils.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/LevelObjects/Door.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MultiSpawnerComponent.h"

// Binds only to the doors, chests and teleports in the world at the moment of the call, so one
// spawned later is heard only after another call. Calling again is harmless, since AddUnique keeps
// a single binding per object.
void AArenaReferee::WatchRoomObjects()
{
	for (TActorIterator<ADoor> It(GetWorld()); It; ++It)
	{
		It->OnDoorOpenChanged.AddUniqueDynamic(this, &AArenaReferee::OnDoorOpenChanged);
	}
	for (TActorIterator<ALootBox> It(GetWorld()); It; ++It)
	{
		It->OnLootBoxPostSpawn.AddUniqueDynamic(this, &AArenaReferee::OnChestSpawned);
	}
	for (TActorIterator<ATeleport> It(GetWorld()); It; ++It)
	{
		if (UTeleporterHandler* Handler = It->GetTeleporterHandler())
		{
			Handler->OnCharacterArrival.AddUniqueDynamic(this, &AArenaReferee::OnTeleportArrival);
		}
	}
}

void AArenaReferee::OnDoorOpenChanged(ADoor* Door)
{
	// The event comes for closing too; only a door that now stands open is told.
	if (Door == nullptr || !Door->IsDoorOpen())
	{
		return;
	}
	// The first player character among the actors overlapping the door is named as the opener.
	// With none there, the door is logged alone.
	const AActor* const* Player = Door->OverlappedActors.FindByPredicate([](const AActor* Actor) { return Cast<ABasePlayerCharacter>(Actor) != nullptr; });
	if (Player != nullptr)
	{
		UE_LOG(Arena, Log, TEXT("%s opened by %s"), *Door->GetName(), *NameOfPlayer(*Player));
		return;
	}
	UE_LOG(Arena, Log, TEXT("%s opened"), *Door->GetName());
}

void AArenaReferee::OnChestSpawned(ALootBox* LootBox)
{
	// A null box gives a null spawner, so the authority check below is reached only with a box to
	// ask.
	const UMultiSpawnerComponent* Spawner = LootBox != nullptr ? LootBox->SpawnerComponent : nullptr;
	// The loot spawns on the host, and reaches a client as the actors it replicates.
	if (Spawner == nullptr || !LootBox->HasAuthority())
	{
		UE_LOG(Arena, Log, TEXT("chest opened"));
		return;
	}
	// Only neighbours of the same class are merged, so spawns A, A, B, A read "A ×2, B ×1, A ×1".
	TArray<FDrop> Dropped;
	for (const TWeakObjectPtr<AActor>& Spawned : Spawner->GetSpawnedActors())
	{
		if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Spawned.Get()))
		{
			WatchCollectible(Collectible);
		}
		// A spawned actor that is already gone still counts, under the name "nothing".
		const FString ClassName = Spawned.IsValid() ? Spawned->GetClass()->GetName() : FString(TEXT("nothing"));
		if (Dropped.Num() > 0 && Dropped.Last().ClassName == ClassName)
		{
			++Dropped.Last().Count;
			continue;
		}
		Dropped.Add({LootBox->GetName(), ClassName, 1});
	}
	TArray<FString> Parts;
	for (const FDrop& Drop : Dropped)
	{
		Parts.Add(FString::Printf(TEXT("%s \u00d7%d"), *Drop.ClassName, Drop.Count));
	}
	UE_LOG(Arena, Log, TEXT("chest opened, dropped %s"), Parts.IsEmpty() ? TEXT("nothing") : *FString::Join(Parts, TEXT(", ")));
}

void AArenaReferee::OnTeleportArrival(ACorvainCharacter* ArrivingCharacter, UTeleporterHandler* SourceTeleport)
{
	// Told by the destination's handler, which the arriving player still holds.
	const APlayerCharacter* Player = Cast<APlayerCharacter>(ArrivingCharacter);
	const UTeleporterHandler* Destination = Player != nullptr ? Player->CurrentTeleportDestination : nullptr;
	// Arrivals of characters that are not players, or of players holding no destination, leave no
	// line.
	if (Destination != nullptr && Destination->GetOwner() != nullptr)
	{
		UE_LOG(Arena, Log, TEXT("%s teleported to %s"), *NameOfPlayer(Player), *Destination->GetOwner()->GetName());
	}
}
