// The level-generation actor's room streaming: one streaming actor per room, the initial rooms,
// the three heuristics that decide which rooms are wanted, and the counts they hold.
#include "Game/LevelGen/LevelGenBaseActor.h"

#include "Async/GameThreadTasks.h"
#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/Player/ProgressManager.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/PlayerState.h"
#include "ProfilingDebugging/CsvProfiler.h"
#include "SpatialGrid.h"
#include "TGGIData.h"

namespace
{
	const FName EverythingLoadReason(TEXT("ALevelGenBaseActor Everything room"));
	const FName RootRoomReason(TEXT("ALevelGenBaseActor root room debug initial loaded"));
	const FName AlwaysShowReason(TEXT("ALevelGenBaseActor AlwaysShow room"));
	const FName InitialLoadReason(TEXT("ALevelGenBaseActor initial load room"));
	const FName BootLayerReason(TEXT("ALevelGenBaseActor boot layer room"));
	const FName ConnectingRoomsReason(TEXT("ALevelGenBaseActor::ActivateConnectingRooms"));
	const FName NotInitialLoadedMarker(TEXT("NotInitialLoaded"));
	const FName AlwaysShowMarker(TEXT("AlwaysShow"));

	// A marker counts if it sits on the room's attributes or on this instance's generation tags,
	// so one placement can be marked without marking the others.
	bool HasRoomMarker(const FLevelGenMapRoomInstance& Room, FName Marker)
	{
		const ULevelGenRoomAttributes* Attributes = Room.Room != nullptr ? Room.Room->Attributes : nullptr;
		return (Attributes != nullptr && Attributes->RoomAttributes.Contains(Marker)) || Room.GenerationTags.Contains(Marker);
	}
}

// Rebuilds the streaming actors for the finished map, which must exist, and starts the chosen
// heuristic. bStreamingActivated stays false until the end, so callbacks arriving midway can't end
// loading before all initial rooms are listed; the check at the bottom covers the case where they
// were already done.
void ALevelGenBaseActor::ActivateStreamingBehavior()
{
	bStreamingActivated = false;
	const ULevelGenMap* Map = FinishedMap->MapData;
	// Has to come before RoomActors is emptied, because it finds the grid objects through that
	// list.
	ForgetRoomGridObjects();
	RoomActors.Empty(Map->Rooms.Num());
	InitialLoadLevels.Empty();
	// Tallies from an earlier activation belong to the old streaming actors and must not be given
	// back on the new ones.
	HeldCounts.Reset();
	HeldCounts.SetNum(Map->Rooms.Num());
	FinishedMap->RoomLevels.Empty(Map->Rooms.Num());
	UWorld* World = GetWorld();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const bool bFastBooting = GameState != nullptr && GameState->IsFastBooting();
	// Clients don't spawn the network actor; elsewhere one left from an earlier activation is
	// replaced.
	if (World->GetNetMode() != NM_Client)
	{
		if (IsValid(NetworkActor))
		{
			NetworkActor->Destroy();
		}
		NetworkActor = World->SpawnActor<ALevelGenNetworkActor>();
	}
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(this, Map->Rooms[Index].Transform, FinishedMap->MapData, FinishedMap, Index, StreamingActivationCount,
			bNeverUnloadRooms, bNeverHideRooms, bFastBooting, NetworkActor);
		// AddDynamic must not bind the same function twice, hence the check before each binding.
		if (Room != nullptr && Biomes != nullptr && !Room->OnRoomLoaded.IsAlreadyBound(Biomes, &UBiomeManager::LevelGenRoomPostLoadPostprocess))
		{
			Room->OnRoomLoaded.AddDynamic(Biomes, &UBiomeManager::LevelGenRoomPostLoadPostprocess);
		}
		if (Room != nullptr && !Room->OnRoomLoaded.IsAlreadyBound(this, &ALevelGenBaseActor::PrepareRadudRoomDataOnVaduzGridContainers))
		{
			Room->OnRoomLoaded.AddDynamic(this, &ALevelGenBaseActor::PrepareRadudRoomDataOnVaduzGridContainers);
		}
		if (Room != nullptr && !Room->OnRoomShutdown.IsAlreadyBound(this, &ALevelGenBaseActor::OnRoomShutdown))
		{
			Room->OnRoomShutdown.AddDynamic(this, &ALevelGenBaseActor::OnRoomShutdown);
		}
		// The saved choice goes in before the heuristic below places its first counts on the room.
		LoadResumedSelectorChoice(Room);
		FinishedMap->RoomLevels.Add(Room);
		// Added even when the spawn gave null, so that a position in RoomActors equals the room
		// index in the map. That is why the loops over this list test each room.
		RoomActors.Add(Room);
	}
	++StreamingActivationCount;
	StreamingStartFrame = GFrameCounter;
	if (!bDebugDoNotSpawnMap)
	{
		SpawnGeneratedLocators();
	}
	if (bDebugShowCollisions)
	{
		GenerateSceneDebugElements();
	}
	// FinishedLoading holds the pending map change back again; a fast boot keeps it held.
	if (GEngine != nullptr && !bFastBooting)
	{
		GEngine->SetShouldCommitPendingMapChange(World, true);
	}
	switch (StreamingHeuristic)
	{
	case EStreamingHeuristic::Everything:
		StreamingHeuristic_Everything_Start();
		break;
	case EStreamingHeuristic::Distance:
		StreamingHeuristic_Distance_Start();
		break;
	default:
		StreamingHeuristic_TwoDeepConnections_Start();
		break;
	}
	bStreamingActivated = true;
	// Nothing to wait for (no initial room, every locator spawned at once): loading ends now.
	if (InitialLoadLevels.Num() == 0 && !bSpawningInitialLocators)
	{
		FinishedLoading();
	}
}

