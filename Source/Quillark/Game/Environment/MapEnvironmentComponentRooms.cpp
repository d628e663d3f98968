// The map environment's rooms: attributes chosen as rooms show and hide.
#include "MapEnvironmentComponent.h"

#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/RoomEnvironmentActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "WetnessComponent.h"

namespace
{
	// Room 7 gives RoomEnviromentActor_Room_007, and an index above 999 simply takes more digits.
	// The name depends on the index alone, which lets HandleRoomShow find the actor of an earlier
	// showing.
	FName RoomEnvironmentActorName(int32 RoomIndex)
	{
		// The spelling is the content's: tools find the actors by it.
		return FName(*FString::Printf(TEXT("RoomEnviromentActor_Room_%03d"), RoomIndex));
	}

	// The result points into the map's own room array, so use it at once and do not keep it. Null
	// without a map, without map data or for an index outside the array.
	const FLevelGenMapRoomInstance* FindRoomInstance(const UObject* WorldContextObject, int32 RoomIndex)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
		const ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
		return MapData != nullptr && MapData->Rooms.IsValidIndex(RoomIndex) ? &MapData->Rooms[RoomIndex] : nullptr;
	}

	// The room type's environment: the tower phase's replacement in the tower, else its own.
	UEnvironmentAttributesAsset* ChooseRoomAttributes(const ULevelGenRoomAttributes* RoomType, const UObject* WorldContextObject)
	{
		UEnvironmentAttributesAsset* Attributes = Cast<UEnvironmentAttributesAsset>(RoomType->EnvironmentTypeObj);
		if (Attributes == nullptr || Attributes->TimelessTowerReplacements.IsEmpty())
		{
			return Attributes;
		}
		const int32 Phase = UCorvainGameplayStatics::GetTimelessTowerPhase(WorldContextObject);
		// A negative phase selects the room type's own attributes.
		if (Phase < 0)
		{
			return Attributes;
		}
		const int32 Count = Attributes->TimelessTowerReplacements.Num();
		// Phases past the end stay on the last replacement: with three entries, phase 5 takes
		// entry 2. The list is known not to be empty here, so the index cannot drop to -1.
		const FSoftObjectPath& Path = Attributes->TimelessTowerReplacements[FMath::Min(Phase, Count - 1)].ToSoftObjectPath();
		// An unset entry falls back to the room type's own attributes. A set path that fails to
		// load, or loads another class, gives null, and the room then has no attributes. TryLoad
		// blocks until the asset is loaded.
		return Path.IsNull() ? Attributes : Cast<UEnvironmentAttributesAsset>(Path.TryLoad());
	}
}

void UMapEnvironmentComponent::BindRooms()
{
	ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr)
	{
		return;
	}
	// One empty slot per room, indexed by RoomIndex. It has to exist before the loop, since
	// HandleRoomShow drops a room whose index has no slot.
	RoomActors.Init(nullptr, Map->GetRoomCount());
	for (ALevelGenRoomStreamingActor* Room : Map->RoomLevels)
	{
		if (!IsValid(Room))
		{
			continue;
		}
		Room->OnRoomShown.AddUniqueDynamic(this, &ThisClass::HandleRoomShow);
		Room->OnRoomBeginHide.AddUniqueDynamic(this, &ThisClass::HandleRoomBeginHide);
		// A room loaded before the binding may already have sent its shown event, so it is handled
		// here directly.
		if (Room->IsLoaded())
		{
			HandleRoomShow(Room);
		}
	}
}

void UMapEnvironmentComponent::UnbindRooms()
{
	ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr)
	{
		return;
	}
	// Drops only the pointers; the actors are not destroyed here and belong to their rooms'
	// levels.
	RoomActors.Empty();
	for (ALevelGenRoomStreamingActor* Room : Map->RoomLevels)
	{
		if (IsValid(Room))
		{
			Room->OnRoomShown.RemoveDynamic(this, &ThisClass::HandleRoomShow);
			Room->OnRoomBeginHide.RemoveDynamic(this, &ThisClass::HandleRoomBeginHide);
		}
	}
}

