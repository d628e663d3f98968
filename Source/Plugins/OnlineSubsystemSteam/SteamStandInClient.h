#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "LAN/LanBeacon.h"
#include "Logging/LogRateLimiter.h"
#include "SteamPeerPacket.h"
#include "SteamStatsStore.h"

/*
 * The Steam client of the stand-in: what the platform's client program and servers would be.
 * The user is the persona of the options with a 64-bit id kept per persona in
 * "<saved>/SteamStandIn/User.ini"; the auth token is 32 random bytes made each run (never
 * logged, and the stand-in's servers accept every token). Other clients on this machine are
 * found over a beacon port range on loopback: each binds the first free port of it and sends its
 * presence to every other port on change (at most every MinPresenceInterval) and every
 * PresencePeriod seconds; a client heard within
 * FriendTimeout seconds is a friend, playing this game when its app id is this one's. Time is
 * the frame time the subsystem's tick gives.
 */
class ONLINESUBSYSTEMSTEAM_API FSteamStandInClient
{
public:
	static constexpr double PresencePeriod = 2.0;
	static constexpr double MinPresenceInterval = 0.25;
	static constexpr double FriendTimeout = 10.0;
	static constexpr int32 MaxPeers = 64;
	static constexpr int32 MaxDatagramsPerFrame = 64;
	static constexpr int32 MaxDatagramsPerSecondPerPeer = 20;
	static constexpr int32 MaxInvitesPerSecondPerPeer = 5;
	static constexpr int32 TokenBytes = 32;

	struct FOptions
	{
		FString Persona;
		uint32 AppId = 1;
		int32 BeaconPort = 14101;
		int32 BeaconPortCount = 8;
		// "<saved>/SteamStandIn"; empty keeps nothing on disk (tests).
		FString Directory;
		uint32 PrivilegeResult = 0;
	};

	struct FPeer
	{
		uint64 SteamId = 0;
		FString Persona;
		uint32 AppId = 0;
		uint8 State = 0;
		FString Status;
		TArray<TPair<FString, FString>> RichPresence;
		int32 Port = 0;
		double LastHeard = 0.0;
		bool bAnnounced = false;
		// This second's datagrams and invitations.
		double WindowStart = 0.0;
		int32 WindowDatagrams = 0;
		int32 WindowInvites = 0;
	};

	// Loads the user and the statistics.
	explicit FSteamStandInClient(const FOptions& InOptions);
	~FSteamStandInClient();

	// Binds the beacon and logs in; false without a free beacon port.
	bool Start();
	void Tick(float DeltaSeconds);
	double GetTime() const { return Now; }

	uint64 GetSteamId() const { return SteamId; }
	const FString& GetPersona() const { return Options.Persona; }
	uint32 GetAppId() const { return Options.AppId; }
	uint32 GetPrivilegeResult() const { return Options.PrivilegeResult; }
	int32 GetBeaconPort() const { return Beacon.GetBoundPort(); }
	// The token as hex text, for the identity's GetAuthToken.
	FString GetAuthTokenText() const;
	bool IsLoggedIn() const { return bLoggedIn; }
	void SetLoggedIn(bool bInLoggedIn);
	TFunction<void(bool bLoggedIn)> OnLoginChanged;

	// Peers heard within FriendTimeout, in the order first heard.
	void GetFriends(TArray<const FPeer*>& OutFriends) const;
	const FPeer* FindFriend(uint64 Id) const;

	// This user's presence: published on change (the next tick) and every PresencePeriod.
	void SetStatus(uint8 State, const FString& Status);
	bool SetRichPresence(const FString& Key, const FString& Value);
	void ClearRichPresence();
	const TArray<TPair<FString, FString>>& GetRichPresence() const { return Own.RichPresence; }

	// Invitations (and join notices) to a friend's client; one from a friend reaches
	// OnInviteReceived.
	bool SendSessionInvite(uint64 FriendId, const FString& SessionId, int32 GamePort, SteamPeer::EKind Kind = SteamPeer::EKind::SessionInvite);
	TFunction<void(const FPeer& From, const SteamPeer::FSessionInvite& Invite)> OnInviteReceived;
	// Party lobby messages to a friend (Message.ToId); one from a friend to this user reaches
	// OnPartyMessage (invitations within the invitation budget).
	bool SendPartyMessage(const SteamPeer::FPartyMessage& Message);
	TFunction<void(const FPeer& From, const SteamPeer::FPartyMessage& Message)> OnPartyMessage;

	FSteamStatsStore& GetStats() { return Stats; }
	// Each call into the client by name and arguments (tokens never), bounded.
	TRecordedCalls<FString>& GetCalls() { return Calls; }
	int32 GetDropped(SteamPeer::EError Reason) const { return Dropped[static_cast<int32>(Reason)]; }
	// The text Steam.StandIn.Dump prints.
	void Dump(TArray<FString>& OutLines) const;

	// The client the Steamworks calls reach (the registered subsystem's); null when none.
	static FSteamStandInClient* GetActive() { return Active; }
	static void SetActive(FSteamStandInClient* Client) { Active = Client; }

private:
	void LoadUser();
	void Poll();
	void HandleDatagram(const uint8* Data, int32 Size, int32 FromPort);
	void HandlePresence(const uint8* Data, int32 Size, int32 FromPort);
	void HandleInvite(const uint8* Data, int32 Size, FPeer& From);
	void HandlePartyMessage(const uint8* Data, int32 Size, FPeer& From);
	FPeer* FindPeer(uint64 Id);
	// Charges the sender's second; false when it is spent.
	bool Charge(FPeer& Peer, bool bInvite);
	void Drop(SteamPeer::EError Reason);
	void SendPresence();
	void ExpireFriends();

	FOptions Options;
	uint64 SteamId = 0;
	uint8 AuthToken[TokenBytes] = {};
	bool bLoggedIn = false;
	double Now = 0.0;
	double LastPresenceSent = -1.0;
	bool bPresenceDirty = true;
	SteamPeer::FPresence Own;
	TArray<uint8> PresencePacket;
	FLanBeacon Beacon;
	TArray<FPeer> Peers;
	FSteamStatsStore Stats;
	TRecordedCalls<FString> Calls{1024};
	int32 Dropped[static_cast<int32>(SteamPeer::EError::Count)] = {};
	FLogRateLimiter DropWarning;
	// Scratch of one poll.
	SteamPeer::FPresence Received;
	uint8 Buffer[SteamPeer::MaxPacketSize + 1] = {};

	static FSteamStandInClient* Active;
};
