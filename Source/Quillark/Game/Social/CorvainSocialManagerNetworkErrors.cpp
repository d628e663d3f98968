// The social manager's network-error screens, the tags that hold them back, what a host or a
// client does with a pending net game when a connection goes, and the fade around a client's
// travel into the host's world.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameMode.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Quillark.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "ZRNEnumUtil.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

namespace
{
	// A client that never asks for the fade-in gets it this long after it became active.
	constexpr float NetTravelFadeInFallbackSeconds = 5.0f;
}

const TCHAR* LexToString(ENetTravelFadeState State)
{
	switch (State)
	{
	case ENetTravelFadeState::Idle: return TEXT("Idle");
	case ENetTravelFadeState::WaitingForTravel: return TEXT("WaitingForTravel");
	case ENetTravelFadeState::WaitingForPlayer: return TEXT("WaitingForPlayer");
	case ENetTravelFadeState::FadingIn: return TEXT("FadingIn");
	case ENetTravelFadeState::FadingOut: return TEXT("FadingOut");
	}
	return TEXT("Unknown");
}

// The switch works on the number of the engine's value, so these groups depend on the order of
// ENetworkFailure and must be checked again if that enum changes. Several failures share one
// message: 7 and 9 both give NetVersionMismatch, while 8 between them gives
// NetConnectionToHostFailed. A number without a case gives GenericError.
ESocialNetworkError UCorvainSocialManager::ConvertNetworkFailureType(ENetworkFailure::Type FailureType)
{
	switch (static_cast<int32>(FailureType))
	{
	case 0:
	case 1:
	case 2:
		return ESocialNetworkError::NetDriverError;
	case 3: return ESocialNetworkError::NetConnectionToHostLost;
	case 4: return ESocialNetworkError::NetConnectionToHostTimeout;
	case 5: return ESocialNetworkError::NetFailureReceived;
	case 6:
	case 7:
	case 9:
	case 10:
		return ESocialNetworkError::NetVersionMismatch;
	case 8: return ESocialNetworkError::NetConnectionToHostFailed;
	case 11: return ESocialNetworkError::GameNotJoinable;
	default: return ESocialNetworkError::GenericError;
	}
}

void UCorvainSocialManager::HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer)
{
	if (!bIsServer)
	{
		ShowNetworkError(ConvertNetworkFailureType(FailureType));
	}
}

// Shows the error at once, defers it or drops it. An active lobby device is cancelled in every
// case; then bExternalConnectionHandling or bFinishedAct1AsClient drops the error; then blocked
// messages or that lobby device defer it. Only one error can wait, so a second one deferred before
// the next tick replaces the first.
void UCorvainSocialManager::ShowNetworkError(ESocialNetworkError Error)
{
	ASocialLobbyDevice* LobbyDevice = GetActiveLobbyDevice();
	if (LobbyDevice != nullptr)
	{
		LobbyDevice->NotifyCancelled();
	}
	if (bExternalConnectionHandling || bFinishedAct1AsClient)
	{
		return;
	}
	// The device found at the top still counts here although it was just told to cancel, so the
	// error waits for TickPendingNetworkError to find no active device.
	if (!CanShowMessages() || LobbyDevice != nullptr)
	{
		bPendingNetworkError = true;
		PendingNetworkError = Error;
		UE_LOG(LogQuillark, Display, TEXT("Social: network error %s deferred"), *ZRNUEnumToString(Error));
		return;
	}
	bNetworkErrorShown = true;
	UWorld* World = GetWorld();
	APlayerController* Controller = World != nullptr ? UCorvainGameplayStatics::GetLocalPlayerController(World, 0) : nullptr;
	UZRNScreenManager* Screens = World != nullptr ? UZRNScreenManager::TryGetInstance(World) : nullptr;
	if (Controller == nullptr || Screens == nullptr || ShownNetworkErrors.Contains(Error))
	{
		return;
	}
	// Made first and pushed once its fields are set, so the screen's content reads them on entry.
	UNetworkErrorTutorialWidget* Screen = Cast<UNetworkErrorTutorialWidget>(Screens->CreateScreen(NetworkErrorTutorial.Get(), Controller));
	if (Screen == nullptr)
	{
		return;
	}
	// The kick flag moves from the manager to this one screen, and clearing it keeps the next
	// error from being reported as a kick. The early returns above leave it set for a later
	// screen.
	Screen->bWasKicked = bWasKicked;
	Screen->FailureType = Error;
	bWasKicked = false;
	Screen->OnScreenDestroyed.AddUniqueDynamic(this, &UCorvainSocialManager::NetworkErrorDestroyed);
	Screen->OnScreenExit.AddUniqueDynamic(this, &UCorvainSocialManager::NetworkErrorExited);
	// Entered before the push, so that an exit or destruction of the screen finds the entry to
	// remove. While it is in the set, another ShowNetworkError with the same error makes no second
	// screen.
	ShownNetworkErrors.Add(Error);
	Screens->PushScreen(Screen);
	UE_LOG(LogQuillark, Display, TEXT("Social: network error %s shown (kicked %d)"), *ZRNUEnumToString(Error), Screen->bWasKicked ? 1 : 0);
}

