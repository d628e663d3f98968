#include "Game/Components/RootMotionTypes.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "GameFramework/Actor.h"

FRootMotionDelta FRootMotionTarget::GetWorldForm() const
{
	// An actor on its way out counts as none: the offset is then taken as a world location.
	const FVector Base = ::IsValid(ActorTarget) ? ActorTarget->GetActorLocation() : FVector::ZeroVector;
	return FRootMotionDelta(Base + TargetDelta.LocationDelta, TargetDelta.RotationDelta);
}

bool FDeltaCorrectionInstance::IsValid() const
{
	return Action != nullptr && Action->GetMontage() != nullptr && CorrectionWindow.CorrectionWindowEnd - CorrectionWindow.CorrectionWindowStart > 0.f;
}
