#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "PlayerAbilitySystemComponent.generated.h"

// The player character's ability system: its abilities, effects and gameplay tags.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerAbilitySystemComponent : public UCorvainAbilitySystemComponent
{
	GENERATED_BODY()
};
