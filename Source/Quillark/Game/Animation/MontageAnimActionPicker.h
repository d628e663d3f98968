#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MontageAnimActionPicker.generated.h"

class UCharacterAnimAction_Composite;
class UCharacterAnimAction_Montage;
class UCorvainCharacterAnimInstance;

// Chooses the montage action of each step of a composite action. Natively it chooses none (the
// composite then ends): a picker works through its Blueprint override.
UCLASS(Blueprintable, EditInlineNew)
class QUILLARK_API UMontageAnimActionPicker : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	UCharacterAnimAction_Montage* PickMontageAction(UCorvainCharacterAnimInstance* OwnerAnimInstance, UCharacterAnimAction_Montage* PreviousPlayedMontageAction,
		UCharacterAnimAction_Composite* Action, int32 SequenceIndex) const;
	virtual UCharacterAnimAction_Montage* PickMontageAction_Implementation(UCorvainCharacterAnimInstance* OwnerAnimInstance,
		UCharacterAnimAction_Montage* PreviousPlayedMontageAction, UCharacterAnimAction_Composite* Action, int32 SequenceIndex) const
	{
		return nullptr;
	}
};
