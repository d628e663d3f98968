/*
 * Runs a room's spawn passes from edited data and logs what happens in the room. SpawnFromData is
 * static and works only through the overseer passed in, so other overseer classes can run the same
 * pass on themselves. BeginPlay and EndPlay pair the kill and clear subscriptions; both events
 * cover more than this room, so their handlers filter by room index.
 */
#include "Game/Debug/DataRoomOverseer.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogDataRoomOverseer, Log, All);

namespace DataRoomOverseerImpl
{
	// More draws than this in one pass would mean a category that never weighs out.
	constexpr int32 MaxDraws = 64;

	FString ActivationName(ERoomActivationEventType Type)
	{
		const UEnum* Enum = StaticEnum<ERoomActivationEventType>();
		// Without the reflected enum the line falls back to the type's number.
		return Enum != nullptr ? Enum->GetNameStringByValue(static_cast<int64>(Type)) : FString::FromInt(static_cast<int32>(Type));
	}
}

void ADataRoomOverseer::BeginPlay()
{
	Super::BeginPlay();
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		Enemies->OnEnemyKilled.AddUniqueDynamic(this, &ADataRoomOverseer::OnEnemyKilled);
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomCleared.AddUniqueDynamic(this, &ADataRoomOverseer::OnRoomCleared);
	}
}

void ADataRoomOverseer::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Either manager may be gone by teardown, so each is looked up again and checked rather than
	// kept from BeginPlay.
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		Enemies->OnEnemyKilled.RemoveDynamic(this, &ADataRoomOverseer::OnEnemyKilled);
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomCleared.RemoveDynamic(this, &ADataRoomOverseer::OnRoomCleared);
	}
	Super::EndPlay(EndPlayReason);
}

void ADataRoomOverseer::HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType)
{
	SpawnFromData(*this, CategoryEntries, CategoryWeights, ActivationEventType);
}

void ADataRoomOverseer::SpawnFromData(ARoomOverseer& Overseer, const TArray<FCategorySpawnInfo>& Entries, const TMap<FName, float>& Weights, ERoomActivationEventType ActivationEventType)
{
	// Entries and weights must be registered before the first draw, as the draws choose among what
	// the overseer holds.
	for (const FCategorySpawnInfo& Entry : Entries)
	{
		Overseer.AddCategorySpawn(Entry.Category, Entry.Actor, Entry.MaterializerSpawnInfo, Entry.MinAmount, Entry.MaxAmount, Entry.Weight);
	}
	for (const TPair<FName, float>& Weight : Weights)
	{
		Overseer.SetCategoryWeight(Weight.Key, Weight.Value);
	}
	TMap<FName, int32> Spawned;
	int32 Total = 0;
	float TotalWeight = 0.f;
	// The valid categories are asked for anew before each draw, since a draw can use one up. The
	// cap ends the pass even if some category stays valid.
	for (int32 Draw = 0; Draw < DataRoomOverseerImpl::MaxDraws && Overseer.GetValidCategories(TotalWeight).Num() > 0; ++Draw)
	{
		FName Category;
		TArray<FTransform> Positions;
		Overseer.SpawnRandomCategory(Category, Positions, true, false);
		// A category's first draw starts from 0 and later ones add up: draws of 3 and 2 positions
		// are reported as 5.
		Spawned.FindOrAdd(Category) += Positions.Num();
		Total += Positions.Num();
	}
	// The categories in the order of the data, so the line reads alike whatever the draws' order.
	TArray<FString> Parts;
	for (const FCategorySpawnInfo& Entry : Entries)
	{
		// A category that was never drawn is left out of the line, while one drawn without any
		// position still shows with 0.
		if (const int32* Count = Spawned.Find(Entry.Category))
		{
			Parts.Add(FString::Printf(TEXT("%s %d"), *Entry.Category.ToString(), *Count));
			// Removing the count once it is listed keeps a category with several entries from
			// being printed again for the later ones.
			Spawned.Remove(Entry.Category);
		}
	}
	UE_LOG(LogDataRoomOverseer, Log, TEXT("Room %d %s: spawned %d (%s)"), Overseer.GetRoomIndex(), *DataRoomOverseerImpl::ActivationName(ActivationEventType), Total,
		*FString::Join(Parts, TEXT(", ")));
}

void ADataRoomOverseer::AllEnemiesKilled_Implementation()
{
	UE_LOG(LogDataRoomOverseer, Log, TEXT("Room %d AllEnemiesKilled"), GetRoomIndex());
}

void ADataRoomOverseer::OnEnemyKilled(AEnemyBase* Enemy)
{
	const int32 Room = GetRoomIndex();
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	// The validity check comes first because the room lookup and the log line both use the enemy.
	// A kill in another room is dropped here.
	if (!IsValid(Enemy) || Enemies == nullptr || ARoomOverseer::GetActorRoomIndex(Enemy, Room) != Room)
	{
		return;
	}
	UE_LOG(LogDataRoomOverseer, Log, TEXT("Room %d: %s killed, %d alive, %d in the room's count"), Room, *Enemy->GetName(), Enemies->GetNumberOfEnemiesAliveInRoom(Room),
		UMasterOverseer::GetNumberOfEnemiesInRoom(this, Room));
}

void ADataRoomOverseer::OnRoomCleared(int32 RoomIndex)
{
	if (RoomIndex == GetRoomIndex())
	{
		UE_LOG(LogDataRoomOverseer, Log, TEXT("Room %d cleared"), RoomIndex);
	}
}
