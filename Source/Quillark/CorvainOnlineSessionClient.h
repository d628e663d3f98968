#pragma once

#include "CoreMinimal.h"
#include "GameFramework/OnlineSession.h"
#include "CorvainOnlineSessionClient.generated.h"

// The game's online-session object; the game instance ticks it every frame.
UCLASS()
class QUILLARK_API UCorvainOnlineSessionClient : public UOnlineSession
{
	GENERATED_BODY()

public:
	void Tick(float DeltaTime);

	// Leaving a co-op session is under way: no resume point is made meanwhile.
	bool IsDisconnecting() const { return bDisconnecting; }
	void SetDisconnecting(bool bInDisconnecting) { bDisconnecting = bInDisconnecting; }

private:
	bool bDisconnecting = false;
};
