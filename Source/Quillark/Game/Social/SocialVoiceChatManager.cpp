/*
 * Answers voice chat requests and relays voice chat events while keeping the current session,
 * channel, failure and talking state. Most requests pass through one helper that queues a task on
 * the social manager; the task fails as it starts, and callbacks chained on its future record the
 * outcome. Events come in through the On... handlers, which update the state where they need to
 * and then broadcast a notice. Initialize has to run first, because it supplies the manager and
 * the online subsystem that the requests use.
 */
#include "Game/Social/SocialVoiceChatManager.h"

#include "CoreGlobals.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Interfaces/VoiceChatTypes.h"
#include "OnlineSubsystem.h"

namespace
{
	// No voice back-end is connected: every request fails as it starts.
	template <typename TResult>
	struct TVoiceTask : public TSocialTask<TResult>
	{
		// The player and the strings are moved into the task, so it depends on nothing of the
		// caller's while it waits in the queue.
		TVoiceTask(const TCHAR* InTypeName, FUniqueNetIdPtr InPlayerId, TArray<FString> InStrings)
			: TypeName(InTypeName)
			, PlayerId(MoveTemp(InPlayerId))
			, Strings(MoveTemp(InStrings))
		{
		}

		virtual FString GetTypeName() const override { return TypeName; }
		// The base call merely returns true and its answer is dropped. Returning false is what
		// fails the task, and bSucceeded keeps its initial false.
		virtual bool Start() override
		{
			TSocialTask<TResult>::Start();
			return false;
		}

		// A bare pointer, not a copy: the text must outlive the task. The requests below pass
		// string literals, which do.
		const TCHAR* TypeName;
		// Null when no voice subsystem, identity interface or logged-in id was found as the
		// request was queued.
		FUniqueNetIdPtr PlayerId;
		// The session, channel and group ids the request names, in that order.
		TArray<FString> Strings;
	};

	// FName comparison ignores case, so "steam" matches as well. Another name, such as "Null",
	// leaves the manager without a voice subsystem.
	bool CarriesVoice(FName SubsystemName)
	{
		return SubsystemName == FName(TEXT("CrossGen")) || SubsystemName == FName(TEXT("Epic")) || SubsystemName == FName(TEXT("Steam"));
	}
}

// The subsystem is picked once, here; a later change of the configured name has no effect until
// this runs again. The failure flags start cleared, while the current ids are left as they are.
void USocialVoiceChatManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	bFailedToLeaveVoiceChat = false;
	bFailedToUnregister = false;
	const FName Name = USocialConfig::OnlineSubSystemName;
	// Get can return null even for a listed name, when that subsystem is not available, so users
	// of the pointer test it first.
	VoiceSubsystem = CarriesVoice(Name) ? IOnlineSubsystem::Get(Name) : nullptr;
}

// Each link of the chain may be missing, and a missing one yields a null id instead of an error.
FUniqueNetIdPtr USocialVoiceChatManager::GetPlayerID(int32 LocalUserNum) const
{
	const IOnlineIdentityPtr Identity = VoiceSubsystem != nullptr ? VoiceSubsystem->GetIdentityInterface() : nullptr;
	return Identity.IsValid() ? Identity->GetUniquePlayerId(LocalUserNum) : nullptr;
}

// TResult appears in no parameter, so each caller has to name it explicitly.
template <typename TResult>
FSocialFuture<TResult> USocialVoiceChatManager::QueueVoiceTask(const TCHAR* TypeName, int32 LocalUserNum, TArray<FString> Strings)
{
	// Without a manager the future holds no task: IsValid is false and callbacks chained on it are
	// dropped, so not even OnFailure reports the missing request.
	if (SocialManager == nullptr)
	{
		return FSocialFuture<TResult>();
	}
	// The player id is looked up now, not when the task starts, so a login change in between does
	// not alter the request.
	return SocialManager->QueueTask<TVoiceTask<TResult>>(TypeName, GetPlayerID(LocalUserNum), MoveTemp(Strings));
}

// Creating a channel does not make it the current one; CurrentVCChannelID is set by a successful
// join.
FSocialFuture<FSocialIDResult> USocialVoiceChatManager::CreateVoiceChannel(const FString& SessionId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialIDResult>(TEXT("CreateVoiceChatChannel"), LocalUserNum, {SessionId});
}

FSocialFuture<FSocialIDResult> USocialVoiceChatManager::CreateVoiceChatGroup(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialIDResult>(TEXT("CreateVoiceChatGroup"), LocalUserNum, {SessionId, ChannelId});
}

FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::DeleteVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialEmptyResult>(TEXT("DeleteVoiceChatChannel"), LocalUserNum, {SessionId, ChannelId});
}

FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::DeleteVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialEmptyResult>(TEXT("DeleteVoiceChatGroup"), LocalUserNum, {SessionId, ChannelId, GroupId});
}

FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::JoinVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum)
{
	FSocialFuture<FSocialEmptyResult> Future = QueueVoiceTask<FSocialEmptyResult>(TEXT("JoinVoiceChatChannel"), LocalUserNum, {SessionId, ChannelId});
	// The queued task can outlive this object, so the callback holds it weakly and does nothing
	// once it is gone. ChannelId is captured as a copy because the caller's reference may have
	// ended by then.
	TWeakObjectPtr<USocialVoiceChatManager> WeakThis(this);
	// The id is recorded on success alone, so a failed or cancelled join keeps the previous
	// channel.
	Future.OnSuccess([WeakThis, ChannelId](const FSocialEmptyResult&) {
		if (USocialVoiceChatManager* This = WeakThis.Get())
		{
			This->CurrentVCChannelID = ChannelId;
		}
	});
	return Future;
}

FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::JoinVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialEmptyResult>(TEXT("JoinVoiceChatGroup"), LocalUserNum, {SessionId, ChannelId, GroupId});
}

// The callbacks keep bFailedToLeaveVoiceChat in step with the outcome: success clears it together
// with the current channel, a failure depends on which channel was named, and a cancellation sets
// it.
FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::LeaveVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum)
{
	FSocialFuture<FSocialEmptyResult> Future = QueueVoiceTask<FSocialEmptyResult>(TEXT("LeaveVoiceChatChannel"), LocalUserNum, {SessionId, ChannelId});
	TWeakObjectPtr<USocialVoiceChatManager> WeakThis(this);
	Future.OnSuccess([WeakThis](const FSocialEmptyResult&) {
		if (USocialVoiceChatManager* This = WeakThis.Get())
		{
			This->CurrentVCChannelID.Reset();
			This->bFailedToLeaveVoiceChat = false;
		}
	});
	Future.OnFailure([WeakThis, ChannelId]() {
		USocialVoiceChatManager* This = WeakThis.Get();
		if (This == nullptr)
		{
			return;
		}
		// With no current channel there is nothing left to leave, so the failure does not count.
		// With "abc" current, a failed leave of "ABC" sets the flag, while one of "xyz" leaves it
		// as it was.
		if (This->CurrentVCChannelID.IsEmpty())
		{
			This->bFailedToLeaveVoiceChat = false;
		}
		else if (ChannelId.Equals(This->CurrentVCChannelID, ESearchCase::IgnoreCase))
		{
			This->bFailedToLeaveVoiceChat = true;
		}
	});
	// Cancellation sets the flag without comparing channels, since it does not tell whether the
	// player has left.
	Future.OnCancelled([WeakThis]() {
		if (USocialVoiceChatManager* This = WeakThis.Get())
		{
			This->bFailedToLeaveVoiceChat = true;
		}
	});
	return Future;
}

FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::LeaveVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum)
{
	return QueueVoiceTask<FSocialEmptyResult>(TEXT("LeaveVoiceChatGroup"), LocalUserNum, {SessionId, ChannelId, GroupId});
}

// Success alone forgets the session; failure and cancellation keep it and raise
// bFailedToUnregister.
FSocialFuture<FSocialEmptyResult> USocialVoiceChatManager::UnRegisterSession(const FString& SessionId, int32 LocalUserNum)
{
	FSocialFuture<FSocialEmptyResult> Future = QueueVoiceTask<FSocialEmptyResult>(TEXT("UnRegisterVoiceChatSession"), LocalUserNum, {SessionId});
	TWeakObjectPtr<USocialVoiceChatManager> WeakThis(this);
	Future.OnSuccess([WeakThis](const FSocialEmptyResult&) {
		if (USocialVoiceChatManager* This = WeakThis.Get())
		{
			This->CurrentVCSessionID.Reset();
			This->CurrentVCSession.Reset();
			This->bFailedToUnregister = false;
		}
	});
	// One functor serves both lists, as the two outcomes are treated alike here.
	const auto Failed = [WeakThis]() {
		if (USocialVoiceChatManager* This = WeakThis.Get())
		{
			This->bFailedToUnregister = true;
		}
	};
	Future.OnFailure(Failed);
	Future.OnCancelled(Failed);
	return Future;
}

