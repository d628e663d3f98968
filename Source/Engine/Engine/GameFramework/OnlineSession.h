#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "OnlineSession.generated.h"

class UNetDriver;
class UWorld;

// The game instance's online-session object; games derive their own.
UCLASS(Config = Game)
class ENGINE_API UOnlineSession : public UObject
{
	GENERATED_BODY()

public:
	virtual void RegisterOnlineDelegates() {}
	virtual void ClearOnlineDelegates() {}
	// The engine calls it when a client's connection through NetDriver is gone; the default hands
	// it to the world's authority game mode (AGameModeBase::HandleDisconnect), else to the
	// engine's own handling (UEngine::HandleDisconnectDefault).
	virtual void HandleDisconnect(UWorld* World, UNetDriver* NetDriver);
};
