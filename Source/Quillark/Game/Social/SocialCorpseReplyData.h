#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpse.h"
#include "SocialCorpseReplyData.generated.h"

// Another player's reply to one of the player's own ghosts.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpseReplyData
{
	GENERATED_BODY()

	FSocialCorpseReplyData() = default;
	// A copy enters any list as not acted on yet; assignment carries the flag.
	FSocialCorpseReplyData(const FSocialCorpseReplyData& Other)
		: CorpseID(Other.CorpseID)
		, ReplyType(Other.ReplyType)
		, Slot(Other.Slot)
		, LastModifiedTime(Other.LastModifiedTime)
		, LastModifiedAccountId(Other.LastModifiedAccountId)
		, MessageId(Other.MessageId)
	{
	}
	FSocialCorpseReplyData& operator=(const FSocialCorpseReplyData& Other) = default;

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

	// The mailbox message a listed reply came from, so that exactly the replies kept can be
	// deleted from the service; never saved, empty in a reply being sent.
	FString MessageId;

	// The reply itself: the message it travelled in is no part of it.
	bool operator==(const FSocialCorpseReplyData& Other) const;

	// The form a reply travels in: the corpse id (sign-extended) in the high half, the type in
	// bits 16-23 and the slot in the low byte.
	int64 ToPackedValue() const;
	// Reads the three back; any type byte is taken as it stands (the caller checks it).
	void FromPackedValue(int64 Packed);
};
