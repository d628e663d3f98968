/*
 * Resolves a composite's step to a montage action. A picker's answer is final, even null;
 * otherwise the list decides, so with three entries step 3 gives null.
 */
#include "Game/Animation/CharacterAnimAction_Composite.h"

#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/MontageAnimActionPicker.h"

UCharacterAnimAction_Montage* UCharacterAnimAction_Composite::GetSequenceMontage(int32 SequenceIndex, UCharacterAnimAction_Montage* PreviousPlayedMontageAction,
	UCorvainCharacterAnimInstance* OwnerAnimInstance)
{
	if (IsValid(ActionPicker))
	{
		return ActionPicker->PickMontageAction(OwnerAnimInstance, PreviousPlayedMontageAction, this, SequenceIndex);
	}
	return MontageActions.IsValidIndex(SequenceIndex) ? MontageActions[SequenceIndex] : nullptr;
}
