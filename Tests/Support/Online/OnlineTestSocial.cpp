/*
 * Plays the online services' social side for tests, with two peers on one shared platform object
 * standing in for two machines. An asynchronous call is recorded and its scripted failure settled
 * at once, then its result is delivered by a step put on the platform's queue, so callers hear
 * nothing until that step runs. Checks made inside a step therefore see the state as earlier steps
 * left it, while checks made before queuing see the state at the call. Peers reach each other
 * through the platform's Other, which is how a join finds the host's party and how invites and
 * party data cross over.
 */
#include "Online/OnlineTestInterfaces.h"

// Party ---------------------------------------------------------------------------------------

FOnlineTestParty::FOnlineTestParty(FOnlineTestPeer& InPeer)
	: Peer(InPeer)
{
}

bool FOnlineTestParty::CreateParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId PartyTypeId, const FPartyConfiguration& PartyConfig, const FOnCreatePartyComplete& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("CreateParty"), FString::Printf(TEXT("%s %u max=%d"), *LocalUserId.ToString(), PartyTypeId.GetValue(), PartyConfig.MaxMembers));
	// The step holds a bare this, so the party object must outlive the queue. The type,
	// configuration and user id are captured by value because the caller's references may be gone
	// by then.
	Peer.GetPlatform().GetQueue().Add([this, PartyTypeId, PartyConfig, bFail, Delegate, User = Peer.GetUserId()] {
		// Membership is tested when the step runs. Two creates queued back to back both return
		// true, but the first delegate gets Succeeded and the second AlreadyInParty. A scripted
		// failure is reported ahead of either.
		if (bFail || Party.IsValid())
		{
			Delegate.ExecuteIfBound(*User, nullptr, bFail ? ECreatePartyCompletionResult::UnknownClientFailure : ECreatePartyCompletionResult::AlreadyInParty);
			return;
		}
		// The party is complete before the delegate runs, so a callback can already find it
		// through GetParty.
		Party = MakeShared<FOnlineParty>(MakeShared<const FOnlinePartyId>(Peer.GetPlatform().NewId(Peer, TEXT("party"))), PartyTypeId);
		Party->LeaderId = User;
		Party->Config = PartyConfig;
		Delegate.ExecuteIfBound(*User, TSharedPtr<const FOnlinePartyId>(Party->PartyId), ECreatePartyCompletionResult::Succeeded);
	});
	return true;
}

bool FOnlineTestParty::JoinParty(const FUniqueNetId& LocalUserId, const IOnlinePartyJoinInfo& OnlinePartyJoinInfo, const FOnJoinPartyComplete& Delegate)
{
	const TSharedRef<const FOnlinePartyId> PartyId = OnlinePartyJoinInfo.GetPartyId();
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("JoinParty"), FString::Printf(TEXT("%s %s"), *LocalUserId.ToString(), *PartyId->ToString()));
	Peer.GetPlatform().GetQueue().Add([this, PartyId, bFail, Delegate, User = Peer.GetUserId()] {
		// The host's party is looked up when the step runs, under the host's own id and the
		// primary type. A host that left in the meantime, or whose party is of another type,
		// yields null and so JoinInfoInvalid.
		const TSharedPtr<const FOnlineParty> Hosted = Peer.GetPlatform().Other(Peer).GetState().Party->GetParty(*Peer.GetPlatform().Other(Peer).GetUserId(), IOnlinePartySystem::GetPrimaryPartyTypeId());
		EJoinPartyCompletionResult Result = EJoinPartyCompletionResult::Succeeded;
		if (bFail)
		{
			Result = EJoinPartyCompletionResult::UnknownClientFailure;
		}
		else if (Party.IsValid())
		{
			Result = EJoinPartyCompletionResult::AlreadyInParty;
		}
		else if (!Hosted.IsValid() || !(*Hosted->PartyId == *PartyId))
		{
			Result = EJoinPartyCompletionResult::JoinInfoInvalid;
		}
		if (Result == EJoinPartyCompletionResult::Succeeded)
		{
			// The joiner gets its own party object sharing the host's id, type and leader. The
			// records are separate, so one peer leaving does not clear the other's.
			Party = MakeShared<FOnlineParty>(Hosted->PartyId, Hosted->PartyTypeId);
			Party->LeaderId = Hosted->LeaderId;
			Party->Config = Hosted->Config;
		}
		Delegate.ExecuteIfBound(*User, *PartyId, Result);
	});
	return true;
}

