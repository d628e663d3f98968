#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpse.h"
#include "SocialCorpseReplyData.generated.h"

// Another player's reply to one of the player's own ghosts.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpseReplyData
{
	GENERATED_BODY()

	// The replay's time of death, cut to a whole number.
	UPROPERTY(SaveGame)
	int32 CorpseID = 0;

	UPROPERTY(SaveGame)
	ECorpseReplyType ReplyType = ECorpseReplyType::None;

	UPROPERTY(SaveGame)
	uint8 Slot = 0;

	UPROPERTY(SaveGame)
	FDateTime LastModifiedTime;

	UPROPERTY(SaveGame)
	FString LastModifiedAccountId;

	UPROPERTY(SaveGame)
	bool HasBeenActedOn = false;

	bool operator==(const FSocialCorpseReplyData& Other) const = default;
};
