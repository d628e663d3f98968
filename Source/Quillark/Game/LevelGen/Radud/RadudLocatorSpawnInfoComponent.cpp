/*
 * Ties a spawned actor to its rooms and keeps its registration with the room activation manager in
 * step with them. Initialisation, a direct call with new spawn info and replicated room changes
 * all end in Reregister, which drops the old registration and makes a new one. A separate query
 * combines the local streaming state with what the other players' states report, to tell whether
 * both rooms are ready.
 */
#include "RadudLocatorSpawnInfoComponent.h"

#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/CorvainPlayerState.h"
#include "GameFramework/Pawn.h"
#include "Net/UnrealNetwork.h"

namespace
{
	// -1, or a room of the current map that is shown and not hiding.
	bool IsRoomShownHere(const ULevelGenMapIngame* Map, int32 Room)
	{
		if (Room == -1)
		{
			return true;
		}
		// The map and the range are tested before the lookup, so an index the current map does not
		// have counts as not shown.
		const ALevelGenRoomStreamingActor* Streaming = Map && Room >= 0 && Room < Map->GetRoomCount() ? Map->GetRoomStreamingActor(Room) : nullptr;
		return Streaming != nullptr && Streaming->IsShown() && !Streaming->IsHiding();
	}
}

URadudLocatorSpawnInfoComponent::URadudLocatorSpawnInfoComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	// Without this flag the engine does not call InitializeComponent, and the first registration
	// would not happen.
	bWantsInitializeComponent = true;
	SetIsReplicatedByDefault(true);
}

void URadudLocatorSpawnInfoComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(URadudLocatorSpawnInfoComponent, RoomIndex);
	DOREPLIFETIME(URadudLocatorSpawnInfoComponent, ReferredRoomIndex);
	// LocatorAttributes is not in this list, so a client does not receive it from the server.
	DOREPLIFETIME(URadudLocatorSpawnInfoComponent, LocatorType);
}

void URadudLocatorSpawnInfoComponent::InitializeComponent()
{
	// The base call sets the state that HasBeenInitialized reports, so it must precede Reregister,
	// which otherwise returns at once.
	Super::InitializeComponent();
	Reregister();
}

void URadudLocatorSpawnInfoComponent::UninitializeComponent()
{
	if (bRegistered)
	{
		if (URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(this))
		{
			Manager->UnregisterLocator(this);
		}
		bRegistered = false;
	}
	Super::UninitializeComponent();
}

void URadudLocatorSpawnInfoComponent::SetRadudSpawnInfo(int32 InRoomIndex, int32 InReferredRoomIndex, ULevelGenRoomLocator* Locator)
{
	RoomIndex = InRoomIndex;
	ReferredRoomIndex = InReferredRoomIndex;
	if (Locator != nullptr)
	{
		LocatorType = Locator->LocatorType;
		LocatorAttributes = Locator->LocatorAttributes;
	}
	Reregister();
}

void URadudLocatorSpawnInfoComponent::OnRep_SpawnInfo()
{
	Reregister();
}

void URadudLocatorSpawnInfoComponent::Reregister()
{
	// Spawn info set before initialisation is only stored; InitializeComponent registers it later.
	if (!IsValid(this) || !HasBeenInitialized())
	{
		return;
	}
	URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(this);
	if (Manager == nullptr)
	{
		return;
	}
	if (bRegistered)
	{
		Manager->UnregisterLocator(this);
		bRegistered = false;
	}
	// With a RoomIndex of -1 the component stays unregistered.
	if (RoomIndex >= 0)
	{
		bRegistered = Manager->RegisterLocator(this);
	}
}

bool URadudLocatorSpawnInfoComponent::AreConnectingRoomsLoadedAndReady() const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetOwner());
	const bool bLocal = IsRoomShownHere(Map, RoomIndex) && IsRoomShownHere(Map, ReferredRoomIndex);
	bool bResult = bLocal;
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return bResult;
	}
	for (TActorIterator<ACorvainPlayerState> It(World); It; ++It)
	{
		const APawn* Pawn = IsValid(*It) ? It->GetPawn() : nullptr;
		if (Pawn == nullptr)
		{
			continue;
		}
		// A local failure settles the answer at once, while a remote one only lowers bResult and
		// the loop goes on. Players without a pawn are skipped and cannot hold the result back.
		if (Pawn->IsLocallyControlled())
		{
			if (!bLocal)
			{
				return false;
			}
		}
		else if (!It->AreRoomsLoaded(RoomIndex, ReferredRoomIndex))
		{
			bResult = false;
		}
	}
	return bResult;
}

void URadudLocatorSpawnInfoComponent::GetRadudSpawnIndices(const AActor* Actor, int32& OutRoomIndex, int32& OutReferredRoomIndex)
{
	const URadudLocatorSpawnInfoComponent* Info = IsValid(Actor) ? Actor->FindComponentByClass<URadudLocatorSpawnInfoComponent>() : nullptr;
	OutRoomIndex = Info != nullptr ? Info->RoomIndex : -1;
	OutReferredRoomIndex = Info != nullptr ? Info->ReferredRoomIndex : -1;
}
