#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "HookShotTargetComponent.generated.h"

// A point in the world the player's hook shot can pull the player to.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHookShotTargetComponent : public USceneComponent
{
	GENERATED_BODY()
};
