#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "OnlineSession.generated.h"

// The game instance's online-session object; games derive their own.
UCLASS(Config = Game)
class ENGINE_API UOnlineSession : public UObject
{
	GENERATED_BODY()

public:
	virtual void RegisterOnlineDelegates() {}
	virtual void ClearOnlineDelegates() {}
};