void UCorvainSocialManager::TickPendingNetworkError()
{
	if (bPendingNetworkError && CanShowErrorMessages())
	{
		// Cleared before the call, because ShowNetworkError sets the flag again if it has to defer
		// the error once more.
		bPendingNetworkError = false;
		ShowNetworkError(PendingNetworkError);
	}
}

bool UCorvainSocialManager::IsShowingNetworkError(bool bIncludePending) const
{
	return ShownNetworkErrors.Num() > 0 || (bIncludePending && bPendingNetworkError);
}

bool UCorvainSocialManager::CanShowErrorMessages() const
{
	return CanShowMessages() && GetActiveLobbyDevice() == nullptr;
}

// Each caller blocks and unblocks under its own tag, so lifting one block leaves those under other
// tags in place. A None tag is ignored.
void UCorvainSocialManager::SetErrorMessagesEnabled(FName Tag, bool bEnabled)
{
	if (Tag.IsNone())
	{
		return;
	}
	if (bEnabled)
	{
		ErrorMessageBlockers.Remove(Tag);
	}
	else
	{
		ErrorMessageBlockers.Add(Tag);
	}
}

void UCorvainSocialManager::NetworkErrorDestroyed(UZRNScreenWidget* Screen)
{
	NetworkErrorStackRemoval(Screen);
	if (IsValid(Screen))
	{
		Screen->OnScreenDestroyed.RemoveDynamic(this, &UCorvainSocialManager::NetworkErrorDestroyed);
		Screen->OnScreenExit.RemoveDynamic(this, &UCorvainSocialManager::NetworkErrorExited);
	}
}

void UCorvainSocialManager::NetworkErrorExited(UZRNScreenWidget* Screen, FName NewScreenName)
{
	NetworkErrorStackRemoval(Screen);
}

// Exit and destruction both come here, so this may run twice for one screen; removing an error
// that is no longer in the set does nothing. A null screen or one of another class fails the cast
// and is ignored.
void UCorvainSocialManager::NetworkErrorStackRemoval(UZRNScreenWidget* Screen)
{
	if (const UNetworkErrorTutorialWidget* ErrorScreen = Cast<UNetworkErrorTutorialWidget>(Screen))
	{
		ShownNetworkErrors.Remove(ErrorScreen->FailureType);
	}
}

void UCorvainSocialManager::NotifyGameDisconnect()
{
	bGameDisconnectNotified = true;
	OnGameDisconnected.Broadcast();
}

// ServerConnection is set only on a client's net driver, so a host, or a game with no world or
// driver at all, stays in its map, and a connected client does not.
bool UCorvainSocialManager::ShouldRemainInMapOnNetworkError() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	return Driver == nullptr || Driver->ServerConnection == nullptr;
}

FWorldContext* UCorvainSocialManager::GetWorldContext() const
{
	const UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	return Instance != nullptr ? Instance->GetWorldContext() : nullptr;
}

void UCorvainSocialManager::AbortPendingNetGameTravel()
{
	FWorldContext* Context = GetWorldContext();
	if (Context == nullptr)
	{
		return;
	}
	// Worked out before CancelPending, which clears the context's PendingNetGame; read afterwards,
	// this would be false and a host would not listen again.
	const bool bStayAndListen = Context->PendingNetGame != nullptr && Context->PendingNetGame->NetDriver != nullptr && ShouldRemainInMapOnNetworkError();
	if (GEngine != nullptr)
	{
		GEngine->CancelPending(*Context);
	}
	UWorld* World = Context->World();
	if (!bStayAndListen || World == nullptr)
	{
		return;
	}
	if (ACorvainGameMode* GameMode = World->GetAuthGameMode<ACorvainGameMode>())
	{
		GameMode->AbortLeavingMap();
	}
	World->Listen(Context->LastURL);
}

// ---- The net-travel fade

bool UCorvainSocialManager::HasPendingNetGameWaitingForTravel() const
{
	const FWorldContext* Context = GetWorldContext();
	const UPendingNetGame* Pending = Context != nullptr ? Context->PendingNetGame : nullptr;
	return Pending != nullptr && Pending->bWelcomed && !Pending->bFailed;
}

bool UCorvainSocialManager::ShouldDelayPendingNetGameTravel() const
{
	if (bDelayPendingNetGameTravel)
	{
		return true;
	}
	// A client on its way to its first world has no player yet.
	const UWorld* World = GetWorld();
	const ACorvainPlayerController* Controller = World != nullptr ? Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(World, 0)) : nullptr;
	return Controller != nullptr && Controller->IsInFirstPerson() && Controller->IsInCinematicMode(false);
}

// Travel is held in every state but WaitingForTravel, so that it does not start before the
// fade-out has run. From Idle, for instance, the answer is true even with the flag off.
bool UCorvainSocialManager::GetDelayPendingNetGameTravel() const
{
	return bDelayPendingNetGameTravel || NetTravelFadeState != ENetTravelFadeState::WaitingForTravel;
}

