#pragma once

#include "CoreMinimal.h"
#include "SocialGhostReplay.generated.h"

// A recorded ghost run. It travels as bytes: compressed container around its own serialisation,
// cached once made so writing it again returns the same bytes.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostReplay
{
	GENERATED_BODY()

	static constexpr int32 CurrentVersion = 11;

	UPROPERTY()
	int32 Version = 0;

	// Reads or writes the replay, its version first; false when the data is not a replay.
	bool Serialize(FArchive& Ar);

	// The cached byte form, made on first use.
	const TArray<uint8>& GetSerializedData();

	// Takes the bytes as the cache and decodes them; a failure empties the cache.
	bool SetSerializedData(const TArray<uint8>& Bytes);

	const TArray<uint8>& GetCachedSerializedData() const { return SerializedData; }
	void InvalidateSerializedData() { SerializedData.Empty(); }

private:
	TArray<uint8> SerializedData;
};
