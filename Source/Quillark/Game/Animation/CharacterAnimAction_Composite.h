#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CharacterAnimAction_Base.h"
#include "CharacterAnimAction_Composite.generated.h"

class UCharacterAnimAction_Montage;
class UCorvainCharacterAnimInstance;
class UMontageAnimActionPicker;

// A sequence of montage actions, stepped one after another; a picker, when set, chooses each step.
UCLASS(BlueprintType)
class QUILLARK_API UCharacterAnimAction_Composite : public UCharacterAnimAction_Base
{
	GENERATED_BODY()

public:
	const TArray<UCharacterAnimAction_Montage*>& GetMontageActions() const { return MontageActions; }

	// The montage action of a step, or null, which ends the composite.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	UCharacterAnimAction_Montage* GetSequenceMontage(int32 SequenceIndex, UCharacterAnimAction_Montage* PreviousPlayedMontageAction, UCorvainCharacterAnimInstance* OwnerAnimInstance);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TArray<UCharacterAnimAction_Montage*> MontageActions;

	UPROPERTY(EditAnywhere, Instanced, Category = "Animation")
	UMontageAnimActionPicker* ActionPicker = nullptr;
};
