// The social manager's answers about who a player is: account ids and display names, avatars,
// friends, the block list, communication restrictions and the platform profile.
#include "Game/Social/CorvainSocialManager.h"

#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Font.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Fonts/FontRasterizer.h"
#include "Game/Social/SocialFriend.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "HAL/PlatformTime.h"
#include "INimbrelModuleInterface.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "NimbrelAuthInterface.h"
#include "OnlineSubsystem.h"
#include "TimerManager.h"
#include "UObject/Package.h"

#include <cstring>
#include <cwctype>

namespace
{
	// A request whose outcome is fixed: done (and succeeded) when it starts, or decided at its
	// first tick.
	template <typename TResult>
	struct TFixedOutcomeTask : public TSocialTask<TResult>
	{
		enum class EWhen : uint8
		{
			StartSucceeds,
			TickSucceeds,
			TickFails,
		};

		// The name is kept as a bare pointer, so it must outlive the task; the callers here pass
		// string literals.
		TFixedOutcomeTask(const TCHAR* InTypeName, EWhen InWhen)
			: TypeName(InTypeName)
			, When(InWhen)
		{
		}

		virtual FString GetTypeName() const override { return TypeName; }
		// Start returns true for all three outcomes, unlike FResolveUsernameTask, whose false is a
		// failure to start. The members need "this->" because the base class depends on the
		// template parameter.
		virtual bool Start() override
		{
			if (When == EWhen::StartSucceeds)
			{
				this->bDone = true;
				this->bSucceeded = true;
			}
			return true;
		}
		virtual bool Tick(float DeltaTime) override
		{
			// Can only raise the success flag, never clear it, so TickFails needs no branch of its
			// own.
			this->bSucceeded = this->bSucceeded || When == EWhen::TickSucceeds;
			return true;
		}

		const TCHAR* TypeName;
		EWhen When;
	};

	// The name of one account. No back-end here answers it, so it fails as it starts rather than
	// hold one of the running slots until every task is cancelled.
	struct FResolveUsernameTask : public TSocialTask<FString>
	{
		explicit FResolveUsernameTask(FString InAccountId)
			: AccountId(MoveTemp(InAccountId))
		{
		}

		virtual FString GetTypeName() const override { return TEXT("ResolveUsername"); }
		virtual bool Start() override { return false; }

		FString AccountId;
	};

	// A failed name request is not made again for this long.
	constexpr double UsernameRetrySeconds = 60.0;
	// The batch look-up asks for at most this many accounts a request.
	constexpr int32 UsernameBatchSize = 30;
	// Ids and names the services send are at most this long.
	constexpr int32 MaxAccountTextBytes = 128;
	// The largest platform picture taken; a larger one gets the initial letter.
	constexpr int32 MaxAvatarSide = 512;
	constexpr int32 InitialAvatarSide = 64;
	constexpr int32 InitialAvatarFontSize = 30;
	// In seconds, between asking for the blocked-user check and running it.
	constexpr float BlockedUserCheckDelay = 0.5f;
	// Both thresholds are inclusive, and GetGroupBucket needs both to be met.
	constexpr int32 MinConfidenceToBlacklistPlayer = 75;
	constexpr int32 MinPercentileRankToBlacklistPlayer = 90;

