// The social manager's gates: when messages, error screens, invite notices and notifications may
// show, whether the intro cinematics are skipped, and the co-op tutorials.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "GameFramework/GameMode.h"
#include "Kismet/GameplayStatics.h"
#include "LatentActions.h"
#include "UI/CorvainHUD.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

namespace
{
	// The key under which the ping tutorial is remembered as shown.
	const FName NAME_PingTutorial(TEXT("PingTutorial"));
	const FName NAME_MainMenuScreen(TEXT("MainMenu"));
	const FName NAME_BootScreen(TEXT("Boot"));

	// A cinematic runs for the first local player.
	bool IsLocalCinematicRunning(const UObject* Context)
	{
		const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(Context, 0);
		return Controller != nullptr && UCinematicsBlueprintLibrary::IsCinematicRunning(Controller);
	}

	// Null means there is no game state or no transition component; callers take that as no
	// transition running.
	const UGameTransitionScreenComponent* FindTransitionScreen(const ACorvainGameState* GameState)
	{
		return GameState != nullptr ? GameState->GetGameTransitionScreen() : nullptr;
	}
}

// The base gate that the invite and notification gates build on. Every test can only refuse, and a
// missing game state or transition component skips its test instead of refusing.
bool UCorvainSocialManager::CanShowMessages() const
{
	// Without a world (a client on its way to its first one) only the manager's own tests apply.
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return !IsGameJoinInProgress() && ErrorMessageBlockers.Num() == 0 && !UZRNScreenBlueprintLibrary::IsScreenFading() && !UZRNScreenBlueprintLibrary::IsLoadingScreenVisible();
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(World);
	if (GameState != nullptr && GameState->GetMatchState() != MatchState::InProgress)
	{
		return false;
	}
	// A single entry in ErrorMessageBlockers is enough to hold messages back, so each blocker must
	// be removed again.
	if (IsGameJoinInProgress() || ErrorMessageBlockers.Num() > 0)
	{
		return false;
	}
	const UGameTransitionScreenComponent* Transition = FindTransitionScreen(GameState);
	if (Transition != nullptr && Transition->IsGameTransitionActive())
	{
		return false;
	}
	if (UZRNScreenBlueprintLibrary::IsScreenFading() || IsLocalCinematicRunning(World))
	{
		return false;
	}
	return !UZRNScreenBlueprintLibrary::IsLoadingScreenVisible();
}

// An invite notice needs everything a message needs and also that no external connection is being
// handled.
bool UCorvainSocialManager::CanShowInviteNotfication() const
{
	return CanShowMessages() && !bExternalConnectionHandling;
}

// Decides by absence: a level counts as gameplay when neither the main menu nor the boot screen
// exists. Without a world or a screen manager the answer is false.
bool UCorvainSocialManager::InGameplayLevel() const
{
	const UWorld* World = GetWorld();
	const UZRNScreenManager* Screens = World != nullptr ? UZRNScreenManager::TryGetInstance(World) : nullptr;
	return Screens != nullptr && !Screens->GetScreenByName(NAME_MainMenuScreen).IsValid() && !Screens->GetScreenByName(NAME_BootScreen).IsValid();
}

// The strictest gate. Passing InGameplayLevel proves there is a world, so the code below uses
// World without testing it again.
bool UCorvainSocialManager::ShouldAllowNotifications() const
{
	if (!InGameplayLevel())
	{
		return false;
	}
	const UWorld* World = GetWorld();
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	if (Screens != nullptr && (UGameplayStatics::IsGamePaused(World) || Screens->GetTopmostScreen().IsValid()))
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(World);
	// Levels without a biome manager pass; with one, its biome must be in the Running state.
	if (Biomes != nullptr && Biomes->GetCurrentBiomeState() != EBiomeState::Running)
	{
		return false;
	}
	if (IsLocalCinematicRunning(World))
	{
		return false;
	}
	const UGameTransitionScreenComponent* Transition = FindTransitionScreen(ACorvainGameState::Get(World));
	// Asks for a completed transition, a different question from the IsGameTransitionActive test
	// that CanShowMessages makes afterwards.
	if (Transition != nullptr && !Transition->IsComplete())
	{
		return false;
	}
	return CanShowMessages() && GetActiveLobbyDevice() == nullptr;
}

// The first matching case decides: challenge mode skips, a client skips unless it is restarting,
// and a host or standalone game skips only with an invite pending. A client's pending invites are
// therefore not looked at.
bool UCorvainSocialManager::ShouldSkipIntroCinematics() const
{
	if (ChallengeManager != nullptr && ChallengeManager->IsChallengeModeActive())
	{
		return true;
	}
	const UWorld* World = GetWorld();
	if (World != nullptr && World->GetNetMode() == NM_Client)
	{
		return !bClientRestarting;
	}
	// No automation client connects in this game.
	return HasPendingInvite();
}

void UCorvainSocialManager::ShowPingTutorial()
{
	if (PingTutorialClass.IsNull() || UCorvainGameplayStatics::GetTutorialFlag(this, NAME_PingTutorial))
	{
		return;
	}
	// The flag is set before the asynchronous show, so a second call made while the widget loads
	// returns early. A null class returns above without using up the flag.
	UCorvainGameplayStatics::SetTutorialFlag(this, NAME_PingTutorial);
	ACorvainHUD::HUDShowTutorialAsync(this, PingTutorialClass, FLatentActionInfo());
}

// Shown to multiplayer clients only, and without a tutorial flag, so each call shows it again.
void UCorvainSocialManager::ShowPermaprogressItemsTutorial()
{
	if (!PermaprogressItemTutorialClass.IsNull() && UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		ACorvainHUD::HUDShowTutorialAsync(this, PermaprogressItemTutorialClass, FLatentActionInfo());
	}
}

void UCorvainSocialManager::ShowVintryInitialPayloadTutorial()
{
	if (!VintryInitialPayloadTutorialClass.IsNull())
	{
		// Cancelling must come first, or it would also cancel the tutorial requested on the next
		// line.
		ACorvainHUD::CancelAllTutorials(this);
		ACorvainHUD::HUDShowTutorialAsync(this, VintryInitialPayloadTutorialClass, FLatentActionInfo());
	}
}
