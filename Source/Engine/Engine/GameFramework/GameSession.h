#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Internationalization/Text.h"
#include "GameSession.generated.h"

class APlayerController;
struct FUniqueNetIdRepl;

// The game mode's session: admission of players and session limits.
UCLASS(Config = Game, NotPlaceable)
class ENGINE_API AGameSession : public AInfo
{
	GENERATED_BODY()

public:
	AGameSession();

	UPROPERTY(GlobalConfig)
	int32 MaxPlayers = 16;

	UPROPERTY(GlobalConfig)
	int32 MaxSpectators = 2;

	// The engine's failure message for a player the session has no room for.
	static const TCHAR* GetFullMessage() { return TEXT("Server full."); }

	virtual void InitOptions(const FString& Options);
	// Empty when the player may join; otherwise the reason.
	virtual FString ApproveLogin(const FString& Options);
	virtual void PostLogin(APlayerController* NewPlayer) {}
	// The joining player's platform id goes on its player state.
	virtual void RegisterPlayer(APlayerController* NewPlayer, const FUniqueNetIdRepl& UniqueId, bool bWasFromInvite);
	virtual void UnregisterPlayer(const APlayerController* ExitingPlayer) {}
	// Sends a remote player the failure message "kicked", then closes its connection (its
	// player then logs out as any that leaves); the reason goes to the host's log. False for a
	// local player or one whose connection is already closed.
	virtual bool KickPlayer(APlayerController* KickedPlayer, const FText& KickReason);
	virtual bool AtCapacity(bool bSpectator);
	virtual bool CanRestartGame() { return true; }
	virtual void HandleMatchIsWaitingToStart() {}
	virtual void HandleMatchHasStarted() {}
	virtual void HandleMatchHasEnded() {}
};