	// An account id goes into a request's query as it stands: only the characters the services'
	// ids are made of.
	bool IsSendableAccountId(const FString& Id)
	{
		// The limit is inclusive: 128 characters pass, 129 do not.
		if (Id.IsEmpty() || Id.Len() > MaxAccountTextBytes)
		{
			return false;
		}
		for (const TCHAR Char : Id)
		{
			// Separators such as '&', '=', '%' and '/' are refused, so "ab-1:2" passes and "a&b"
			// does not.
			const bool bAllowed = (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9') || Char == '-' || Char == '_' || Char == '.' || Char == ':';
			if (!bAllowed)
			{
				return false;
			}
		}
		return true;
	}

	// A reply names at most the accounts asked for, with ids and names of bounded length.
	bool IsBoundedReply(const FAuth_OnGetAccountsCompleteCallbackInfo& Reply, int32 BatchCount)
	{
		// Fewer accounts than asked for is accepted.
		if (Reply.Accounts.Num() > BatchCount)
		{
			return false;
		}
		for (const FAuth_Account& Account : Reply.Accounts)
		{
			// An empty display name passes, since only its length is bounded; an empty id does
			// not, as it is the cache key.
			if (Account.Id.IsEmpty() || Account.Id.Len() > MaxAccountTextBytes || Account.DisplayName.Len() > MaxAccountTextBytes)
			{
				return false;
			}
		}
		return true;
	}

	// The display name's first character upper-cased (none for an empty name).
	FString InitialOf(const FString& DisplayName)
	{
		const TArray<uint32> Points = FFontRasterizer::DecodeUtf8(DisplayName);
		if (Points.Num() == 0)
		{
			return FString();
		}
		// Works on the first code point, not the first byte, so a multi-byte letter stays whole.
		const uint32 Upper = static_cast<uint32>(std::towupper(static_cast<wint_t>(Points[0])));
		char Bytes[5] = {};
		// Encodes the letter back to UTF-8 in one to four bytes; the fifth byte stays zero as
		// terminator. U+00C9 takes the second branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x09 gives
		// 0x89.
		if (Upper < 0x80)
		{
			Bytes[0] = static_cast<char>(Upper);
		}
		else if (Upper < 0x800)
		{
			Bytes[0] = static_cast<char>(0xC0 | (Upper >> 6));
			Bytes[1] = static_cast<char>(0x80 | (Upper & 0x3F));
		}
		else if (Upper < 0x10000)
		{
			Bytes[0] = static_cast<char>(0xE0 | (Upper >> 12));
			Bytes[1] = static_cast<char>(0x80 | ((Upper >> 6) & 0x3F));
			Bytes[2] = static_cast<char>(0x80 | (Upper & 0x3F));
		}
		else
		{
			Bytes[0] = static_cast<char>(0xF0 | (Upper >> 18));
			Bytes[1] = static_cast<char>(0x80 | ((Upper >> 12) & 0x3F));
			Bytes[2] = static_cast<char>(0x80 | ((Upper >> 6) & 0x3F));
			Bytes[3] = static_cast<char>(0x80 | (Upper & 0x3F));
		}
		return FString(Bytes);
	}

	// The platform's own picture, when it has a sane size.
	UTexture2D* MakePlatformAvatar(const FOnlineUser& User)
	{
		int32 Width = 0;
		int32 Height = 0;
		TArray<uint8> Rgba;
		// The side limits are tested before the product, so Width * Height * 4 is at most 512 *
		// 512 * 4 = 1048576 and cannot overflow. The exact byte count is required because the copy
		// below trusts it to match the texture.
		if (!User.GetAvatar(Width, Height, Rgba) || Width <= 0 || Height <= 0 || Width > MaxAvatarSide || Height > MaxAvatarSide
			|| Rgba.Num() != Width * Height * 4)
		{
			return nullptr;
		}
		UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_R8G8B8A8);
		if (Texture == nullptr)
		{
			return nullptr;
		}
		FByteBulkData& Bulk = Texture->GetPlatformData()->Mips[0].BulkData;
		// The source bytes are already in the texture's R, G, B, A order, so one copy is enough.
		// The caller uploads the result with UpdateResource.
		std::memcpy(Bulk.Lock(LOCK_READ_WRITE), Rgba.GetData(), static_cast<size_t>(Rgba.Num()));
		Bulk.Unlock();
		return Texture;
	}