// Holds all rooms with active counts only; OnInitialRoomLoaded adds the visible ones after the
// last room has loaded.
void ALevelGenBaseActor::StreamingHeuristic_Everything_Start()
{
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (!IsValid(Room))
		{
			continue;
		}
		AddRoomCounts(Room, this, false, EverythingLoadReason);
		BindInitialRoomLoaded(Room);
		InitialLoadLevels.Add(Room);
	}
}

// Starts with the initial rooms alone; the rest follow the players through OnPlayerRoomChanged.
void ALevelGenBaseActor::StreamingHeuristic_TwoDeepConnections_Start()
{
	LoadInitialAndAlwaysVisibleRooms();
	BindPlayerRoomChanges();
}

// Loads the initial rooms, then enters every valid room in the spatial grid, where the players'
// boxes find them. Without a grid the initial rooms still load.
void ALevelGenBaseActor::StreamingHeuristic_Distance_Start()
{
	LoadInitialAndAlwaysVisibleRooms();
	BindPlayerRoomChanges();
	UWorld* World = GetWorld();
	ACorvainGameMode* GameMode = World != nullptr ? Cast<ACorvainGameMode>(World->GetAuthGameMode()) : nullptr;
	if (GameMode != nullptr && World->GetNetMode() == NM_ListenServer && !GameMode->OnPlayerLoggedOut.IsAlreadyBound(this, &ALevelGenBaseActor::OnPlayerLoggedOut))
	{
		GameMode->OnPlayerLoggedOut.AddDynamic(this, &ALevelGenBaseActor::OnPlayerLoggedOut);
	}
	if (SpatialGrid == nullptr)
	{
		UE_LOG(Streaming, Error, TEXT("%s streams by distance but has no spatial grid: no room streams around the players"), *GetName());
		return;
	}
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		const FLevelGenMapRoomInstance* Instance = IsValid(Room) ? Room->GetRoomInstance() : nullptr;
		if (Instance != nullptr)
		{
			const FBox& Bounds = Instance->Collision.AABB;
			// A room gets an empty delegate: it is there to be found by focuses and does not react
			// to cells itself. The handle is kept so that ForgetRoomGridObjects can take it out
			// again.
			Room->SpatialGridObject = SpatialGrid->RegisterGridObject(Room, FSpatialGridCellsChanged(), Bounds.Min, Bounds.Max);
		}
	}
}

