#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpse.h"
#include "SocialCorpseScore.generated.h"

class FArchive;

/*
 * The corpse container: the payload of a stored corpse object, with or without the replays'
 * bytes (both sides must agree on which). Its bytes are other players' data: the inflated form
 * is at most MaxInflatedBytes, more than MaxCorpses, a count the data cannot hold or a replay
 * above MaxReplayBytes fails the read, and a failed read leaves the container as it was.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpseScore
{
	GENERATED_BODY()

	static constexpr int32 CurrentVersion = 7;
	static constexpr int32 MaxInflatedBytes = 4 * 1024 * 1024;
	static constexpr int32 MaxReplayBytes = MaxInflatedBytes;
	static constexpr int32 MaxCorpses = 64;

	UPROPERTY()
	int32 Version = 0;

	UPROPERTY()
	TArray<FSocialCorpse> Corpses;

	// Both directions; loading refuses another version unless bAcceptAnyVersion.
	bool Serialize(bool bWithReplayBytes, FArchive& Ar, bool bAcceptAnyVersion);
	// Writes this version's form and compresses it; empty when compression fails.
	TArray<uint8> GetSerializedData(bool bWithReplayBytes);
	bool SetSerializedData(bool bWithReplayBytes, const TArray<uint8>& Bytes, bool bAcceptAnyVersion);
};
