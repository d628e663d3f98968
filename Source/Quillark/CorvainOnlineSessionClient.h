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
};
