/*
 * Declares the hooks through which a component can influence interactions with its owner.
 * Conditions are gathered in ascending priority; each may refuse focus, contribute arguments and
 * finally accept or reject an interaction. The defaults refuse nothing and add nothing.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "UObject/Interface.h"
#include "InteractableCondition.generated.h"

class AController;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UInteractableCondition : public UInterface
{
	GENERATED_BODY()
};

// A component on an interactable's owner that vetoes or amends its interactions. Conditions of a
// negative priority are merged before the owner's own arguments, the others after.
class QUILLARK_API IInteractableCondition
{
	GENERATED_BODY()

public:
	// With priorities 5, -1 and 0 the order is -1, the owner's own arguments, 0, 5. The default of
	// 0 therefore lands after the owner, and equal priorities keep the order of the owner's
	// component set.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	int32 GetInteractConditionPriority() const;
	virtual int32 GetInteractConditionPriority_Implementation() const { return 0; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool WantsInteractableFocus(UObject* Interactable, const AController* InteractingController);
	virtual bool WantsInteractableFocus_Implementation(UObject* Interactable, const AController* InteractingController) { return true; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	FInteractionArgs GetInteractArgs(UObject* Interactable, const AController* InteractingController);
	virtual FInteractionArgs GetInteractArgs_Implementation(UObject* Interactable, const AController* InteractingController) { return FInteractionArgs(); }
	// The arguments are const here, so a condition can judge them but has to make its changes in
	// GetInteractArgs.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool SatisfyInteract(const FInteractionArgs& Args, UObject* Interactable, const AController* InteractingController);
	virtual bool SatisfyInteract_Implementation(const FInteractionArgs& Args, UObject* Interactable, const AController* InteractingController) { return true; }
};
