#include "CameraModifier_ZRN.h"

#include "Camera/PlayerCameraManager.h"
#include "CameraUtil.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "ZRNCameraSpringArmComponent.h"

UCameraModifier_ZRN::UCameraModifier_ZRN()
{
	bDisabled = true;
}

void UCameraModifier_ZRN::SetManualTargetAlpha(bool bInManualTargetAlpha, float InManualTargetAlpha)
{
	bManualTargetAlpha = bInManualTargetAlpha;
	ManualTargetAlpha = FMath::IsFinite(InManualTargetAlpha) ? FMath::Clamp(InManualTargetAlpha, 0.f, 1.f) : 1.f;
}

float UCameraModifier_ZRN::GetTargetAlpha() const
{
	if (bManualTargetAlpha && !IsPendingDisable())
	{
		return ManualTargetAlpha;
	}
	return Super::GetTargetAlpha();
}

bool UCameraModifier_ZRN::ShouldBeEnabled(AActor* ViewTarget) const
{
	return FindFocusTargetActor(ViewTarget) != nullptr;
}

AActor* UCameraModifier_ZRN::FindFocusTargetActor(AActor* ViewTarget) const
{
	if (APawn* Pawn = Cast<APawn>(ViewTarget))
	{
		return Pawn;
	}
	if (const AController* Controller = Cast<AController>(ViewTarget))
	{
		return Controller->GetPawn();
	}
	if (ViewTarget != nullptr)
	{
		if (APawn* Owner = Cast<APawn>(ViewTarget->GetOwner()))
		{
			return Owner;
		}
		if (APawn* Instigator = ViewTarget->GetInstigator())
		{
			return Instigator;
		}
	}
	const APlayerController* Controller = FindViewTargetPlayerController(ViewTarget);
	return Controller != nullptr ? Controller->GetPawn() : nullptr;
}

APlayerController* UCameraModifier_ZRN::FindViewTargetPlayerController(AActor* ViewTarget) const
{
	return CameraOwner != nullptr ? CameraOwner->PCOwner : nullptr;
}

UZRNCameraSpringArmComponent* UCameraModifier_ZRN::FindSpringArmComponent(AActor* ViewTarget) const
{
	UZRNCameraSpringArmComponent* Arm = ViewTarget != nullptr ? ViewTarget->FindComponentByClass<UZRNCameraSpringArmComponent>() : nullptr;
	const AActor* Focus = Arm == nullptr ? FindFocusTargetActor(ViewTarget) : nullptr;
	return Focus != nullptr ? Focus->FindComponentByClass<UZRNCameraSpringArmComponent>() : Arm;
}

float UCameraModifier_ZRN::GetFinalAlpha(float InAlpha) const
{
	const float A = FMath::IsNaN(InAlpha) ? 0.f : FMath::Clamp(InAlpha, 0.f, 1.f);
	return A * A * (3.f - 2.f * A);
}

void UCameraModifier_ZRN::ApplyCameraData(const FZRNCameraData& Data, FMinimalViewInfo& InOutPOV) const
{
	ApplyCameraDataWithUnrelatedAlpha(Data, GetFinalAlpha(Alpha), InOutPOV);
}

void UCameraModifier_ZRN::ApplyCameraDataWithModifiedAlpha(const FZRNCameraData& Data, float InAlpha, FMinimalViewInfo& InOutPOV) const
{
	ApplyCameraDataWithUnrelatedAlpha(Data, GetFinalAlpha(InAlpha), InOutPOV);
}

void UCameraModifier_ZRN::ApplyCameraDataWithUnrelatedAlpha(const FZRNCameraData& Data, float InAlpha, FMinimalViewInfo& InOutPOV) const
{
	const float A = FMath::IsNaN(InAlpha) ? 0.f : FMath::Clamp(InAlpha, 0.f, 1.f);
	if (A <= 0.f)
	{
		return;
	}
	InOutPOV.FOV += Data.FOVOffset * A;
	const AActor* Focus = FindFocusTargetActor(GetViewTarget());
	const APawn* Pawn = Cast<APawn>(Focus);
	if (Focus != nullptr)
	{
		const FVector Pivot = Pawn != nullptr ? Pawn->GetPawnViewLocation() : Focus->GetActorLocation();
		InOutPOV.Location = Pivot + (InOutPOV.Location - Pivot) * FMath::Lerp(1.f, Data.ArmLengthMultiplier, A);
	}
	InOutPOV.Location += InOutPOV.Rotation.RotateVector(Data.LocationOffset) * A;
	InOutPOV.MotionBlurAmount += Data.MotionBlurAmount * A;
	if (Data.SocketOffsetMode == 2)
	{
		InOutPOV.Location.Z += Data.SocketOffsetZ * A;
	}
}

FVector2D UCameraModifier_ZRN::GetMarginOverOffset(const FVector2D& ScreenPosition, const FVector2D& Margin)
{
	const FVector2D Bound(1.f - Margin.X, 1.f - Margin.Y);
	return FVector2D(ScreenPosition.X - FMath::Clamp(ScreenPosition.X, -Bound.X, Bound.X), ScreenPosition.Y - FMath::Clamp(ScreenPosition.Y, -Bound.Y, Bound.Y));
}

bool UCameraModifier_ZRN::IsWithinMargin(const FVector2D& ScreenPosition, const FVector2D& Margin)
{
	return FMath::Abs(ScreenPosition.X) <= 1.f - Margin.X && FMath::Abs(ScreenPosition.Y) <= 1.f - Margin.Y;
}

FRotator UCameraModifier_ZRN::GetMarginDeltaRotation(float FOV, const FVector2D& OverOffset)
{
	const float HalfWidth = FMath::Tan(FMath::DegreesToRadians(FMath::Clamp(FOV, 1.f, 179.f) * 0.5f));
	const float Yaw = FMath::RadiansToDegrees(FMath::Atan(OverOffset.X * HalfWidth));
	const float Pitch = FMath::RadiansToDegrees(FMath::Atan(OverOffset.Y * HalfWidth / FCameraUtil::ScreenAspect));
	return FRotator(Pitch, Yaw, 0.f);
}

void UCameraModifier_ZRN::ApplyMarginDeltaRotation(FRotator& InOutRotation, const FRotator& Correction, float Speed, float DeltaTime)
{
	const float Step = Speed > 0.f ? FMath::Clamp(DeltaTime * Speed, 0.f, 1.f) : 1.f;
	InOutRotation += Correction * Step;
}
