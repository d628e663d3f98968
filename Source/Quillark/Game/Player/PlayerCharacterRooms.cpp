// The player's rooms: entering them, doors traversed and the server's room index.
#include "Game/Player/PlayerCharacter.h"

#include "CorvainAnalytics.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Pickups/Door.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "UI/Map/MinimapPainter.h"

// What entering a room sets off on this machine.
namespace PlayerRoomSteps
{
	void MarkDoorsTraversed(APlayerCharacter& Player, int32 FromRoom, int32 ToRoom);
	void SendEnterRoomAnalytics(const APlayerCharacter& Player, int32 RoomIndex);
	void TellRoomListeners(APlayerCharacter& Player, ACorvainPlayerState* PlayerState, ACorvainGameState* GameState, int32 RoomIndex);
	bool IsRoomOfCurrentMap(const APlayerCharacter& Player, int32 RoomIndex);
}

void APlayerCharacter::UpdateRoomIndex()
{
	if (HasAuthority())
	{
		// Only the server works out the room from the actor; other machines get the index from it.
		const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(this, ServerRoomIndex);
		// An unknown room (-1) leaves the last known one in place, so a moment outside all rooms
		// is not a room change.
		if (RoomIndex != -1 && RoomIndex != ServerRoomIndex)
		{
			ServerRoomIndex = RoomIndex;
			// Rep notifies do not run by themselves on the server when C++ code sets the value, so
			// it is called by hand.
			OnRep_ServerRoomIndex();
		}
	}
	TArray<int32>& Pending = PendingRoomIndices;
	// Rooms are entered strictly in queue order. With 4 and 7 waiting and room 4 not ready, 7
	// waits too, even if it is ready. The count is tested first because Pending[0] needs an
	// element.
	while (Pending.Num() > 0 && GetController() != nullptr && IsRoomGameReady(Pending[0]))
	{
		const int32 RoomIndex = Pending[0];
		// Taken out before the entry runs, so anything EnteredRoom sets off already sees the queue
		// without this room.
		Pending.RemoveAt(0);
		EnteredRoom(RoomIndex);
	}
}

bool APlayerCharacter::IsRoomGameReady(int32 RoomIndex) const
{
	const UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	return IsValid(Overseer) && Overseer->IsReady() && Overseer->IsRoomGameReadyByRoomIndex(RoomIndex);
}

void APlayerCharacter::EnteredRoom(int32 RoomIndex)
{
	// Doors and analytics react to a change of room only; the listeners below are told on every
	// call, repeats included.
	if (RoomIndex != LastEnteredRoomIndex)
	{
		// The first room after a reset has no room before it, so no door can have been passed.
		if (RoomIndex >= 0 && LastEnteredRoomIndex >= 0)
		{
			PlayerRoomSteps::MarkDoorsTraversed(*this, LastEnteredRoomIndex, RoomIndex);
		}
		// Has to follow the door marking, which needs the old value as the room being left.
		LastEnteredRoomIndex = RoomIndex;
		if (RoomIndex >= 0)
		{
			PlayerRoomSteps::SendEnterRoomAnalytics(*this, RoomIndex);
		}
	}
	CurrentRoomIndex = RoomIndex;
	PlayerRoomSteps::TellRoomListeners(*this, CachedPlayerState, CachedGameState, RoomIndex);
	// The first room entered after a reset becomes the start room. Entering 3, 3 and then 5 sets
	// the start to 3, changes nothing, then sets bHasLeftStartRoom.
	if (StartRoomIndex == -1)
	{
		StartRoomIndex = RoomIndex;
	}
	else if (RoomIndex != StartRoomIndex)
	{
		bHasLeftStartRoom = true;
	}
}

void PlayerRoomSteps::MarkDoorsTraversed(APlayerCharacter& Player, int32 FromRoom, int32 ToRoom)
{
	for (TActorIterator<ADoor> It(Player.GetWorld()); It; ++It)
	{
		// Which door was used is not tracked, so every opened door between the two rooms is
		// marked. This walks all doors of the world, which is affordable because it runs on a room
		// change and not each frame.
		if (IsValid(*It) && It->bHasBeenOpened && It->ConnectsRooms(FromRoom, ToRoom))
		{
			It->SetTraversed();
		}
	}
}