	// The initial letter, white on black, read back into a BGRA texture.
	UTexture2D* MakeInitialAvatar(const FOnlineUser& User)
	{
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Target->ClearColor = FLinearColor::Black;
		Target->InitAutoFormat(InitialAvatarSide, InitialAvatarSide);
		Target->UpdateResourceImmediate(true);
		UCanvas* Canvas = NewObject<UCanvas>(GetTransientPackage());
		Canvas->SetRenderTarget(Target);
		// Placed at the middle, 32 by 32. An empty display name has no initial and leaves the
		// picture plain black.
		Canvas->DrawText(UFont::GetMediumFont(), InitialOf(User.GetDisplayName()), FVector2D(InitialAvatarSide / 2, InitialAvatarSide / 2), InitialAvatarFontSize,
			FLinearColor::White, true, true);
		UTexture2D* Texture = UTexture2D::CreateTransient(InitialAvatarSide, InitialAvatarSide, PF_B8G8R8A8);
		if (Texture == nullptr)
		{
			return nullptr;
		}
		FByteBulkData& Bulk = Texture->GetPlatformData()->Mips[0].BulkData;
		uint8* Bytes = static_cast<uint8*>(Bulk.Lock(LOCK_READ_WRITE));
		const TArray<FColor>& Pixels = Target->GetPixels();
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			// Channels are stored blue first to match the texture format. Target and texture are
			// both 64 pixels wide, so pixel 65, the second of the second row, lands in bytes 260
			// to 263.
			Bytes[Index * 4 + 0] = Pixels[Index].B;
			Bytes[Index * 4 + 1] = Pixels[Index].G;
			Bytes[Index * 4 + 2] = Pixels[Index].R;
			Bytes[Index * 4 + 3] = Pixels[Index].A;
		}
		Bulk.Unlock();
		return Texture;
	}
}

// Never waits: returns the cached name, or an empty string while the name is unknown. Callers have
// to ask again later to see a name that arrives in the meantime.
FString UCorvainSocialManager::ResolveUsername(FString InAccountId)
{
	// The entry found may be the empty placeholder of a request still running, which is also
	// returned.
	if (const FString* Known = ResolvedUsernames.Find(InAccountId))
	{
		return *Known;
	}
	const double* RetryAt = UsernameRetryTimes.Find(InAccountId);
	// A request that failed at second 100 is not repeated before second 160; until then the answer
	// is empty.
	if (RetryAt != nullptr && FPlatformTime::Seconds() < *RetryAt)
	{
		return FString();
	}
	UsernameRetryTimes.Remove(InAccountId);
	// The placeholder goes in before the task is queued, so further calls for this id find it and
	// do not queue a second request.
	ResolvedUsernames.Add(InAccountId, FString());
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	FSocialFuture<FString> Future = QueueTask<FResolveUsernameTask>(InAccountId);
	Future.OnSuccess([WeakThis, InAccountId](const FString& Username)
		{
			if (WeakThis.IsValid())
			{
				WeakThis->ResolvedUsernames.Add(InAccountId, Username);
			}
		})
		.OnFailure([WeakThis, InAccountId]()
		{
			if (WeakThis.IsValid())
			{
				// Without removing the placeholder the lookup above would return the empty name
				// for good and the retry time would never be read.
				WeakThis->ResolvedUsernames.Remove(InAccountId);
				WeakThis->UsernameRetryTimes.Add(InAccountId, FPlatformTime::Seconds() + UsernameRetrySeconds);
			}
		})
		.OnCancelled([WeakThis, InAccountId]()
		{
			if (WeakThis.IsValid())
			{
				// Cancelling is not a failure of the request, so no retry time is set and the next
				// call may ask at once.
				WeakThis->ResolvedUsernames.Remove(InAccountId);
			}
		});
	return FString();
}

void UCorvainSocialManager::CacheResolvedUsername(FString InAccountId, const FString& Username)
{
	// Removal comes first because the id is moved away by the next line. Any older name or
	// placeholder is replaced.
	ResolvedUsernames.Remove(InAccountId);
	ResolvedUsernames.Add(MoveTemp(InAccountId), Username);
}

