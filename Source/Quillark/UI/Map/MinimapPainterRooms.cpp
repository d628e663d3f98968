// Which rooms the map shows: reveal (with the rooms of a group), hiding from the in-game
// minimap, cleared rooms, showing everything, and a joining co-op client's share of the host's.
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "TimerManager.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// While the geometry job runs, room calls wait this long and try again.
	constexpr float GeneratingRetrySeconds = 0.1f;
	// More rooms than any generated level has.
	constexpr int32 MaxPendingRoomsWithoutMap = 1024;

	// Room types never shown on the map, made on the first reveal.
	const TSet<FName>& ExcludedRoomTypes()
	{
		static const TSet<FName> Types{FName(TEXT("RabbitHole"))};
		return Types;
	}

	// Null when there is no current map or it carries no data, so callers check before indexing.
	// The pointer leads into the map's own array: fetch it in each call and do not keep it.
	const TArray<FLevelGenMapRoomInstance>* MapRooms(const UObject* WorldContext)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContext);
		return Map != nullptr && Map->MapData != nullptr ? &Map->MapData->Rooms : nullptr;
	}
}

// True means the call was queued and the caller must return at once; false means it goes on
// itself, which is also the answer without a world to set a timer in. The room calls here pass a
// lambda that calls the same method again, so the check is repeated at each try: a job that ends
// after 0.25 s lets the call through at about 0.3 s, on the third try.
bool AMinimapPainter::DeferWhileGenerating(TFunction<void(AMinimapPainter&)> Call)
{
	UWorld* World = GetWorld();
	if (!GenerationTask.IsValid() || World == nullptr)
	{
		return false;
	}
	// Only the job touches the meshes and room sets while it runs: the call waits for it. Calls
	// made in one frame wait equally long, so they run in the order made.
	TWeakObjectPtr<AMinimapPainter> WeakPainter(this);
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(
		Handle,
		[WeakPainter, Call = MoveTemp(Call)]() {
			if (AMinimapPainter* Painter = WeakPainter.Get())
			{
				Call(*Painter);
			}
		},
		GeneratingRetrySeconds, false);
	return true;
}

// Floor and outline share one section number per room, so both change together. A room without a
// mesh section is passed over, so callers need not check for one.
void AMinimapPainter::SetRoomSectionVisibility(int32 RoomIndex, bool bVisible)
{
	const int32* Section = RoomSections.Find(RoomIndex);
	if (Section == nullptr)
	{
		return;
	}
	FloorMesh.SetVisibility(*Section, bVisible);
	OutlineMesh.SetVisibility(*Section, bVisible);
}

// Returns true just when the room is newly revealed; a repeated, out-of-range or excluded room, or
// one without attributes, gives false. It neither waits for the geometry job nor broadcasts:
// RevealHiddenRoom does both, once for a whole group.
bool AMinimapPainter::RevealRoom(int32 RoomIndex)
{
	if (RevealedRooms.Contains(RoomIndex))
	{
		return false;
	}
	const TArray<FLevelGenMapRoomInstance>* Rooms = MapRooms(this);
	if (Rooms == nullptr || !Rooms->IsValidIndex(RoomIndex))
	{
		return false;
	}
	const ULevelGenRoomInfo* Info = (*Rooms)[RoomIndex].Room;
	if (Info == nullptr || Info->Attributes == nullptr || ExcludedRoomTypes().Contains(Info->Attributes->RoomType))
	{
		return false;
	}
	RevealedRooms.Add(RoomIndex);
	// A room of a group revealed with another keeps its hiding from the in-game minimap.
	SetRoomSectionVisibility(RoomIndex, MinimapMode != EMinimapMode::Game || !ForcedHiddenRooms.Contains(RoomIndex));
	return true;
}

