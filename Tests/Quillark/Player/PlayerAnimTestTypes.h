#pragma once

#include "CoreMinimal.h"
#include "GameplayEffect.h"
#include "PlayerAnimTestTypes.generated.h"

// An effect that holds until it is removed (what a montage with effects keeps on the player).
UCLASS()
class UPlayerAnimTestHoldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UPlayerAnimTestHoldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};
