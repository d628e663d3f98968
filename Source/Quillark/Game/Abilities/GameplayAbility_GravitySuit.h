#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_GravitySuit.generated.h"

// The gravity suit: a class for content, which gives it its effects, tags and costs. Started by
// the server, it stays active until it is ended or cancelled.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_GravitySuit : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_GravitySuit();
};
