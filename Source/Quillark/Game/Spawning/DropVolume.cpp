/*
 * Hands the volume's bounds to its streaming focus at BeginPlay, then checks about once a second
 * whether a player is still in its room and takes the focus out of level streaming when none is.
 */
#include "Game/Spawning/DropVolume.h"

#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"

ADropVolume::ADropVolume()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickInterval = 1.0f;
	Streamer = CreateDefaultSubobject<ULevelGenStreamingFocus>(TEXT("LevelStreamer"));
}

void ADropVolume::BeginPlay()
{
	Super::BeginPlay();
	FVector Origin;
	FVector Extent;
	// True limits the bounds to colliding components.
	GetActorBounds(true, Origin, Extent);
	Streamer->SetPositionDimensionsOverride(Origin, Extent);
}

void ADropVolume::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// -1 means unresolved, so the lookup repeats each tick until a room is found.
	if (RoomIndex == -1)
	{
		RoomIndex = ARoomOverseer::GetActorRoomIndex(this, -1);
	}
	if (Streamer->IsAddedToStreamer() && !IsAnyPlayerInRoom())
	{
		Streamer->RemoveFromStreamer();
	}
}

bool ADropVolume::IsAnyPlayerInRoom() const
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress == nullptr)
	{
		return false;
	}
	for (const TPair<int32, int32>& Entry : Progress->PlayerIdToRoomIndex)
	{
		if (Entry.Value == RoomIndex)
		{
			return true;
		}
	}
	return false;
}
