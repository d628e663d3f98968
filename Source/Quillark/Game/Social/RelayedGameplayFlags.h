#pragma once

#include "CoreMinimal.h"

/*
 * Which persistent gameplay flags a co-op client may ask the host to set or clear, and so to
 * write into every peer's save game. The host takes a flag only when its name is at most
 * MaxNameLength characters of the alphabet flag names use (letters, digits, '_', '-', '.', '[',
 * ']') and belongs to a family that content routes through the relay; everything else is dropped.
 * The families live here and nowhere else.
 */
struct QUILLARK_API FRelayedGameplayFlags
{
	static constexpr int32 MaxNameLength = 128;

	// Empty when the flag is accepted, else why it is not.
	static FString GetRefusalReason(FName Flag);
	static bool IsAccepted(FName Flag) { return GetRefusalReason(Flag).IsEmpty(); }
};
