// The follow camera's turn toward nearby threats.
#include "Curves/CurveFloat.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Camera/PlayerFollowCameraTweakables.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/KismetMathLibrary.h"
#include "Math/RotationMatrix.h"

void APlayerFollowCamera::ApplyModifierNearbyThreats(float& TargetDistance, float& FOV, float DeltaT)
{
	using namespace PlayerCameraTweakables;
	const FVector PlayerLocation = OwnerPlayer->GetActorLocation();
	const FVector Facing = FRotator(0.f, AppliedControlRotation.Yaw, 0.f).Vector();
	float Weight = 0.f;
	if (const AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->GetNearbyEnemiesNew(PlayerLocation, EnemiesAroundDistanceCheck.Get(), NearbyEnemies, nullptr, false);
		const float WeightNormal = EnemiesAroundWeightNormal.Get();
		const float WeightForBehind = EnemiesAroundWeightForBehind.Get();
		for (const AEnemyBase* Enemy : NearbyEnemies)
		{
			if (Enemy == nullptr || Enemy->GetAggressionState() <= EAggressionState::EAS_Alert)
			{
				continue;
			}
			Weight += WeightNormal;
			if (WeightForBehind > 0.f)
			{
				// An enemy straight behind the facing adds the full extra, one beside or ahead nothing.
				const FVector ToEnemy = (Enemy->GetActorLocation() - PlayerLocation).GetSafeNormal(1e-8f);
				Weight += FMath::Max(-FVector::DotProduct(ToEnemy, Facing), 0.f) * WeightForBehind;
			}
		}
		NearbyEnemies.Reset();
	}
	CurrentEnemiesAroundThreatWeight = FMath::FInterpTo(CurrentEnemiesAroundThreatWeight, Weight, DeltaT, EnemiesAroundWeightInterpSpeed.Get());
	const float MinWeight = EnemiesAroundMinWeight.Get();
	const float MaxWeight = EnemiesAroundMaxWeight.Get();
	float Alpha = 0.f;
	if (CurrentEnemiesAroundThreatWeight > MinWeight)
	{
		// Equal weights leave no range to blend over: any weight past them is the full threat.
		Alpha = MaxWeight > MinWeight ? (CurrentEnemiesAroundThreatWeight - MinWeight) / (MaxWeight - MinWeight) : 1.f;
	}
	if (EnemiesAroundOffsetCurve != nullptr)
	{
		Alpha = EnemiesAroundOffsetCurve->GetFloatValue(Alpha);
	}
	// The blend moves the current values in place, so an alpha past 1 would overshoot the goal and
	// swing back round it a little further every frame: the blend is bounded to reach the goal.
	Alpha = FMath::Clamp(Alpha, 0.f, 1.f);
	if (ActiveTweakableSettings == nullptr)
	{
		return;
	}
	TargetDistance += (*ActiveTweakableSettings->TargetDistance + EnemiesAroundTargetDistanceOffset.Get() - TargetDistance) * Alpha;
	FOV += (*ActiveTweakableSettings->FOV + EnemiesAroundFovOffset.Get() - FOV) * Alpha;
}

bool APlayerFollowCamera::WantsToRotate() const
{
	if (bOwnerFiring)
	{
		return false;
	}
	if (!IsValid(OwnerPlayer))
	{
		return true;
	}
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(OwnerPlayer->GetController());
	if (Controller != nullptr && Controller->bIsMovingCamera)
	{
		return false;
	}
	return !OwnerPlayer->GetLastMovementInputVector().IsZero();
}

void APlayerFollowCamera::AutoRotate(float DeltaT)
{
	if (!WantsToRotate())
	{
		AutoRotationTime = 0.f;
		return;
	}
	AutoRotationTime += DeltaT;
	const float Rate = AutoRotationRateCurve != nullptr ? AutoRotationRateCurve->GetFloatValue(AutoRotationTime) : 0.f;
	if (Rate <= 0.f || !IsValid(OwnerPlayer))
	{
		return;
	}
	const FRotator CameraRotation = GetActorRotation();
	const FVector Pivot = OwnerPlayer->GetActorLocation() + FRotator(0.f, CameraRotation.Yaw, 0.f).RotateVector(CurrentTraceStartLocation);
	const FRotator Look = FRotationMatrix::MakeFromX(Pivot - GetActorLocation()).Rotator();
	const FRotator Delta = UKismetMathLibrary::NormalizedDeltaRotator(Look, CameraRotation);
	const float Step = FMath::Clamp(Rate * AutoRotationSpeedSmooth * Delta.Yaw, -AutoRotationSpeedCap, AutoRotationSpeedCap);
	const bool bSameDirection = FMath::Sign(Step) == FMath::Sign(LastAutoRotationStep);
	LastAutoRotationStep = Step;
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(OwnerPlayer->GetController());
	if (!bSameDirection || Controller == nullptr || Controller->InputYawScale == 0.f)
	{
		// A reversal restarts the rate curve and costs a frame of input.
		AutoRotationTime = 0.f;
		return;
	}
	// The controller multiplies yaw input by its scale: divide it out so the view turns Step × 100 × DeltaT degrees.
	Controller->AddYawInput(Step * 100.f * DeltaT / Controller->InputYawScale);
}
