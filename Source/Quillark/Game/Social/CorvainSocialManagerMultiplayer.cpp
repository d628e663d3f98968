/*
 * Runs the social manager's multiplayer states and the actions around them: starting matchmaking,
 * leaving, kicking and disconnecting. A table holds one handler per state; a change asks the new
 * state's handler for permission, then runs the old one's leave step and the new one's enter step,
 * and the tick goes to the current one. The table has to be filled before the first change,
 * because a state missing from it is refused. The remaining methods answer questions from the
 * world, its net driver or the game mode, and treat a missing one as an ordinary case.
 */
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameMode.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialConfig.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/PlayerState.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Kismet/GameplayStatics.h"
#include "OnlineSubsystem.h"
#include "Quillark.h"
#include "TimerManager.h"
#include "ZRNEnumUtil.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// Network errors stay held back this long after a client dropped out of the host's world.
	constexpr float DropFromHostWorldQuietSeconds = 3.0f;

	// The local player's character while it is neither missing nor being destroyed.
	APlayerCharacter* GetLiveLocalCharacter(const UObject* WorldContext)
	{
		APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContext, 0);
		return IsValid(Character) ? Character : nullptr;
	}

	// Does nothing when there is no live character or its controller is of another class.
	void SetPauseMenuEnabled(const UCorvainSocialManager* Manager, bool bEnabled)
	{
		const APlayerCharacter* Character = GetLiveLocalCharacter(Manager);
		if (ACorvainPlayerController* Controller = Character != nullptr ? Cast<ACorvainPlayerController>(Character->GetController()) : nullptr)
		{
			Controller->SetPauseMenuEnabled(Manager->GetFName(), bEnabled);
		}
	}
}

void UCorvainSocialManager::RegisterMultiplayerStateHandlers()
{
	MultiplayerStateHandlers.Reset();
	// Relies on the enum running without gaps from Offline to RegisteringVoiceChatSession. A state
	// added after the last one gets no handler until this bound is moved, and cannot be entered.
	for (uint8 Value = uint8(ESocialMultiplayerState::Offline); Value <= uint8(ESocialMultiplayerState::RegisteringVoiceChatSession); ++Value)
	{
		const ESocialMultiplayerState State = ESocialMultiplayerState(Value);
		MultiplayerStateHandlers.Add(State, MakeSocialMultiplayerStateHandler(State));
	}
}

// Returns false and changes nothing if the state is already current, has no handler or refuses
// entry.
bool UCorvainSocialManager::ChangeMultiplayerState(ESocialMultiplayerState NewState)
{
	if (NewState == MultiplayerState || !MultiplayerStateHandlers.Contains(NewState) || !CanEnterMultiplayerState(NewState))
	{
		return false;
	}
	// The leave step runs while MultiplayerState is still the old one; the enter step runs with
	// the new one set and its time at zero. Handlers can rely on this, so the order has to stay.
	LeaveMultiplayerState(MultiplayerState);
	PreviousMultiplayerState = MultiplayerState;
	MultiplayerState = NewState;
	TimeInMultiplayerState = 0.0f;
	UE_LOG(LogQuillark, Log, TEXT("Social: multiplayer state %s -> %s"), *ZRNUEnumToString(PreviousMultiplayerState), *ZRNUEnumToString(NewState));
	EnterMultiplayerState(NewState);
	// Sent last, so listeners see a state that has been fully entered. If an enter step changes
	// the state again, that inner change is broadcast first.
	OnMultiplayerStateChanged.Broadcast();
	return true;
}

bool UCorvainSocialManager::CanEnterMultiplayerState(ESocialMultiplayerState State)
{
	const FSocialMultiplayerStateHandlerPtr* Handler = MultiplayerStateHandlers.Find(State);
	return Handler != nullptr && Handler->IsValid() && (*Handler)->CanEnter(this);
}

void UCorvainSocialManager::EnterMultiplayerState(ESocialMultiplayerState State)
{
	// The handler is not tested for null here: ChangeMultiplayerState has already done so through
	// CanEnterMultiplayerState. Other callers would have to do the same.
	if (const FSocialMultiplayerStateHandlerPtr* Handler = MultiplayerStateHandlers.Find(State))
	{
		(*Handler)->OnEnter(this);
	}
}

