#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SlowdownComponent.generated.h"

// A character's movement slow-down.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USlowdownComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// 1 when not slowed, near 0 when frozen.
	UFUNCTION(BlueprintPure, Category = "Slowdown")
	float GetSlowdownFactor() const { return 1.f; }
};
