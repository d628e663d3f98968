// The session manager's invitations: received, shown, decided and accepted.
#include "Game/Social/SocialSessionManager.h"

#include "CorvainGameplayStatics.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "OnlineSubsystem.h"
#include "Quillark.h"

namespace
{
	// The text two invitations of one host share: their search results' owner ids.
	FString HostKey(const FOnlineSessionSearchResult& Result)
	{
		// Results without an owner share the empty text, so they count as one host when records
		// are looked up or removed.
		return Result.Session.OwningUserId.IsValid() ? Result.Session.OwningUserId->ToString() : FString();
	}

	FString SessionKey(const FOnlineSessionSearchResult& Result)
	{
		// Uses the same placeholder as CreateSessionResult for a result without valid session
		// info.
		return Result.IsSessionInfoValid() ? Result.GetSessionIdStr() : FString(TEXT("InvalidSession"));
	}
}

bool USocialSessionManager::IsFriendInThisGame(const FUniqueNetId& FromId) const
{
	const IOnlineFriendsPtr Friends = OnlineSubsystem != nullptr ? OnlineSubsystem->GetFriendsInterface() : nullptr;
	// Looks in the friends list already read for local user 0. A null answer can therefore mean a
	// stale list, which is why OnInviteReceived may read it again.
	const TSharedPtr<FOnlineFriend> Friend = Friends.IsValid() ? Friends->GetFriend(0, FromId, TEXT("default")) : nullptr;
	return Friend.IsValid() && Friend->GetPresence().bIsPlayingThisGame;
}

int32 USocialSessionManager::FindInviteByHost(const FOnlineSessionSearchResult& Result) const
{
	const FString Host = HostKey(Result);
	// Ids are compared by their text, since two results of one host can hold different id objects.
	// Gives INDEX_NONE when no record matches.
	return ReceivedInvites.IndexOfByPredicate([&Host](const FSocialSessionInviteRcd& Record) { return HostKey(Record.SearchResult) == Host; });
}

void USocialSessionManager::RecountUnNotifiedInvites()
{
	// Counted afresh instead of adjusted, so a caller only has to run this after changing
	// ReceivedInvites or a bNotified flag. Three records with one shown give 2.
	UnNotifiedInviteCount = 0;
	for (const FSocialSessionInviteRcd& Record : ReceivedInvites)
	{
		UnNotifiedInviteCount += Record.bNotified ? 0 : 1;
	}
}

void USocialSessionManager::OnInviteReceived(const FUniqueNetId& UserId, const FUniqueNetId& FromId, const FString& AppId, const FOnlineSessionSearchResult& InviteResult)
{
	if (SocialManager == nullptr || !SocialManager->HasUnlockedMultiplayer())
	{
		return;
	}
	const IOnlineFriendsPtr Friends = OnlineSubsystem != nullptr ? OnlineSubsystem->GetFriendsInterface() : nullptr;
	// A known friend needs no wait. Without a friends interface there is nothing to read either,
	// and StoreInvite then refuses the invitation with its log line.
	if (IsFriendInThisGame(FromId) || !Friends.IsValid())
	{
		StoreInvite(FromId, AppId, InviteResult);
		return;
	}
	// A friend who came online since the list was read is known after a fresh read.
	const FUniqueNetIdRef From = MakeShared<const FUniqueNetId>(FromId);
	// The read can finish after this object is gone, so the callback holds it weakly and carries
	// its own copies of the arguments.
	TWeakObjectPtr<USocialSessionManager> Weak(this);
	const bool bReading = Friends->ReadFriendsList(0, TEXT("default"), FOnReadFriendsListComplete::CreateLambda([Weak, From, AppId, InviteResult](int32, bool, const FString&, const FString&) {
		if (Weak.IsValid())
		{
			Weak->StoreInvite(*From, AppId, InviteResult);
		}
	}));
	// If no read could be started, the invitation is judged by the list at hand.
	if (!bReading)
	{
		StoreInvite(FromId, AppId, InviteResult);
	}
}

void USocialSessionManager::StoreInvite(const FUniqueNetId& FromId, const FString& AppId, const FOnlineSessionSearchResult& InviteResult)
{
	// Only a friend in this game, for a session of its own: nobody else can put a prompt up or
	// name a host.
	const bool bOwnSession = InviteResult.Session.OwningUserId.IsValid() && *InviteResult.Session.OwningUserId == FromId;
	// Both conditions are checked at the moment of storing, so the path through a fresh read is
	// judged by the new list and not by the earlier miss.
	if (!bOwnSession || !IsFriendInThisGame(FromId))
	{
		UE_LOG(LogQuillark, Log, TEXT("Social: invitation from %s refused: not a friend in this game hosting it"), *CutPeerText(FromId.ToString()));
		return;
	}
	AddInviteRecord(AppId, InviteResult);
}

