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
#include "Game/Social/SocialPlayerState.h"
#include "GameFramework/PlayerController.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/GhostReplyNotificationWidget.h"
#include "ZRNEnumUtil.h"

void USocialGhostManager::SendGhostReply(const FString& TargetAccountId, const FSocialCorpseReplyData& Reply)
{
	FSocialPendingReply& Pending = PendingReplies.AddDefaulted_GetRef();
	Pending.TargetAccountId = TargetAccountId;
	// Copied, so it enters the queue as not acted on.
	Pending.Reply = FSocialCorpseReplyData(Reply);
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s queued for corpse %d"), *ZRNUEnumToString(Reply.ReplyType), Reply.CorpseID);
}

// ---- Notifications.

void USocialGhostManager::TickGhostReplyNotifications(float DeltaTime)
{
	ReplyNotificationTimer -= DeltaTime;
	if (ReplyNotificationTimer > 0.f || !bGhostsUnlocked || !bRewardsUnlocked || IsChallengeModeActive() || SocialManager == nullptr)
	{
		return;
	}
	for (FSocialCorpseReplyData& Reply : SocialManager->GetPlayerState().CorpseReplyList)
	{
		if (Reply.HasBeenActedOn)
		{
			continue;
		}
		if (Reply.ReplyType == ECorpseReplyType::Loot)
		{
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
		return;
	}
}

void USocialGhostManager::NotifyReply(FSocialCorpseReplyData& Reply, const FString& Username)
{
	ReplyNotificationTimer = ReplyNotificationCooldown;
	Reply.HasBeenActedOn = true;
	UGhostReplyNotificationWidget* Widget = nullptr;
	const ACorvainHUD* HUD = ACorvainHUD::Get(SocialManager);
	UClass* WidgetClass = GhostAvengedNotification.Get();
	if (Reply.ReplyType == ECorpseReplyType::Avenge && HUD != nullptr && HUD->PlayerOwner != nullptr && WidgetClass != nullptr
		&& WidgetClass->IsChildOf(UGhostReplyNotificationWidget::StaticClass()))
	{
		Widget = CreateWidget<UGhostReplyNotificationWidget>(HUD->PlayerOwner, WidgetClass);
	}
	CollectAvengeReward();
	if (Widget != nullptr)
	{
		Widget->Username = Username;
		ACorvainHUD::HUDShowNotification(SocialManager, Widget);
	}
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: reply %s from %s shown for corpse %d"), *ZRNUEnumToString(Reply.ReplyType), *Username, Reply.CorpseID);
	SendAnalyticsEvent(TEXT("social_reply_recieved"), TEXT("reply_type"), ZRNUEnumToString(Reply.ReplyType), TEXT("source_user"), Username, TEXT("source_user_accountid"),
		Reply.LastModifiedAccountId, TEXT("corpse_id"), Reply.CorpseID);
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
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return;
	}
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
