// The ghost manager's replies: those it sends to other players' ghosts and those it shows for
// the player's own.
#include "Game/Social/SocialGhostManager.h"

#include "Blueprint/UserWidget.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootResult.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialPlayerState.h"
#include "GameFramework/PlayerController.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/GhostReplyNotificationWidget.h"
#include "ZRNEnumUtil.h"

// Moves replies through two lists: PendingReplies on the way out and the player state's
// CorpseReplyList on the way in. Queued replies are submitted one at a time by
// TickGhostReplySubmission. TickGhostReplyGathering lists incoming ones, and OnRepliesListed
// stores them, saves, then deletes their messages. TickGhostReplyNotifications later walks the
// stored list and passes an avenge to NotifyReply, which collects the reward. Uploads must be
// recorded through RememberUploadedCorpses before their answers are gathered, or those answers are
// refused.
void USocialGhostManager::SendGhostReply(const FString& TargetAccountId, const FSocialCorpseReplyData& Reply)
{
	FSocialPendingReply& Pending = PendingReplies.AddDefaulted_GetRef();
	Pending.TargetAccountId = TargetAccountId;
	// Copied, so it enters the queue as not acted on.
	Pending.Reply = FSocialCorpseReplyData(Reply);
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s queued for corpse %d"), *ZRNUEnumToString(Reply.ReplyType), Reply.CorpseID);
}

// ---- Submission.

void USocialGhostManager::TickGhostReplySubmission(float DeltaTime)
{
	if (!SocialGhostTweakables::EnableReplies.Get())
	{
		return;
	}
	// Keeps falling while the queue is empty, so a reply queued after a long pause goes out on the
	// next tick.
	ReplySubmissionCooldown -= DeltaTime;
	if (ReplySubmissionCooldown > 0.f || bReplySubmissionInFlight || PendingReplies.IsEmpty() || SocialManager == nullptr)
	{
		return;
	}
	bReplySubmissionInFlight = true;
	// Copied, because RemoveAt destroys the queue's own element. Taking index 0 sends replies in
	// the order they were queued.
	const FSocialPendingReply Pending = PendingReplies[0];
	PendingReplies.RemoveAt(0);
	const FSocialCorpseReplyData& Reply = Pending.Reply;
	SendAnalyticsEvent(TEXT("social_post_reply"), TEXT("reply_type"), ZRNUEnumToString(Reply.ReplyType), TEXT("target_user"), SocialManager->ResolveUsername(Pending.TargetAccountId),
		TEXT("target_user_accountid"), Pending.TargetAccountId, TEXT("corpse_id"), Reply.CorpseID);
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s sent for corpse %d"), *ZRNUEnumToString(Reply.ReplyType), Reply.CorpseID);
	// The manager may be destroyed before the request ends. The weak pointer then yields null and
	// the callback does nothing.
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	SocialManager->SubmitPlayerCorpseReplyData(Pending.TargetAccountId, Reply).OnComplete([WeakThis]() {
		if (USocialGhostManager* Manager = WeakThis.Get())
		{
			Manager->bReplySubmissionInFlight = false;
			Manager->ReplySubmissionCooldown = SocialGhostTweakables::MinTimeBetweenReplySubmissions.Get();
		}
	});
}

// ---- Gathering.

void USocialGhostManager::TickGhostReplyGathering(float DeltaTime)
{
	const UWorld* World = GetManagerWorld();
	// Any of these conditions also stops the countdown below, so gathering resumes with the
	// cooldown where it was left.
	if (RegisteredPlayer == nullptr || World == nullptr || World->GetNetMode() == NM_Client || IsChallengeModeActive() || !SocialGhostTweakables::EnableStreaming.Get()
		|| !SocialGhostTweakables::EnableReplies.Get())
	{
		return;
	}
	ReplyGatheringCooldown -= DeltaTime;
	if (ReplyGatheringCooldown > 0.f || bReplyGatheringInFlight)
	{
		return;
	}
	bReplyGatheringInFlight = true;
	ReplyGatheringCooldown = static_cast<float>(SocialGhostTweakables::MinTimeBetweenGhostReplyQueries.Get());
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	// The listing deletes nothing: a reply leaves the service only once it is kept.
	SocialManager->RequestPlayerCorpseReplyData(SocialManager->GetAccountId(), false)
		.OnSuccess([WeakThis](const TArray<FSocialCorpseReplyData>& Listed) {
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				Manager->OnRepliesListed(Listed);
			}
		})
		.OnComplete([WeakThis]() {
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				// Set again so that the pause runs from the end of the request. With a minimum of
				// 60 seconds and a request of 5, the next one starts about 65 seconds after this
				// one began.
				Manager->ReplyGatheringCooldown = static_cast<float>(SocialGhostTweakables::MinTimeBetweenGhostReplyQueries.Get());
				Manager->bReplyGatheringInFlight = false;
			}
		});
}

