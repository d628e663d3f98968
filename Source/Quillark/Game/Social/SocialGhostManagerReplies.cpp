// The ghost manager's replies to other players' ghosts.
#include "Game/Social/SocialGhostManager.h"

#include "Quillark.h"

void USocialGhostManager::SendGhostReply(const FString& TargetAccountId, const FSocialCorpseReplyData& Reply)
{
	FSocialPendingReply& Pending = PendingReplies.AddDefaulted_GetRef();
	Pending.TargetAccountId = TargetAccountId;
	// Copied, so it enters the queue as not acted on.
	Pending.Reply = FSocialCorpseReplyData(Reply);
	const UEnum* Types = StaticEnum<ECorpseReplyType>();
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s queued for corpse %d"), *Types->GetNameStringByValue(static_cast<int64>(Reply.ReplyType)), Reply.CorpseID);
}
