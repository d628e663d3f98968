/*
 * Makes stored IDs distinct for each streamed room and, on save, distinct within a level.
 * InitializeComponent either creates a missing ID or, when the biome map is already there, goes
 * straight to HandleBiomeIDModification; with no map and a biome not yet running, it binds
 * HandleBiomeStateChanged, which gets there later. The biome events can come more than once, so
 * bRoomIndexApplied guards the shared ActorID against a second addition.
 */
#include "Game/Components/CorvainUniqueActorID.h"

#include "Engine/Level.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Actor.h"
#include "UObject/ObjectMacros.h"

namespace CorvainUniqueActorIDImpl
{
	bool IsLiveActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}
}

UCorvainUniqueActorID::UCorvainUniqueActorID()
{
	PrimaryComponentTick.bCanEverTick = false;
	bWantsInitializeComponent = true;
}

void UCorvainUniqueActorID::InitializeComponent()
{
	Super::InitializeComponent();
	if (!ActorID.IsValid())
	{
		// A new GUID is already unique, so it needs no room index.
		ActorID = FGuid::NewGuid();
		return;
	}
	if (ARoomOverseer::IsSingleRoomPIE(this))
	{
		return;
	}
	if (const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this); IsValid(Map))
	{
		HandleBiomeIDModification(Map);
		return;
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (IsValid(Biomes) && Biomes->GetCurrentBiomeState() != EBiomeState::Running)
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UCorvainUniqueActorID::HandleBiomeStateChanged);
	}
}

void UCorvainUniqueActorID::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	const AActor* Owner = GetOwner();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Biome != EBiome::NoBiome && NewBiomeState == EBiomeState::Running && CorvainUniqueActorIDImpl::IsLiveActor(Owner) && IsValid(Owner->GetWorld()) && IsValid(Map))
	{
		HandleBiomeIDModification(Map);
	}
}

void UCorvainUniqueActorID::HandleBiomeIDModification(const ULevelGenMapIngame* Map)
{
	const AActor* Owner = GetOwner();
	// A spawned actor keeps its ID: only a placed one shares it with its copies in other rooms.
	if (Owner == nullptr || !Owner->HasAnyFlags(RF_WasLoaded) || UMasterOverseer::GetLive(this) == nullptr)
	{
		return;
	}
	int32 LevelRoom = -1;
	const int32 Room = ARoomOverseer::GetPlacedActorSaltRoomIndex(Owner, Map, LevelRoom);
	// Without a room (-1) the flag stays unset, so a later biome event can try again.
	if (Room == -1 || bRoomIndexApplied)
	{
		return;
	}
	// With D at 100, the copy in room 3 gets 103; room 0 leaves 100 but still counts as applied.
	// The unsigned sum wraps at its maximum.
	ActorID.D += static_cast<uint32>(Room);
	bRoomIndexApplied = true;
}

void UCorvainUniqueActorID::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	const AActor* Owner = GetOwner();
	// A template is left alone: an ID generated on it would be inherited by its instances.
	if (IsTemplate())
	{
		return;
	}
	if (!ActorID.IsValid())
	{
		if (CorvainUniqueActorIDImpl::IsLiveActor(Owner))
		{
			ActorID = FGuid::NewGuid();
		}
		return;
	}
	const ULevel* Level = Owner != nullptr ? Owner->GetLevel() : nullptr;
	if (Level == nullptr)
	{
		return;
	}
	// This one keeps its value; the copies that share it are renewed.
	for (const AActor* Other : Level->Actors)
	{
		if (!CorvainUniqueActorIDImpl::IsLiveActor(Other))
		{
			continue;
		}
		TArray<UCorvainUniqueActorID*> IDs;
		Other->GetComponents(IDs);
		for (UCorvainUniqueActorID* ID : IDs)
		{
			if (ID != this && IsValid(ID) && ID->ActorID == ActorID)
			{
				ID->ActorID = FGuid::NewGuid();
			}
		}
	}
}