bool FOnlineTestParty::LeaveParty(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnLeavePartyComplete& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("LeaveParty"), FString::Printf(TEXT("%s %s"), *LocalUserId.ToString(), *PartyId.ToString()));
	// The id is copied because the caller may pass the one owned by Party, which the Reset below
	// can free before the delegate needs it.
	Peer.GetPlatform().GetQueue().Add([this, Id = FOnlinePartyId(PartyId), bFail, Delegate, User = Peer.GetUserId()] {
		ELeavePartyCompletionResult Result = ELeavePartyCompletionResult::Succeeded;
		if (bFail)
		{
			Result = ELeavePartyCompletionResult::UnknownClientFailure;
		}
		else if (!Party.IsValid() || !(*Party->PartyId == Id))
		{
			Result = ELeavePartyCompletionResult::UnknownParty;
		}
		else
		{
			Party.Reset();
		}
		Delegate.ExecuteIfBound(*User, Id, Result);
	});
	return true;
}

TSharedPtr<const FOnlineParty> FOnlineTestParty::GetParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId& PartyTypeId) const
{
	// Null unless both the type and this peer's own user id match. The result points at the live
	// party object, not a snapshot.
	return Party.IsValid() && Party->PartyTypeId == PartyTypeId && LocalUserId == *Peer.GetUserId() ? TSharedPtr<const FOnlineParty>(Party) : nullptr;
}

bool FOnlineTestParty::UpdatePartyData(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("UpdatePartyData"), PartyId.ToString());
	// A refusal is immediate here: false is returned and nothing is queued, whereas create, join
	// and leave return true and report failure through their delegate.
	if (bFail || !Party.IsValid() || !(*Party->PartyId == PartyId))
	{
		return false;
	}
	// Every member hears the new data, the sender too.
	TSharedPtr<FOnlineTestParty> Own = Peer.GetState().Party;
	TSharedPtr<FOnlineTestParty> Other = Peer.GetPlatform().Other(Peer).GetState().Party;
	// Shared pointers keep both party objects alive until delivery, and the data is copied so that
	// later edits by the caller don't reach the receivers.
	Peer.GetPlatform().GetQueue().Add([Own, Other, Id = FOnlinePartyId(PartyId), PartyData] {
		Own->ReceiveData(Id, PartyData);
		Other->ReceiveData(Id, PartyData);
	});
	return true;
}

void FOnlineTestParty::ReceiveData(const FOnlinePartyId& PartyId, const FOnlinePartyData& Data)
{
	// Membership is checked on delivery, so a peer that never joined, or left before this step
	// ran, hears nothing.
	if (Party.IsValid() && *Party->PartyId == PartyId)
	{
		TriggerOnPartyDataReceivedDelegates(*Peer.GetUserId(), PartyId, Data);
	}
}

bool FOnlineTestParty::SendInvitation(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FPartyInvitationRecipient& Recipient, const FOnSendPartyInvitationComplete& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("SendInvitation"), FString::Printf(TEXT("%s %s"), *PartyId.ToString(), *Recipient.Id->ToString()));
	FOnlineTestPeer& Other = Peer.GetPlatform().Other(Peer);
	// Only a sender outside the party is refused with false. A scripted failure still returns true
	// and arrives through the delegate.
	if (!Party.IsValid() || !(*Party->PartyId == PartyId))
	{
		return false;
	}
	// The other peer is the only one that can be reached; an invitation to any other id completes
	// with UnknownClientFailure.
	const bool bDelivered = !bFail && *Recipient.Id == *Other.GetUserId();
	// Built at the call from the current party, so the invite still goes out if the sender leaves
	// before the step runs.
	IOnlinePartyJoinInfoConstRef Invite = MakeShared<const FOnlineTestJoinInfo>(Party->PartyId, Peer.GetUserId(), Peer.GetSubsystemName().ToString());
	TSharedPtr<FOnlineTestParty> Receiver = Other.GetState().Party;
	Peer.GetPlatform().GetQueue().Add([Receiver, Invite, bDelivered, Delegate, User = Peer.GetUserId(), Id = FOnlinePartyId(PartyId), RecipientId = Recipient.Id] {
		if (bDelivered)
		{
			// The invite arrives before the sender's delegate runs, so that callback can already
			// act on the receiver's side.
			Receiver->ReceiveInvite(Invite);
		}
		Delegate.ExecuteIfBound(*User, Id, *RecipientId, bDelivered ? ESendPartyInvitationCompletionResult::Succeeded : ESendPartyInvitationCompletionResult::UnknownClientFailure);
	});
	return true;
}

