#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TimeDilationManagerComponent.generated.h"

// The in-house time-dilation manager of a level; games own one on their game state.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UTimeDilationManagerComponent : public UActorComponent
{
	GENERATED_BODY()
};
