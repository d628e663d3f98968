#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ZRNPooledComponent.generated.h"

// Marks its actor as pooled: it goes back to the world's pool manager instead of being destroyed.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UZRNPooledComponent : public UActorComponent
{
	GENERATED_BODY()
};
