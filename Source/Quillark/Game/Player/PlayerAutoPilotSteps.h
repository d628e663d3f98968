#pragma once

#include "CoreMinimal.h"

class APlayerCharacter;
class ULevelGenMapIngame;

// The auto-pilot's steps (PlayerCharacterAutoPilot.cpp): the character's friend, so that its
// record stays private to the character.
struct QUILLARK_API FPlayerAutoPilotSteps
{
	// One kill by the character while the auto-pilot runs.
	static void NoteEnemyKilled(APlayerCharacter& Player);
	// "AutoPilot: visited N rooms, K enemies killed", once, when the run or play ends for a
	// character it drove.
	static void LogSummary(APlayerCharacter& Player);

	static int32 CurrentRoom(APlayerCharacter& Player, const ULevelGenMapIngame* Map);
	static void ShowStatus(const APlayerCharacter& Player, float AverageDistance);
	// The state's part of the step; false when the step ends there.
	static bool RunState(APlayerCharacter& Player, const ULevelGenMapIngame* Map, int32 Room, float DeltaSeconds);
	static bool ApproachCollectible(APlayerCharacter& Player, float DeltaSeconds);
	static bool PickNextRoom(APlayerCharacter& Player, const ULevelGenMapIngame* Map, int32 Room);
	// Heads for the nearest living enemy a room still counts: at it in this room, else to the
	// first room of the shortest way to its room. False when there is none to reach.
	static bool SeekCountedEnemy(APlayerCharacter& Player, const ULevelGenMapIngame& Map, int32 Room);
	// The neighbour of From on a shortest way through the room graph to To; -1 when none.
	static int32 FirstRoomToward(const ULevelGenMapIngame& Map, int32 From, int32 To);
	// Where to walk in the room: its door to Other (either offset), else its teleport location,
	// else its transform.
	static FVector RoomTarget(const ULevelGenMapIngame& Map, int32 Room, int32 DoorRoom, int32 DoorNextRoom);
	static void UseAbilities(APlayerCharacter& Player, float DeltaSeconds);
	static void RecordPosition(APlayerCharacter& Player);
	// A jump where the path point the character walks from lies on an area that asks for one.
	static void JumpWhereThePathAsks(APlayerCharacter& Player);
	static void RunDownTimers(APlayerCharacter& Player, float DeltaSeconds);
	static void HandleStuck(APlayerCharacter& Player, float AverageDistance, float DeltaSeconds);
	static void UpdatePath(APlayerCharacter& Player, float DeltaSeconds);
	static void Fight(APlayerCharacter& Player, float DeltaSeconds);
};
