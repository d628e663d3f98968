// The console command that drops the player below its room.
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogFallBelowRoom, Log, All);

namespace
{
	constexpr float DropBelowFloor = 1000.f;

	// The room's box in the world; false for an index the map does not have.
	bool FindRoomBox(UWorld& World, int32 Room, FBox& OutBox)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&World);
		const ULevelGenMap* Data = Map != nullptr ? Map->MapData : nullptr;
		if (Data == nullptr || !Data->Rooms.IsValidIndex(Room))
		{
			return false;
		}
		OutBox = Data->Rooms[Room].Collision.AABB;
		return OutBox.IsValid != 0;
	}

	// Puts the player in the middle of the room for a frame, so its kill plane takes the room's
	// height, then 1,000 units below the room's floor.
	void DropPlayer(UWorld& World, int32 RequestedRoom)
	{
		APlayerCharacter* Player = BiomeBootWait::FirstPlayer(World);
		if (!IsValid(Player))
		{
			UE_LOG(LogFallBelowRoom, Warning, TEXT("Quillark.Player.FallBelowRoom: no player"));
			return;
		}
		const int32 Room = RequestedRoom >= 0 ? RequestedRoom : ARoomOverseer::GetActorRoomIndex(Player, -1);
		FBox Box;
		if (!FindRoomBox(World, Room, Box))
		{
			UE_LOG(LogFallBelowRoom, Warning, TEXT("Quillark.Player.FallBelowRoom: no room %d in this map"), Room);
			return;
		}
		Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		Player->TeleportTo(Box.GetCenter(), Player->GetActorRotation());
		TWeakObjectPtr<APlayerCharacter> WeakPlayer(Player);
		World.GetTimerManager().SetTimerForNextTick([WeakPlayer, Box, Room]() {
			APlayerCharacter* Live = WeakPlayer.Get();
			if (Live == nullptr)
			{
				return;
			}
			const FVector Below(Box.GetCenter().X, Box.GetCenter().Y, Box.Min.Z - DropBelowFloor);
			UE_LOG(LogFallBelowRoom, Log, TEXT("Player 0 moved %.0f below room %d's floor"), DropBelowFloor, Room);
			// A move, not a teleport: a teleport's end is taken as the player's new safe location.
			Live->SetActorLocation(Below, false, nullptr, ETeleportType::TeleportPhysics);
			Live->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
		});
	}

	// "Quillark.Player.FallBelowRoom [room]": moves the first player 1,000 units below the floor of
	// its room (or of the room given), once the generated level has booted.
	void FallBelowRoom(const TArray<FString>& Args, UWorld* World)
	{
		if (World == nullptr)
		{
			return;
		}
		int32 Room = -1;
		if (Args.Num() > 0 && !(LexTryParseString(Room, *Args[0]) && Room >= 0))
		{
			UE_LOG(LogFallBelowRoom, Warning, TEXT("Quillark.Player.FallBelowRoom: '%s' is no room index"), *Args[0]);
			return;
		}
		BiomeBootWait::RunOnceBooted(*World, [Room](UWorld& Booted) { DropPlayer(Booted, Room); });
	}

	FAutoConsoleCommandWithWorldAndArgs FallBelowRoomCommand(TEXT("Quillark.Player.FallBelowRoom"),
		TEXT("Moves the first player 1,000 units below its room's floor (or the given room's)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&FallBelowRoom), ECVF_Cheat);
}
