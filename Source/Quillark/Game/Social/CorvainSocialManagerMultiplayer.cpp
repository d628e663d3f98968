#include "Game/Social/CorvainSocialManager.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"

void UCorvainSocialManager::RegisterMultiplayerStateHandlers()
{
	MultiplayerStateHandlers.Reset();
	for (uint8 Value = uint8(ESocialMultiplayerState::Offline); Value <= uint8(ESocialMultiplayerState::RegisteringVoiceChatSession); ++Value)
	{
		const ESocialMultiplayerState State = ESocialMultiplayerState(Value);
		MultiplayerStateHandlers.Add(State, MakeSocialMultiplayerStateHandler(State));
	}
}

bool UCorvainSocialManager::ChangeMultiplayerState(ESocialMultiplayerState NewState)
{
	if (NewState == MultiplayerState || !MultiplayerStateHandlers.Contains(NewState) || !CanEnterMultiplayerState(NewState))
	{
		return false;
	}
	LeaveMultiplayerState(MultiplayerState);
	PreviousMultiplayerState = MultiplayerState;
	MultiplayerState = NewState;
	TimeInMultiplayerState = 0.0f;
	UE_LOG(LogQuillark, Log, TEXT("Social: multiplayer state %s -> %s"), *ZRNUEnumToString(PreviousMultiplayerState), *ZRNUEnumToString(NewState));
	EnterMultiplayerState(NewState);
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
	TimeInMultiplayerState += DeltaTime;
	if (const FSocialMultiplayerStateHandlerPtr* Handler = MultiplayerStateHandlers.Find(MultiplayerState))
	{
		(*Handler)->OnTick(this, DeltaTime);
	}
}

bool UCorvainSocialManager::IsStateSafeForJoin() const
{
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

void UCorvainSocialManager::SetActiveMatch(const FString& MatchId, const TArray<FUniqueNetIdPtr>& Players)
{
	ActiveMatchId = MatchId;
	MatchPlayers = Players;
	SetOrphanMatchId(MatchId);
}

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
		Weak->bReturnToMenuQueued = false;
		if (UGameInstance* Instance = Cast<UGameInstance>(Weak->GetOuter()))
		{
			Instance->ReturnToMainMenu();
		}
	});
}