// Looks names up batch by batch, calling itself from each reply until PendingIds is empty: 65
// sendable ids go out as 30, 30 and 5. The list is shared with the callbacks and is used up from
// its end. Every path either runs Completion or hands it on to the request's callback.
void ResolveUsernames(UCorvainSocialManager* Manager, TSharedPtr<TArray<FString>> PendingIds, FSocialResolveUsernamesComplete Completion)
{
	// Tested before the manager, so an empty list counts as success even when the manager is gone.
	if (!PendingIds.IsValid() || PendingIds->Num() == 0)
	{
		Completion.ExecuteIfBound(true);
		return;
	}
	if (!IsValid(Manager))
	{
		Completion.ExecuteIfBound(false);
		return;
	}
	FAuth_GetAccountsByQMXIdsOptions Options;
	// Refused ids are popped but not counted, so a batch still fills up with sendable ones.
	while (Options.ids.Num() < UsernameBatchSize && PendingIds->Num() > 0)
	{
		FString Id = PendingIds->Pop();
		// An id that could change the request's query is not asked for; it keeps its entry.
		if (IsSendableAccountId(Id))
		{
			Options.ids.Add(MoveTemp(Id));
		}
	}
	// Only ids that are not sent were left: the look-up is over.
	if (Options.ids.Num() == 0)
	{
		Completion.ExecuteIfBound(true);
		return;
	}
	TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth = INimbrelModuleInterface::Get().GetAuthInterface();
	if (!Auth.IsValid())
	{
		Completion.ExecuteIfBound(false);
		return;
	}
	// Kept for the reply, which is checked against the number of ids really sent.
	const int32 BatchCount = Options.ids.Num();
	TWeakObjectPtr<UCorvainSocialManager> WeakManager(Manager);
	Auth->GetAccountsByQMXIds(Options, [WeakManager, PendingIds, Completion, BatchCount](bool bSuccess, const FAuth_OnGetAccountsCompleteCallbackInfo* Reply, const FNimbrelError&)
	{
		UCorvainSocialManager* Live = WeakManager.Get();
		// One bad reply ends the whole look-up as failed, and the ids still waiting are not asked
		// for. Names from earlier batches stay cached.
		if (!bSuccess || Reply == nullptr || Live == nullptr || !IsBoundedReply(*Reply, BatchCount))
		{
			Completion.ExecuteIfBound(false);
			return;
		}
		for (const FAuth_Account& Account : Reply->Accounts)
		{
			Live->CacheResolvedUsername(Account.Id, Account.DisplayName);
		}
		// Accounts missing from the reply are not asked for again, because their ids have already
		// left the list.
		ResolveUsernames(Live, PendingIds, Completion);
	});
}

// Keeps one texture per user id: the platform's picture if usable, otherwise the initial letter.
// Once cached, a texture is returned unchanged even if the user's picture or name changes.
UTexture2D* UCorvainSocialManager::GetUserAvatarTexture2D(const FOnlineUser& User)
{
	const FString Key = User.GetUserId()->ToString();
	if (UTexture2D* const* Cached = AvatersCache.Find(Key))
	{
		return *Cached;
	}
	UTexture2D* Texture = MakePlatformAvatar(User);
	if (Texture == nullptr)
	{
		Texture = MakeInitialAvatar(User);
	}
	if (Texture == nullptr)
	{
		// Nothing is cached on failure, so the next call tries again.
		return nullptr;
	}
	// A name another texture holds (another manager of this process) leaves it unrenamed.
	Texture->Rename(*FString::Printf(TEXT("%s_online_avatar"), *Key));
	// Both makers only fill the first mip's bytes; this call creates the render resource from
	// them, so it has to follow the copy.
	Texture->UpdateResource();
	AvatersCache.Add(Key, Texture);
	return Texture;
}

// Appends to OutFriends without emptying it. On false the array is left untouched.
bool UCorvainSocialManager::GetGamePlatformFriends(EGamePlatform Platform, FName SubsystemName, TArray<FSocialFriend>& OutFriends) const
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get(SubsystemName);
	TSharedPtr<IOnlineFriends> Friends = Subsystem != nullptr ? Subsystem->GetFriendsInterface() : nullptr;
	const UWorld* World = GetWorld();
	const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	if (!Friends.IsValid() || Controller == nullptr)
	{
		return false;
	}
	TArray<TSharedRef<FOnlineFriend>> List;
	// Reads the list the online subsystem already holds; it does not start a request to fetch one.
	if (!Friends->GetFriendsList(Controller->NetPlayerIndex, EFriendsLists::ToString(EFriendsLists::Default), List))
	{
		return false;
	}
	for (const TSharedRef<FOnlineFriend>& Friend : List)
	{
		OutFriends.Emplace(Platform, Friend);
	}
	return true;
}

