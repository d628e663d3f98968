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

// The body's turn, one frame at a time; every step ends in the yaw it sets (or none).
struct FPlayerRotationSteps
{
	static float GetRotationScale(const APlayerCharacter& Player);
	static FRotator GetCameraRotation(const APlayerCharacter& Player);
	// The aiming branch: the new yaw, capped towards the aim.
	static float TurnTowardsAim(APlayerCharacter& Player, float DeltaTime, float Scale);
	// Starts, follows or ends the turn on the spot of a standing aim; true while the body turns.
	static bool UpdateTurnOnSpot(APlayerCharacter& Player, const FRotator& Target);
	static float CapToAim(APlayerCharacter& Player, float DeltaTime, float TargetYaw, float NewYaw);
	static float TurnTowardsMovement(APlayerCharacter& Player, float DeltaTime, float Scale);
	static void UpdateHardTurn(APlayerCharacter& Player);
	static float GetMovementRate(float Speed);
	static bool TurnInAir(APlayerCharacter& Player, float DeltaTime, float Scale, float& OutYaw);
};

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
	const float Scale = FPlayerRotationSteps::GetRotationScale(*this);
	float NewYaw = GetActorRotation().Yaw;
	if (IsAimingOrReloading())
	{
		NewYaw = FPlayerRotationSteps::TurnTowardsAim(*this, DeltaTime, Scale);
	}
	else
	{
		bTurnOnSpot = false;
		if (bIsGrounded)
		{
			NewYaw = FPlayerRotationSteps::TurnTowardsMovement(*this, DeltaTime, Scale);
		}
		else if (!FPlayerRotationSteps::TurnInAir(*this, DeltaTime, Scale, NewYaw))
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

float FPlayerRotationSteps::GetRotationScale(const APlayerCharacter& Player)
{
	const UPlayerAttributeSet* Attributes = Player.GetPlayerAttributeSet();
	return Attributes != nullptr ? Attributes->GetRotationScale() : 1.f;
}

FRotator FPlayerRotationSteps::GetCameraRotation(const APlayerCharacter& Player)
{
	return Player.IsLocallyControlled() ? Player.LocalCameraRotation : Player.RemoteCameraRotation;
}

float FPlayerRotationSteps::TurnTowardsAim(APlayerCharacter& Player, float DeltaTime, float Scale)
{
	const FRotator Target = GetCameraRotation(Player);
	FRotator NewRotation = Player.GetActorRotation();
	if (Player.bIsGrounded && UpdateTurnOnSpot(Player, Target))
	{
		Player.DesiredRotation.Pitch = 0.f;
		Player.DesiredRotation.Roll = 0.f;
		const float Rate = Tweaks::RotInterpAimSpeed.Get() * Scale;
		if (Rate > 0.f)
		{
			NewRotation = FMath::RInterpConstantTo(NewRotation, Player.DesiredRotation, DeltaTime, Rate);
		}
	}
	else if (!Player.bIsGrounded)
	{
		Player.bTurnOnSpot = false;
	}
	return Tweaks::CapRotToAim.Get() ? CapToAim(Player, DeltaTime, Target.Yaw, NewRotation.Yaw) : NewRotation.Yaw;
}

bool FPlayerRotationSteps::UpdateTurnOnSpot(APlayerCharacter& Player, const FRotator& Target)
{
	if (Player.bHasGroundMovementInput)
	{
		Player.DesiredRotation = Target;
		Player.bTurnOnSpot = false;
		return true;
	}
	const float Yaw = Player.GetActorRotation().Yaw;
	if (Player.bTurnOnSpot)
	{
		// The turn follows an aim that moves on in its own direction, never one that comes back.
		const float Direction = Player.bTurnOnSpotCW ? 1.f : -1.f;
		if (FRotator::NormalizeAxis(Target.Yaw - Player.DesiredRotation.Yaw) * Direction > 0.f)
		{
			Player.DesiredRotation = Target;
		}
		Player.bTurnOnSpot = FRotator::NormalizeAxis(Player.DesiredRotation.Yaw - Yaw) * Direction > TurnOnSpotDoneTolerance;
		if (Player.bTurnOnSpot)
		{
			return true;
		}
	}
	const float Delta = FRotator::NormalizeAxis(Target.Yaw - Yaw);
	if (FMath::Abs(Delta) < Tweaks::RotTurnOnSpotThreshold.Get())
	{
		return false;
	}
	Player.DesiredRotation = Target;
	Player.bTurnOnSpot = true;
	Player.bTurnOnSpotCW = Delta >= 0.f;
	return true;
}

// Keeps the body within the aim offset of the aim: at once during a turn on the spot, else
// pulled over the gun's draw time from where the body was when the cap began.
float FPlayerRotationSteps::CapToAim(APlayerCharacter& Player, float DeltaTime, float TargetYaw, float NewYaw)
{
	const float OffsetMax = Tweaks::AimOffsetMax.Get();
	const float Offset = FRotator::NormalizeAxis(TargetYaw - NewYaw);
	if (FMath::Abs(Offset) <= OffsetMax)
	{
		Player.AimCapTime = -1.f;
		return NewYaw;
	}
	const float CappedYaw = TargetYaw - (OffsetMax - AimCapMargin) * SignOf(Offset);
	if (Player.bTurnOnSpot)
	{
		Player.AimCapTime = -1.f;
		return CappedYaw;
	}
	if (Player.AimCapTime < 0.f)
	{
		Player.AimCapStartRotation = Player.GetActorRotation();
		Player.AimCapTime = 0.f;
	}
	Player.AimCapTime += DeltaTime;
	const float DrawDuration = PlayerTweakables::AimingDrawDuration.Get();
	// Held at 1 once the draw time is over: a growing factor would swing the body past the cap
	// and on round, further each frame, while the aim stays out of reach.
	const float Alpha = DrawDuration > 0.f ? FMath::Min(Player.AimCapTime / DrawDuration, 1.f) : 1.f;
	const float StartYaw = Player.AimCapStartRotation.Yaw;
	return StartYaw + FRotator::NormalizeAxis(CappedYaw - StartYaw) * Alpha;
}

float FPlayerRotationSteps::TurnTowardsMovement(APlayerCharacter& Player, float DeltaTime, float Scale)
{
	UpdateHardTurn(Player);
	const FRotator Target = Player.bHardTurnTargetActive ? Player.HardTurnTarget : Player.MovementTargetRotation;
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const float Speed = Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
	const float Rate = GetMovementRate(Speed) * Scale;
	FRotator NewRotation = Player.GetActorRotation();
	if (Rate > 0.f)
	{
		if (Player.bHardTurning)
		{
			NewRotation.Yaw = UCorvainHelperLibrary::FInterpAngleWithWay(NewRotation.Yaw, Target.Yaw, DeltaTime, Rate, Player.bHardTurnCW);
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

void FPlayerRotationSteps::UpdateHardTurn(APlayerCharacter& Player)
{
	if (!Tweaks::HardTurnDetect.Get())
	{
		return;
	}
	if (Player.bHardTurning)
	{
		if (FMath::Abs(FRotator::NormalizeAxis(Player.HardTurnTarget.Yaw - Player.GetActorRotation().Yaw)) < Tweaks::HardTurnReachedAngle.Get())
		{
			Player.bHardTurning = false;
			Player.bHardTurnTargetActive = false;
		}
		return;
	}
	const float TurnAngle = Player.TurnAngle;
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const float Speed = Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
	FRotator InputRotation;
	if (FMath::Abs(TurnAngle) >= Tweaks::HardTurnAngleThreshold.Get() && Speed >= Tweaks::HardTurnSpeedThreshold.Get()
		&& Player.GetForwardIntention(InputRotation, 0.f))
	{
		Player.HardTurnTarget = InputRotation;
		Player.bHardTurnCW = TurnAngle >= 0.f;
		Player.bHardTurning = true;
		Player.bHardTurnTargetActive = true;
	}
}

// The fixed rate, or one that grows with the speed: proportional up to the slow speed, then on
// along the line through the slow and fast rates, held within the dynamic range.
float FPlayerRotationSteps::GetMovementRate(float Speed)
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

bool FPlayerRotationSteps::TurnInAir(APlayerCharacter& Player, float DeltaTime, float Scale, float& OutYaw)
{
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const FVector Acceleration = Movement != nullptr ? Movement->GetCurrentAcceleration() : FVector::ZeroVector;
	if (FMath::Abs(Acceleration.X) <= AirAccelerationEpsilon && FMath::Abs(Acceleration.Y) <= AirAccelerationEpsilon)
	{
		return false;
	}
	FRotator NewRotation = Player.GetActorRotation();
	const float Rate = Tweaks::RotInterpAirSpeed.Get() * Scale;
	if (Rate > 0.f)
	{
		NewRotation = FMath::RInterpTo(NewRotation, Acceleration.Rotation(), DeltaTime, Rate);
	}
	OutYaw = NewRotation.Yaw;
	return true;
}