void ALevelGenBaseActor::BindPlayerRoomChanges()
{
	UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress != nullptr && !Progress->OnPlayerRoomChanged.IsAlreadyBound(this, &ALevelGenBaseActor::OnPlayerRoomChanged))
	{
		Progress->OnPlayerRoomChanged.AddDynamic(this, &ALevelGenBaseActor::OnPlayerRoomChanged);
	}
}

// Picks the rooms that must load before play and notes why. The tests run from weakest to
// strongest and overwrite each other, so a root room that also contains boot layers ends up with
// the boot layer reason. ReleaseInitialRoomCounts later goes by that final reason.
void ALevelGenBaseActor::LoadInitialAndAlwaysVisibleRooms()
{
	bInitialRoomCountsHeld = true;
	const bool bRootRoomsInitial = LevelRuntimeConsoleVariables::CVarStreamingTreatRootRoomsAsInitial.GetValueOnGameThread() != 0;
	const ULevelGenMap* Map = FinishedMap->MapData;
	for (int32 Index = 0; Index < RoomActors.Num(); ++Index)
	{
		ALevelGenRoomStreamingActor* Room = RoomActors[Index];
		if (!IsValid(Room) || !Map->Rooms.IsValidIndex(Index))
		{
			continue;
		}
		const FLevelGenMapRoomInstance& Instance = Map->Rooms[Index];
		Room->InitialLoadReason = NAME_None;
		if (bRootRoomsInitial && Instance.ParentRoom == -1 && !HasRoomMarker(Instance, NotInitialLoadedMarker))
		{
			Room->InitialLoadReason = RootRoomReason;
			// Depth 0 still takes in the root room and its direct door neighbours, but goes no
			// further.
			ActivateConnectingRooms(Index, -1, 0, RootRoomReason, this);
		}
		if (bLoadInAlwaysVisibleRooms && HasRoomMarker(Instance, AlwaysShowMarker))
		{
			Room->InitialLoadReason = AlwaysShowReason;
		}
		if (Instance.bShouldInitialLoad)
		{
			Room->InitialLoadReason = InitialLoadReason;
		}
		if (Room->ContainsBootLayers())
		{
			Room->InitialLoadReason = BootLayerReason;
		}
		if (Room->InitialLoadReason.IsNone())
		{
			continue;
		}
		const int32 CountBefore = Room->GetActiveCount();
		AddRoomCounts(Room, this, false, Room->InitialLoadReason);
		// A room that already has a count here got it from a root walk, which binds the callback
		// itself while loading lasts.
		if (CountBefore <= 0)
		{
			BindInitialRoomLoaded(Room);
		}
	}
	// A separate pass, because a root walk can start neighbours at any index, before or after the
	// root. Only rooms still loading are waited for.
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (IsValid(Room) && Room->IsLoading())
		{
			InitialLoadLevels.Add(Room);
		}
	}
}

void ALevelGenBaseActor::BindInitialRoomLoaded(ALevelGenRoomStreamingActor* Room)
{
	// Walks for several players or along several doors can reach the same room, so the binding may
	// already exist.
	if (!Room->OnRoomLoaded.IsAlreadyBound(this, &ALevelGenBaseActor::OnInitialRoomLoaded))
	{
		Room->OnRoomLoaded.AddDynamic(this, &ALevelGenBaseActor::OnInitialRoomLoaded);
	}
}