void USocialGhostManager::OnRepliesListed(const TArray<FSocialCorpseReplyData>& Listed)
{
	TArray<FString> Settled;
	// Written at once, before their messages are deleted from the service.
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(SocialManager);
	// Storing comes first in the condition, so it happens even without a save game. A listing of
	// nothing but duplicates stores nothing and skips the save, yet can still have messages to
	// delete.
	if (StoreListedReplies(Listed, Settled) > 0 && SaveGame != nullptr)
	{
		SaveGame->MarkAsDirty(ESavePriority::Immediate);
	}
	if (Settled.Num() == 0)
	{
		return;
	}
	SocialManager->DeletePlayerCorpseReplyMessages(SocialManager->GetAccountId(), Settled).OnSuccess([](const int32& Deleted) {
		UE_LOG(LogQuillark, Log, TEXT("Ghosts: %d reply messages deleted"), Deleted);
	});
}

void USocialGhostManager::RememberUploadedCorpses(const TArray<FSocialGhostReplay>& Replays)
{
	for (const FSocialGhostReplay& Replay : Replays)
	{
		// The cast gives the same int32 form as the CorpseID of a reply, which is what
		// StoreListedReplies compares.
		SocialManager->GetPlayerState().AddUploadedCorpseId(static_cast<int32>(Replay.GetCorpseId()));
	}
}

// ---- Gathering.

int32 USocialGhostManager::StoreListedReplies(const TArray<FSocialCorpseReplyData>& Listed, TArray<FString>& OutSettled)
{
	FSocialPlayerState& State = SocialManager->GetPlayerState();
	// Replies come from any account: only answers to the player's own uploads are believed.
	const TSet<int32> Uploaded(State.UploadedCorpseIds);
	// Starts with the corpses already answered and grows as replies are taken, so of two answers
	// to one corpse in the same listing only the first is stored.
	TSet<int32> Answered;
	for (const FSocialCorpseReplyData& Stored : State.CorpseReplyList)
	{
		Answered.Add(Stored.CorpseID);
	}
	TMap<FString, int32> PerSender;
	int32 Considered = 0;
	TArray<FSocialCorpseReplyData> Taken;
	int32 Duplicates = 0;
	int32 Refused = 0;
	for (const FSocialCorpseReplyData& Reply : Listed)
	{
		// Limits the work per listing. With a cap of 50 and 60 listed, the last 10 are neither
		// stored nor settled, so their messages are not deleted.
		if (Considered == MaxRepliesPerGathering)
		{
			break;
		}
		++Considered;
		// Every message a sender sent counts, taken or not.
		const int32 FromSender = ++PerSender.FindOrAdd(Reply.LastModifiedAccountId.ToLower());
		// FromSender already includes this reply: with a limit of 3, the sender's fourth is
		// refused. Lowercasing the account id keeps different spellings of it under one count.
		// Refused replies never reach OutSettled.
		if (FromSender > MaxRepliesPerSender || !Uploaded.Contains(Reply.CorpseID))
		{
			++Refused;
			continue;
		}
		const bool bDuplicate = Answered.Contains(Reply.CorpseID);
		// Runs before the duplicate check on purpose: a duplicate's message is settled too, or it
		// would come back with later listings. A reply without a message id can be stored but not
		// deleted.
		if (!Reply.MessageId.IsEmpty())
		{
			OutSettled.Add(Reply.MessageId);
		}
		if (bDuplicate)
		{
			++Duplicates;
			continue;
		}
		Answered.Add(Reply.CorpseID);
		Taken.Add(Reply);
	}
	State.AddCorpseReplies(Taken);
	const int32 Stored = Taken.Num();
	RefusedReplyCount += Refused;
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: %d replies listed: %d stored, %d duplicates, %d refused, %d past the cap"), Listed.Num(), Stored, Duplicates, Refused,
		Listed.Num() - Considered);
	return Stored;
}

// ---- Notifications.

