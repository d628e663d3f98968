#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Game/Social/SocialCorpseDataCache.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "Game/Social/SocialDummyPlayerStateState.h"
#include "Game/Social/SocialGhostReplay.h"
#include "SocialPlayerState.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FSocialUsePedestalRecord
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame)
	int32 Id = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	int32 Cycle = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	bool TookFromPedestal = false;

	bool operator==(const FSocialUsePedestalRecord& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FSocialRoomState
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	double LastSubmittedCorpseTimestamp = 0.0;

	bool operator==(const FSocialRoomState& Other) const = default;
};

// The social layer's per-player record kept in the save game; the fields without the SaveGame
// flag start empty at every load.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialPlayerState
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame)
	float Clarity = 0.0f;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FDateTime LastClarityChangeTime;

	// Pedestals used in the current cycle.
	UPROPERTY(SaveGame)
	TArray<FSocialUsePedestalRecord> UsedPedestals;

	// Daily-challenge scores submitted, at most one per challenge id.
	UPROPERTY(SaveGame)
	TArray<FSocialChallengeSubmission> ChallengeSubmissions;

	// The player's last tower-mode score submission; none until the first.
	UPROPERTY(SaveGame)
	FSocialChallengeSubmission TimelessTowerSubmission;

	UPROPERTY(SaveGame)
	TArray<int64> StartedChallengeIds;

	// Other players' corpses by room.
	UPROPERTY()
	FSocialCorpseDataCache RemoteCorpseCache;

	// Own recorded deaths not yet submitted; stored by the save game's trailer.
	UPROPERTY()
	TArray<FSocialGhostReplay> LocalCorpseList;

	// Replies to the player's own ghosts.
	UPROPERTY(SaveGame)
	TArray<FSocialCorpseReplyData> CorpseReplyList;

	UPROPERTY(SaveGame)
	TMap<int64, FSocialRoomState> RoomStates;

	// The offline back-end's state.
	UPROPERTY()
	FSocialDummyPlayerStateState DummyState;

	// A match left open; the social manager takes it at start-up.
	UPROPERTY(SaveGame)
	FString OrphanMatchId;

	UPROPERTY(SaveGame)
	bool LocalCorpseListDirty = false;

	UPROPERTY(SaveGame)
	bool bHasSeenGhost = false;

	UPROPERTY(SaveGame)
	float TimeSinceLastZombieSpawn = 0.0f;

	// The corpse ids of the player's latest uploads, oldest first: only a reply naming one of
	// them is taken from the mailbox.
	UPROPERTY(SaveGame)
	TArray<int32> UploadedCorpseIds;
	static constexpr int32 MaxUploadedCorpseIds = 1000;

	// Appends a reply as not acted on; past the reply history's cap the oldest goes.
	void AddCorpseReply(const FSocialCorpseReplyData& Reply);
	// The same for several at once, trimmed once.
	void AddCorpseReplies(const TArray<FSocialCorpseReplyData>& Replies);
	// A stored reply answers that corpse, of whatever type.
	bool HasCorpseReply(int32 CorpseID) const;
	// Remembers an uploaded corpse's id once, dropping the oldest past the cap.
	void AddUploadedCorpseId(int32 CorpseID);
	// A made-up reply from accountId stamped now, for the debug window; the save game is not
	// marked changed.
	void AddLocalCorpseReply(const FString& AccountId, bool bAvenge);
};
