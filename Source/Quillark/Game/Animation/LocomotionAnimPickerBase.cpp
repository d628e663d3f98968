/*
 * Forwards the query to the collection's scoring, with a default result for an invalid collection
 * or character.
 */
#include "Game/Animation/LocomotionAnimPickerBase.h"

#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"

FLocomotionAnimQueryResult ULocomotionAnimPickerBase::GetLocomotionAnimFromCollection_Implementation(float DeltaTime, const ULocomotionAnimCollection* Collection,
	const FCorvainCharacterLocomotionData& LocomotionData)
{
	if (!IsValid(Collection) || !IsValid(LocomotionData.Character))
	{
		return FLocomotionAnimQueryResult();
	}
	const URootMotionMovementComponent* RootMotion = LocomotionData.Character->GetRootMotionMovementComponent();
	// Without a valid movement component, a default-constructed entry is passed as the animation
	// in progress.
	return Collection->GetBestLocomotionAnim(LocomotionData, IsValid(RootMotion) ? RootMotion->GetCurrentLocomotionAnim() : FLocomotionAnim());
}
