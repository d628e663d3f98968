/*
 * Runs a modifier's blend and its enabled state. ModifyCamera advances the alpha through
 * UpdateAlpha, which also completes a pending disable, so a modifier that is no longer updated
 * never finishes blending out.
 */
#include "Camera/CameraModifier.h"

#include "Camera/PlayerCameraManager.h"

UCameraModifier::UCameraModifier()
	: bDisabled(false), bPendingDisable(false)
{
}

void UCameraModifier::AddedToCamera(APlayerCameraManager* Camera)
{
	CameraOwner = Camera;
}

AActor* UCameraModifier::GetViewTarget() const
{
	return CameraOwner != nullptr ? CameraOwner->GetViewTarget() : nullptr;
}

bool UCameraModifier::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	UpdateAlpha(DeltaTime);
	return false;
}

void UCameraModifier::UpdateAlpha(float DeltaTime)
{
	const float Target = GetTargetAlpha();
	const float BlendTime = Target == 0.f ? AlphaOutTime : AlphaInTime;
	// Written as a negated comparison so that NaN lands here too. Otherwise the step is linear: a
	// blend time of 0.5 and a frame of 0.1 move the alpha by 0.2.
	if (!(BlendTime > 0.f) || !FMath::IsFinite(BlendTime))
	{
		Alpha = Target;
	}
	else if (Alpha > Target)
	{
		Alpha = FMath::Max(Alpha - DeltaTime / BlendTime, Target);
	}
	else
	{
		Alpha = FMath::Min(Alpha + DeltaTime / BlendTime, Target);
	}
	if (bPendingDisable && Alpha <= 0.f)
	{
		bDisabled = true;
		bPendingDisable = false;
	}
}

void UCameraModifier::DisableModifier(bool bImmediate)
{
	if (bImmediate)
	{
		bDisabled = true;
		bPendingDisable = false;
		Alpha = 0.f;
	}
	else if (!bDisabled)
	{
		bPendingDisable = true;
	}
}

void UCameraModifier::EnableModifier()
{
	bDisabled = false;
	bPendingDisable = false;
}
