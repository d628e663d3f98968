/*
 * Reports its owner's room to the master overseer as transfers from one room index to another.
 * BeginPlay takes one of three routes to RegisterTracker: at once, on the overseer's ready
 * delegate, or on a biome state change. While tracking is on, TickComponent counts down to a step
 * that compares the owner's position with TrackedRoomIndex and transfers it on a difference.
 * TrackedRoomIndex follows the overseer's lists, while CurrentRoomIndex comes from the door
 * tracker or a stopped countdown, so the two can differ.
 */
#include "Game/Components/RoomTrackerComponent.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"

URoomTrackerComponent::URoomTrackerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// Active from the start, so its tick runs once it begins play; deactivating it stops both.
	bAutoActivate = true;
}

void URoomTrackerComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return;
	}
	StartRoomIndex = ARoomOverseer::GetActorRoomIndex(Owner, -1);
	CachedGameState = ACorvainGameState::Get(this);
	Owner->OnDestroyed.AddUniqueDynamic(this, &URoomTrackerComponent::OnOwnerDestroyed);
	OnRoomChanged.AddUniqueDynamic(this, &URoomTrackerComponent::HandleRoomChanged);
	if (IsActive())
	{
		SetComponentTickEnabled(true);
	}
	UMasterOverseer* Overseer = GetMasterOverseer();
	if (Overseer == nullptr)
	{
		return;
	}
	// A generated level whose map has not arrived yet: the rooms exist once the biome runs.
	if (ARoomOverseer::IsGeneratedMapRunning(this) && UBiomeManager::GetCurrentBiomeMap(this) == nullptr)
	{
		Overseer->OnBiomeStateChangedInitializationComplete.AddUniqueDynamic(this, &URoomTrackerComponent::LatentRegisterTracker);
		return;
	}
	if (Overseer->IsReady())
	{
		RegisterTracker();
		return;
	}
	TWeakObjectPtr<URoomTrackerComponent> WeakThis(this);
	// AddWeakLambda binds to this object, so RemoveAll(this) in RegisterTracker and EndPlay finds
	// the lambda again.
	Overseer->OnMasterOverseerReady.AddWeakLambda(this, [WeakThis]()
	{
		if (WeakThis.IsValid() && WeakThis->GetMasterOverseer() != nullptr)
		{
			WeakThis->RegisterTracker();
		}
	});
}

void URoomTrackerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	AActor* Owner = GetOwner();
	UMasterOverseer* Overseer = GetMasterOverseer();
	if (Owner != nullptr && !Owner->IsPendingKill())
	{
		StopOutOfRoomCountdown();
		if (Overseer != nullptr)
		{
			Overseer->TransferTrackedActorRooms(Owner, -1, -1);
		}
	}
	EndOverseerTracking();
	if (Overseer != nullptr)
	{
		Overseer->OnMasterOverseerReady.RemoveAll(this);
	}
	Super::EndPlay(EndPlayReason);
}

void URoomTrackerComponent::SetRadudSpawnInfo(int32 RoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator)
{
	// Set before RegisterTracker runs, this room decides the first registration; set later, it
	// only counts in steps that find the owner outside every room.
	FallbackRoomIndex = RoomIndex;
}

void URoomTrackerComponent::RegisterTracker()
{
	UMasterOverseer* Overseer = GetMasterOverseer();
	AActor* Owner = GetOwner();
	if (Overseer == nullptr || !IsValid(Owner))
	{
		return;
	}
	// The spawn room wins over the position here, while the periodic step asks the position first:
	// an owner spawned for room 3 but standing in 4 registers in 3, and a later step moves it to
	// 4.
	const int32 Room = FallbackRoomIndex != -1 ? FallbackRoomIndex : ARoomOverseer::GetActorRoomIndex(Owner, -1);
	Overseer->TransferTrackedActorRooms(Owner, -1, Room);
	Overseer->OnMasterOverseerReady.RemoveAll(this);
}

void URoomTrackerComponent::LatentRegisterTracker(EBiome Biome, EBiomeState NewBiomeState)
{
	UMasterOverseer* Overseer = GetMasterOverseer();
	if (Overseer == nullptr)
	{
		return;
	}
	Overseer->OnBiomeStateChangedInitializationComplete.RemoveDynamic(this, &URoomTrackerComponent::LatentRegisterTracker);
	if (NewBiomeState == EBiomeState::Running && UBiomeManager::GetCurrentBiomeMap(this) != nullptr)
	{
		RegisterTracker();
	}
}

void URoomTrackerComponent::HandleRoomChanged(int32 InPreviousRoomIndex, int32 InCurrentRoomIndex)
{
	// Keeps the step's comparison in line with moves announced through OnRoomChanged, so that it
	// does not transfer the owner again for a move already made.
	TrackedRoomIndex = InCurrentRoomIndex;
}

