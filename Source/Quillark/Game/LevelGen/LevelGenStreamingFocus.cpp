/*
 * Registers the owning actor as a streaming focus with the current biome's level generator and
 * withdraws it again. Register keeps the generator and the grid object it returned, and Deregister
 * needs both. The public add and remove calls also maintain bAddedToStreamer, which tells
 * BeginPlay and EndPlay whether to do the same.
 */
#include "Game/LevelGen/LevelGenStreamingFocus.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "SpatialGrid.h"

namespace
{
	const FName FocusDescription(TEXT("ULevelGenStreamingFocus component"));
}

ULevelGenStreamingFocus::ULevelGenStreamingFocus()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void ULevelGenStreamingFocus::BeginPlay()
{
	Super::BeginPlay();
	if (bAddedToStreamer)
	{
		Register();
	}
}

void ULevelGenStreamingFocus::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// The flag stays set, so a later BeginPlay registers the component again.
	if (bAddedToStreamer)
	{
		Deregister();
	}
}

bool ULevelGenStreamingFocus::AddToStreamer()
{
	if (!Register())
	{
		return false;
	}
	bAddedToStreamer = true;
	return true;
}

bool ULevelGenStreamingFocus::RemoveFromStreamer()
{
	if (!Deregister())
	{
		return false;
	}
	bAddedToStreamer = false;
	return true;
}

bool ULevelGenStreamingFocus::IsAddedToStreamer() const
{
	// A grid object that is no longer valid in the grid counts as not added, which lets Register
	// replace it.
	return ThisLevelGen != nullptr && ThisGridObject != nullptr && ThisGridObject->IsValidInGrid();
}

bool ULevelGenStreamingFocus::AreAllRoomsShown() const
{
	return ThisGridObject != nullptr && ALevelGenRoomStreamingActor::AreAllRoomsShown(ThisGridObject);
}

TArray<int32> ULevelGenStreamingFocus::GetRoomsNotShown() const
{
	TArray<int32> Rooms;
	// Without a grid object the list is empty although AreAllRoomsShown answers false, so an empty
	// list alone does not mean that all rooms are shown.
	if (ThisGridObject != nullptr)
	{
		ALevelGenRoomStreamingActor::AreAllRoomsShown(ThisGridObject, &Rooms);
	}
	return Rooms;
}

void ULevelGenStreamingFocus::SetPositionDimensionsOverride(FVector Position, FVector Dimensions)
{
	// Read only by Register, so a focus already registered keeps its old area until it is removed
	// and added again.
	bUsePositionDimensionsOverride = true;
	PositionOverride = Position;
	DimensionsOverride = Dimensions;
}

bool ULevelGenStreamingFocus::Register()
{
	if (IsAddedToStreamer())
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->m_biomeLevelGen : nullptr;
	if (!IsValid(LevelGen))
	{
		return false;
	}
	AActor* Owner = GetOwner();
	// A given position and dimensions take precedence over the extents, which count only when
	// above zero.
	if (bUsePositionDimensionsOverride)
	{
		ThisGridObject = LevelGen->RegisterStreamingFocusObject(Owner, FocusDescription, PositionOverride, DimensionsOverride);
	}
	else if (ExtentsOverride > 0.f)
	{
		ThisGridObject = LevelGen->RegisterStreamingFocusObject(Owner, FocusDescription, ExtentsOverride);
	}
	else
	{
		ThisGridObject = LevelGen->RegisterStreamingFocusObject(Owner, FocusDescription);
	}
	if (ThisGridObject == nullptr)
	{
		return false;
	}
	ThisLevelGen = LevelGen;
	return true;
}

bool ULevelGenStreamingFocus::Deregister()
{
	if (ThisLevelGen == nullptr || ThisGridObject == nullptr || !ThisGridObject->IsValidInGrid())
	{
		return false;
	}
	// A generator being destroyed is not called, but the references are still cleared and the
	// removal succeeds.
	if (IsValid(ThisLevelGen))
	{
		ThisLevelGen->DeregisterStreamingFocusObject(ThisGridObject);
	}
	ThisLevelGen = nullptr;
	ThisGridObject = nullptr;
	return true;
}
