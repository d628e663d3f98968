/*
 * Builds the two peers, registers them with the online subsystem module and keeps what they share:
 * the call record, the scripted failures, the id counter and the completion queue. A peer's
 * interface getters and most of its test controls forward to the objects in its FState.
 * Notifications that the platform would raise by itself are queued here and reach listeners when
 * Pump runs the queue.
 */
#include "Online/OnlineTestPlatform.h"

#include "Online/OnlineTestInterfaces.h"
#include "OnlineSubsystemModule.h"

FOnlineTestPlatform::FOnlineTestPlatform(FName SubsystemName, FName GuestName)
{
	Peers[0] = MakeShared<FOnlineTestPeer>(*this, SubsystemName);
	// Without a GuestName the guest is named after the host: STEAM_MIX gives STEAM_MIXGuest.
	Peers[1] = MakeShared<FOnlineTestPeer>(*this, GuestName.IsNone() ? FName(*(SubsystemName.ToString() + TEXT("Guest"))) : GuestName);
	for (const TSharedPtr<FOnlineTestPeer>& Peer : Peers)
	{
		if (Peer == Peers[1] && GuestName.IsNone())
		{
			// An unnamed guest is reached through Guest() only, so its derived name never enters
			// the module.
			continue;
		}
		TSharedPtr<FOnlineTestPeer> Registered = Peer;
		// The factory shares ownership of the peer and returns that same peer for each request,
		// whatever name it is passed.
		FOnlineSubsystemModule::Get().RegisterPlatformService(Peer->GetSubsystemName(), [Registered](FName) -> IOnlineSubsystemPtr { return Registered; });
		this->Registered.Add(Peer->GetSubsystemName());
	}
}

FOnlineTestPlatform::~FOnlineTestPlatform()
{
	// The peers refer back to this platform by reference, so their names have to be withdrawn
	// before it goes.
	for (const FName& Name : Registered)
	{
		FOnlineSubsystemModule::Get().UnregisterPlatformService(Name);
	}
}

void FOnlineTestPlatform::Pump()
{
	Queue.Run();
}

void FOnlineTestPlatform::Record(const FOnlineTestPeer& Peer, const TCHAR* CallName, const FString& Args)
{
	RecordedCalls.Add(FOnlineTestCall{Peer.GetSubsystemName(), CallName, Args});
}

bool FOnlineTestPlatform::RecordAndCheckFailure(const FOnlineTestPeer& Peer, const TCHAR* CallName, const FString& Args)
{
	Record(Peer, CallName, Args);
	// Failures are counted per call name for both peers together. After FailNext with 2, two calls
	// get true and the third gets false; the entry stays at 0.
	int32* Remaining = ScriptedFailures.Find(CallName);
	if (!Remaining || *Remaining <= 0)
	{
		return false;
	}
	--*Remaining;
	return true;
}

int32 FOnlineTestPlatform::CountCalls(const TCHAR* CallName) const
{
	int32 Count = 0;
	for (int32 Index = 0; Index < RecordedCalls.Num(); ++Index)
	{
		// Counts the calls of host and guest together; filter Calls() by Peer to separate them.
		Count += RecordedCalls[Index].Name == CallName ? 1 : 0;
	}
	return Count;
}

FString FOnlineTestPlatform::NewId(const FOnlineTestPeer& Peer, const TCHAR* Kind)
{
	// One counter serves both peers and every kind, so ids don't repeat: STEAM_MIX-session-1 may
	// be followed by STEAM_MIXGuest-session-2.
	return FString::Printf(TEXT("%s-%s-%d"), *Peer.GetSubsystemName().ToString(), Kind, NextId++);
}

FOnlineTestPeer::FOnlineTestPeer(FOnlineTestPlatform& InPlatform, FName InName)
	: Platform(InPlatform)
	, Name(InName)
	, UserId(MakeShared<const FUniqueNetId>(InName.ToString() + TEXT("-0"), InName))
	, State(MakeUnique<FState>(*this))
{
}

// Defined here because destroying the TUniquePtr needs the complete FState.
FOnlineTestPeer::~FOnlineTestPeer() = default;

IOnlineIdentityPtr FOnlineTestPeer::GetIdentityInterface() const { return State->Identity; }
TSharedPtr<IOnlineSession> FOnlineTestPeer::GetSessionInterface() const { return State->Sessions; }
TSharedPtr<IOnlinePartySystem> FOnlineTestPeer::GetPartyInterface() const { return State->Party; }
TSharedPtr<IOnlineFriends> FOnlineTestPeer::GetFriendsInterface() const { return State->Friends; }
TSharedPtr<IOnlinePresence> FOnlineTestPeer::GetPresenceInterface() const { return State->Presence; }
TSharedPtr<IOnlineAchievements> FOnlineTestPeer::GetAchievementsInterface() const { return State->Achievements; }
TSharedPtr<IOnlineGameActivity> FOnlineTestPeer::GetGameActivityInterface() const { return State->Activities; }
TSharedPtr<IOnlineExternalUI> FOnlineTestPeer::GetExternalUIInterface() const { return State->ExternalUI; }

bool FOnlineTestPeer::AcceptSessionInvite()
{
	return State->Sessions->AcceptLastInvite();
}

bool FOnlineTestPeer::AcceptPartyInvite()
{
	return State->Party->AcceptLastInvite();
}

void FOnlineTestPeer::UnregisterPlayers(FName SessionName)
{
	Platform.Record(*this, TEXT("UnregisterPlayers"), SessionName.ToString());
	TSharedPtr<FOnlineTestSessions> Sessions = State->Sessions;
	// The player reported as gone is the other peer's user. The stored sessions are left as they
	// are.
	Platform.GetQueue().Add([Sessions, SessionName, Players = TArray<FUniqueNetIdRef>({Platform.Other(*this).GetUserId()})] {
		Sessions->TriggerOnUnregisterPlayersCompleteDelegates(SessionName, Players, true);
	});
}

void FOnlineTestPeer::SetExternalUIOpen(bool bOpen)
{
	TSharedPtr<FOnlineTestExternalUI> ExternalUI = State->ExternalUI;
	Platform.GetQueue().Add([ExternalUI, bOpen] { ExternalUI->TriggerOnExternalUIChangeDelegates(bOpen); });
}

void FOnlineTestPeer::RequestActivity(const FString& ActivityId)
{
	TSharedPtr<FOnlineTestActivities> Activities = State->Activities;
	FUniqueNetIdRef User = UserId;
	Platform.GetQueue().Add([Activities, User, ActivityId] {
		// The null search result says that the activity was picked without a session to join; the
		// cast selects the pointer type.
		Activities->TriggerOnGameActivityActivationRequestedDelegates(*User, ActivityId, static_cast<const FOnlineSessionSearchResult*>(nullptr));
	});
}

void FOnlineTestPeer::SetFriendAvatar(int32 Width, int32 Height, const TArray<uint8>& RGBA)
{
	State->Friends->SetAvatar(Width, Height, RGBA);
}