void UCorvainSocialManager::LeaveMultiplayerState(ESocialMultiplayerState State)
{
	if (const FSocialMultiplayerStateHandlerPtr* Handler = MultiplayerStateHandlers.Find(State))
	{
		(*Handler)->OnLeave(this);
	}
}

void UCorvainSocialManager::TickMultiplayerState(float DeltaTime)
{
	// Added before the handler's tick, so the handler sees a time that includes the current frame.
	TimeInMultiplayerState += DeltaTime;
	if (const FSocialMultiplayerStateHandlerPtr* Handler = MultiplayerStateHandlers.Find(MultiplayerState))
	{
		(*Handler)->OnTick(this, DeltaTime);
	}
}

bool UCorvainSocialManager::IsStateSafeForJoin() const
{
	// States are listed one by one, so one added to the enum answers false until it is named here.
	switch (MultiplayerState)
	{
	case ESocialMultiplayerState::Online:
	case ESocialMultiplayerState::Matchmaking:
	case ESocialMultiplayerState::JoiningVoiceChat:
	case ESocialMultiplayerState::RegisteringVoiceChatSession:
		return true;
	default:
		return false;
	}
}

// The id is also written to the save game as the orphan's, so it can outlast this run of the game.
// An empty MatchId clears it there too.
void UCorvainSocialManager::SetActiveMatch(const FString& MatchId, const TArray<FUniqueNetIdPtr>& Players)
{
	ActiveMatchId = MatchId;
	MatchPlayers = Players;
	SetOrphanMatchId(MatchId);
}

// True as soon as one connection has not reached the join step of its login. Without a net driver,
// as in a game played alone, the answer is false.
bool UCorvainSocialManager::IsClientStillLoggingIn() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return false;
	}
	for (const UNetConnection* Connection : Driver->ClientConnections)
	{
		if (Connection != nullptr && Connection->ClientLoginState < EClientLoginState::ReceivedJoin)
		{
			return true;
		}
	}
	return false;
}

// The choices are stored before the state changes, because the Matchmaking handler's enter step
// runs inside ChangeMultiplayerState and would otherwise find the previous ones.
FSocialFuture<FSocialMatchmakePartyResult> UCorvainSocialManager::StartMatchmaking(bool bAsHost, int32 Act1, int32 Act2)
{
	Act2Complete = Act2;
	bMatchmakingAsHost = bAsHost;
	Act1Complete = Act1;
	bGameFromInvite = false;
	bWasKicked = false;
	ChangeMultiplayerState(ESocialMultiplayerState::Matchmaking);
	return MatchmakingRequest;
}

// Closes the screens at once but returns to the menu on the next tick, so the world is not torn
// down beneath the caller. Several calls before that tick queue a single return.
void UCorvainSocialManager::LeaveMultiplayerGame()
{
	bWasKicked = false;
	UZRNScreenBlueprintLibrary::PopAllScreens(this, true);
	UWorld* World = GetWorld();
	if (bReturnToMenuQueued || World == nullptr)
	{
		return;
	}
	bReturnToMenuQueued = true;
	TWeakObjectPtr<UCorvainSocialManager> Weak(this);
	World->GetTimerManager().SetTimerForNextTick([Weak]
	{
		if (!Weak.IsValid())
		{
			return;
		}
		// Cleared before the return starts, so a later call can queue a new one.
		Weak->bReturnToMenuQueued = false;
		if (UGameInstance* Instance = Cast<UGameInstance>(Weak->GetOuter()))
		{
			Instance->ReturnToMainMenu();
		}
	});
}

void UCorvainSocialManager::NotifyClientRestarting()
{
	++ClientRestartCount;
	bClientRestarting = true;
	UZRNScreenBlueprintLibrary::PopAllScreens(this, false);
}

// The game mode exists only on the server, so on a client this does nothing.
void UCorvainSocialManager::KickRemotePlayer()
{
	APlayerController* Remote = UCorvainGameplayStatics::GetRemotePlayerController(this, 0);
	const UWorld* World = GetWorld();
	ACorvainGameMode* GameMode = World != nullptr ? Cast<ACorvainGameMode>(World->GetAuthGameMode()) : nullptr;
	if (Remote == nullptr || GameMode == nullptr || GameMode->GameSession == nullptr)
	{
		return;
	}
	UE_LOG(LogQuillark, Log, TEXT("Social: kicking %s"), Remote->PlayerState != nullptr ? *Remote->PlayerState->GetPlayerName() : *Remote->GetName());
	// Broadcast before the kick, while the remote player's controller and state are still there
	// for the listeners.
	GameMode->OnPlayerLoggedOut.Broadcast(Remote->PlayerState);
	GameMode->GameSession->KickPlayer(Remote, FText::GetEmpty());
}

