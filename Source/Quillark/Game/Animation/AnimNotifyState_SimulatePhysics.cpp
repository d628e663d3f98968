/*
 * Switches physics simulation on at the window's start and off at its end, with both ends sharing
 * one helper so they address the same bodies. The end always turns simulation off, whatever the
 * state was before the window.
 */
#include "Game/Animation/AnimNotifyState_SimulatePhysics.h"

#include "Components/SkeletalMeshComponent.h"

void UAnimNotifyState_SimulatePhysics::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	SetSimulate(MeshComp, true);
}

void UAnimNotifyState_SimulatePhysics::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	SetSimulate(MeshComp, false);
}

void UAnimNotifyState_SimulatePhysics::SetSimulate(USkeletalMeshComponent* MeshComp, bool bSimulate) const
{
	if (MeshComp == nullptr)
	{
		return;
	}
	if (RootBoneToSimulate.IsNone())
	{
		MeshComp->SetSimulatePhysics(bSimulate);
	}
	else
	{
		MeshComp->SetAllBodiesBelowSimulatePhysics(RootBoneToSimulate, bSimulate, true);
	}
}
