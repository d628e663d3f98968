#pragma once

#include "CoreMinimal.h"
#include "SocialCorpse.generated.h"

// How a player answered another player's ghost.
UENUM(BlueprintType)
enum class ECorpseReplyType : uint8
{
	None = 0,
	Avenge = 1,
	Loot = 2,
};

// Another player's stored death, as the online services hold it, with its replay once fetched.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpse
{
	GENERATED_BODY()

	// The service object's id.
	UPROPERTY(SaveGame)
	FString Id;

	UPROPERTY(SaveGame)
	FString AccountId;

	UPROPERTY(SaveGame)
	int64 RoomId = 0;

	UPROPERTY(SaveGame)
	FString PayloadId;

	// Where the ghost starts, relative to its room.
	UPROPERTY(SaveGame)
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(SaveGame)
	bool GhostAvailable = false;

	// The replay's bytes are held (they are not kept in the save).
	UPROPERTY()
	bool GhostRetrieved = false;

	// The replay's compressed byte form.
	UPROPERTY()
	TArray<uint8> GhostReplay;

	UPROPERTY(SaveGame)
	ECorpseReplyType GhostReplyType = ECorpseReplyType::None;

	UPROPERTY(SaveGame)
	int64 GhostReplyAccountId = 0;

	// 0 until the ghost has been shown.
	UPROPERTY(SaveGame)
	double GhostLastShownTimestamp = 0.0;

	// When the replay was downloaded.
	UPROPERTY(SaveGame)
	double RetrievedTimestamp = 0.0;

	UPROPERTY(SaveGame)
	bool UnsupportedReplay = false;

	UPROPERTY(SaveGame)
	int32 UnsupportedReplayVersion = -1;

	bool operator==(const FSocialCorpse& Other) const = default;
};
