#pragma once

#include "CoreMinimal.h"

class APlayerCharacter;

// The player character's per-frame steps of its tick, in the tick's order (PlayerCharacterSteps.cpp);
// a friend of the character, so that its header keeps only what others call.
struct QUILLARK_API FPlayerCharacterSteps
{
	static void UpdateLocalCamera(APlayerCharacter& Player);
	static void UpdatePingTimers(APlayerCharacter& Player, float DeltaSeconds);
	static void UpdateDisplayName(APlayerCharacter& Player);
	static void UpdateLedgeVaultBookkeeping(APlayerCharacter& Player, float DeltaSeconds);
	static void UpdateCustomDepth(APlayerCharacter& Player);
	static void UpdateTagWatches(APlayerCharacter& Player);
	static void UpdateReviveProgress(APlayerCharacter& Player, float DeltaSeconds);
	static void UpdateRemoteCameraBlocker(APlayerCharacter& Player);
	static bool ShouldRunStuckCheck(const APlayerCharacter& Player);
	static void UpdateStuckCheck(APlayerCharacter& Player, float DeltaSeconds);
	static void UpdateDashHeldToSprint(APlayerCharacter& Player, float DeltaSeconds);
};
