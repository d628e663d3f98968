// The plug-in's module: registers "Steam" (and its sessions as "STEAM_MIX") when the stand-in is
// enabled, and the console commands that play the platform's overlay and client for checks.

#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "OnlinePartySteam.h"
#include "OnlineSessionSteam.h"
#include "OnlineSubsystemLog.h"
#include "OnlineSubsystemModule.h"
#include "OnlineSubsystemSteam.h"

namespace
{
	const FName SteamName(TEXT("Steam"));
	const FName SteamMixName(TEXT("STEAM_MIX"));

	FOnlineSubsystemSteam* FindSteam()
	{
		FOnlineSubsystemModule& Online = FOnlineSubsystemModule::Get();
		FOnlineSubsystemSteam* Steam = Online.IsOnlineSubsystemLoaded(SteamName) ? static_cast<FOnlineSubsystemSteam*>(Online.GetOnlineSubsystem(SteamName)) : nullptr;
		if (Steam == nullptr)
		{
			UE_LOG(LogOnline, Display, TEXT("Steam: the stand-in is not running (start with -steam)"));
		}
		return Steam;
	}

	void Dump(const TArray<FString>&)
	{
		if (FOnlineSubsystemSteam* Steam = FindSteam())
		{
			TArray<FString> Lines;
			Steam->GetClient().Dump(Lines);
			for (const FString& Line : Lines)
			{
				UE_LOG(LogOnline, Display, TEXT("%s"), *Line);
			}
		}
	}

	void SetLoggedIn(bool bLoggedIn)
	{
		if (FOnlineSubsystemSteam* Steam = FindSteam())
		{
			Steam->GetClient().SetLoggedIn(bLoggedIn);
		}
	}

	void AcceptInvite(const TArray<FString>& Args)
	{
		FOnlineSubsystemSteam* Steam = FindSteam();
		const int32 Index = Args.Num() > 0 && Args[0].IsNumeric() ? FCString::Atoi(*Args[0]) : 0;
		if (Steam != nullptr && !Steam->GetSteamSessions().AcceptInvite(Index))
		{
			UE_LOG(LogOnline, Display, TEXT("Steam: no invitation %d (%d waiting)"), Index, Steam->GetSteamSessions().GetNumPendingInvites());
		}
	}

	void AcceptPartyInvite(const TArray<FString>& Args)
	{
		FOnlineSubsystemSteam* Steam = FindSteam();
		const int32 Index = Args.Num() > 0 && Args[0].IsNumeric() ? FCString::Atoi(*Args[0]) : 0;
		if (Steam != nullptr && !Steam->GetSteamParty().AcceptInvite(Index))
		{
			UE_LOG(LogOnline, Display, TEXT("Steam: no party invitation %d"), Index);
		}
	}

	FAutoConsoleCommand DumpCommand(TEXT("Steam.StandIn.Dump"), TEXT("Prints the stand-in's user, friends, presence and statistics"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&Dump));
	FAutoConsoleCommand LogoutCommand(TEXT("Steam.StandIn.Logout"), TEXT("The stand-in's client logs out"), FConsoleCommandDelegate::CreateLambda([] { SetLoggedIn(false); }));
	FAutoConsoleCommand LoginCommand(TEXT("Steam.StandIn.Login"), TEXT("The stand-in's client logs in again"), FConsoleCommandDelegate::CreateLambda([] { SetLoggedIn(true); }));
	FAutoConsoleCommand AcceptInviteCommand(TEXT("Steam.StandIn.AcceptInvite"), TEXT("Accepts the invitation of that index in the overlay"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&AcceptInvite));
	FAutoConsoleCommand AcceptPartyInviteCommand(TEXT("Steam.StandIn.AcceptPartyInvite"), TEXT("Accepts the party invitation of that index in the overlay"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&AcceptPartyInvite));
}

class FOnlineSubsystemSteamModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		if (!FOnlineSubsystemSteam::IsEnabled())
		{
			return;
		}
		FOnlineSubsystemModule& Online = FOnlineSubsystemModule::Get();
		// One subsystem under both names: the sessions the game reaches as "STEAM_MIX" are Steam's.
		Online.RegisterPlatformService(SteamName, [this](FName) -> IOnlineSubsystemPtr { return GetOrCreate(); });
		Online.RegisterPlatformService(SteamMixName, [this](FName) -> IOnlineSubsystemPtr { return GetOrCreate(); });
	}

	virtual void ShutdownModule() override
	{
		if (Subsystem.IsValid() && FModuleManager::Get().IsModuleLoaded(TEXT("OnlineSubsystem")))
		{
			FOnlineSubsystemModule::Get().UnregisterPlatformService(SteamName);
			FOnlineSubsystemModule::Get().UnregisterPlatformService(SteamMixName);
		}
		Subsystem.Reset();
	}

private:
	IOnlineSubsystemPtr GetOrCreate()
	{
		if (!Subsystem.IsValid())
		{
			TSharedPtr<FOnlineSubsystemSteam, ESPMode::ThreadSafe> Steam = MakeShared<FOnlineSubsystemSteam, ESPMode::ThreadSafe>(FOnlineSubsystemSteam::ReadOptions());
			Steam->Start();
			Subsystem = Steam;
		}
		return Subsystem;
	}

	IOnlineSubsystemPtr Subsystem;
};

IMPLEMENT_MODULE(FOnlineSubsystemSteamModule, OnlineSubsystemSteam)