// Ends the load phase and starts the show phase, with InitialLoadLevels serving both: it empties
// as rooms load, then is filled again with the rooms to be shown.
void ALevelGenBaseActor::OnInitialRoomLoaded(ALevelGenRoomStreamingActor* Room)
{
	// Rooms that a player's walk bound but that are not on the list don't hold loading up.
	if (!InitialLoadLevels.Contains(Room))
	{
		return;
	}
	Room->OnRoomLoaded.RemoveDynamic(this, &ALevelGenBaseActor::OnInitialRoomLoaded);
	InitialLoadLevels.Remove(Room);
	if (InitialLoadLevels.Num() > 0)
	{
		return;
	}
	// The show phase starts only once every initial room has loaded. Only rooms loaded for loading
	// itself are shown here: a room only a player holds by now is shown by its holder when loading
	// ends (ShowRoomsHeldBeforeLoading), so that its count goes when the player leaves.
	for (ALevelGenRoomStreamingActor* Loaded : RoomActors)
	{
		FHeldRoomCounts* Held = IsValid(Loaded) ? FindHeldCounts(Loaded->RoomIndex, this, false) : nullptr;
		if (Held != nullptr && Held->Active > 0 && Loaded->GetVisibleCount() == 0)
		{
			Loaded->OnRoomShown.AddDynamic(this, &ALevelGenBaseActor::OnInitialRoomShown);
			// The room already has its active count, so only the visible one is added to the
			// tally. Binding, tally and list entry all precede Show, so that a room reporting at
			// once is recognised.
			++Held->Visible;
			InitialLoadLevels.Add(Loaded);
			Loaded->Show(this, Loaded->InitialLoadReason.IsNone() ? EverythingLoadReason : Loaded->InitialLoadReason);
		}
	}
}

void ALevelGenBaseActor::OnInitialRoomShown(ALevelGenRoomStreamingActor* Room)
{
	if (!InitialLoadLevels.Contains(Room))
	{
		return;
	}
	Room->OnRoomShown.RemoveDynamic(this, &ALevelGenBaseActor::OnInitialRoomShown);
	InitialLoadLevels.Remove(Room);
	// Loading ends when no room is pending, activation has run through and the locators are
	// spawned. InitialLocatorActorsSpawned tests the same from its side, so whichever finishes
	// last ends it.
	if (InitialLoadLevels.Num() == 0 && bStreamingActivated && !bSpawningInitialLocators)
	{
		FinishedLoading();
	}
}

void ALevelGenBaseActor::SpawnGeneratedLocators()
{
	// Raised before the call, because the completion callback may run inside it and would
	// otherwise be overwritten.
	bSpawningInitialLocators = true;
	FinishedMap->SpawnLocatorActors(GetWorld(), ELocatorSpawnMode::InitialSpawn, -1, FSimpleDelegate::CreateUObject(this, &ALevelGenBaseActor::InitialLocatorActorsSpawned));
}

void ALevelGenBaseActor::InitialLocatorActorsSpawned()
{
	bSpawningInitialLocators = false;
	if (bStreamingActivated && InitialLoadLevels.Num() == 0)
	{
		FinishedLoading();
	}
}

// Runs on every load of a room, so actors that come in with a later load get the room's index too.
void ALevelGenBaseActor::PrepareRadudRoomDataOnVaduzGridContainers(ALevelGenRoomStreamingActor* Room)
{
	if (Room == nullptr)
	{
		return;
	}
	for (AActor* Actor : Room->GetActors())
	{
		if (ATGGIData* Lighting = Cast<ATGGIData>(Actor))
		{
			Lighting->SetRoomId(Room->RoomIndex);
		}
	}
}

// With the Distance heuristic the first room change only creates the player's focus, and later
// ones do nothing because the focus follows the player. With connections, each change moves the
// player's holds from the old neighbourhood to the new one.
void ALevelGenBaseActor::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	const ALevelGenRoomStreamingActor* NewRoom = RoomActors.IsValidIndex(NewRoomIndex) ? RoomActors[NewRoomIndex] : nullptr;
	const ULevelGenRoomInfo* NewRoomInfo = NewRoom != nullptr ? NewRoom->GetRoomInfo() : nullptr;
	CSV_EVENT(LevelGen, TEXT("[Room] %s"), NewRoom != nullptr ? *GetNameSafe(NewRoomInfo) : TEXT("[Unknown]"));
	if (StreamingHeuristic == EStreamingHeuristic::Distance)
	{
		if (!IsValid(PlayerState) || FindPlayerFocus(PlayerState) != nullptr)
		{
			return;
		}
		// Made before the initial rooms are given back, so the focus can take hold first. The
		// release happens once per activation, for the first player only.
		CreatePlayerFocus(PlayerState);
		if (bInitialRoomCountsHeld)
		{
			ReleaseInitialRoomCounts();
		}
		return;
	}
	if (StreamingHeuristic == EStreamingHeuristic::Everything || !IsValid(PlayerState))
	{
		return;
	}
	// Activation first, so rooms around both rooms never drop to nothing in between.
	if (NewRoomIndex != -1)
	{
		// Depth 2 reaches rooms two doors away. In a row of rooms 0-1-2-3, entering room 0 gives
		// room 0 one count, room 1 two and room 2 one, while room 3 gets none.
		ActivateConnectingRooms(NewRoomIndex, -1, 2, ConnectingRoomsReason, PlayerState);
	}
	if (OldRoomIndex != -1)
	{
		DeactivateConnectingRooms(OldRoomIndex, -1, 2, ConnectingRoomsReason, PlayerState);
	}
}

