#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/URL.h"
#include "Engine/EngineBaseTypes.h"
#include "Net/EncryptionKeyResponse.h"
#include "Templates/SubclassOf.h"
#include "GameInstance.generated.h"

class AGameModeBase;
class APlayerController;
class FTimerManager;
class FLatentActionManager;
class UEngine;
class ULocalPlayer;
class UOnlineSession;
struct FWorldContext;

// The running game: lives from engine start to exit across map changes; owns the local players,
// a timer manager (ticked with its current world's timers) and its world context.
UCLASS(Config = Game, Transient, BlueprintType, Blueprintable)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	UGameInstance();
	virtual ~UGameInstance() override;

	// Creates the world context, then Init.
	void InitializeStandalone();
	virtual void Init();
	virtual void Shutdown();
	// Opens the start map (the command line's URL, else "GameDefaultMap", else "Untitled"),
	// then OnStart.
	virtual void StartGameInstance();
	virtual void OnStart() {}
	// A network failure of this game; the engine's default does nothing more.
	virtual void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer) {}
	// Connection encryption, asked by the net driver while a connection is set up. The receiving
	// side (server) gets the connecting side's token; the connecting side is asked once the server
	// acknowledged. Each answers through the delegate; this base cannot make keys and fails both.
	virtual void ReceivedNetworkEncryptionToken(const FString& EncryptionToken, const FOnEncryptionKeyResponse& Delegate);
	virtual void ReceivedNetworkEncryptionAck(const FOnEncryptionKeyResponse& Delegate);
	// Whether a pending network travel has to wait.
	virtual bool DelayPendingNetGameTravel() { return false; }
	// The class of the online-session object that Init creates.
	virtual TSubclassOf<UOnlineSession> GetOnlineSessionClass();
	UOnlineSession* GetOnlineSession() const { return OnlineSession; }
	virtual void LoadComplete(const float LoadTime, const FString& MapName) {}
	virtual void OnWorldChanged(UWorld* OldWorld, UWorld* NewWorld) {}
	// Opens the default map.
	virtual void ReturnToMainMenu();

	virtual UWorld* GetWorld() const override;
	FWorldContext* GetWorldContext() const { return WorldContext; }
	UEngine* GetEngine() const;
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	FLatentActionManager& GetLatentActionManager() const { return *LatentActionManager; }

	// Local players.
	ULocalPlayer* CreateInitialPlayer(FString& OutError);
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
	int32 AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId);
	bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
	ULocalPlayer* GetFirstGamePlayer() const;
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;

	// Spawns the game mode for a map: the URL's "game=" option, the world settings' override,
	// then "GlobalDefaultGameMode", then AGameModeBase. The spawn is deferred: the world's
	// InitializeActorsForPlay runs InitGame first and then initialises the game mode's components,
	// so that the game mode's PreInitializeComponents already sees its options.
	virtual AGameModeBase* CreateGameModeForURL(FURL InURL, UWorld* InWorld);
	static AGameModeBase* SpawnGameModeForURL(const FURL& InURL, UWorld* InWorld);
	static UClass* ResolveGameModeClass(const FURL& InURL, UWorld* InWorld);

protected:
	UPROPERTY(Transient)
	TArray<ULocalPlayer*> LocalPlayers;

	UPROPERTY(Transient)
	UOnlineSession* OnlineSession = nullptr;

private:
	FWorldContext* WorldContext = nullptr;
	TUniquePtr<FTimerManager> TimerManager;
	TUniquePtr<FLatentActionManager> LatentActionManager;
};
