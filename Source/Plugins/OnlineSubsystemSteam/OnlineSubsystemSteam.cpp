#include "OnlineSubsystemSteam.h"

#include "HAL/PlatformProcess.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "OnlineAchievementsSteam.h"
#include "OnlineFriendsSteam.h"
#include "OnlineIdentitySteam.h"
#include "OnlinePartySteam.h"
#include "OnlinePresenceSteam.h"
#include "OnlineSessionSteam.h"

namespace
{
	const TCHAR* const Section = TEXT("OnlineSubsystemSteam");
}

bool FOnlineSubsystemSteam::IsEnabled()
{
	bool bEnabled = false;
	if (GConfig != nullptr)
	{
		GConfig->GetBool(Section, TEXT("bEnabled"), bEnabled, GEngineIni);
	}
	return bEnabled || FParse::Param(FCommandLine::Get(), TEXT("steam"));
}

FSteamStandInClient::FOptions FOnlineSubsystemSteam::ReadOptions()
{
	FSteamStandInClient::FOptions Options;
	const TCHAR* CommandLine = FCommandLine::Get();
	if (!FParse::Value(CommandLine, TEXT("SteamPersona="), Options.Persona))
	{
		Options.Persona = FPlatformProcess::UserName(false);
	}
	int32 AppId = static_cast<int32>(Options.AppId);
	int32 PrivilegeResult = 0;
	if (GConfig != nullptr)
	{
		GConfig->GetInt(Section, TEXT("SteamAppId"), AppId, GEngineIni);
		GConfig->GetInt(Section, TEXT("SteamBeaconPort"), Options.BeaconPort, GEngineIni);
		GConfig->GetInt(Section, TEXT("SteamBeaconPortCount"), Options.BeaconPortCount, GEngineIni);
	}
	FParse::Value(CommandLine, TEXT("SteamBeaconPort="), Options.BeaconPort);
	FParse::Value(CommandLine, TEXT("SteamPrivilegeResult="), PrivilegeResult);
	Options.AppId = static_cast<uint32>(AppId);
	Options.PrivilegeResult = static_cast<uint32>(PrivilegeResult);
	Options.BeaconPort = FMath::Clamp(Options.BeaconPort, 1, 65535 - 64);
	Options.BeaconPortCount = FMath::Clamp(Options.BeaconPortCount, 1, 64);
	Options.Directory = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SteamStandIn"));
	return Options;
}

FOnlineSubsystemSteam::FOnlineSubsystemSteam(const FSteamStandInClient::FOptions& Options)
	: Client(Options)
{
	Identity = MakeShared<FOnlineIdentitySteam, ESPMode::ThreadSafe>(Queue, Client);
	Session = MakeShared<FOnlineSessionSteam>(Queue, *Identity, Client);
	Friends = MakeShared<FOnlineFriendsSteam>(Queue, Client);
	Presence = MakeShared<FOnlinePresenceSteam>(Queue, Client);
	Achievements = MakeShared<FOnlineAchievementsSteam>(Queue, Client);
	Party = MakeShared<FOnlinePartySteam>(Queue, Client);
	Client.OnPartyMessage = [this](const FSteamStandInClient::FPeer& From, const SteamPeer::FPartyMessage& Message) { Party->HandleMessage(From.Persona, Message); };
	Client.OnLoginChanged = [this](bool bLoggedIn) { Identity->NotifyLoginChanged(bLoggedIn); };
	Client.OnInviteReceived = [this](const FSteamStandInClient::FPeer& From, const SteamPeer::FSessionInvite& Invite) {
		Session->HandleInvite(From.SteamId, From.Persona, Invite);
	};
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("OnlineSubsystemSteam"), 0.f, [this](float DeltaTime) {
		Tick(DeltaTime);
		return true;
	});
}

FOnlineSubsystemSteam::~FOnlineSubsystemSteam()
{
	FTSTicker::RemoveTicker(TickerHandle);
	Client.OnLoginChanged = nullptr;
	Client.OnInviteReceived = nullptr;
	Client.OnPartyMessage = nullptr;
}

bool FOnlineSubsystemSteam::Start()
{
	const bool bStarted = Client.Start();
	bClientStarted = true;
	if (FSteamStandInClient::GetActive() == nullptr)
	{
		FSteamStandInClient::SetActive(&Client);
	}
	return bStarted;
}

void FOnlineSubsystemSteam::Tick(float DeltaTime)
{
	Queue.Run();
	Client.Tick(DeltaTime);
	Session->Tick(DeltaTime);
	Party->Tick();
}

IOnlineIdentityPtr FOnlineSubsystemSteam::GetIdentityInterface() const
{
	return Identity;
}

TSharedPtr<IOnlineSession> FOnlineSubsystemSteam::GetSessionInterface() const
{
	return Session;
}

TSharedPtr<IOnlineFriends> FOnlineSubsystemSteam::GetFriendsInterface() const
{
	return Friends;
}

TSharedPtr<IOnlinePresence> FOnlineSubsystemSteam::GetPresenceInterface() const
{
	return Presence;
}

TSharedPtr<IOnlineAchievements> FOnlineSubsystemSteam::GetAchievementsInterface() const
{
	return Achievements;
}

TSharedPtr<IOnlinePartySystem> FOnlineSubsystemSteam::GetPartyInterface() const
{
	return Party;
}

FString FOnlineSubsystemSteam::GetAppId() const
{
	return FString::Printf(TEXT("%u"), Client.GetAppId());
}