// Ends the social side first, then closes the net connection. Without a live local character there
// is no connection to find, and only the first part happens.
void UCorvainSocialManager::DisconnectAsClient()
{
	Disconnect();
	const APlayerCharacter* Character = GetLiveLocalCharacter(this);
	UNetConnection* Connection = Character != nullptr ? Character->GetNetConnection() : nullptr;
	if (IsValid(Connection) && !Connection->IsClosed())
	{
		Connection->Close();
	}
}

// Cuts the connection while the player remains in the host's world. The flags are set first, so
// that whatever the closing connection sets off already finds them.
// DropFromHostWorldAfterDisconnectingAsClient is the second half.
void UCorvainSocialManager::DisconnectAsClientButStayInWorld()
{
	bExternalConnectionHandling = true;
	bDelayDisconnection = true;
	DisconnectAsClient();
	SetPauseMenuEnabled(this, false);
}

// Gives the pause menu back and lifts the delay. The external handling flag is not cleared here;
// only its timeout is set, to 3 seconds.
void UCorvainSocialManager::DropFromHostWorldAfterDisconnectingAsClient()
{
	SetPauseMenuEnabled(this, true);
	bDelayDisconnection = false;
	ExternalHandlingTimeout = DropFromHostWorldQuietSeconds;
}

// Counts connections, not players: one that is still logging in makes this true as well.
bool UCorvainSocialManager::AnyClientsConnected() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	return Driver != nullptr && Driver->ClientConnections.Num() > 0;
}

bool UCorvainSocialManager::HasReturnedFromMultiplayer() const
{
	const UWorld* World = GetWorld();
	const ACorvainGameMode* GameMode = World != nullptr ? Cast<ACorvainGameMode>(World->GetAuthGameMode()) : nullptr;
	return GameMode != nullptr && UGameplayStatics::HasOption(GameMode->OptionsString, TEXT("ReturningFromMP"));
}

// Offline players count as hosts. In the states between Offline and Online the named session
// decides, if there is one; when Online, or without a session, the network role of the running
// game does.
bool UCorvainSocialManager::IsSessionOrGameHost() const
{
	if (MultiplayerState == ESocialMultiplayerState::Offline)
	{
		return true;
	}
	if (MultiplayerState != ESocialMultiplayerState::Online)
	{
		IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
		const IOnlineSessionPtr Sessions = Platform != nullptr ? Platform->GetSessionInterface() : nullptr;
		if (const FNamedOnlineSession* Session = Sessions.IsValid() ? Sessions->GetNamedSession(ActiveGameSession) : nullptr)
		{
			return Session->bHosting;
		}
	}
	return UCorvainMultiplayerStatics::IsHostingMultiplayer(this);
}

bool UCorvainSocialManager::HasOpenNonSpectatorSlot()
{
	// Slots whose controller is gone are removed first, or a player who left would still take up a
	// place. This is why the method is not const.
	PlayerSlots.RemoveAll([](const FPlayerSlot& Slot) { return !Slot.Controller.IsValid(); });
	int32 Players = 0;
	for (const FPlayerSlot& Slot : PlayerSlots)
	{
		Players += Slot.bIsSpectator ? 0 : 1;
	}
	// At most two play. A host and a spectator count as one player, so a slot is open; a host and
	// a partner leave none.
	return Players < 2;
}

// Besides answering, this sets the tutorial flag the first time it finds multiplayer unlocked, so
// even a plain query can change the stored flags.
bool UCorvainSocialManager::HasUnlockedMultiplayer() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	const bool bUnlocked = bMultiplayerUnlocked || (IsValid(SaveGame) && SaveGame->GameState.GameplayFlags.Contains(FName(TEXT("FirstPlay"))));
	if (bUnlocked && !UCorvainGameplayStatics::GetTutorialFlag(this, TEXT("MultiplayerTutorial")))
	{
		UCorvainGameplayStatics::SetTutorialFlag(this, TEXT("MultiplayerTutorial"));
	}
	return bUnlocked;
}