void USocialSessionManager::OnLocalInviteReceived(const FString& AppId, const FOnlineSessionSearchResult& InviteResult)
{
	if (SocialManager != nullptr && SocialManager->HasUnlockedMultiplayer())
	{
		AddInviteRecord(AppId, InviteResult);
	}
}

void USocialSessionManager::AddInviteRecord(const FString& AppId, const FOnlineSessionSearchResult& InviteResult)
{
	const int32 Existing = FindInviteByHost(InviteResult);
	// A host has at most one record. A repeat replaces its search result and clears the shown
	// flag, so the prompt appears again, while the record keeps its first AppId.
	if (Existing != INDEX_NONE)
	{
		ReceivedInvites[Existing].SearchResult = InviteResult;
		ReceivedInvites[Existing].bNotified = false;
	}
	else
	{
		ReceivedInvites.Add(CreateSessionInviteRecord(AppId, InviteResult));
	}
	RecountUnNotifiedInvites();
	UE_LOG(LogQuillark, Log, TEXT("Social: invitation from %s received"), *CutPeerText(InviteResult.Session.OwningUserName));
}

void USocialSessionManager::NotifySessionInviteReceived()
{
	FSocialSessionInviteRcd* Record = ReceivedInvites.FindByPredicate([](const FSocialSessionInviteRcd& Entry) { return !Entry.bNotified; });
	if (Record == nullptr || SocialManager == nullptr)
	{
		return;
	}
	// The flag takes the prompt's answer: if it could not show, the record stays unshown and the
	// next call tries it again. Record points into the array, so the array must not change before
	// this assignment.
	Record->bNotified = SocialManager->ShowInviteAcceptDecideUI(Record->SearchResult);
	RecountUnNotifiedInvites();
}

void USocialSessionManager::HandleInviteAcceptDecideResult(EInviteDecideType Type, const FString& SessionIdStr)
{
	const int32 Index = ReceivedInvites.IndexOfByPredicate([&SessionIdStr](const FSocialSessionInviteRcd& Record) { return SessionKey(Record.SearchResult).Equals(SessionIdStr, ESearchCase::IgnoreCase); });
	if (Index == INDEX_NONE)
	{
		return;
	}
	UE_LOG(LogQuillark, Log, TEXT("Social: invitation from %s %s"), *CutPeerText(ReceivedInvites[Index].SearchResult.Session.OwningUserName),
		Type == EInviteDecideType::Accept ? TEXT("accepted") : Type == EInviteDecideType::Reject ? TEXT("declined") : TEXT("left undecided"));
	if (Type == EInviteDecideType::Accept)
	{
		const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
		// Without a local controller the acceptance stops here and the invitation stays stored.
		if (Controller == nullptr)
		{
			return;
		}
		const int32 ControllerId = Controller->NetPlayerIndex;
		const IOnlineIdentityPtr Identity = OnlineSubsystem != nullptr ? OnlineSubsystem->GetIdentityInterface() : nullptr;
		// A copy is needed because OnInviteAccepted takes its result by reference and removes this
		// host's records, which would leave a reference into the array dangling.
		const FOnlineSessionSearchResult Accepted = ReceivedInvites[Index].SearchResult;
		OnInviteAccepted(true, ControllerId, Identity.IsValid() ? Identity->GetUniquePlayerId(ControllerId) : nullptr, Accepted);
		return;
	}
	// An undecided invitation stays stored with its shown flag set, so it does not prompt again
	// until the same host refreshes it.
	if (Type == EInviteDecideType::Reject)
	{
		// The last record moves into the gap, so order is not kept: rejecting the first of A, B, C
		// leaves C, B, and C is then considered first for the next prompt.
		ReceivedInvites.RemoveAtSwap(Index);
		RecountUnNotifiedInvites();
	}
}

void USocialSessionManager::OnInviteAccepted(bool bWasSuccessful, int32 ControllerId, FUniqueNetIdPtr UserId, const FOnlineSessionSearchResult& InviteResult)
{
	if (!bWasSuccessful || SocialManager == nullptr)
	{
		return;
	}
	// Checked again here because the platform can report an acceptance that never passed through
	// OnInviteReceived. Stored invitations are kept in this case.
	if (!SocialManager->HasUnlockedMultiplayer())
	{
		SocialManager->ShowNetworkError(ESocialNetworkError::GameMultiplayerNotUnlocked);
		return;
	}
	// Queued for ConsumePendingInvite; no join starts here.
	PendingInvites.Add(CreateSessionResult(InviteResult));
	const FString Host = HostKey(InviteResult);
	// Removal goes by host rather than by session id, so an older invitation from the same host to
	// another session goes too.
	ReceivedInvites.RemoveAll([&Host](const FSocialSessionInviteRcd& Record) { return HostKey(Record.SearchResult) == Host; });
	RecountUnNotifiedInvites();
}