void USocialGhostManager::TickGhostReplyNotifications(float DeltaTime)
{
	ReplyNotificationTimer -= DeltaTime;
	if (ReplyNotificationTimer > 0.f || !bGhostsUnlocked || !bRewardsUnlocked || IsChallengeModeActive() || SocialManager == nullptr)
	{
		return;
	}
	// Taken by reference, so that HasBeenActedOn is set in the player state itself and not on a
	// copy.
	for (FSocialCorpseReplyData& Reply : SocialManager->GetPlayerState().CorpseReplyList)
	{
		if (Reply.HasBeenActedOn)
		{
			continue;
		}
		if (Reply.ReplyType == ECorpseReplyType::Loot)
		{
			// Loot replies are marked without a notice or a reward, and the walk goes on to the
			// next reply.
			Reply.HasBeenActedOn = true;
			continue;
		}
		// An avenge waits while notices are not welcome, and until its sender has a name.
		if (!SocialManager->ShouldAllowNotifications())
		{
			return;
		}
		const FString Username = SocialManager->ResolveUsername(Reply.LastModifiedAccountId);
		if (!Username.IsEmpty())
		{
			NotifyReply(Reply, Username);
		}
		// Ends the walk whether or not a notice was shown, so a call shows at most one. When the
		// name is still missing the timer is not restarted, and the same reply is tried again on
		// the next call.
		return;
	}
}

void USocialGhostManager::NotifyReply(FSocialCorpseReplyData& Reply, const FString& Username)
{
	ReplyNotificationTimer = ReplyNotificationCooldown;
	// Marked before the reward is collected, so a later walk passes over this reply and it cannot
	// pay twice.
	Reply.HasBeenActedOn = true;
	UGhostReplyNotificationWidget* Widget = nullptr;
	const ACorvainHUD* HUD = ACorvainHUD::Get(SocialManager);
	UClass* WidgetClass = GhostAvengedNotification.Get();
	if (Reply.ReplyType == ECorpseReplyType::Avenge && HUD != nullptr && HUD->PlayerOwner != nullptr && WidgetClass != nullptr
		&& WidgetClass->IsChildOf(UGhostReplyNotificationWidget::StaticClass()))
	{
		Widget = CreateWidget<UGhostReplyNotificationWidget>(HUD->PlayerOwner, WidgetClass);
	}
	// Collected with or without a widget: a missing HUD, owner or widget class costs the player
	// the notice, not the reward.
	CollectAvengeReward();
	if (Widget != nullptr)
	{
		Widget->Username = Username;
		ACorvainHUD::HUDShowNotification(SocialManager, Widget);
	}
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s from %s shown for corpse %d"), *ZRNUEnumToString(Reply.ReplyType), *Username, Reply.CorpseID);
	SendAnalyticsEvent(TEXT("social_reply_recieved"), TEXT("reply_type"), ZRNUEnumToString(Reply.ReplyType), TEXT("source_user"), Username, TEXT("source_user_accountid"),
		Reply.LastModifiedAccountId, TEXT("corpse_id"), Reply.CorpseID);
	// Comes last, after the reply is marked and the reward collected, so that the save is flagged
	// once both have changed.
	UCorvainSaveGame::MarkDirty(SocialManager);
}

void USocialGhostManager::CollectAvengeReward()
{
	ULootManager* Loot = ULootManager::Get(SocialManager);
	UWorld* World = GetManagerWorld();
	FLootResult Result;
	if (Loot == nullptr || World == nullptr
		|| !Loot->DetermineLootEx(ECollectibleDropGroup::SocialAvengeReply, static_cast<ECollectibleSpawnPolicy>(0), {}, false, {}, {}, Result, false, true))
	{
		return;
	}
	UClass* Class = Result.ActorClass.Get();
	// Checked before spawning, because the spawn below treats the new actor as an
	// ACollectibleBase.
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return;
	}
	// Deferred, so the fly-out settings and user policy are in place before FinishSpawning runs
	// the actor's construction and start of play. AlwaysSpawn keeps anything standing at the
	// origin from blocking it.
	ACollectibleBase* Reward = World->SpawnActorDeferred<ACollectibleBase>(Class, FTransform::Identity, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Reward == nullptr)
	{
		return;
	}
	Reward->bShouldFlyOut = true;
	Reward->SetUserPolicy(static_cast<ECollectibleUserPolicy>(0));
	Reward->FlyOutMaxDistance = 500.f;
	Reward->FinishSpawning(FTransform::Identity);
	// The reward goes straight to the player: nobody walks to the world's origin for it.
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(World, 0))
	{
		Reward->ForceCollect(Player);
	}
}