bool FOnlineTestParty::GetPendingInvites(const FUniqueNetId& LocalUserId, TArray<IOnlinePartyJoinInfoConstRef>& OutPendingInvites) const
{
	OutPendingInvites = PendingInvites;
	// The result says whether the id is this peer's, not whether invites exist: an empty list
	// still gives true.
	return LocalUserId == *Peer.GetUserId();
}

bool FOnlineTestParty::ClearInvitations(const FUniqueNetId& LocalUserId, const FUniqueNetId& SenderId, const FOnlinePartyId* PartyId)
{
	Peer.GetPlatform().Record(Peer, TEXT("ClearInvitations"), FString::Printf(TEXT("%s %s"), *SenderId.ToString(), PartyId ? *PartyId->ToString() : TEXT("any")));
	const int32 Removed = PendingInvites.RemoveAll([&](const IOnlinePartyJoinInfoConstRef& Invite) {
		// A null PartyId matches every party of that sender. With invites from one sender to
		// parties A and B, null removes both and A removes one; true means at least one went.
		return *Invite->GetSourceUserId() == SenderId && (!PartyId || *Invite->GetPartyId() == *PartyId);
	});
	return Removed > 0;
}

bool FOnlineTestParty::AcceptLastInvite()
{
	if (PendingInvites.IsEmpty())
	{
		return false;
	}
	// The newest invite is taken and stays in the list. The step's own reference keeps it alive
	// even if ClearInvitations runs first.
	const IOnlinePartyJoinInfoConstRef Invite = PendingInvites.Last();
	Peer.GetPlatform().Record(Peer, TEXT("AcceptPartyInvite"), Invite->GetPartyId()->ToString());
	// Accepting only announces the invite; the listener has to call JoinParty to enter the party.
	Peer.GetPlatform().GetQueue().Add([this, Invite] { TriggerOnPartyInviteAcceptedDelegates(*Peer.GetUserId(), *Invite->GetPartyId(), *Invite->GetSourceUserId()); });
	return true;
}

// Friends -------------------------------------------------------------------------------------

FOnlineTestFriend::FOnlineTestFriend(const FOnlineTestPeer& InFriendPeer)
	: Id(InFriendPeer.GetUserId())
	, Name(InFriendPeer.GetSubsystemName().ToString())
{
	Presence.bIsOnline = true;
	Presence.bIsPlayingThisGame = true;
	Presence.Status.State = EOnlinePresenceState::Online;
}

FOnlineTestFriend::FOnlineTestFriend(const FUniqueNetIdRef& InId, const FString& InName)
	: Id(InId)
	, Name(InName)
{
	Presence.bIsOnline = true;
	Presence.bIsPlayingThisGame = true;
	Presence.Status.State = EOnlinePresenceState::Online;
}

bool FOnlineTestFriend::GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const
{
	// FString comparison ignores case, so "ID" matches too. Other names return false and leave the
	// output untouched.
	if (AttrName == TEXT("id"))
	{
		OutAttrValue = Id->ToString();
		return true;
	}
	return false;
}

bool FOnlineTestFriend::GetAvatar(int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRGBA) const
{
	if (AvatarRGBA.IsEmpty())
	{
		return false;
	}
	OutWidth = AvatarWidth;
	OutHeight = AvatarHeight;
	OutRGBA = AvatarRGBA;
	return true;
}

FOnlineTestFriends::FOnlineTestFriends(FOnlineTestPeer& InPeer)
	: Peer(InPeer)
{
}

