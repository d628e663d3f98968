#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemComponent.h"
#include "Templates/SubclassOf.h"
#include "CorvainAbilitySystemComponent.generated.h"

class UGameplayAbility;

DECLARE_MULTICAST_DELEGATE_TwoParams(FCorvainAbilityLevelChangedSignature, TSubclassOf<UGameplayAbility> /*AbilityClass*/, int32 /*NewLevel*/);

// The game's ability system: abilities with levels that every peer hears of.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainAbilitySystemComponent : public UAbilitySystemComponent
{
	GENERATED_BODY()

public:
	UCorvainAbilitySystemComponent();

	// Tells every peer that an ability's level changed.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);
	void MulticastAbilityLevelChanged_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);

	// Broadcast on every peer by MulticastAbilityLevelChanged.
	FCorvainAbilityLevelChangedSignature OnAbilityLevelChanged;
};
