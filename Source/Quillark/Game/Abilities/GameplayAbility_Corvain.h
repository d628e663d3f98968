#pragma once

#include "CoreMinimal.h"
#include "GameplayAbility.h"
#include "GameplayTagContainer.h"
#include "GameplayAbility_Corvain.generated.h"

// Input slot of an ability; given as the spec's input id (NoAbilityInput becomes -1, no input).
UENUM(BlueprintType)
enum class ECorvainGameplayAbilityInputBind : uint8
{
	Ability1 = 0,
	Ability2 = 1,
	Ability3 = 2,
	Ability4 = 3,
	Ability5 = 4,
	Ability6 = 5,
	Ability7 = 6,
	Ability8 = 7,
	Ability9 = 8,
	Ability10 = 9,
	NoAbilityInput = 10,
};

// The base of every ability of the game. Content sets the tags, costs, cooldowns and input slot
// on Blueprint subclasses; the concrete abilities hand their action to the component that runs it.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UGameplayAbility_Corvain : public UGameplayAbility
{
	GENERATED_BODY()

public:
	UGameplayAbility_Corvain();

	// The spec's input id for InputBind: -1 for NoAbilityInput.
	int32 GetInputId() const;

	// Activates itself whenever its level becomes positive, and does not ask whether the player
	// may act.
	UPROPERTY(EditDefaultsOnly, Category = "Ability", meta = (DisableEditOnInstance))
	bool bAlwaysActive = false;

	// Failure tags for which a refused activation is queued and tried again.
	UPROPERTY(EditDefaultsOnly, Category = "Ability", meta = (DisableEditOnInstance))
	FGameplayTagContainer AcceptedFailureReasonsForQueue;

	UPROPERTY(EditDefaultsOnly, Category = "Ability", meta = (DisableEditOnInstance))
	ECorvainGameplayAbilityInputBind InputBind = ECorvainGameplayAbilityInputBind::NoAbilityInput;
};
