/*
 * Runs the base modifier's step first in each override, then adds the content-driven part: the
 * camera record, its blend times or a Blueprint event. Initialisation is tried during
 * pre-processing and not repeated once it has succeeded.
 */
#include "Game/Camera/Modifiers/CameraModifier_Blueprintable.h"

bool UCameraModifier_Blueprintable::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	if (bUseCameraData)
	{
		ApplyCameraData(CameraData, InOutPOV);
	}
	return bDisallowFurtherCameraMods;
}

void UCameraModifier_Blueprintable::EnableModifier()
{
	Super::EnableModifier();
	// A negative blend time keeps the value already in place; 0 counts as set.
	AlphaInTime = CameraData.BlendInTime >= 0.f ? CameraData.BlendInTime : AlphaInTime;
	AlphaOutTime = CameraData.BlendOutTime >= 0.f ? CameraData.BlendOutTime : AlphaOutTime;
	BlueprintModifierEnabled();
}

void UCameraModifier_Blueprintable::DisableModifier(bool bImmediate)
{
	Super::DisableModifier(bImmediate);
	BlueprintModifierDisabled(bImmediate);
}

bool UCameraModifier_Blueprintable::ProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	// The Blueprint event is skipped when the base already returns true.
	return Super::ProcessViewRotation(ViewTarget, DeltaTime, OutViewRotation, OutDeltaRot) || BlueprintProcessViewRotation(ViewTarget, DeltaTime, OutViewRotation, OutDeltaRot);
}

void UCameraModifier_Blueprintable::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	PreProcessAndInitialize(ViewTarget, DeltaTime);
}

void UCameraModifier_Blueprintable::PreProcessAndInitialize(AActor* ViewTarget, float DeltaTime)
{
	Super::PreProcessCamera(ViewTarget, DeltaTime);
	if (!bInitialized)
	{
		// A false result leaves the flag clear, so the next pre-processing pass tries again.
		bInitialized = InitializeModifier(ViewTarget);
	}
}
