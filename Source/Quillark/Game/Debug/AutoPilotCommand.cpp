// "Quillark.Player.AutoPilot [0|1]": switches the player's auto-pilot in any net mode (the cheat
// StartPlayerAI works only where cheats are allowed, never in co-op), so that host options can
// have both peers of a co-op run play on their own. On a co-op client the auto-pilot walks its
// character along navigation paths of its own, so the client keeps navigation data too.
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "NavigationSystem.h"

DEFINE_LOG_CATEGORY_STATIC(LogAutoPilotCommand, Log, All);

namespace
{
	void SwitchAutoPilot(const TArray<FString>& Args, UWorld* World)
	{
		if (Args.IsEmpty())
		{
			UE_LOG(LogAutoPilotCommand, Log, TEXT("Quillark.Player.AutoPilot = %d"), APlayerCharacter::IsAutoPilotEnabled() ? 1 : 0);
			return;
		}
		const bool bEnabled = Args[0] == TEXT("1") || Args[0].Equals(TEXT("true"), ESearchCase::IgnoreCase);
		if (!bEnabled && Args[0] != TEXT("0") && !Args[0].Equals(TEXT("false"), ESearchCase::IgnoreCase))
		{
			UE_LOG(LogAutoPilotCommand, Warning, TEXT("Quillark.Player.AutoPilot: expected 0 or 1, not \"%s\""), *Args[0]);
			return;
		}
		APlayerCharacter::SetAutoPilotEnabled(bEnabled);
		if (bEnabled)
		{
			// The host's commands run before a client has joined: the worlds made from now on
			// take the setting from the defaults, the current one is told itself.
			GetMutableDefault<UNavigationSystemV1>()->bAllowClientSideNavigation = true;
			if (UNavigationSystemV1* Navigation = World != nullptr ? UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World) : nullptr)
			{
				Navigation->bAllowClientSideNavigation = true;
			}
		}
		UE_LOG(LogAutoPilotCommand, Log, TEXT("Quillark.Player.AutoPilot = %d"), bEnabled ? 1 : 0);
	}

	FAutoConsoleCommandWithWorldAndArgs AutoPilotCommand(TEXT("Quillark.Player.AutoPilot"),
		TEXT("Switches the player's auto-pilot on (1) or off (0) in any net mode; no argument prints it"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SwitchAutoPilot));
}
