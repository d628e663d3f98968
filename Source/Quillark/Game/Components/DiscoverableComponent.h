#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DiscoverableComponent.generated.h"

// Something in the world the player can scan to discover it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDiscoverableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscoveryInProgress() const { return bDiscoveryInProgress; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bDiscoveryInProgress = false;
};