// Reveals the room and those sharing one of its group tags, then lifts the in-game hiding from the
// asked room alone. Groups are followed one step: if room 4 shares a tag from RoomGroupTags with
// room 7, and 7 shares another with room 9, asking for 4 reveals 4 and 7 but not 9.
void AMinimapPainter::RevealHiddenRoom(int32 RoomIndex)
{
	if (DeferWhileGenerating([RoomIndex](AMinimapPainter& Painter) { Painter.RevealHiddenRoom(RoomIndex); }))
	{
		return;
	}
	if (RevealedRooms.Contains(RoomIndex))
	{
		ForceRoomHiddenFromGameMinimap(RoomIndex, false);
		return;
	}
	const TArray<FLevelGenMapRoomInstance>* Rooms = MapRooms(this);
	if (Rooms != nullptr && Rooms->IsValidIndex(RoomIndex))
	{
		RevealRoom(RoomIndex);
		const TSet<FName>& Tags = (*Rooms)[RoomIndex].GenerationTags;
		for (const FName& GroupTag : RoomGroupTags)
		{
			if (!Tags.Contains(GroupTag))
			{
				continue;
			}
			for (int32 Other = 0; Other < Rooms->Num(); ++Other)
			{
				if ((*Rooms)[Other].GenerationTags.Contains(GroupTag))
				{
					RevealRoom(Other);
				}
			}
		}
		MinimapUpdated.Broadcast();
	}
	ForceRoomHiddenFromGameMinimap(RoomIndex, false);
}

// The hidden set is kept apart from the revealed set, so a room can be marked before it is
// revealed, and RevealRoom then honours the mark. Lifting the mark shows the section only if the
// room is revealed; otherwise it would uncover a room the player has yet to reveal.
void AMinimapPainter::ForceRoomHiddenFromGameMinimap(int32 RoomIndex, bool hidden)
{
	if (DeferWhileGenerating([RoomIndex, hidden](AMinimapPainter& Painter) { Painter.ForceRoomHiddenFromGameMinimap(RoomIndex, hidden); }))
	{
		return;
	}
	if (hidden)
	{
		ForcedHiddenRooms.Add(RoomIndex);
		ApplyForcedHiddenRooms();
		return;
	}
	ForcedHiddenRooms.Remove(RoomIndex);
	if (RevealedRooms.Contains(RoomIndex))
	{
		SetRoomSectionVisibility(RoomIndex, true);
	}
}

void AMinimapPainter::ForceRoomHiddenFromGameMinimapByName(const FString& roomName, bool hidden)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return;
	}
	for (int32 RoomIndex = 0; RoomIndex < Map->MapData->Rooms.Num(); ++RoomIndex)
	{
		// The loop goes on after a match, so rooms sharing a name are changed together.
		if (Map->GetRoomName(RoomIndex).Equals(roomName, ESearchCase::IgnoreCase))
		{
			ForceRoomHiddenFromGameMinimap(RoomIndex, hidden);
		}
	}
}

// Marked rooms disappear in Game mode only; in the other modes they show if revealed. The result
// hangs on MinimapMode, so SetMinimapMode applies this again after a switch.
void AMinimapPainter::ApplyForcedHiddenRooms()
{
	for (const int32 RoomIndex : ForcedHiddenRooms)
	{
		SetRoomSectionVisibility(RoomIndex, MinimapMode != EMinimapMode::Game && RevealedRooms.Contains(RoomIndex));
	}
}

void AMinimapPainter::ResetHiddenRooms()
{
	if (DeferWhileGenerating([](AMinimapPainter& Painter) { Painter.ResetHiddenRooms(); }))
	{
		return;
	}
	for (const int32 RoomIndex : ForcedHiddenRooms)
	{
		if (RevealedRooms.Contains(RoomIndex))
		{
			SetRoomSectionVisibility(RoomIndex, true);
		}
	}
	ForcedHiddenRooms.Empty();
}

void AMinimapPainter::SetRoomCleared(int32 RoomIndex, bool bCleared)
{
	const bool bWasCleared = ClearedRooms.Contains(RoomIndex);
	if (bCleared)
	{
		ClearedRooms.Add(RoomIndex);
	}
	else
	{
		ClearedRooms.Remove(RoomIndex);
	}
	// Only a real flip is announced, for whichever room it was. The active room goes in as both
	// new and old room, so the call reports no move.
	if (bWasCleared != bCleared && IsValid(CachedPlayer))
	{
		ActiveRoomChanged(CachedPlayer->GetPlayerState(), ActiveRoomIndex, ActiveRoomIndex);
	}
}

