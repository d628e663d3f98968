#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "DashAbilityComponent.generated.h"

// The player's dash; placed on the capsule so that its effects follow the character.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDashAbilityComponent : public USceneComponent
{
	GENERATED_BODY()
};