// Gives back only rooms held as initial load or boot layer rooms. Root rooms and always shown
// rooms keep their counts, whichever players come and go.
void ALevelGenBaseActor::ReleaseInitialRoomCounts()
{
	const ULevelGenMap* Map = FinishedMap != nullptr ? FinishedMap->MapData : nullptr;
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (!IsValid(Room) || Map == nullptr || !Map->Rooms.IsValidIndex(Room->RoomIndex))
		{
			continue;
		}
		const bool bInitial = Room->InitialLoadReason == InitialLoadReason && Map->Rooms[Room->RoomIndex].bShouldInitialLoad;
		const bool bBootLayer = Room->InitialLoadReason == BootLayerReason && Room->ContainsBootLayers();
		if (bInitial || bBootLayer)
		{
			ReleaseRoomCounts(Room, this, true, Room->InitialLoadReason);
		}
	}
	bInitialRoomCountsHeld = false;
}

// Lists the room itself first, then each room that shares a used door with it, without repeats:
// for room 3, doors 3-5, 5-3 and 3-8 give 3, 5, 8. A negative index gives an empty list. Indices
// from the doors are not checked here; WalkConnectingRooms does that.
void ALevelGenBaseActor::GatherConnectingRooms(int32 RoomIndex, TArray<int32, TInlineAllocator<16>>& OutRooms) const
{
	OutRooms.Reset();
	if (RoomIndex < 0)
	{
		return;
	}
	OutRooms.Add(RoomIndex);
	for (const FLevelGenMapDoorInstance& Door : FinishedMap->MapData->UsedDoors)
	{
		if (Door.RoomIndex == RoomIndex || Door.RoomIndexDest == RoomIndex)
		{
			OutRooms.AddUnique(Door.RoomIndex);
			OutRooms.AddUnique(Door.RoomIndexDest);
		}
	}
}

void ALevelGenBaseActor::ActivateConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, FName Reason, const UObject* Requester)
{
	WalkConnectingRooms(RoomIndex, FromRoomIndex, Depth, true, Reason, Requester);
}

// Undoes an activation only with the same room, depth and requester, since the walk then visits
// the same rooms equally often.
void ALevelGenBaseActor::DeactivateConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, FName Reason, const UObject* Requester)
{
	WalkConnectingRooms(RoomIndex, FromRoomIndex, Depth, false, Reason, Requester);
}

// Counts a room once per path that reaches it, not once per walk. Three rooms joined in a ring,
// entered at room 0 with depth 2, give room 0 one count and the other two three each. A release
// retraces the same paths, so the sums cancel.
void ALevelGenBaseActor::WalkConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, bool bActivate, FName Reason, const UObject* Requester)
{
	TArray<int32, TInlineAllocator<16>> Rooms;
	GatherConnectingRooms(RoomIndex, Rooms);
	const int32 NextDepth = Depth - 1;
	for (const int32 Index : Rooms)
	{
		ALevelGenRoomStreamingActor* Room = Index != FromRoomIndex && RoomActors.IsValidIndex(Index) ? RoomActors[Index] : nullptr;
		if (!IsValid(Room))
		{
			continue;
		}
		if (!bActivate)
		{
			ReleaseRoomCounts(Room, Requester, true, Reason);
		}
		else
		{
			// Before loading ends only active counts; ShowRoomsHeldBeforeLoading shows them later.
			AddRoomCounts(Room, Requester, IsFinished(), Reason);
			if (!IsFinished())
			{
				BindInitialRoomLoaded(Room);
			}
		}
		// The centre is in its own list, so it is left out here to avoid walking it again. Passing
		// RoomIndex on as the origin keeps the next level from stepping straight back.
		if (NextDepth > 0 && Index != RoomIndex)
		{
			WalkConnectingRooms(Index, RoomIndex, NextDepth, bActivate, Reason, Requester);
		}
	}
}

