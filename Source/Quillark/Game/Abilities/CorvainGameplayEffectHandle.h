#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainGameplayEffectHandle.generated.h"

class AActor;
class UGameplayEffect;

// What a push took: the actor and the effect classes whose push succeeded. Valid while the
// actor is; it does not keep the effects alive.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainGameplayEffectHandle
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Abilities")
	TWeakObjectPtr<AActor> AbilityActor;

	UPROPERTY(BlueprintReadOnly, Category = "Abilities")
	TArray<TSubclassOf<UGameplayEffect>> EffectClasses;
};

