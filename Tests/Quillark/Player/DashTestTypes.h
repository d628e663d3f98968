#pragma once

#include "CoreMinimal.h"
#include "GameplayEffect.h"
#include "DashTestTypes.generated.h"

// What a dash holds on the player while it runs.
UCLASS()
class UDashTestHeldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UDashTestHeldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};