// The request is accepted but ends as failed at its first tick, so callers must handle failure.
FSocialFuture<FSocialGetFriendsListResult> UCorvainSocialManager::RetrieveFriendsList()
{
	using FTask = TFixedOutcomeTask<FSocialGetFriendsListResult>;
	return QueueTask<FTask>(TEXT("GetFriendsList"), FTask::EWhen::TickFails);
}

// Succeeds at its first tick with a result the task never fills in.
FSocialFuture<FSocialGetBlockListResult> UCorvainSocialManager::RetrieveBlockList()
{
	using FTask = TFixedOutcomeTask<FSocialGetBlockListResult>;
	return QueueTask<FTask>(TEXT("GetBlockList"), FTask::EWhen::TickSucceeds);
}

FSocialFuture<FSocialGetCommunicationRestrictionsResult> UCorvainSocialManager::RetrieveCommunicationRestrictions()
{
	using FTask = TFixedOutcomeTask<FSocialGetCommunicationRestrictionsResult>;
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	FSocialFuture<FSocialGetCommunicationRestrictionsResult> Future = QueueTask<FTask>(TEXT("GetCommunicationRestrictions"), FTask::EWhen::StartSucceeds);
	// The manager's own handler copies the answer into bPlayerCommunicationRestricted; the same
	// future is then returned so that the caller can add handlers too.
	Future.OnSuccess([WeakThis](const FSocialGetCommunicationRestrictionsResult& Result)
	{
		if (WeakThis.IsValid())
		{
			WeakThis->bPlayerCommunicationRestricted = Result.bRestricted;
		}
	});
	return Future;
}

// Does not touch the stored profile; only SetAdvancedProfile changes what GetAdvancedProfile and
// GetGroupBucket see.
FSocialFuture<FSocialGetAdvancedProfileResult> UCorvainSocialManager::RetrieveAdvancedProfile()
{
	using FTask = TFixedOutcomeTask<FSocialGetAdvancedProfileResult>;
	return QueueTask<FTask>(TEXT("GetAdvancedProfile"), FTask::EWhen::StartSucceeds);
}

bool UCorvainSocialManager::GetAdvancedProfile(FSocialGetAdvancedProfileResult& Out) const
{
	// Out is overwritten even when the result is false, so the return value must be checked before
	// using it.
	Out = AdvancedProfile;
	return bAdvancedProfileValid;
}

void UCorvainSocialManager::SetAdvancedProfile(const FSocialGetAdvancedProfileResult& Profile, bool bValid)
{
	AdvancedProfile = Profile;
	bAdvancedProfileValid = bValid;
}

int32 UCorvainSocialManager::GetGroupBucket() const
{
	// Confidence 75 with percentile rank 90 gives bucket 1; confidence 74 with rank 99 gives 0.
	// Without a valid profile the bucket is 0.
	return bAdvancedProfileValid && AdvancedProfile.Confidence >= MinConfidenceToBlacklistPlayer && AdvancedProfile.PercentileRank >= MinPercentileRankToBlacklistPlayer ? 1 : 0;
}

void UCorvainSocialManager::CheckForBlockedUsers()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The handle is local and dropped, so a waiting check cannot be cancelled through it, and each
	// call starts a timer of its own. The weak binding keeps the timer from calling a destroyed
	// manager.
	FTimerHandle Handle;
	FTimerDelegate Delegate;
	Delegate.BindWeakLambda(this, [this]() { CheckForBlockedUsersNow(); });
	World->GetTimerManager().SetTimer(Handle, Delegate, BlockedUserCheckDelay, false);
}

void UCorvainSocialManager::CheckForBlockedUsersNow()
{
	const UWorld* World = GetWorld();
	const FWorldContext* Context = GetWorldContext();
	// Asked when the timer fires, since travel may have begun during the delay. Either a fade
	// under way or a pending net game counts as travelling.
	const bool bTravelling = NetTravelFadeState != ENetTravelFadeState::Idle || (Context != nullptr && Context->PendingNetGame != nullptr);
	if (!IsValid(this) || bTravelling || World == nullptr)
	{
		return;
	}
	// No back-end here has a block list: the pass looks at every player and changes nothing.
	if (const AGameStateBase* GameState = World->GetGameState())
	{
		for (const APlayerState* PlayerState : GameState->PlayerArray)
		{
			(void)PlayerState;
		}
	}
}
