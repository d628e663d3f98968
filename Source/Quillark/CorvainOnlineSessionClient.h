#pragma once

#include "CoreMinimal.h"
#include "GameFramework/OnlineSession.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainOnlineSessionClient.generated.h"

class UCorvainSocialManager;
class UNetDriver;
class UWorld;

/*
 * The game's online-session object; the game instance ticks it every frame. When a co-op client
 * loses its host while a network error is up (or the social manager asks for the delay), the
 * engine's handling waits: once the error is gone the screen fades to black over 1.0 s and, 1.5 s
 * after the fade began, the client leaves for its own boot map as a listen server
 * ("boot?listen?disconnected?ReturningFromMP"). A host or a standalone game stays in its map.
 */
UCLASS()
class QUILLARK_API UCorvainOnlineSessionClient : public UOnlineSession
{
	GENERATED_BODY()

public:
	static constexpr float DisconnectFadeSeconds = 1.0f;
	static constexpr float DisconnectWaitSeconds = 1.5f;

	virtual void HandleDisconnect(UWorld* World, UNetDriver* NetDriver) override;
	void Tick(float DeltaTime);

	// A delayed disconnect is under way: no resume point is made meanwhile.
	bool IsDisconnecting() const { return bDisconnectPending; }
	bool IsDisconnectFading() const { return bDisconnectFading; }
	float GetDisconnectDelay() const { return DisconnectDelay; }

private:
	UCorvainSocialManager* GetSocialManager() const;
	// An error is up (a waiting one too until the fade began) or the manager delays the
	// disconnection.
	bool ShouldDelayDisconnect() const;

	bool bDisconnectPending = false;
	TWeakObjectPtr<UWorld> DisconnectWorld;
	// Held, not weak: the driver is shut down when the disconnect is delayed, and the collector
	// must not take it before the second call, or the client would never leave the dead world.
	UPROPERTY(Transient)
	UNetDriver* DisconnectNetDriver = nullptr;
	float DisconnectDelay = 0.0f;
	bool bDisconnectFading = false;
};
