#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "OnlineBlueprintCallProxyBase.generated.h"

// Base of the latent Blueprint nodes that make one online call: a static factory makes the
// proxy, the latent-node machinery calls Activate, and the proxy answers on one of its pins.
UCLASS(Abstract)
class ONLINESUBSYSTEM_API UOnlineBlueprintCallProxyBase : public UObject
{
	GENERATED_BODY()

public:
	// Makes the node's call.
	virtual void Activate() {}
};