void UMapEnvironmentComponent::HandleRoomShow(ALevelGenRoomStreamingActor* Room)
{
	if (!IsValid(Room) || Room->IsActorBeingDestroyed() || !bBiomeRunning || !bRoomsBound)
	{
		return;
	}
	ULevel* Level = Room->GetMainLevel();
	UWorld* World = GetWorld();
	if (!IsValid(Level) || World == nullptr || !RoomActors.IsValidIndex(Room->RoomIndex))
	{
		return;
	}
	const FName Name = RoomEnvironmentActorName(Room->RoomIndex);
	// A room shown again still holds its actor in its level: take it back, or the room would
	// stay without weather.
	if (UObject* Existing = StaticFindObjectFast(nullptr, Level, Name))
	{
		if (ARoomEnvironmentActor* Actor = Cast<ARoomEnvironmentActor>(Existing); IsValid(Actor))
		{
			// Attributes, place and index were set when the actor was spawned, so only the slot is
			// filled again. The variants are applied anew because Refresh skips empty slots, and
			// the seed may have changed while the room was hidden.
			RoomActors[Room->RoomIndex] = Actor;
			ApplyRoomVariants(*Actor);
		}
		// Also returns when the name belongs to something that is not a valid room environment
		// actor, since a spawn under a name in use would fail.
		return;
	}
	UClass* ActorClass = RoomEnvironmentActorClass.Get();
	const FLevelGenMapRoomInstance* Instance = FindRoomInstance(this, Room->RoomIndex);
	if (ActorClass == nullptr || !ActorClass->IsChildOf(ARoomEnvironmentActor::StaticClass()) || Instance == nullptr)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Name = Name;
	// The actor belongs to the room's level and goes when that level is unloaded. It is also why
	// the search above looks in that level.
	Parameters.OverrideLevel = Level;
	Parameters.ObjectFlags = RF_Transient;
	ARoomEnvironmentActor* Actor = Cast<ARoomEnvironmentActor>(World->SpawnActor(ActorClass, &Instance->Transform, Parameters));
	if (Actor == nullptr)
	{
		return;
	}
	RoomActors[Room->RoomIndex] = Actor;
	// Has to come before ApplyRoomVariants, which reads the attributes and the room index set
	// here.
	PlaceAndChooseAttributes(*Actor, *Instance, Room->RoomIndex);
	ApplyRoomVariants(*Actor);
}

void UMapEnvironmentComponent::PlaceAndChooseAttributes(ARoomEnvironmentActor& Actor, const FLevelGenMapRoomInstance& Instance, int32 RoomIndex) const
{
	// Moves the actor from the room's transform, where it was spawned, to the middle of the
	// collision box: corners (0, 0, 0) and (1000, 600, 400) give (500, 300, 200).
	Actor.SetActorLocationAndRotation(Instance.Collision.AABB.GetCenter(), FRotator::ZeroRotator);
	const ULevelGenRoomAttributes* RoomType = Instance.Room != nullptr ? Instance.Room->Attributes : nullptr;
	// Null is allowed: ApplyRoomVariants then leaves the actor's assets alone.
	Actor.EnvironmentAttributes = IsValid(RoomType) ? ChooseRoomAttributes(RoomType, this) : nullptr;
	Actor.RoomIndex = RoomIndex;
	Actor.GetWetnessComponent()->SetTriangleVertices(Instance.Collision.Tris, true);
	Actor.SetWetness(-1.f);
}

void UMapEnvironmentComponent::HandleRoomBeginHide(ALevelGenRoomStreamingActor* Room)
{
	if (IsValid(Room) && RoomActors.IsValidIndex(Room->RoomIndex))
	{
		// Only the slot is cleared, so Refresh passes the hidden room by. The actor stays in its
		// level for HandleRoomShow to take back.
		RoomActors[Room->RoomIndex] = nullptr;
	}
}