// Lifting the delay starts the fade at once if a travel is ready, without the cinematic check that
// TickNetTravelFadeIdle makes.
void UCorvainSocialManager::SetDelayPendingNetGameTravel(bool bDelay)
{
	bDelayPendingNetGameTravel = bDelay;
	if (!bDelay && HasPendingNetGameWaitingForTravel())
	{
		BeginFadeOutForNetTravel();
	}
}

void UCorvainSocialManager::SetNetTravelFadeState(ENetTravelFadeState NewState)
{
	NetTravelFadeState = NewState;
	UE_LOG(LogQuillark, Display, TEXT("Social: net travel fade %s"), LexToString(NewState));
}

void UCorvainSocialManager::BeginFadeOutForNetTravel()
{
	SetNetTravelFadeState(ENetTravelFadeState::FadingOut);
	NetTravelFadeTime = 0.0f;
	if (const UWorld* World = GetWorld())
	{
		UZRNScreenBlueprintLibrary::FadeOutScreen(World, NetTravelFadeDuration, 0.0f, FLinearColor::Black);
	}
}

void UCorvainSocialManager::BeginFadeInFromNetTravel()
{
	SetNetTravelFadeState(ENetTravelFadeState::FadingIn);
	NetTravelFadeTime = 0.0f;
	if (const UWorld* World = GetWorld())
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(World, NetTravelFadeDuration, 0.0f);
	}
}

// Only records the request; the fade itself starts in TickNetTravelFade once the state is
// WaitingForPlayer. A request made in WaitingForTravel is therefore kept until the player is
// active. Returns false off a client or outside the two waiting states.
bool UCorvainSocialManager::BP_BeginFadeInFromNetTravel()
{
	const UWorld* World = GetWorld();
	const bool bWaiting = NetTravelFadeState == ENetTravelFadeState::WaitingForTravel || NetTravelFadeState == ENetTravelFadeState::WaitingForPlayer;
	if (World == nullptr || World->GetNetMode() != NM_Client || !bWaiting)
	{
		return false;
	}
	bNetTravelFadeInRequested = true;
	return true;
}

// Runs the cycle Idle, FadingOut, WaitingForTravel, WaitingForPlayer, FadingIn and back to Idle; a
// host skips WaitingForPlayer. The time is added in all states, so a state that reads it must have
// it reset on entry, as both Begin methods do.
void UCorvainSocialManager::TickNetTravelFade(float DeltaTime)
{
	NetTravelFadeTime += DeltaTime;
	switch (NetTravelFadeState)
	{
	case ENetTravelFadeState::Idle:
		TickNetTravelFadeIdle();
		break;
	case ENetTravelFadeState::FadingOut:
		if (NetTravelFadeTime > NetTravelFadeDuration)
		{
			// The time runs on: the next state does not read it.
			SetNetTravelFadeState(ENetTravelFadeState::WaitingForTravel);
			if (const UWorld* World = GetWorld())
			{
				UZRNScreenBlueprintLibrary::PopAllScreens(World, true);
			}
		}
		break;
	case ENetTravelFadeState::WaitingForTravel:
		TickNetTravelFadeWaitingForTravel();
		break;
	case ENetTravelFadeState::WaitingForPlayer:
		// With the limit of 5 seconds, a player active for 4.9 seconds without a request still
		// waits, and at 5.0 the fade-in starts by itself.
		if (bNetTravelFadeInRequested || NetTravelFadeTime >= NetTravelFadeInFallbackSeconds)
		{
			bNetTravelFadeInRequested = false;
			BeginFadeInFromNetTravel();
		}
		break;
	case ENetTravelFadeState::FadingIn:
		if (NetTravelFadeTime > NetTravelFadeDuration)
		{
			SetNetTravelFadeState(ENetTravelFadeState::Idle);
		}
		break;
	}
}

void UCorvainSocialManager::TickNetTravelFadeIdle()
{
	if (HasPendingNetGameWaitingForTravel() && !ShouldDelayPendingNetGameTravel())
	{
		BeginFadeOutForNetTravel();
	}
}

void UCorvainSocialManager::TickNetTravelFadeWaitingForTravel()
{
	const FWorldContext* Context = GetWorldContext();
	const UWorld* World = GetWorld();
	if ((Context != nullptr && Context->PendingNetGame != nullptr) || World == nullptr)
	{
		return;
	}
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(World, 0);
	if (Player != nullptr && Player->IsLocalClient() && Player->IsActiveInGame())
	{
		SetNetTravelFadeState(ENetTravelFadeState::WaitingForPlayer);
		// The fallback of WaitingForPlayer counts from here, so the time gathered during the
		// fade-out and the travel must not go towards it.
		NetTravelFadeTime = 0.0f;
	}
	// A travel that ended in a world of this peer's own (it failed, or it hosts) has nobody to
	// wait for.
	if (UCorvainMultiplayerStatics::IsHostingMultiplayer(World))
	{
		BeginFadeInFromNetTravel();
	}
}
