/*
 * Keeps a list of friends and one item widget for each, and lets content lay them out, refresh
 * them and invite one. NativeConstruct fills Friends and then builds the items from it; the tick
 * calls Refresh, which writes the friends' current data into the existing items. An index into
 * Friends is the key content passes back to GetFriendDetail and OnInvited. Closing, whether after
 * an invitation or when multiplayer goes offline, runs through CloseWidget, which pops the screen
 * and then fires CloseCallback.
 */
#include "UI/SocialInviteWidget.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "Engine/Texture2D.h"
#include "UI/Social/OnlineStatus.h"
#include "UI/Social/SocialInviteItemWidget.h"

namespace
{
	TAutoConsoleVariable<int32> CVarFakeOnlineNum(TEXT("Corvain.Friends.FakeOnlineNum"), 0,
		TEXT("The number of fake online friends shown in the co-op invite friends list"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarFakeOfflineNum(TEXT("Corvain.Friends.FakeOfflineNum"), 0,
		TEXT("The number of fake offline friends shown in the co-op invite friends list"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarFakeInGameNum(TEXT("Corvain.Friends.FakeInGameNum"), 0,
		TEXT("The number of fake in-game friends shown in the co-op invite friends list"), ECVF_Default);

	// The most fake friends of one status a tester can ask for: the list stays a list.
	constexpr int32 MaxFakeFriends = 100;

	// A tester's friend: a name, a status and nothing the platform knows, so it cannot be invited.
	class FSocialFakeFriend final : public FOnlineFriend
	{
	public:
		FSocialFakeFriend(const FString& InName, EOnlineStatus Status)
			: Name(InName)
			, UserId(MakeShared<const FUniqueNetId>(InName, FName(TEXT("UNSET"))))
		{
			// These two flags encode the status so that USocialInviteItemWidget::SetFriend reads
			// the same one back: Offline is neither, Online is only the first, InGame is both.
			Presence.bIsOnline = Status != EOnlineStatus::Offline;
			Presence.bIsPlayingThisGame = Presence.bIsOnline && Status == EOnlineStatus::InGame;
		}

		virtual FUniqueNetIdRef GetUserId() const override { return UserId; }
		virtual FString GetRealName() const override { return Name; }
		virtual FString GetDisplayName(const FString&) const override { return Name; }
		virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override
		{
			const FString* Found = Attributes.Find(AttrName);
			if (Found != nullptr)
			{
				OutAttrValue = *Found;
			}
			return Found != nullptr;
		}
		bool SetUserLocalAttribute(const FString& AttrName, const FString& InAttrValue)
		{
			Attributes.Add(AttrName, InAttrValue);
			return true;
		}
		virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
		virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

	private:
		FString Name;
		FUniqueNetIdRef UserId;
		TMap<FString, FString> Attributes;
		FOnlineUserPresence Presence;
	};

	void AppendFakeFriends(TArray<FSocialFriend>& Out, EOnlineStatus Status, int32 Count)
	{
		// A count of 3 gives indexes 0 to 2, a negative count adds nothing, and 250 is cut to 100.
		for (int32 Index = 0; Index < FMath::Clamp(Count, 0, MaxFakeFriends); ++Index)
		{
			// The status number in the name keeps fakes of different statuses apart, since each
			// group counts from 0 again. The name also serves as the user id.
			const FString Name = FString::Printf(TEXT("FAKE_%d_%d"), static_cast<int32>(Status), Index);
			Out.Emplace(EGamePlatform::None, MakeShared<FSocialFakeFriend>(Name, Status));
		}
	}

	// The presence's "MPRank" (key in any case) when it is a whole number; else 0.
	int32 RankOf(const FOnlineUserPresence& Presence)
	{
		for (const TPair<FString, FVariantData>& Property : Presence.Status.Properties)
		{
			if (!Property.Key.Equals(TEXT("MPRank"), ESearchCase::IgnoreCase))
			{
				continue;
			}
			int32 Rank = 0;
			int64 Wide = 0;
			// Each GetValue yields a number only when the stored type matches its argument, so
			// both widths are tried and a text or float value leaves Rank at 0.
			Property.Value.GetValue(Rank);
			Property.Value.GetValue(Wide);
			// An Int64 of 42 fits and returns 42. An Int64 of 3000000000 is above the int32
			// maximum of 2147483647, so the cast is skipped and Rank, still 0, is returned.
			const bool bWideFits = Property.Value.GetType() == EOnlineKeyValuePairDataType::Int64 && Wide >= MIN_int32 && Wide <= MAX_int32;
			return bWideFits ? static_cast<int32>(Wide) : Rank;
		}
		return 0;
	}
}

void USocialInviteWidget::UpdateFriendList()
{
	// Emptied first, so a second call replaces the list instead of doubling it. Indexes taken from
	// the earlier list may then name another friend.
	Friends.Reset();
	if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->GetInviteFriends(Friends);
	}
	AppendFakeFriends(Friends, EOnlineStatus::Online, CVarFakeOnlineNum.GetValueOnGameThread());
	AppendFakeFriends(Friends, EOnlineStatus::Offline, CVarFakeOfflineNum.GetValueOnGameThread());
	AppendFakeFriends(Friends, EOnlineStatus::InGame, CVarFakeInGameNum.GetValueOnGameThread());
}

void USocialInviteWidget::NativeConstruct()
{
	UpdateFriendList();
	// Construction can run more than once for a widget, so items from an earlier pass are dropped
	// before new ones are added.
	FriendWidgets.Reset();
	APlayerController* Owner = GetOwningPlayer();
	for (int32 Index = 0; Index < Friends.Num() && Owner != nullptr && ItemClass != nullptr; ++Index)
	{
		USocialInviteItemWidget* Item = CreateWidget<USocialInviteItemWidget>(Owner, ItemClass.Get());
		if (Item == nullptr)
		{
			continue;
		}
		// The item stores this position in Friends, the number OnInvited and GetFriendDetail look
		// up.
		Item->SetFriend(Index, Friends[Index]);
		Item->SetVisibility(ESlateVisibility::Visible);
		FriendWidgets.Add(Item);
	}
	// Called after the loop, so content finds FriendWidgets complete.
	BuildInviteFriendsPage();
	Super::NativeConstruct();
}

void USocialInviteWidget::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Only a fresh entry binds; coming back to the screen keeps the binding it has.
	if (bFreshEntry && Social != nullptr)
	{
		Social->OnMultiplayerStateChanged.AddUniqueDynamic(this, &USocialInviteWidget::MultiplayerStateChanged);
	}
}

void USocialInviteWidget::ZRNTick(float DeltaTime)
{
	Super::ZRNTick(DeltaTime);
	RefreshCountdown -= DeltaTime;
	// The countdown starts at 0, so the first tick with a positive delta refreshes at once. After
	// that Refresh sets it to RefreshInterval, 15 seconds by default, and any overshoot is
	// dropped.
	if (RefreshCountdown <= 0.0f)
	{
		Refresh();
	}
}

void USocialInviteWidget::Refresh()
{
	// The list is fetched again only while it is empty. Otherwise the items reread name and
	// presence from the friend objects already held.
	if (Friends.Num() == 0)
	{
		UpdateFriendList();
	}
	// The items keep their places; a friend list that shrank leaves the items past it alone.
	for (int32 Index = 0; Index < FriendWidgets.Num() && Index < Friends.Num(); ++Index)
	{
		if (FriendWidgets[Index] != nullptr)
		{
			FriendWidgets[Index]->SetFriend(Index, Friends[Index]);
		}
	}
	UpdateInviteFriendsPage();
	RefreshCountdown = RefreshInterval;
}

bool USocialInviteWidget::GetFriendDetail(int32 FriendIndex, FInviteFriendDetail& FriendDetail)
{
	// On a bad index FriendDetail is left untouched, so the caller must check the result before
	// reading it.
	if (!Friends.IsValidIndex(FriendIndex))
	{
		return false;
	}
	const FSocialFriend& Friend = Friends[FriendIndex];
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const FOnlineUserPresence& Presence = Friend.Friend->GetPresence();
	FriendDetail.GamePlatform = Friend.Platform;
	FriendDetail.DisplayName = FText::FromString(Friend.Friend->GetDisplayName());
	FriendDetail.ProfileID = Social != nullptr ? Social->GetUserAvatarTexture2D(*Friend.Friend) : nullptr;
	FriendDetail.Rank = RankOf(Presence);
	FriendDetail.Status = FText::FromString(Presence.Status.StatusStr);
	return true;
}

void USocialInviteWidget::OnInvited(int32 FriendIndex)
{
	if (!Friends.IsValidIndex(FriendIndex))
	{
		return;
	}
	const FSocialFriend& Friend = Friends[FriendIndex];
	// Fake friends (no platform) and friends not in this game cannot join: the screen stays.
	if (Friend.Platform == EGamePlatform::None || !Friend.Friend->GetPresence().bIsPlayingThisGame)
	{
		return;
	}
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const UWorld* World = GetWorld();
	const APlayerController* First = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	if (Social != nullptr && Social->SessionManager != nullptr)
	{
		// The invitation goes out in the name of the first local player, or index 0 when there is
		// no controller.
		Social->SessionManager->SendSessionInvite(First != nullptr ? First->NetPlayerIndex : 0, Social->GetActiveGameSession(), Friend.Friend->GetUserId());
	}
	CloseWidget(true);
}

void USocialInviteWidget::CloseWidget(bool bSelected)
{
	// The pop is requested before the callback runs, so the callback's owner hears of the closing
	// after the screen manager does. An unbound callback is simply skipped.
	PopScreenUntilName(GetScreenName(), -1);
	CloseCallback.ExecuteIfBound(bSelected, 0);
}

void USocialInviteWidget::MultiplayerStateChanged()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Other state changes leave the screen open, and so does a missing social manager.
	if (Social != nullptr && Social->GetMultiplayerState() == ESocialMultiplayerState::Offline)
	{
		CloseWidget(false);
	}
}