// Finds or creates the tally of one requester for one room. The pointer leads into nested arrays,
// so it holds only until a tally is added. With bAdd false nothing is created, and null means the
// requester holds nothing there.
ALevelGenBaseActor::FHeldRoomCounts* ALevelGenBaseActor::FindHeldCounts(int32 RoomIndex, const UObject* Requester, bool bAdd)
{
	if (RoomIndex < 0 || (!HeldCounts.IsValidIndex(RoomIndex) && !bAdd))
	{
		return nullptr;
	}
	if (!HeldCounts.IsValidIndex(RoomIndex))
	{
		HeldCounts.SetNum(RoomIndex + 1);
	}
	TArray<FHeldRoomCounts, TInlineAllocator<4>>& Holders = HeldCounts[RoomIndex];
	for (FHeldRoomCounts& Held : Holders)
	{
		if (Held.Requester == Requester)
		{
			return &Held;
		}
	}
	if (!bAdd)
	{
		return nullptr;
	}
	// A holder that has given everything back leaves its place to the next one.
	for (FHeldRoomCounts& Held : Holders)
	{
		if (Held.Active <= 0 && Held.Visible <= 0)
		{
			// Reusing spent places keeps the list short while players and focuses come and go.
			Held = FHeldRoomCounts{Requester, 0, 0};
			return &Held;
		}
	}
	Holders.Add(FHeldRoomCounts{Requester, 0, 0});
	return &Holders.Last();
}

// All requesters reach the room under this actor's name, so the room can't tell them apart; the
// tally does. Each count placed on the room has to be mirrored there, or ReleaseRoomCounts gives
// back too little or too much.
void ALevelGenBaseActor::AddRoomCounts(ALevelGenRoomStreamingActor* Room, const UObject* Requester, bool bVisible, FName Reason)
{
	if (Room->IsShuttingDown())
	{
		return;
	}
	FHeldRoomCounts* Held = FindHeldCounts(Room->RoomIndex, Requester, true);
	if (Held == nullptr)
	{
		return;
	}
	++Held->Active;
	// The active count comes first, so the room is already held when it is asked to show.
	Room->IncrementActiveCount(this, Reason);
	if (bVisible)
	{
		++Held->Visible;
		Room->Show(this, Reason);
	}
}

// Never gives back more than the requester holds: one with an active count but no visible one, as
// happens before loading ends, lowers the active count and skips Hide. An unknown requester
// changes nothing.
void ALevelGenBaseActor::ReleaseRoomCounts(ALevelGenRoomStreamingActor* Room, const UObject* Requester, bool bVisible, FName Reason)
{
	FHeldRoomCounts* Held = FindHeldCounts(Room->RoomIndex, Requester, false);
	if (Held == nullptr || Room->IsShuttingDown())
	{
		return;
	}
	if (bVisible && Held->Visible > 0)
	{
		--Held->Visible;
		// Hidden first, so the room is still held while it goes out of sight.
		Room->Hide(this, Reason);
	}
	if (Held->Active > 0)
	{
		--Held->Active;
		Room->DecrementActiveCount(this, Reason);
	}
}

void ALevelGenBaseActor::AddAllRoomsToWorld()
{
	// Both generation flags must be set, and from the start of a shutdown the call does nothing.
	if (ShutdownState != 0 || !bGenerationPassDone.load() || !bGenerationPassCompleted.load() || FinishedMap == nullptr)
	{
		return;
	}
	for (ALevelGenRoomStreamingActor* Room : FinishedMap->RoomLevels)
	{
		if (IsValid(Room))
		{
			Room->AddAllLevelsToWorld();
		}
	}
}

