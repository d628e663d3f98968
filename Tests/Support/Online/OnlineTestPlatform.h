#pragma once

/*
 * A scriptable online platform of two peers, a host and a guest, each an IOnlineSubsystem with
 * every interface (identity, sessions, party, friends, presence, achievements, game activities,
 * external UI), for tests of code that talks to a platform.
 *
 * Usage (link QuillarkOnlineTestSupport, include "Online/OnlineTestPlatform.h"):
 *
 *   FOnlineTestPlatform Platform(TEXT("STEAM_MIX"));   // registers the host under that name
 *   IOnlineSubsystem* Host = IOnlineSubsystem::Get(TEXT("STEAM_MIX"));
 *   ... the code under test asks the host for a session ...
 *   Platform.Pump();                                   // completions of what was asked so far
 *   Platform.Guest().GetSessionInterface()->FindSessions(0, Search);
 *   Platform.FailNext(TEXT("JoinSession"));            // its next completion reports a failure
 *   EXPECT_EQ(Platform.Calls().Last().Name, TEXT("JoinSession"));
 *
 * Every request completes on the next Pump, in the order asked, never inside the call; a pump
 * runs what was queued before it (what a completion asks waits for the next one). Each peer has
 * user 0 signed in ("<Peer>-0", nickname the peer's name) and the other peer's user as its one
 * friend in "default". Sessions either peer hosts are what the other finds; a join takes one of
 * the host's open slots; an invitation (session or party) reaches the other peer's notification,
 * and AcceptSessionInvite / AcceptPartyInvite stand for the player accepting it on the platform.
 * A scripted failure makes the next completion of that call report failure (false, or the
 * failure value of its result); the call itself is still accepted and recorded.
 */

#include "CoreMinimal.h"
#include "Interfaces/OnlineAchievementsInterface.h"
#include "Interfaces/OnlineExternalUIInterface.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlineGameActivityInterface.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Containers/RecordedCalls.h"
#include "OnlineSubsystemImpl.h"

class FOnlineTestPeer;
class FOnlineTestPlatform;

// One call a peer received: who, which call (the interface's name for it) and its arguments.
struct FOnlineTestCall
{
	FName Peer;
	FString Name;
	FString Args;
};

// A session a peer hosts or joined, as the platform keeps it.
class FOnlineTestSessionInfo final : public FOnlineSessionInfo
{
public:
	FOnlineTestSessionInfo(const FString& InId, const FString& InHostAddress)
		: Id(InId)
		, HostAddress(InHostAddress)
	{
	}
	virtual bool IsValid() const override { return Id.IsValid(); }
	virtual const FUniqueNetId& GetSessionId() const override { return Id; }
	virtual FString ToString() const override { return Id.ToString(); }

	FUniqueNetId Id;
	FString HostAddress;
};

class FOnlineTestPlatform
{
public:
	// Registers the host under SubsystemName (and the guest under GuestName when given) with the
	// online subsystem module; both are unregistered again when the platform goes.
	explicit FOnlineTestPlatform(FName SubsystemName, FName GuestName = NAME_None);
	~FOnlineTestPlatform();

	FOnlineTestPeer& Host() { return *Peers[0]; }
	FOnlineTestPeer& Guest() { return *Peers[1]; }
	FOnlineTestPeer& Other(const FOnlineTestPeer& Peer) { return &Peer == Peers[0].Get() ? Guest() : Host(); }

	// Delivers the completions queued so far, in order.
	void Pump();
	bool HasPendingCompletions() const { return !Queue.IsEmpty(); }
	// The next Times completions of CallName report failure.
	void FailNext(const TCHAR* CallName, int32 Times = 1) { ScriptedFailures.FindOrAdd(CallName) += Times; }
	// Where hosted sessions say their game listens ("127.0.0.1:<port>").
	void SetHostGamePort(int32 Port) { HostGamePort = Port; }
	int32 GetHostGamePort() const { return HostGamePort; }

	TRecordedCalls<FOnlineTestCall>& Calls() { return RecordedCalls; }
	int32 CountCalls(const TCHAR* CallName) const;

	// Machinery of the peers.
	void Record(const FOnlineTestPeer& Peer, const TCHAR* CallName, const FString& Args);
	// Records the call and tells whether its completion must fail (a scripted failure used up).
	bool RecordAndCheckFailure(const FOnlineTestPeer& Peer, const TCHAR* CallName, const FString& Args);
	FOnlineAsyncQueue& GetQueue() { return Queue; }
	FString NewId(const FOnlineTestPeer& Peer, const TCHAR* Kind);

private:
	FOnlineAsyncQueue Queue;
	TSharedPtr<FOnlineTestPeer> Peers[2];
	TArray<FName> Registered;
	TMap<FString, int32> ScriptedFailures;
	// The last 256 calls.
	TRecordedCalls<FOnlineTestCall> RecordedCalls{256};
	int32 HostGamePort = 7777;
	int32 NextId = 1;
};

// One peer: every interface of the platform, for its own user 0.
class FOnlineTestPeer : public IOnlineSubsystem
{
public:
	FOnlineTestPeer(FOnlineTestPlatform& InPlatform, FName InName);
	virtual ~FOnlineTestPeer() override;

	virtual FName GetSubsystemName() const override { return Name; }
	virtual FString GetAppId() const override { return TEXT("TestApp"); }
	virtual IOnlineIdentityPtr GetIdentityInterface() const override;
	virtual TSharedPtr<IOnlineSession> GetSessionInterface() const override;
	virtual TSharedPtr<IOnlinePartySystem> GetPartyInterface() const override;
	virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const override;
	virtual TSharedPtr<IOnlinePresence> GetPresenceInterface() const override;
	virtual TSharedPtr<IOnlineAchievements> GetAchievementsInterface() const override;
	virtual TSharedPtr<IOnlineGameActivity> GetGameActivityInterface() const override;
	virtual TSharedPtr<IOnlineExternalUI> GetExternalUIInterface() const override;

	FUniqueNetIdRef GetUserId() const { return UserId; }
	FOnlineTestPlatform& GetPlatform() const { return Platform; }

	// The player accepts, in the platform's own screens, the last invitation this peer received:
	// the invite-accepted notification follows on the next pump. False when there is none.
	bool AcceptSessionInvite();
	bool AcceptPartyInvite();
	// The platform tells of players that left a session, of its overlay and of an activity the
	// player picked, on the next pump.
	void UnregisterPlayers(FName SessionName);
	void SetExternalUIOpen(bool bOpen);
	void RequestActivity(const FString& ActivityId);
	// The friend's avatar, RGBA rows (none by default).
	void SetFriendAvatar(int32 Width, int32 Height, const TArray<uint8>& RGBA);

	struct FState;
	FState& GetState() const { return *State; }

private:
	FOnlineTestPlatform& Platform;
	FName Name;
	FUniqueNetIdRef UserId;
	TUniquePtr<FState> State;
};
