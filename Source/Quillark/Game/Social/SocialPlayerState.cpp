#include "Game/Social/SocialPlayerState.h"

#include "Game/Social/SocialGhostTweakables.h"

void FSocialPlayerState::AddCorpseReply(const FSocialCorpseReplyData& Reply)
{
	CorpseReplyList.Add(FSocialCorpseReplyData(Reply));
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