TSharedRef<FOnlineTestFriend> FOnlineTestFriends::FriendOf() const
{
	// ToSharedRef asserts on null, so a successful ReadFriendsList or a SetAvatar has to come
	// first.
	return Friend.ToSharedRef();
}

bool FOnlineTestFriends::ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("ReadFriendsList"), FString::Printf(TEXT("%d %s"), LocalUserNum, *ListName));
	Peer.GetPlatform().GetQueue().Add([this, LocalUserNum, ListName, bFail, Delegate] {
		const bool bOk = !bFail && LocalUserNum == 0 && ListName == EFriendsLists::ToString(EFriendsLists::Default);
		// Created once and kept, so an avatar set before the first read survives, and repeated
		// reads hand out the same object.
		if (bOk && !Friend.IsValid())
		{
			Friend = MakeShared<FOnlineTestFriend>(Peer.GetPlatform().Other(Peer));
		}
		// A successful read sticks: if a later one fails, its delegate reports failure but the
		// earlier list stays available.
		bRead = bRead || bOk;
		Delegate.ExecuteIfBound(LocalUserNum, bOk, ListName, bOk ? FString() : FString(TEXT("scripted failure")));
	});
	return true;
}

bool FOnlineTestFriends::GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends)
{
	OutFriends.Reset();
	// bRead is set only after Friend exists, which is what lets FriendOf be called below.
	if (!bRead || LocalUserNum != 0 || ListName != EFriendsLists::ToString(EFriendsLists::Default))
	{
		return false;
	}
	OutFriends.Add(FriendOf());
	for (const TSharedRef<FOnlineTestFriend>& More : MoreFriends)
	{
		OutFriends.Add(More);
	}
	return true;
}

TSharedPtr<FOnlineFriend> FOnlineTestFriends::GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName)
{
	if (!bRead || LocalUserNum != 0)
	{
		return nullptr;
	}
	// Friend can be dereferenced here because bRead was checked above.
	if (FriendId == *Friend->GetUserId())
	{
		return Friend;
	}
	const TSharedRef<FOnlineTestFriend>* More = MoreFriends.FindByPredicate([&FriendId](const TSharedRef<FOnlineTestFriend>& Entry) { return *Entry->GetUserId() == FriendId; });
	return More != nullptr ? TSharedPtr<FOnlineFriend>(*More) : nullptr;
}

void FOnlineTestFriends::AddFriend(const FUniqueNetIdRef& Id, const FString& Name, bool bInThisGame)
{
	// Added friends show up only once a read has succeeded. Ids are not checked for duplicates: a
	// repeated id is listed twice and GetFriend returns the first.
	TSharedRef<FOnlineTestFriend> More = MakeShared<FOnlineTestFriend>(Id, Name);
	More->Presence.bIsPlayingThisGame = bInThisGame;
	MoreFriends.Add(More);
}

void FOnlineTestFriends::SetAvatar(int32 Width, int32 Height, const TArray<uint8>& RGBA)
{
	// Works before any read, but leaves bRead alone, so the friend stays hidden from
	// GetFriendsList until one succeeds.
	if (!Friend.IsValid())
	{
		Friend = MakeShared<FOnlineTestFriend>(Peer.GetPlatform().Other(Peer));
	}
	Friend->AvatarWidth = Width;
	Friend->AvatarHeight = Height;
	Friend->AvatarRGBA = RGBA;
}

// Presence, achievements, activities, external UI ---------------------------------------------

void FOnlineTestPresence::SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("SetPresence"), FString::Printf(TEXT("%s \"%s\" %d properties"), *User.ToString(), *Status.StatusStr, Status.Properties.Num()));
	if (!bFail)
	{
		// Stored at the call, ahead of the delegate; a scripted failure keeps the previous status.
		LastStatus = Status;
	}
	Peer.GetPlatform().GetQueue().Add([Delegate, Id = FUniqueNetId(User), bFail] { Delegate.ExecuteIfBound(Id, !bFail); });
}

