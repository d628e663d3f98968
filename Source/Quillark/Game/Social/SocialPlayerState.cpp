/*
 * Keeps two bounded histories in the player's social record, corpse replies and uploaded corpse
 * ids: both append at the end and drop from the front, so the oldest entries go first.
 */
#include "Game/Social/SocialPlayerState.h"

#include "Game/Social/SocialGhostTweakables.h"

void FSocialPlayerState::AddCorpseReply(const FSocialCorpseReplyData& Reply)
{
	AddCorpseReplies({Reply});
}

void FSocialPlayerState::AddCorpseReplies(const TArray<FSocialCorpseReplyData>& Replies)
{
	for (const FSocialCorpseReplyData& Reply : Replies)
	{
		CorpseReplyList.Add(FSocialCorpseReplyData(Reply));
	}
	// A negative setting counts as 0 and empties the list. With a cap of 100 and 103 replies, the
	// first 3 are removed.
	const int32 Cap = FMath::Max(SocialGhostTweakables::MaxReplyHistory.Get(), 0);
	if (CorpseReplyList.Num() > Cap)
	{
		CorpseReplyList.RemoveAt(0, CorpseReplyList.Num() - Cap);
	}
}

bool FSocialPlayerState::HasCorpseReply(int32 CorpseID) const
{
	return CorpseReplyList.ContainsByPredicate([CorpseID](const FSocialCorpseReplyData& Stored) { return Stored.CorpseID == CorpseID; });
}

void FSocialPlayerState::AddLocalCorpseReply(const FString& AccountId, bool bAvenge)
{
	FSocialCorpseReplyData Reply;
	Reply.CorpseID = static_cast<int32>(FDateTime::UtcNow().ToUnixTimestamp());
	Reply.ReplyType = bAvenge ? ECorpseReplyType::Avenge : ECorpseReplyType::Loot;
	Reply.Slot = 255;
	Reply.LastModifiedTime = FDateTime::UtcNow();
	Reply.LastModifiedAccountId = AccountId;
	AddCorpseReply(Reply);
}

void FSocialPlayerState::AddUploadedCorpseId(int32 CorpseID)
{
	// A known id keeps its old place, so adding it again doesn't delay its removal.
	if (UploadedCorpseIds.Contains(CorpseID))
	{
		return;
	}
	UploadedCorpseIds.Add(CorpseID);
	if (UploadedCorpseIds.Num() > MaxUploadedCorpseIds)
	{
		UploadedCorpseIds.RemoveAt(0, UploadedCorpseIds.Num() - MaxUploadedCorpseIds);
	}
}
