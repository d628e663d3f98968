// The player's rotation: toward aim or movement, turns on the spot and hard turns.
#include "Game/Player/PlayerCharacter.h"

#include "CorvainHelperLibrary.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	namespace Tweaks = PlayerMovementTweakables;

	// How much the body keeps off the aim's edge, so the capped yaw stays strictly inside it.
	constexpr float AimCapMargin = 0.001f;
	// A turn on the spot ends within this yaw of its target, in its own direction.
	constexpr float TurnOnSpotDoneTolerance = 0.5f;
	constexpr float AirAccelerationEpsilon = 1e-4f;

	float SignOf(float Value) { return Value >= 0.f ? 1.f : -1.f; }
}

namespace
{
	// The fixed rate, or one that grows with the speed: proportional up to the slow speed, then on
	// along the line through the slow and fast rates, held within the dynamic range.
	float GetMovementRate(float Speed)
	{
		const bool bDebug = Tweaks::MovDebugActive.Get();
		const bool bForceFixed = bDebug && Tweaks::MovDebugRotInterpFixedSpeedActive.Get();
		if (!Tweaks::UseRotInterpDynamic.Get() || bForceFixed)
		{
			return bDebug ? Tweaks::MovDebugRotInterpFixedSpeed.Get() : Tweaks::RotInterpFixedSpeed.Get();
		}
		const float SlowSpeed = Tweaks::UseRotInterpDynamicSlowSpeed.Get();
		const float FastSpeed = Tweaks::UseRotInterpDynamicFastSpeed.Get();
		const float SlowRate = Tweaks::UseRotInterpDynamicSlowSpeedRate.Get();
		const float FastRate = Tweaks::UseRotInterpDynamicFastSpeedRate.Get();
		float Rate;
		if (Speed > SlowSpeed)
		{
			// Equal speeds would divide by zero: the fast rate holds past them.
			Rate = FastSpeed > SlowSpeed ? SlowRate + (FastRate - SlowRate) * (Speed - SlowSpeed) / (FastSpeed - SlowSpeed) : FastRate;
		}
		else
		{
			Rate = SlowSpeed > 0.f ? SlowRate * FMath::Clamp(Speed / SlowSpeed, 0.f, 1.f) : SlowRate;
		}
		const FVector2D Range = Tweaks::UseRotInterpDynamicRange.Get();
		return FMath::Clamp(Rate, Range.X, Range.Y);
	}
}

