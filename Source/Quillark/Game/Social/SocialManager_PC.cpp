#include "Game/Social/SocialManager_PC.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialConfig.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "OnlineSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "GameFramework/Pawn.h"

namespace
{
	// The factors of the run-time text, in single precision as it has always been shown.
	constexpr float MinutesPerSecond = 0.016666668f;
	constexpr float HoursPerSecond = 0.0002777778f;
	constexpr int32 MinutesPerHour = 60;
	const TCHAR* const PresenceSeparator = TEXT(" - ");
	constexpr int32 PresenceUserNum = 0;
}

void USocialManager_PC::ConstructRichPresenceDisplayStrings(FString& Out, bool bIncludeRunTime)
{
	const float Seconds = GetPresenceSeconds();
	UpdateLocationString();
	if (!bIncludeRunTime)
	{
		Out = LocationString + PresenceSeparator + GameplayTypeString;
		return;
	}
	ConstructCurrentRunTimeDisplayString(Seconds, RunTimeString);
	if (RunTimeString.IsEmpty())
	{
		return;
	}
	Out = LocationString + PresenceSeparator + GameplayTypeString + PresenceSeparator + RunTimeString;
}

void USocialManager_PC::ConstructCurrentRunTimeDisplayString(float Seconds, FString& Out)
{
	const int32 TotalMinutes = static_cast<int32>(Seconds * MinutesPerSecond);
	const int32 Hours = static_cast<int32>(Seconds * MinutesPerSecond * MinutesPerSecond);
	Out.Reset();
	if (Hours == 0 && TotalMinutes == 0)
	{
		Out = TEXT(" <1m");
		return;
	}
	if (Hours != 0)
	{
		Out += FString::Printf(TEXT(" %dh"), Hours);
	}
	if (TotalMinutes != 0)
	{
		Out += FString::Printf(TEXT(" %dm"), TotalMinutes % MinutesPerHour);
	}
}

void USocialManager_PC::GetCurrentRunTimeInHours(float Seconds, FString& Out)
{
	const int32 Hours = static_cast<int32>(Seconds * HoursPerSecond);
	if (Hours != 0)
	{
		Out = FString::FromInt(Hours);
	}
}

void USocialManager_PC::GetCurrentRunTimeInMinutes(float Seconds, FString& Out)
{
	const int32 TotalMinutes = static_cast<int32>(Seconds * MinutesPerSecond);
	if (TotalMinutes != 0)
	{
		Out = FString::FromInt(TotalMinutes % MinutesPerHour);
	}
}

float USocialManager_PC::GetPresenceSeconds() const
{
	const UWorld* World = GetWorld();
	float Seconds = World != nullptr ? World->GetTimeSeconds() : 0.0f;
	if (World != nullptr)
	{
		if (const APawn* Pawn = UCorvainGameplayStatics::GetLocalPlayerPawn(this, 0))
		{
			Seconds = Pawn->GetGameTimeSinceCreation();
		}
	}
	return Seconds;
}

void USocialManager_PC::UpdateLocationString()
{
	const USocialChallengeManager* Challenges = GetChallengeManager();
	if (Challenges != nullptr && Challenges->IsChallengeModeActive() && Challenges->GetActiveChallengeGameMode() != nullptr)
	{
		LocationString = TEXT("DailyChallenge");
	}
	else if (GetWorld() != nullptr && UCorvainGameplayStatics::IsTimelessTowerMode(this))
	{
		LocationString = TEXT("Tower");
	}
	else if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		LocationString = TEXT("CoOp");
	}
	else
	{
		LocationString = PlanetName;
	}
}

void USocialManager_PC::UpdateEnhancedRichPresence()
{
	FString Text;
	ConstructRichPresenceDisplayStrings(Text, true);
	if (bPresenceUpdateInFlight || Text.Equals(LastPresenceString, ESearchCase::IgnoreCase))
	{
		return;
	}
	IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	IOnlineIdentityPtr Identity = Platform != nullptr ? Platform->GetIdentityInterface() : nullptr;
	TSharedPtr<IOnlinePresence> Presence = Platform != nullptr ? Platform->GetPresenceInterface() : nullptr;
	if (!Identity.IsValid() || !Presence.IsValid() || Identity->GetLoginStatus(PresenceUserNum) != ELoginStatus::LoggedIn)
	{
		return;
	}
	const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(PresenceUserNum);
	if (!UserId.IsValid())
	{
		return;
	}
	FOnlineUserPresenceStatus Status;
	Status.StatusStr = Text;
	Status.State = EOnlinePresenceState::Online;
	bPresenceUpdateInFlight = true;
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	Presence->SetPresence(*UserId, Status, FOnPresenceTaskCompleteDelegate::CreateLambda([WeakThis, Text](const FUniqueNetId&, const bool bWasSuccessful) {
		if (USocialManager_PC* Manager = WeakThis.Get())
		{
			Manager->OnPresenceSent(Text, bWasSuccessful);
		}
	}));
}

void USocialManager_PC::OnPresenceSent(const FString& Text, bool bWasSuccessful)
{
	bPresenceUpdateInFlight = false;
	if (bWasSuccessful)
	{
		LastPresenceString = Text;
	}
}