void AMinimapPainter::ShowAllRooms(bool bForceRoomColors)
{
	(void)bForceRoomColors;
	if (DeferWhileGenerating([bForceRoomColors](AMinimapPainter& Painter) { Painter.ShowAllRooms(bForceRoomColors); }))
	{
		return;
	}
	// The keys are copied first because RevealHiddenRoom broadcasts, and listeners run while the
	// loop is under way. Going through that method also lifts the forced hidings, while excluded
	// room types stay unrevealed.
	TArray<int32> Rooms;
	RoomSections.GetKeys(Rooms);
	for (const int32 RoomIndex : Rooms)
	{
		RevealHiddenRoom(RoomIndex);
	}
	if (UWorld* World = GetWorld())
	{
		for (TActorIterator<ATeleport> It(World); It; ++It)
		{
			It->EnableTeleport();
			if (UMinimapObject* Object = It->MinimapObject)
			{
				Object->ObjectType = EMinimapObjectType::Teleport;
				Object->VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;
			}
		}
	}
	MinimapUpdated.Broadcast();
}

// Replaces the earlier list instead of adding to it. With a map of 5 rooms, {3, 3, 9, -1, 0} is
// kept as {3, 0}: duplicates and indexes outside 0 to 4 drop out.
void AMinimapPainter::SetPendingRevealedRooms(const TArray<int32>& Rooms)
{
	const TArray<FLevelGenMapRoomInstance>* MapRoomList = MapRooms(this);
	PendingRevealedRooms.Reset();
	if (MapRoomList == nullptr)
	{
		// No map yet to check against: the rebuild that takes them drops what lies outside it;
		// until then no more are kept than a map can have rooms.
		for (int32 Index = 0; Index < Rooms.Num() && PendingRevealedRooms.Num() < MaxPendingRoomsWithoutMap; ++Index)
		{
			PendingRevealedRooms.AddUnique(Rooms[Index]);
		}
		return;
	}
	const int32 RoomCount = MapRoomList->Num();
	for (const int32 Room : Rooms)
	{
		if (PendingRevealedRooms.Num() >= RoomCount)
		{
			break;
		}
		if (Room >= 0 && Room < RoomCount)
		{
			PendingRevealedRooms.AddUnique(Room);
		}
	}
}

// Outside multiplayer the tether distances go to zero and the relay is forgotten; on a joining
// client nothing changes; the host looks up the relay of its first remote player and sends its
// state at once.
void AMinimapPainter::MultiplayerStatusChanged()
{
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		TetherTriggerDistanceHorizontal = 0.f;
		TetherTriggerDistanceVertical = 0.f;
		ClientRelay.Reset();
		return;
	}
	if (!UCorvainMultiplayerStatics::IsHostingMultiplayer(this))
	{
		return;
	}
	ClientRelay = AServerRelay::GetPlayerControllerServerRelay(UCorvainGameplayStatics::GetRemotePlayerController(this, 0));
	SyncRoomsToClient();
}

void AMinimapPainter::SyncRoomsToClient()
{
	AServerRelay* Relay = ClientRelay.Get();
	if (!IsValid(Relay))
	{
		return;
	}
	Relay->ClientShowMapRooms(RevealedRooms.Array());
	TArray<FDetachedMinimapIconSettings> Detached;
	for (const TWeakObjectPtr<AMinimapIcon>& Weak : AllIcons)
	{
		const AMinimapIcon* Icon = Weak.Get();
		if (!IsValid(Icon) || !Icon->DetachedIconGuid.IsValid())
		{
			continue;
		}
		FDetachedMinimapIconSettings& Record = Detached.AddDefaulted_GetRef();
		Record.IconSettings = Icon->OverrideIconSettings;
		Record.DetachedIconGuid = Icon->DetachedIconGuid;
		Record.Transform = Icon->GetRootComponent() != nullptr ? Icon->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
		Record.ObjectType = Icon->GetDisplayedObjectType();
		Record.bVisible = Icon->IsIconVisible();
		Record.bValid = true;
	}
	// The list is built whole and moved in, so icons gone since the last call drop out.
	Relay->DetachedMinimapIcons = MoveTemp(Detached);
}