void PlayerRoomSteps::SendEnterRoomAnalytics(const APlayerCharacter& Player, int32 RoomIndex)
{
	const USceneComponent* Root = Player.GetRootComponent();
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(&Player, RoomIndex, Level, LevelPosition);
	SendAnalyticsEvent(TEXT("player_enter_room"), TEXT("int32:room_index"), RoomIndex, TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector), TEXT("level"), Level,
		TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

// The progress manager's player rooms and the rooms it activates, the map's hidden rooms and the
// player state's room statistics.
void PlayerRoomSteps::TellRoomListeners(APlayerCharacter& Player, ACorvainPlayerState* PlayerState, ACorvainGameState* GameState, int32 RoomIndex)
{
	// An invalid state becomes null here, so the checks below need only compare with null.
	PlayerState = IsValid(PlayerState) ? PlayerState : nullptr;
	UProgressManager* Progress = UProgressManager::Get(&Player);
	// Room activation sits inside this branch, so without a player state or progress manager no
	// adjacent areas are activated either.
	if (PlayerState != nullptr && IsValid(Progress))
	{
		Progress->SetPlayerRoom(PlayerState, RoomIndex);
		if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(&Player); IsValid(Activation))
		{
			Activation->ActivateAdjacentOpenAreas(&Player, RoomIndex);
		}
	}
	// A negative index is kept from the minimap, though the progress manager and the player state
	// do receive it.
	if (RoomIndex >= 0 && IsValid(GameState))
	{
		if (AMinimapPainter* Painter = GameState->GetMinimapPainter(); IsValid(Painter))
		{
			Painter->RevealHiddenRoom(RoomIndex);
		}
	}
	if (PlayerState != nullptr)
	{
		PlayerState->RoomEntered(RoomIndex);
	}
}

int32 APlayerCharacter::GetPlayerRoomIndex(int32 DefaultRoomIndex) const
{
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (Activation == nullptr && UBiomeManager::Get(this) == nullptr)
	{
		return -1;
	}
	if (const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this))
	{
		const USceneComponent* Root = GetRootComponent();
		// The position on the current map decides first; the activation manager's room is used
		// only if there is no map or it answers -1.
		const int32 RoomIndex = Map->GetPositionRoomIndex(Root != nullptr ? Root->GetComponentLocation() : GetActorLocation(), DefaultRoomIndex);
		if (RoomIndex != -1)
		{
			return RoomIndex;
		}
	}
	return Activation != nullptr ? Activation->GetLocalPlayerRoom() : -1;
}

bool APlayerCharacter::IsPlayerRoomReady() const
{
	// First person stands in for the cached player state and controller, but not for begun play, a
	// generated map or a current biome map.
	if (!HasActorBegunPlay() || !((CachedPlayerState != nullptr && CachedController != nullptr) || bInFirstPerson) || !UCorvainGameplayStatics::IsGeneratedMap(this)
		|| UBiomeManager::GetCurrentBiomeMap(this) == nullptr)
	{
		return false;
	}
	return UMasterOverseer::IsRoomReadyByRoomIndex(this, GetPlayerRoomIndex(-1));
}

void APlayerCharacter::RequestServerRoomIndex_Implementation()
{
	// A request that comes before the server knows a room gets no answer.
	if (ServerRoomIndex != -1)
	{
		SendServerRoomIndex(ServerRoomIndex);
	}
}

bool APlayerCharacter::RequestServerRoomIndex_Validate()
{
	// The request carries no parameters to check; returning false here would disconnect the
	// caller.
	return true;
}

// The host's word is taken only for a room of the map this machine has, as the index is used to
// index that map; -1, what the character already has, changes nothing.
void APlayerCharacter::SendServerRoomIndex_Implementation(int32 Index)
{
	// Only an unset index is filled, so an answer that arrives after the room is already known
	// cannot put an older one in its place.
	if (ServerRoomIndex != -1 || !PlayerRoomSteps::IsRoomOfCurrentMap(*this, Index))
	{
		return;
	}
	ServerRoomIndex = Index;
	OnRep_ServerRoomIndex();
}

bool PlayerRoomSteps::IsRoomOfCurrentMap(const APlayerCharacter& Player, int32 RoomIndex)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&Player);
	// With 12 rooms, 0 to 11 pass while -1 and 12 are refused; without a map every index is
	// refused.
	return Map != nullptr && RoomIndex >= 0 && RoomIndex < Map->GetRoomCount();
}

void APlayerCharacter::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState == EBiomeState::Shutdown)
	{
		ServerRoomIndex = -1;
		// With no last room, the next map's first room marks no doors and becomes the new start
		// room.
		CurrentRoomIndex = LastEnteredRoomIndex = StartRoomIndex = -1;
		// Queued indices belong to the map being shut down and would otherwise be entered as rooms
		// of the next one.
		PendingRoomIndices.Reset();
	}
	else if ((NewBiomeState == EBiomeState::Booting || NewBiomeState == EBiomeState::Running) && ServerRoomIndex == -1
		&& UCorvainMultiplayerStatics::HasMultiplayerConnection(this) && IsClient())
	{
		// Both Booting and Running lead here while the index is unset, so a request left
		// unanswered in the first state is repeated in the second.
		RequestServerRoomIndex();
	}
	UpdateLevelGenerationReady();
}