void URoomTrackerComponent::OnOwnerDestroyed(AActor* DestroyedActor)
{
	// A destroyed owner leaves every room at once, so its room's count drops with it.
	if (UMasterOverseer* Overseer = GetMasterOverseer())
	{
		Overseer->TransferTrackedActorRooms(DestroyedActor, -1, -1);
	}
	EndOverseerTracking();
}

void URoomTrackerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Runs before the step so that its self-destruct test reads this frame's CurrentRoomIndex.
	if (bCalculateEnterExitDistances)
	{
		UpdateRoomByDoors();
	}
	if (bOverseerTracking && StepCountdown > 0.0f)
	{
		StepCountdown -= DeltaTime;
		if (StepCountdown <= 0.0f)
		{
			StandaloneMode_Tick(StepInterval);
			// Overshoot is dropped and the step is told StepInterval, not the real time: with 0.2
			// s frames 0.5 falls to 0.3, 0.1 and -0.1, so a step comes after 0.6 s but counts as
			// 0.5.
			StepCountdown = StepInterval;
		}
	}
}

void URoomTrackerComponent::StandaloneMode_Tick(float DeltaTime)
{
	AActor* Owner = GetOwner();
	int32 Room = ARoomOverseer::GetActorRoomIndex(Owner, -1);
	// As the overseer's own update does: without the fallback the two would move an owner outside
	// every room back and forth, and its rooms' counts with it.
	if (Room == -1 && FallbackRoomIndex != -1)
	{
		Room = FallbackRoomIndex;
	}
	if (Room != TrackedRoomIndex)
	{
		const int32 Old = TrackedRoomIndex;
		TrackedRoomIndex = Room;
		if (UMasterOverseer* Overseer = GetMasterOverseer(); Overseer != nullptr && IsValid(Owner))
		{
			Overseer->TransferTrackedActorRooms(Owner, Old, Room);
		}
	}
	if (!IsValid(GetWorld()))
	{
		EndOverseerTracking();
	}
	if (!bSelfDestructOutsideRoom)
	{
		return;
	}
	// The door tracker's room when it runs, else the room the overseer lists the owner in.
	const int32 InRoom = bCalculateEnterExitDistances ? CurrentRoomIndex : TrackedRoomIndex;
	// Time adds up inside rooms too, so it measures tracking and not absence. With a 5 s timer and
	// 0.5 s steps, ten steps fill it; from then on the first step that finds InRoom at -1 removes
	// the owner.
	if (InRoom != -1 || TrackedTime < SelfDestructTimer)
	{
		TrackedTime += DeltaTime;
		return;
	}
	TrackedTime = 0.0f;
	if (IsValid(Owner))
	{
		UCorvainGameplayStatics::DestroyPossiblyPooledActor(this, Owner);
	}
}

bool URoomTrackerComponent::BeginOverseerTracking()
{
	if (bOverseerTracking)
	{
		return false;
	}
	bOverseerTracking = true;
	StepCountdown = StepInterval;
	return true;
}

void URoomTrackerComponent::UnregisterTracker()
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return;
	}
	if (UMasterOverseer* Overseer = GetMasterOverseer())
	{
		Overseer->TransferTrackedActorRooms(Owner, -1, -1);
	}
	// Without this the next periodic step could find the owner's position in a room and list it
	// again.
	EndOverseerTracking();
}

void URoomTrackerComponent::EndOverseerTracking()
{
	if (!bOverseerTracking)
	{
		return;
	}
	bOverseerTracking = false;
	StepCountdown = 0.0f;
	TrackedTime = 0.0f;
}

bool URoomTrackerComponent::StartOutOfRoomCountdown()
{
	if (bOutOfRoomCountdownRunning)
	{
		return false;
	}
	OutOfRoomCountdown = OutOfRoomCountdownStart;
	bOutOfRoomCountdownRunning = true;
	return true;
}

void URoomTrackerComponent::StopOutOfRoomCountdown()
{
	if (!bOutOfRoomCountdownRunning)
	{
		return;
	}
	OutOfRoomCountdown = 0.0f;
	OutOfRoomTimer = 0.0f;
	bOutOfRoomCountdownRunning = false;
	CurrentRoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
}

UMasterOverseer* URoomTrackerComponent::GetMasterOverseer()
{
	// The weak pointer is looked up again once stale, and an overseer under destruction counts as
	// none, so callers test the result on every use.
	if (!MasterOverseer.IsValid())
	{
		MasterOverseer = UMasterOverseer::Get(this);
	}
	UMasterOverseer* Overseer = MasterOverseer.Get();
	return IsValid(Overseer) && !Overseer->IsBeingDestroyed() ? Overseer : nullptr;
}