void FOnlineTestAchievements::WriteAchievements(const FUniqueNetId& PlayerId, FOnlineAchievementsWriteRef& WriteObject, const FOnAchievementsWrittenDelegate& Delegate)
{
	FString Args = PlayerId.ToString();
	for (const auto& Pair : WriteObject->GetProperties())
	{
		Args += FString::Printf(TEXT(" %s=%s"), *Pair.Key.ToString(), *Pair.Value.ToString());
	}
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("WriteAchievements"), Args);
	// The write object is shared with the caller, who can watch it go from InProgress to Done or
	// Failed.
	WriteObject->WriteState = EOnlineAsyncTaskState::InProgress;
	Peer.GetPlatform().GetQueue().Add([this, WriteObject, Delegate, Id = FUniqueNetId(PlayerId), bFail] {
		if (!bFail)
		{
			// Properties are read again when the step runs, so a change made after the call
			// reaches Progress but not the recorded arguments.
			for (const auto& Pair : WriteObject->GetProperties())
			{
				float Value = 0.f;
				// Only a value stored as a float is read; one of another type leaves 0 in
				// Progress.
				Pair.Value.GetValue(Value);
				Progress.Add(Pair.Key, Value);
			}
		}
		// Set before the delegate so that a callback sees the final state.
		WriteObject->WriteState = bFail ? EOnlineAsyncTaskState::Failed : EOnlineAsyncTaskState::Done;
		Delegate.ExecuteIfBound(Id, !bFail);
	});
}

// Shared by the activity calls below, which differ only in name and argument text. The step
// captures no this, just the id, the delegate and the outcome.
void FOnlineTestActivities::Complete(const TCHAR* CallName, const FUniqueNetId& LocalUserId, const FString& Args, const FOnGameActivityComplete& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, CallName, Args);
	Peer.GetPlatform().GetQueue().Add([Delegate, Id = FUniqueNetId(LocalUserId), bFail] {
		Delegate.ExecuteIfBound(Id, bFail ? FOnlineError::Failure(TEXT("scripted")) : FOnlineError::Success());
	});
}

void FOnlineTestActivities::StartActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate)
{
	Complete(TEXT("StartActivity"), LocalUserId, ActivityId, Delegate);
}

void FOnlineTestActivities::EndActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, EOnlineActivityOutcome Outcome, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate)
{
	// The outcome is recorded as its enum number, so expected text depends on the enum's order.
	Complete(TEXT("EndActivity"), LocalUserId, FString::Printf(TEXT("%s %d"), *ActivityId, static_cast<int32>(Outcome)), Delegate);
}

void FOnlineTestActivities::SetActivityAvailability(const FUniqueNetId& LocalUserId, const FString& ActivityId, bool bEnabled, const FOnGameActivityComplete& Delegate)
{
	Complete(TEXT("SetActivityAvailability"), LocalUserId, FString::Printf(TEXT("%s %s"), *ActivityId, bEnabled ? TEXT("true") : TEXT("false")), Delegate);
}

void FOnlineTestActivities::ResumeActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const TArray<FString>& InProgressTasks, const TArray<FString>& CompletedTasks, const FOnGameActivityComplete& Delegate)
{
	// Tasks a and b in progress with c completed are recorded as the activity id followed by
	// "[a,b] [c]"; an empty list gives "[]".
	Complete(TEXT("ResumeActivity"), LocalUserId, FString::Printf(TEXT("%s [%s] [%s]"), *ActivityId, *FString::Join(InProgressTasks, TEXT(",")), *FString::Join(CompletedTasks, TEXT(","))), Delegate);
}

void FOnlineTestActivities::ResetAllActiveActivities(const FUniqueNetId& LocalUserId, const FOnGameActivityComplete& Delegate)
{
	Complete(TEXT("ResetAllActiveActivities"), LocalUserId, FString(), Delegate);
}

bool FOnlineTestExternalUI::ShowMatchReviewUI(int32 LocalUserNum, const FString& MatchId, const FOnShowMatchReviewUIClosedDelegate& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("ShowMatchReviewUI"), FString::Printf(TEXT("%d %s"), LocalUserNum, *MatchId));
	// On failure the closed delegate never runs, so callers must rely on the false return. On
	// success the queued step acts as the player closing the window.
	if (bFail)
	{
		return false;
	}
	Peer.GetPlatform().GetQueue().Add([Delegate] { Delegate.ExecuteIfBound(); });
	return true;
}
