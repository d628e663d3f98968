#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostManager.h"

#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Game/Social/SocialECDHDelegate.h"
#include "Net/NetworkDelegates.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GameFramework/PlayerController.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"

UCorvainSocialManager::UCorvainSocialManager()
{
	ChallengeManager = CreateDefaultSubobject<USocialChallengeManager>(TEXT("ChallengeManager"));
	GhostManager = CreateDefaultSubobject<USocialGhostManager>(TEXT("GhostManager"));
}

UCorvainSocialManager* UCorvainSocialManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSocialManager() : nullptr;
}

void UCorvainSocialManager::Initialize()
{
	if (FNetDelegates::ECDHDelegate == nullptr)
	{
		FSocialECDHDelegate* KeyExchange = new FSocialECDHDelegate();
		FNetDelegates::ECDHDelegate = KeyExchange;
		if (!KeyExchange->CreateKeyPair())
		{
			UE_LOG(LogQuillark, Error, TEXT("No key pair for connection encryption: co-op connections will fail their handshake"));
		}
	}
	bInitialized = true;
}

void UCorvainSocialManager::BeginDestroy()
{
	Super::BeginDestroy();
	delete FNetDelegates::ECDHDelegate;
	FNetDelegates::ECDHDelegate = nullptr;
}

void UCorvainSocialManager::Tick(float DeltaTime)
{
	PollTasks(DeltaTime);
}

void UCorvainSocialManager::ClientJoined(APlayerController* NewPlayer)
{
	++ClientsJoined;
	// The local HUD is found through the world the player joined.
	ACorvainHUD::HUDShowNotificationByClass(NewPlayer, PlayerJoinedNotification);
	OnMultiplayerStatusChanged.Broadcast();
}

void UCorvainSocialManager::ClientLeft(AController* Exiting)
{
	++ClientsLeft;
	ACorvainHUD::HUDShowNotificationByClass(Exiting, PlayerLeftNotification);
	OnMultiplayerClientLeft.Broadcast();
	OnMultiplayerStatusChanged.Broadcast();
}

void UCorvainSocialManager::HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer)
{
	if (!bIsServer)
	{
		ShowNetworkError(static_cast<int32>(FailureType));
	}
}

bool UCorvainSocialManager::IsGameJoinInProgress() const
{
	if (MultiplayerState == ESocialMultiplayerState::JoiningGameSession)
	{
		return true;
	}
	return MultiplayerState != ESocialMultiplayerState::Online && (bJoinWorkQueued || !PendingJoinAddress.IsEmpty());
}

bool UCorvainSocialManager::IsConnectingToHost() const
{
	const UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	const FWorldContext* Context = Instance ? Instance->GetWorldContext() : nullptr;
	const UPendingNetGame* Pending = Context ? Context->PendingNetGame : nullptr;
	if (Pending == nullptr)
	{
		return false;
	}
	const UNetConnection* Connection = Pending->NetDriver ? Pending->NetDriver->ServerConnection : nullptr;
	return Connection == nullptr || Connection->State != USOCK_Open;
}

void UCorvainSocialManager::BeginConnecting(int32 LocalUserNum, bool bShowErrors)
{
	// No online services stand behind this build: a connection attempt ends at once, unconnected.
	bConnecting = false;
}

void UCorvainSocialManager::ShowNetworkError(int32 ErrorId)
{
	LastShownNetworkError = ErrorId;
	UE_LOG(LogQuillark, Warning, TEXT("Network error %d"), ErrorId);
}

void UCorvainSocialManager::SetMultiplayerState(ESocialMultiplayerState NewState)
{
	if (NewState == MultiplayerState)
	{
		return;
	}
	MultiplayerState = NewState;
	OnMultiplayerStateChanged.Broadcast();
}

void UCorvainSocialManager::SetErrorMessagesEnabled(FName Holder, bool bEnabled)
{
	if (bEnabled)
	{
		ErrorMessageHolders.Remove(Holder);
	}
	else
	{
		ErrorMessageHolders.Add(Holder);
	}
}
