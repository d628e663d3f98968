/*
 * Keeps what outlives a single map: the local players, the timer and latent action managers, and a
 * pointer to the engine's world context. InitializeStandalone must run before StartGameInstance,
 * which does nothing without a context; it turns a start URL into an Engine->Browse call on that
 * context. The static game mode functions use no instance state: they pick a class from the URL,
 * the world or the config and spawn it into the given world.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/OnlineSession.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Engine/LatentActionManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameInstance, Log, All);

namespace
{
	// The first command-line token that is not an option.
	FString GetCommandLineURL()
	{
		const TCHAR* Stream = FCommandLine::Get();
		FString Token;
		// Options are skipped wherever they stand: "-log Arena" yields Arena, and a line holding
		// nothing but options yields an empty string, which makes StartGameInstance use the
		// configured map.
		while (Stream != nullptr && FParse::Token(Stream, Token, false))
		{
			if (!Token.IsEmpty() && !Token.StartsWith(TEXT("-")))
			{
				return Token;
			}
		}
		return FString();
	}
}

UGameInstance::UGameInstance()
	: TimerManager(MakeUnique<FTimerManager>(this))
	, LatentActionManager(MakeUnique<FLatentActionManager>())
{
}

UGameInstance::~UGameInstance() = default;

void UGameInstance::InitializeStandalone()
{
	if (UEngine* Engine = GetEngine())
	{
		// The address is kept for later calls, so the context must stay where it is while this
		// instance uses it. It is set before Init so that overrides of Init can already ask for
		// it.
		WorldContext = &Engine->CreateNewWorldContext(EWorldType::Game);
		WorldContext->OwningGameInstance = this;
	}
	Init();
}

void UGameInstance::Init()
{
	OnlineSession = NewObject<UOnlineSession>(this, GetOnlineSessionClass());
	if (OnlineSession)
	{
		OnlineSession->RegisterOnlineDelegates();
	}
}

TSubclassOf<UOnlineSession> UGameInstance::GetOnlineSessionClass()
{
	return UOnlineSession::StaticClass();
}

void UGameInstance::Shutdown()
{
	// Runs backwards because RemoveLocalPlayer shrinks the array; going down, the indices still to
	// visit stay valid.
	for (int32 Index = LocalPlayers.Num() - 1; Index >= 0; --Index)
	{
		RemoveLocalPlayer(LocalPlayers[Index]);
	}
	// A fresh manager drops the pending timers while GetTimerManager still has an object to
	// return. References to the old manager become invalid here.
	TimerManager = MakeUnique<FTimerManager>(this);
	LatentActionManager->RemoveAllActions();
}

UEngine* UGameInstance::GetEngine() const
{
	// An instance made by UGameEngine::Init has that engine as its outer; one created under
	// another kind of object falls back to the global engine.
	UEngine* Engine = Cast<UEngine>(GetOuter());
	return Engine != nullptr ? Engine : GEngine;
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext != nullptr ? WorldContext->World() : nullptr;
}

void UGameInstance::StartGameInstance()
{
	UEngine* Engine = GetEngine();
	if (Engine == nullptr || WorldContext == nullptr)
	{
		return;
	}
	FString StartURL = GetCommandLineURL();
	if (StartURL.IsEmpty())
	{
		StartURL = UGameMapsSettings::GetGameDefaultMap();
	}
	if (StartURL.IsEmpty())
	{
		StartURL = TEXT("Untitled");
	}

	FString Error;
	// Only Failure leads to the default map; other results count as the start being under way.
	// OnStart follows in either case.
	if (Engine->Browse(*WorldContext, FURL(nullptr, *StartURL, TRAVEL_Absolute), Error) == EBrowseReturnVal::Failure)
	{
		UE_LOG(LogGameInstance, Error, TEXT("Could not open %s: %s; opening the default map"), *StartURL, *Error);
		const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
		Engine->Browse(*WorldContext, FURL(nullptr, DefaultMap.IsEmpty() ? TEXT("Untitled") : *DefaultMap, TRAVEL_Absolute), Error);
	}
	OnStart();
}

void UGameInstance::ReturnToMainMenu()
{
	if (UWorld* World = GetWorld(); World != nullptr && GetEngine() != nullptr)
	{
		const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
		GetEngine()->SetClientTravel(World, DefaultMap.IsEmpty() ? TEXT("Untitled") : *DefaultMap, TRAVEL_Absolute);
	}
}

ULocalPlayer* UGameInstance::CreateInitialPlayer(FString& OutError)
{
	return CreateLocalPlayer(0, OutError, false);
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController)
{
	for (ULocalPlayer* Existing : LocalPlayers)
	{
		// Controller IDs are unique among local players, so a second request for ID 0 fails with
		// an error instead of sharing the player.
		if (Existing != nullptr && Existing->GetControllerId() == ControllerId)
		{
			OutError = FString::Printf(TEXT("A local player already exists for controller ID %d"), ControllerId);
			return nullptr;
		}
	}
	ULocalPlayer* NewPlayer = NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass());
	AddLocalPlayer(NewPlayer, ControllerId);
	// Without a world the player is still returned, just with no controller; the initial player is
	// made this way, before a map is open.
	if (bSpawnPlayerController && GetWorld() != nullptr)
	{
		if (NewPlayer->SpawnPlayActor(TEXT(""), OutError, GetWorld()) == nullptr)
		{
			// Undoes the registration, so a failed spawn leaves no half-made player holding the
			// controller ID.
			RemoveLocalPlayer(NewPlayer);
			return nullptr;
		}
	}
	return NewPlayer;
}

int32 UGameInstance::AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId)
{
	if (NewPlayer == nullptr)
	{
		return INDEX_NONE;
	}
	// Adding a player again returns its existing index without a second entry, but PlayerAdded
	// still runs with the given ID.
	const int32 Index = LocalPlayers.AddUnique(NewPlayer);
	NewPlayer->PlayerAdded(this, ControllerId);
	return Index;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	if (ExistingPlayer == nullptr || !LocalPlayers.Contains(ExistingPlayer))
	{
		return false;
	}
	if (APlayerController* Controller = ExistingPlayer->PlayerController)
	{
		// Both links are cut before Destroy, so code that runs during destruction no longer finds
		// the player through the controller, or the reverse.
		Controller->Player = nullptr;
		ExistingPlayer->PlayerController = nullptr;
		Controller->Destroy();
	}
	// The player is still in LocalPlayers during this call and leaves the array afterwards.
	ExistingPlayer->PlayerRemoved();
	LocalPlayers.Remove(ExistingPlayer);
	return true;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

ULocalPlayer* UGameInstance::GetFirstGamePlayer() const
{
	return GetLocalPlayerByIndex(0);
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	for (ULocalPlayer* Player : LocalPlayers)
	{
		// A null World accepts a controller from whichever world it is in; otherwise players whose
		// controller belongs to another world are passed over.
		if (Player != nullptr && Player->PlayerController != nullptr
			&& (World == nullptr || Player->PlayerController->GetWorld() == World))
		{
			return Player->PlayerController;
		}
	}
	return nullptr;
}

AGameModeBase* UGameInstance::CreateGameModeForURL(FURL InURL, UWorld* InWorld)
{
	return SpawnGameModeForURL(InURL, InWorld);
}

UClass* UGameInstance::ResolveGameModeClass(const FURL& InURL, UWorld* InWorld)
{
	const FString GameParam = InURL.GetOption(TEXT("game="), TEXT(""));
	if (!GameParam.IsEmpty())
	{
		// A name that does not resolve to a game mode class is logged and the search goes on, so a
		// mistyped option still ends in a usable class.
		if (UClass* Class = UGameMapsSettings::FindClassByName(GameParam, AGameModeBase::StaticClass()))
		{
			return Class;
		}
		UE_LOG(LogGameInstance, Warning, TEXT("Game mode %s from the URL is not a game mode class"), *GameParam);
	}
	if (AWorldSettings* Settings = InWorld != nullptr ? InWorld->GetWorldSettings(false, false) : nullptr)
	{
		if (Settings->DefaultGameMode.Get() != nullptr)
		{
			return Settings->DefaultGameMode.Get();
		}
	}
	const FString GlobalDefault = UGameMapsSettings::GetGlobalDefaultGameMode();
	if (!GlobalDefault.IsEmpty())
	{
		if (UClass* Class = UGameMapsSettings::FindClassByName(GlobalDefault, AGameModeBase::StaticClass()))
		{
			return Class;
		}
		UE_LOG(LogGameInstance, Warning, TEXT("GlobalDefaultGameMode %s is not a game mode class"), *GlobalDefault);
	}
	// The last resort means callers get a class even with no option, override or config entry.
	return AGameModeBase::StaticClass();
}

AGameModeBase* UGameInstance::SpawnGameModeForURL(const FURL& InURL, UWorld* InWorld)
{
	if (InWorld == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	// Transient keeps the spawned game mode from being saved with the level.
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	Params.bDeferConstruction = true;
	return InWorld->SpawnActor<AGameModeBase>(ResolveGameModeClass(InURL, InWorld), Params);
}

void UGameInstance::ReceivedNetworkEncryptionToken(const FString& EncryptionToken, const FOnEncryptionKeyResponse& Delegate)
{
	// Answers at once, within this call, and does nothing when the delegate is unbound. A game
	// that encrypts connections overrides this and supplies its key through the same delegate.
	Delegate.ExecuteIfBound(FEncryptionKeyResponse(EEncryptionResponse::Failure, TEXT("ReceivedNetworkEncryptionToken is not implemented")));
}

void UGameInstance::ReceivedNetworkEncryptionAck(const FOnEncryptionKeyResponse& Delegate)
{
	Delegate.ExecuteIfBound(FEncryptionKeyResponse(EEncryptionResponse::Failure, TEXT("ReceivedNetworkEncryptionAck is not implemented")));
}
