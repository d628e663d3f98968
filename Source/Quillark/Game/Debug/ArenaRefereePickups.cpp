// The referee's pickups: collections, and the loot the enemies drop.
#include "Game/Debug/ArenaReferee.h"

#include "EngineUtils.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/CollectibleBase.h"

// Binds the pickups that exist in the world at the time of the call; a pickup already bound is
// left as it is.
void AArenaReferee::WatchCollectibles()
{
	for (TActorIterator<ACollectibleBase> It(GetWorld()); It; ++It)
	{
		WatchCollectible(*It);
	}
}

void AArenaReferee::WatchCollectible(ACollectibleBase* Collectible)
{
	// A pickup can come here from the world sweep and from a loot notification; the unique binding
	// keeps its collection to one log line.
	Collectible->OnFirstCollect.AddUniqueDynamic(this, &AArenaReferee::OnCollectibleFirstCollected);
	Collectible->OnCollect.AddUniqueDynamic(this, &AArenaReferee::OnCollectibleCollected);
}

void AArenaReferee::OnCollectibleFirstCollected(ACollectibleBase* Collectible, AActor* Interactor)
{
	// Only a mark for OnCollectibleCollected, so it works when this event comes before OnCollect
	// for the same pickup.
	FirstCollected = Collectible;
}

void AArenaReferee::OnCollectibleCollected(ACollectibleBase* Collectible, AActor* Interactor)
{
	const FString Who = NameOfPlayer(Interactor);
	const bool bFirst = FirstCollected.Get() == Collectible;
	// Cleared on every collection, so a mark never outlasts the next pickup.
	FirstCollected.Reset();
	NotePickupOfItem(Collectible);
	UE_LOG(Arena, Log, TEXT("%s collected %s%s"), *Who, *Collectible->GetClass()->GetName(), bFirst ? TEXT(" (first)") : TEXT(""));
}

void AArenaReferee::WatchEnemyLoot(AEnemyBase* Enemy)
{
	if (ULootComponent* Loot = Enemy->GetLootComponent())
	{
		Loot->OnSpawnLoot.AddUniqueDynamic(this, &AArenaReferee::OnEnemyLootSpawned);
	}
}

void AArenaReferee::OnEnemyLootSpawned(ULootComponent* LootComp, const FLootSpawnNotification& Notification)
{
	AActor* Spawned = Notification.SpawnedActor.Get();
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Spawned))
	{
		WatchCollectible(Collectible);
		// A drop within a player's reach is taken while it is being spawned, before the loot
		// tells of it and so before it could be watched: its collector is the player nearest it.
		if (Collectible->IsCollected())
		{
			// Squared distances are enough to compare: pawns 300 and 200 units away give 90000 and
			// 40000, so the second wins. On a tie the earlier player stays, and with no live pawn
			// Nearest is null.
			APawn* Nearest = nullptr;
			for (const FPlayerRecord& Player : Players)
			{
				APawn* Pawn = Player.Pawn.Get();
				if (Pawn != nullptr && (Nearest == nullptr || FVector::DistSquared(Pawn->GetActorLocation(), Collectible->GetActorLocation())
						< FVector::DistSquared(Nearest->GetActorLocation(), Collectible->GetActorLocation())))
				{
					Nearest = Pawn;
				}
			}
			// Called by hand, since the pickup's own broadcast went out before the binding above.
			OnCollectibleCollected(Collectible, Nearest);
		}
	}
	const FEnemyRecord* Record = LootComp != nullptr ? FindRecord(LootComp->GetOwner()) : nullptr;
	const FString Source = Record != nullptr ? Record->Name : GetNameSafe(LootComp != nullptr ? LootComp->GetOwner() : nullptr);
	const FString ClassName = Spawned != nullptr ? Spawned->GetClass()->GetName() : TEXT("nothing");
	// Only the last entry is compared, so just unbroken runs merge: coin, coin, medkit, coin from
	// one enemy gives counts of 2, 1 and 1.
	if (Drops.Num() > 0 && Drops.Last().Source == Source && Drops.Last().ClassName == ClassName)
	{
		++Drops.Last().Count;
		return;
	}
	Drops.Add({Source, ClassName, 1});
}

void AArenaReferee::LogDrops()
{
	for (const FDrop& Drop : Drops)
	{
		UE_LOG(Arena, Log, TEXT("%s dropped %s \u00d7%d"), *Drop.Source, *Drop.ClassName, Drop.Count);
	}
	// Emptied after logging, so the next call reports only what spawned since this one.
	Drops.Reset();
}