// The returned future is empty in every case, so callers must not wait for a callback from it.
FSocialFuture<FSocialIDResult> USocialVoiceChatManager::RegisterSession(FName SessionName, int32 LocalUserNum)
{
	const TSharedPtr<IOnlineSession> Sessions = VoiceSubsystem != nullptr ? VoiceSubsystem->GetSessionInterface() : nullptr;
	if (Sessions.IsValid())
	{
		// The voice back-end would register the session it finds; there is none to hand it to.
		Sessions->GetNamedSession(SessionName);
	}
	return FSocialFuture<FSocialIDResult>();
}

void USocialVoiceChatManager::SetFailTime()
{
	// The start time is subtracted in double and only the small difference is narrowed. From
	// 16777216 on, a float can step only by 2 seconds, which would blur a large raw clock value.
	FailTime = static_cast<float>(FPlatformTime::Seconds() - GStartTime);
}

void USocialVoiceChatManager::OnRegisterSession(const FUniqueNetId& LocalUserId, const FString& SessionId, int32 Result, const FVoiceChatSession* Session)
{
	// Zero means success. Another result stamps the failure time and leaves the earlier session id
	// in place.
	if (Result != 0)
	{
		SetFailTime();
	}
	else
	{
		CurrentVCSessionID = SessionId;
	}
	// Sent after the id is stored, so a listener that reads the state already sees the new
	// session.
	RegisterSessionNotice.Broadcast(LocalUserId, SessionId, Result, CurrentVCSession);
}

// The ids are cleared whatever Result says, and before the broadcast, so listeners must take the
// session from the argument. For the same reason SessionId must not refer to CurrentVCSessionID
// itself.
void USocialVoiceChatManager::OnUnRegisterSession(const FUniqueNetId& LocalUserId, const FString& SessionId, int32 Result)
{
	CurrentVCSessionID.Reset();
	CurrentVCChannelID.Reset();
	UnRegisterSessionNotice.Broadcast(LocalUserId, SessionId, Result);
}

void USocialVoiceChatManager::OnCreatedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, int32 Result)
{
	CreatedVoiceChatChannelNotice.Broadcast(LocalUserId, SessionId, ChannelId, Result);
}

// This notice does not touch CurrentVCChannelID, which follows the local player's own join
// request; PlayerId says whom the event is about.
void USocialVoiceChatManager::OnJoinedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdPtr PlayerId, int32 Result)
{
	JoinedVoiceChatChannelNotice.Broadcast(LocalUserId, SessionId, ChannelId, PlayerId, Result);
}

void USocialVoiceChatManager::OnLeaveVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdPtr PlayerId, int32 Result)
{
	LeaveVoiceChatChannelNotice.Broadcast(LocalUserId, SessionId, ChannelId, PlayerId, Result);
}

void USocialVoiceChatManager::OnDeletedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, int32 Result)
{
	DeletedVoiceChatChannelNotice.Broadcast(LocalUserId, SessionId, ChannelId, Result);
}

// Group events are relayed unchanged, and no current group is stored here.
void USocialVoiceChatManager::OnCreatedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 Result)
{
	CreatedVoiceChatGroupNotice.Broadcast(LocalUserId, SessionId, ChannelId, GroupId, Result);
}

void USocialVoiceChatManager::OnJoinedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, FUniqueNetIdPtr PlayerId, int32 Result)
{
	JoinedVoiceChatGroupNotice.Broadcast(LocalUserId, SessionId, ChannelId, GroupId, PlayerId, Result);
}

void USocialVoiceChatManager::OnLeaveVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, FUniqueNetIdPtr PlayerId, int32 Result)
{
	LeaveVoiceChatGroupNotice.Broadcast(LocalUserId, SessionId, ChannelId, GroupId, PlayerId, Result);
}

void USocialVoiceChatManager::OnDeletedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 Result)
{
	DeletedVoiceChatGroupNotice.Broadcast(LocalUserId, SessionId, ChannelId, GroupId, Result);
}

void USocialVoiceChatManager::OnMemberTalkingStateUpdated(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdRef MemberId, bool bTalking)
{
	// Compares the ids themselves, not their addresses; a FUniqueNetIdRef cannot be null, so it
	// needs no test.
	if (*MemberId == LocalUserId)
	{
		bOwningClientTalking = bTalking;
	}
	else
	{
		// One flag stands for all remote members and holds the latest report: after A starts, B
		// starts and A stops, it is false.
		bRemoteClientTalking = bTalking;
	}
	MemberTalkingStateNotice.Broadcast(LocalUserId, SessionId, ChannelId, MemberId, bTalking);
}