void APlayerCharacter::UpdateCharacterRotation(float DeltaTime)
{
	// A frame time that is not a number would turn the body anywhere.
	if (PhotoModeFrameCountdown > 0 || !FMath::IsFinite(DeltaTime))
	{
		return;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if ((Movement != nullptr && Movement->bOrientRotationToMovement) || !IsMovementInputAllowed())
	{
		bTurnOnSpot = false;
		return;
	}
	const float Scale = GetRotationScale();
	float NewYaw = GetActorRotation().Yaw;
	if (IsAimingOrReloading())
	{
		NewYaw = TurnTowardsAim(DeltaTime, Scale);
	}
	else
	{
		bTurnOnSpot = false;
		if (bIsGrounded)
		{
			NewYaw = TurnTowardsMovement(DeltaTime, Scale);
		}
		else if (!TurnInAir(DeltaTime, Scale, NewYaw))
		{
			return;
		}
	}
	// A non-finite camera, target or scale would carry into the actor for good.
	if (FMath::IsFinite(NewYaw))
	{
		SetActorRotation(FRotator(0.f, NewYaw, 0.f));
	}
}

float APlayerCharacter::GetRotationScale() const
{
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	return Attributes != nullptr ? Attributes->GetRotationScale() : 1.f;
}

FRotator APlayerCharacter::GetCameraRotation() const
{
	return IsLocallyControlled() ? LocalCameraRotation : RemoteCameraRotation;
}

float APlayerCharacter::TurnTowardsAim(float DeltaTime, float Scale)
{
	const FRotator Target = GetCameraRotation();
	FRotator NewRotation = GetActorRotation();
	if (bIsGrounded && UpdateTurnOnSpot(Target))
	{
		DesiredRotation.Pitch = 0.f;
		DesiredRotation.Roll = 0.f;
		const float Rate = Tweaks::RotInterpAimSpeed.Get() * Scale;
		if (Rate > 0.f)
		{
			NewRotation = FMath::RInterpConstantTo(NewRotation, DesiredRotation, DeltaTime, Rate);
		}
	}
	else if (!bIsGrounded)
	{
		bTurnOnSpot = false;
	}
	return Tweaks::CapRotToAim.Get() ? CapToAim(DeltaTime, Target.Yaw, NewRotation.Yaw) : NewRotation.Yaw;
}

bool APlayerCharacter::UpdateTurnOnSpot(const FRotator& Target)
{
	if (bHasGroundMovementInput)
	{
		DesiredRotation = Target;
		bTurnOnSpot = false;
		return true;
	}
	const float Yaw = GetActorRotation().Yaw;
	if (bTurnOnSpot)
	{
		// The turn follows an aim that moves on in its own direction, never one that comes back.
		const float Direction = bTurnOnSpotCW ? 1.f : -1.f;
		if (FRotator::NormalizeAxis(Target.Yaw - DesiredRotation.Yaw) * Direction > 0.f)
		{
			DesiredRotation = Target;
		}
		bTurnOnSpot = FRotator::NormalizeAxis(DesiredRotation.Yaw - Yaw) * Direction > TurnOnSpotDoneTolerance;
		if (bTurnOnSpot)
		{
			return true;
		}
	}
	const float Delta = FRotator::NormalizeAxis(Target.Yaw - Yaw);
	if (FMath::Abs(Delta) < Tweaks::RotTurnOnSpotThreshold.Get())
	{
		return false;
	}
	DesiredRotation = Target;
	bTurnOnSpot = true;
	bTurnOnSpotCW = Delta >= 0.f;
	return true;
}

// Keeps the body within the aim offset of the aim: at once during a turn on the spot, else
// pulled over the gun's draw time from where the body was when the cap began.
float APlayerCharacter::CapToAim(float DeltaTime, float TargetYaw, float NewYaw)
{
	const float OffsetMax = Tweaks::AimOffsetMax.Get();
	const float Offset = FRotator::NormalizeAxis(TargetYaw - NewYaw);
	if (FMath::Abs(Offset) <= OffsetMax)
	{
		AimCapTime = -1.f;
		return NewYaw;
	}
	const float CappedYaw = TargetYaw - (OffsetMax - AimCapMargin) * SignOf(Offset);
	if (bTurnOnSpot)
	{
		AimCapTime = -1.f;
		return CappedYaw;
	}
	if (AimCapTime < 0.f)
	{
		AimCapStartRotation = GetActorRotation();
		AimCapTime = 0.f;
	}
	AimCapTime += DeltaTime;
	const float DrawDuration = PlayerTweakables::AimingDrawDuration.Get();
	// Held at 1 once the draw time is over: a growing factor would swing the body past the cap
	// and on round, further each frame, while the aim stays out of reach.
	const float Alpha = DrawDuration > 0.f ? FMath::Min(AimCapTime / DrawDuration, 1.f) : 1.f;
	const float StartYaw = AimCapStartRotation.Yaw;
	return StartYaw + FRotator::NormalizeAxis(CappedYaw - StartYaw) * Alpha;
}

float APlayerCharacter::TurnTowardsMovement(float DeltaTime, float Scale)
{
	UpdateHardTurn();
	const FRotator Target = bHardTurnTargetActive ? HardTurnTarget : MovementTargetRotation;
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const float Speed = Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
	const float Rate = GetMovementRate(Speed) * Scale;
	FRotator NewRotation = GetActorRotation();
	if (Rate > 0.f)
	{
		if (bHardTurning)
		{
			NewRotation.Yaw = UCorvainHelperLibrary::FInterpAngleWithWay(NewRotation.Yaw, Target.Yaw, DeltaTime, Rate, bHardTurnCW);
		}
		else
		{
			NewRotation = FMath::RInterpTo(NewRotation, Target, DeltaTime, Rate);
		}
	}
	const FRotator Error = (NewRotation - Target).GetNormalized();
	const float Tolerance = Tweaks::RotReachedTargetTolerance.Get();
	if (FMath::Abs(Error.Pitch) <= Tolerance && FMath::Abs(Error.Yaw) <= Tolerance && FMath::Abs(Error.Roll) <= Tolerance)
	{
		NewRotation.Yaw = Target.Yaw;
	}
	return NewRotation.Yaw;
}

void APlayerCharacter::UpdateHardTurn()
{
	if (!Tweaks::HardTurnDetect.Get())
	{
		return;
	}
	if (bHardTurning)
	{
		if (FMath::Abs(FRotator::NormalizeAxis(HardTurnTarget.Yaw - GetActorRotation().Yaw)) < Tweaks::HardTurnReachedAngle.Get())
		{
			bHardTurning = false;
			bHardTurnTargetActive = false;
		}
		return;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const float Speed = Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
	FRotator InputRotation;
	if (FMath::Abs(TurnAngle) >= Tweaks::HardTurnAngleThreshold.Get() && Speed >= Tweaks::HardTurnSpeedThreshold.Get()
		&& GetForwardIntention(InputRotation, 0.f))
	{
		HardTurnTarget = InputRotation;
		bHardTurnCW = TurnAngle >= 0.f;
		bHardTurning = true;
		bHardTurnTargetActive = true;
	}
}

bool APlayerCharacter::TurnInAir(float DeltaTime, float Scale, float& OutYaw)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const FVector Acceleration = Movement != nullptr ? Movement->GetCurrentAcceleration() : FVector::ZeroVector;
	if (FMath::Abs(Acceleration.X) <= AirAccelerationEpsilon && FMath::Abs(Acceleration.Y) <= AirAccelerationEpsilon)
	{
		return false;
	}
	FRotator NewRotation = GetActorRotation();
	const float Rate = Tweaks::RotInterpAirSpeed.Get() * Scale;
	if (Rate > 0.f)
	{
		NewRotation = FMath::RInterpTo(NewRotation, Acceleration.Rotation(), DeltaTime, Rate);
	}
	OutYaw = NewRotation.Yaw;
	return true;
}
