#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemImpl.h"
#include "SteamStandInClient.h"

class FOnlineAchievementsSteam;
class FOnlineFriendsSteam;
class FOnlineIdentitySteam;
class FOnlinePartySteam;
class FOnlinePresenceSteam;
class FOnlineSessionSteam;

/*
 * The "Steam" subsystem of the stand-in: the engine plug-in's counterpart with a Steam client of
 * ours inside (FSteamStandInClient). Identity, friends ("default": the other clients on this
 * machine's beacon), presence, achievements and the Null subsystem's LAN sessions with
 * invitations and matchmaking, and party lobbies hosted by their creators. Registered only when enabled ("-steam" or
 * "[OnlineSubsystemSteam] bEnabled=True"); its sessions are also "STEAM_MIX"'s. What cannot be
 * real here (the platform's servers, overlay, achievement upload) is recorded on the client.
 */
class ONLINESUBSYSTEMSTEAM_API FOnlineSubsystemSteam final : public IOnlineSubsystem
{
public:
	explicit FOnlineSubsystemSteam(const FSteamStandInClient::FOptions& Options);
	virtual ~FOnlineSubsystemSteam() override;

	// The options of the command line and the engine ini.
	static FSteamStandInClient::FOptions ReadOptions();
	static bool IsEnabled();

	// Starts the client and makes it the one the Steamworks calls reach.
	bool Start();

	virtual FName GetSubsystemName() const override { return FName(TEXT("Steam")); }
	virtual IOnlineIdentityPtr GetIdentityInterface() const override;
	virtual TSharedPtr<IOnlineSession> GetSessionInterface() const override;
	virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const override;
	virtual TSharedPtr<IOnlinePresence> GetPresenceInterface() const override;
	virtual TSharedPtr<IOnlineAchievements> GetAchievementsInterface() const override;
	virtual TSharedPtr<IOnlinePartySystem> GetPartyInterface() const override;
	virtual FString GetAppId() const override;

	// Whether the Steam client started (the connection's first step waits for it).
	bool IsSteamClientAvailable() const { return bClientStarted; }

	void Tick(float DeltaTime);
	FSteamStandInClient& GetClient() { return Client; }
	FOnlineSessionSteam& GetSteamSessions() { return *Session; }
	FOnlinePartySteam& GetSteamParty() { return *Party; }

private:
	FSteamStandInClient Client;
	FOnlineAsyncQueue Queue;
	TSharedPtr<FOnlineIdentitySteam, ESPMode::ThreadSafe> Identity;
	TSharedPtr<FOnlineSessionSteam> Session;
	TSharedPtr<FOnlineFriendsSteam> Friends;
	TSharedPtr<FOnlinePresenceSteam> Presence;
	TSharedPtr<FOnlineAchievementsSteam> Achievements;
	TSharedPtr<FOnlinePartySteam> Party;
	FTSTicker::FDelegateHandle TickerHandle;
	bool bClientStarted = false;
};