void ALevelGenBaseActor::RemoveAllRoomsFromWorld()
{
	if (ShutdownState != 0 || !bGenerationPassDone.load() || !bGenerationPassCompleted.load() || FinishedMap == nullptr)
	{
		return;
	}
	for (ALevelGenRoomStreamingActor* Room : FinishedMap->RoomLevels)
	{
		if (IsValid(Room))
		{
			Room->AddLODMapsToWorld(false);
		}
	}
}

// True when no room needs a LOD any more: visible rooms and rooms without LODs are passed over, as
// are chunks without a LOD level. A room that is held but not yet visible counts as not ready. An
// empty room list gives true.
bool ALevelGenBaseActor::AreLODsReady() const
{
	for (const ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (!IsValid(Room) || Room->GetRoomState() == ERoomState::Visible || !Room->HasLODs())
		{
			continue;
		}
		if (!Room->AreLODsActive() || Room->GetActiveCount() > 0)
		{
			return false;
		}
		for (const FLevelChunk& Chunk : Room->GetAllLevels())
		{
			if (!Chunk.NeverLODs && Chunk.HLODLevel != nullptr && !Chunk.HLODLevel->IsLevelVisible())
			{
				return false;
			}
		}
	}
	return true;
}

void ALevelGenBaseActor::AddLODMapsAfterLoading()
{
	TWeakObjectPtr<ALevelGenBaseActor> WeakThis(this);
	// The task runs later on the game thread, when the actor may be gone; the weak pointer lets it
	// notice that. Each room is tested when the task runs, not when it is queued.
	FGameThreadTasks::Enqueue([WeakThis]() {
		ALevelGenBaseActor* Self = WeakThis.Get();
		if (Self == nullptr)
		{
			return;
		}
		for (ALevelGenRoomStreamingActor* Room : Self->RoomActors)
		{
			if (IsValid(Room) && !Room->AreLODMapsAdded())
			{
				Room->AddLODMapsToWorld(true);
			}
		}
	});
}

void ALevelGenBaseActor::ShowRoomsHeldBeforeLoading()
{
	// Rooms a player reached before loading ended got only active counts: each holder now shows
	// what it holds, so its later release gives back exactly that and its room is not left hidden.
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (!IsValid(Room) || !HeldCounts.IsValidIndex(Room->RoomIndex))
		{
			continue;
		}
		for (FHeldRoomCounts& Held : HeldCounts[Room->RoomIndex])
		{
			// Raises visible counts to the level of the active ones: a player holding 2 active and
			// 0 visible gets two Show calls. The actor's own holds are left out, because the
			// initial loading phase shows those itself.
			for (; Held.Requester != this && Held.Visible < Held.Active; ++Held.Visible)
			{
				Room->Show(this, ConnectingRoomsReason);
			}
		}
	}
}

void ALevelGenBaseActor::ForgetRoomGridObjects()
{
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		// Tests for null only, not validity, so rooms already being destroyed are taken out of the
		// grid as well.
		if (Room != nullptr && SpatialGrid != nullptr)
		{
			SpatialGrid->DeregisterGridObject(Room->SpatialGridObject);
			Room->SpatialGridObject = nullptr;
		}
	}
}

void ALevelGenBaseActor::LoadResumedSelectorChoice(ALevelGenRoomStreamingActor* Room)
{
	// Applies only while a restore point is being resumed; otherwise the selector keeps the choice
	// it has.
	USusResSaveGame* Resume = USuspendAndResume::IsResumingRestorePoint(this) ? USusResSaveGame::Get(this) : nullptr;
	ULevelGenRoomSublevelSelector* Selector = IsValid(Room) ? Room->GetSelector() : nullptr;
	if (IsValid(Resume) && IsValid(Selector))
	{
		Selector->LoadSublevelSelectorDataFromSaveGame(Resume->SuspendAndResumeData.SublevelSelectorData);
	}
}
