// Look and move sticks into control-rotation and movement input, for the locally controlled
// player: dead zones, response curves, the axis helper, the direction-dependent speed with its
// ramp and the acceleration at the stick's edge, per-profile settings while focus-aiming, and the
// mouse. Both look axes are read by the look-up handler and both move axes by the move handler,
// once a frame each.

#include "Game/Player/PlayerCharacter.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameState.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "Game/Aiming/AimProfileData.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Player/PlayerInputTweakables.h"
#include "Game/Player/PlayerTweakables.h"
#include "Navigation/PathFollowingComponent.h"

namespace PlayerLook
{
	// The inner dead zone of both sticks when there is no controller to ask.
	constexpr float DefaultInnerDeadZone = 0.15f;
	// Used both for plain lengths and, in UpdateDynamicAimRotation, for a squared length, where it
	// stands for a length of 1e-4.
	constexpr float TinyLength = 1e-8f;
	// Makes the diagonal share reach 1 at 45 degrees: 1 + sqrt(2).
	constexpr float DiagonalFactor = 2.4142137f;

	// Whether a cinematic walk gave the character path input since the last look.
	bool TakeCinematicPathInput(const APlayerCharacter& Player)
	{
		// The cast gives null for a missing movement component or one of another class, and both
		// cases answer that there was no path input.
		UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(Player.GetCharacterMovement());
		return Movement != nullptr && Movement->ConsumeCinematicPathInput();
	}

	// The stick's magnitude A between the dead zones, as 0 to 1.
	float MapDeflection(float A, const FVector2D& DeadZones)
	{
		// With dead zones of 0.15 and 0.95, a magnitude of 0.55 maps to 0.4 / 0.8 = 0.5. Anything
		// at or below the inner value gives 0, and anything at or beyond the outer value gives 1.
		const float Range = DeadZones.Y - DeadZones.X;
		if (FMath::Abs(Range) <= TinyLength)
		{
			// Dead zones that coincide would divide by zero, so the range becomes a step: nothing
			// below the outer limit, full deflection from it on.
			return A >= DeadZones.Y ? 1.f : 0.f;
		}
		return FMath::Clamp((A - DeadZones.X) / Range, 0.f, 1.f);
	}

	// A response curve content left out answers its input.
	float EvalResponse(const UCurveFloat* Curve, float X)
	{
		return Curve != nullptr ? Curve->GetFloatValue(X) : X;
	}

	// Zero answers 0 rather than 1, so a centred axis stays at zero even if the response curve
	// returns something above 0 for an input of 0.
	float Sign(float Value)
	{
		return Value > 0.f ? 1.f : (Value < 0.f ? -1.f : 0.f);
	}

	// Gives the unit direction, or zero when the vector is too short to divide by its length.
	// Callers multiply the result by a response, so a centred stick yields zero instead of NaN.
	FVector2D SafeDirection(const FVector2D& Vector)
	{
		const float Length = Vector.Size();
		return Length > TinyLength ? Vector / Length : FVector2D::ZeroVector;
	}
}

namespace
{
	// Turn speed for a unit Direction and a Magnitude of 0 to 1: the two axis maxima weighted by
	// the direction's components, raised on diagonals and finally scaled by the aiming curve.
	// Sensitivity, edge acceleration and delta time are applied later by UpdateDynamicAimRotation.
	float GetDynamicAimSpeed(const FAimSettings& Settings, const FVector2D& Direction, float Magnitude)
	{
		using namespace PlayerLook;
		if (Magnitude <= TinyLength)
		{
			return 0.f;
		}
		const float Horizontal = FMath::Abs(Direction.X);
		const float Vertical = FMath::Abs(Direction.Y);
		// The power bends how fast the horizontal maximum fades as the stick leaves the
		// horizontal. At 45 degrees Horizontal is about 0.707, so a power of 1 keeps 0.707 of the
		// maximum, and the reduction flag multiplies by Horizontal once more, leaving 0.5.
		float Share = FMath::Pow(Horizontal, Settings.DiagonalSlowdownHorizontalPow);
		if (Settings.bDiagonalSlowdownHorizontalReduction)
		{
			Share *= Horizontal;
		}
		float Speed = Share * Settings.MaxAimSpeedHorizontal + Vertical * Settings.MaxAimSpeedVertical;
		if (Settings.DiagonalMultiplierMax > 0.f)
		{
			// On an axis Horizontal + Vertical is 1 and the share is 0. At 45 degrees the sum is
			// about 1.414 and the share is 1, so a DiagonalMultiplierMax of 1.2 gives 1.2 times
			// the speed there and leaves the pure axes unchanged.
			const float Diagonal = FMath::Clamp((Horizontal + Vertical - 1.f) * DiagonalFactor, 0.f, 1.f);
			Speed *= 1.f + (Settings.DiagonalMultiplierMax - 1.f) * Diagonal;
		}
		return Speed * EvalResponse(Settings.AimingCurve, Magnitude);
	}
}

// Returns a copy, so filling in the curves below doesn't alter the profile. The stick and mouse
// handlers both take their settings from here, so a change of focus-aiming reaches both at the
// next input.
FAimSettings APlayerCharacter::GetActiveAimSettings() const
{
	// A character without a profile aims with the record's own defaults.
	if (CurrentAimProfile == nullptr)
	{
		return FAimSettings();
	}
	if (!IsFocusAiming())
	{
		return CurrentAimProfile->AimSettingsNormal;
	}
	FAimSettings Settings = CurrentAimProfile->AimSettingsFocusAim;
	// A focus-aim record without a curve borrows the one from the normal record. The numbers are
	// not merged this way: a 0 in the focus-aim record stays 0.
	Settings.AimingCurve = Settings.AimingCurve != nullptr ? Settings.AimingCurve : CurrentAimProfile->AimSettingsNormal.AimingCurve;
	Settings.AimAccelerationCurve = Settings.AimAccelerationCurve != nullptr ? Settings.AimAccelerationCurve : CurrentAimProfile->AimSettingsNormal.AimAccelerationCurve;
	return Settings;
}

// Decides whether stick look may turn the view. A missing game state counts as ready, while a
// missing player controller blocks the look. The mouse handlers don't ask this method.
bool APlayerCharacter::IsLookLive() const
{
	const UWorld* World = GetWorld();
	const ACorvainGameState* GameState = World != nullptr ? Cast<ACorvainGameState>(World->GetGameState()) : nullptr;
	const ACorvainPlayerController* PlayerController = GetPlayerController();
	return (GameState == nullptr || GameState->IsGameplayReady()) && !EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableRotation)
		&& InputEnabled() && PlayerController != nullptr && !PlayerController->IsLookInputIgnored();
}

// Drops the state carried from frame to frame along with the input, so the next push starts its
// speed ramp from 0 and its edge acceleration from the beginning.
void APlayerCharacter::ClearLookInput()
{
	AimInput = FVector2D::ZeroVector;
	AimInputRotation = FVector2D::ZeroVector;
	AimEdgeAcceleratedTimer = 0.f;
	SmoothedAimSpeed = 0.f;
}

// Turns the raw stick into a shaped one using LookDeadZones, which the caller must have set for
// this frame. The result can be longer than 1, and the caller limits it.
FVector2D APlayerCharacter::ShapeLookInput(const FVector2D& Raw) const
{
	using namespace PlayerLook;
	if (PlayerInputTweakables::AimingUseRawInput.Get())
	{
		return Raw;
	}
	if (PlayerInputTweakables::AimingUseSeparateDeadZones.Get())
	{
		// Each axis passes through the dead zones and the curve by itself, so a small drift on one
		// axis disappears while the other is pushed. A full diagonal can come out as (1, 1).
		return FVector2D(Sign(Raw.X) * EvalResponse(InputMagnitudeCurve, MapDeflection(FMath::Abs(Raw.X), LookDeadZones)),
			Sign(Raw.Y) * EvalResponse(InputMagnitudeCurve, MapDeflection(FMath::Abs(Raw.Y), LookDeadZones)));
	}
	// Only the length is reshaped here and the direction is kept, so the curve doesn't bend the
	// aim towards an axis.
	return SafeDirection(Raw) * EvalResponse(InputMagnitudeCurve, MapDeflection(Raw.Size(), LookDeadZones));
}

// Snaps a small component to zero so that a nearly horizontal or vertical push becomes exactly so.
// The threshold for one axis moves from Lower to Upper as the other axis is pushed further.
FVector2D APlayerCharacter::ApplyAimAxisHelper(FVector2D Shaped, const FAimSettings& Settings) const
{
	if (!Settings.bAimAxisHelperEnabled)
	{
		return Shaped;
	}
	const float Strength = IsFocusAiming() ? AimAxisHelper : LookAxisHelper;
	const float Lower = Strength * Settings.AimAxisHelperRange.X;
	const float Upper = Strength * Settings.AimAxisHelperRange.Y;
	// The Y test needs X as it was before snapping. Reading the zeroed X would move Y's threshold
	// back to Lower.
	const float OriginalX = Shaped.X;
	// With Lower 0.1, Upper 0.3 and Y at 0.5, the threshold is 0.1 + 0.5 * 0.2 = 0.2, so an X of
	// 0.15 is dropped and an X of 0.25 is kept.
	if (FMath::Abs(Shaped.X) < Lower + FMath::Clamp(FMath::Abs(Shaped.Y), 0.f, 1.f) * (Upper - Lower))
	{
		Shaped.X = 0.f;
	}
	if (FMath::Abs(Shaped.Y) < Lower + FMath::Clamp(FMath::Abs(OriginalX), 0.f, 1.f) * (Upper - Lower))
	{
		Shaped.Y = 0.f;
	}
	return Shaped;
}

// Per-axis factor, with X for yaw and Y for pitch. Focus-aiming can swap the sensitivities, but
// the same two direction factors apply in both cases. Without a controller the factor is neutral.
FVector2D APlayerCharacter::GetLookSensitivity() const
{
	const ACorvainPlayerController* Controller = GetCachedController();
	if (Controller == nullptr)
	{
		return FVector2D(1.f, 1.f);
	}
	if (PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.Get() && IsFocusAiming())
	{
		return FVector2D(Controller->AimInputXSensitivity * Controller->AimInputXDir, Controller->AimInputYSensitivity * Controller->AimInputYDir);
	}
	return FVector2D(Controller->LookInputXSensitivity * Controller->AimInputXDir, Controller->LookInputYSensitivity * Controller->AimInputYDir);
}

void APlayerCharacter::HandleLookUpRateAxis(float Value)
{
	using namespace PlayerLook;
	if (!IsLocallyControlled())
	{
		return;
	}
	// Must be saved before AimInput is overwritten: the dynamic path compares the old and new
	// stick directions to find how fast the stick is sweeping.
	const FVector2D PreviousAimInput = AimInput;
	AimInputRaw = FVector2D(GetInputAxisValue(PlayerCharacterNames::TurnRate), GetInputAxisValue(PlayerCharacterNames::LookUpRate));
	const ACorvainPlayerController* Controller = GetCachedController();
	LookDeadZones = Controller != nullptr ? FVector2D(Controller->RightDeadzoneLimit, Controller->RightOuterDeadzoneLimit)
										  : FVector2D(DefaultInnerDeadZone, PlayerInputTweakables::AimingDeadzoneOuter.Get());
	const UWorld* World = GetWorld();
	// The world's delta already contains the global time dilation, so only the actor's own is
	// multiplied in. Without a world the time is 0 and the stick turns nothing.
	const float DeltaTime = (World != nullptr ? World->GetDeltaSeconds() : 0.f) * CustomTimeDilation;
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	const float AimScale = Attributes != nullptr ? Attributes->GetSmoothedAimScale() : 1.f;
	const float Inner = LookDeadZones.X;
	// The test follows the same mode as the shaping. With an inner zone of 0.15, a stick at (0.12,
	// 0.12) has a length of about 0.17 and counts in the radial mode, but neither axis passes in
	// the separate mode.
	const bool bOutsideDeadZone = PlayerInputTweakables::AimingUseSeparateDeadZones.Get()
		? FMath::Abs(AimInputRaw.X) > Inner || FMath::Abs(AimInputRaw.Y) > Inner
		: AimInputRaw.Size() > Inner;
	// Leaving here adds no rotation and clears the ramp and the edge timer, so nothing built up
	// before a block or a release carries over.
	if (!IsLookLive() || !(AimScale > 0.f) || !bOutsideDeadZone)
	{
		ClearLookInput();
		return;
	}
	const FAimSettings Settings = GetActiveAimSettings();
	FVector2D Shaped = ApplyAimAxisHelper(ShapeLookInput(AimInputRaw), Settings);
	float Magnitude = Shaped.Size();
	// Per-axis shaping can give (1, 1), about 1.41 long. Scaling it back keeps the direction and
	// stops diagonals from exceeding full deflection.
	if (Magnitude > 1.f)
	{
		Shaped /= Magnitude;
		Magnitude = 1.f;
	}
	AimInput = Shaped;
	if (Settings.bDynamicAimSpeedEnabled)
	{
		UpdateDynamicAimRotation(Settings, PreviousAimInput, Magnitude, AimScale, DeltaTime);
	}
	else
	{
		UpdatePlainAimRotation(Settings, Magnitude, AimScale, DeltaTime);
	}
	AddControllerPitchInput(AimInputRotation.Y);
	AddControllerYawInput(AimInputRotation.X);
}

// Limits only the rise in speed; a drop is taken at once, so the view stops without lag. With a
// horizontal maximum of 200 and a duration of 0.5, the speed may grow by 400 a second, which is 8
// in a frame of 0.02 seconds.
float APlayerCharacter::RampAimSpeed(const FAimSettings& Settings, float Speed, float DeltaTime)
{
	// A ramp of no length is no ramp: the speed is taken at once.
	if (Settings.bAimSmoothingEnabled && Settings.AimSmoothingDuration > 0.f && Speed > 0.f && Speed > SmoothedAimSpeed)
	{
		Speed = FMath::FInterpConstantTo(SmoothedAimSpeed, Speed, DeltaTime, Settings.MaxAimSpeedHorizontal / Settings.AimSmoothingDuration);
	}
	// Stored even when no ramp applied, because the next frame's rise starts from the speed used
	// in this one.
	SmoothedAimSpeed = Speed;
	return Speed;
}

// A factor read from the curve at the time spent at the edge. The first frame at the edge has a
// timer of 0 and gets the neutral 1.
float APlayerCharacter::GetEdgeAcceleration(const FAimSettings& Settings) const
{
	if (AimEdgeAcceleratedTimer <= 0.f || Settings.AimAccelerationCurve == nullptr)
	{
		return 1.f;
	}
	return Settings.AimAccelerationCurve->GetFloatValue(AimEdgeAcceleratedTimer);
}

// Stops the timer at the last key of the curve. Without this it would keep growing during a long
// hold, and a sweep would first have to run off the surplus before the acceleration fell.
void APlayerCharacter::ClampEdgeTimerToCurve(const FAimSettings& Settings)
{
	if (AimEdgeAcceleratedTimer > 0.f && Settings.AimAccelerationCurve != nullptr)
	{
		float MinTime = 0.f;
		float MaxTime = 0.f;
		Settings.AimAccelerationCurve->GetTimeRange(MinTime, MaxTime);
		AimEdgeAcceleratedTimer = FMath::Min(AimEdgeAcceleratedTimer, MaxTime);
	}
}

// Computes the rotation from one speed along the stick's direction, with AimInput already shaped
// and no longer than 1. The acceleration is read before the timer advances, so each frame uses the
// time gathered up to the frame before.
void APlayerCharacter::UpdateDynamicAimRotation(const FAimSettings& Settings, const FVector2D& PreviousAimInput, float Magnitude, float AimScale, float DeltaTime)
{
	using namespace PlayerLook;
	const FVector2D Direction = Magnitude > TinyLength ? AimInput / Magnitude : FVector2D::ZeroVector;
	const float Speed = RampAimSpeed(Settings, GetDynamicAimSpeed(Settings, Direction, Magnitude), DeltaTime);
	float Acceleration = 1.f;
	if (Magnitude >= PlayerInputTweakables::AimingEdgeAccelerationInputSizeThreshold.Get())
	{
		ClampEdgeTimerToCurve(Settings);
		Acceleration = GetEdgeAcceleration(Settings);
		const float PreviousLengthSquared = PreviousAimInput.SizeSquared();
		// A stick that was centred has no angle, so 90 degrees stands in for it. A first push
		// straight right then counts as a change of 90 degrees, or 4500 degrees a second in a
		// frame of 0.02 seconds.
		const float PreviousAngle = PreviousLengthSquared <= TinyLength
			? 90.f
			: FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(PreviousAimInput.X / FMath::Sqrt(PreviousLengthSquared), -1.f, 1.f)));
		const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Direction.X, -1.f, 1.f)));
		float Change = Angle - PreviousAngle;
		Change += Change > 180.f ? -360.f : (Change < -180.f ? 360.f : 0.f);
		const bool bSweeping = DeltaTime > 0.f && FMath::Abs(Change / DeltaTime) > PlayerInputTweakables::AimingEdgeAccelerationRotSpeedLimit.Get();
		// A fast sweep along the edge winds the timer down at the rate it grew, so acceleration
		// fades gradually instead of cutting out. Leaving the edge resets it at once.
		AimEdgeAcceleratedTimer = bSweeping ? FMath::Max(AimEdgeAcceleratedTimer - DeltaTime, 0.f) : AimEdgeAcceleratedTimer + DeltaTime;
	}
	else
	{
		AimEdgeAcceleratedTimer = 0.f;
	}
	// The product with the sensitivity is per component, so unequal sensitivities also tilt the
	// direction of the turn.
	AimInputRotation = Direction * (Acceleration * Speed * AimScale * DeltaTime) * GetLookSensitivity();
}

// The simpler path: each axis has its own maximum speed, without a ramp, diagonal handling or
// sweep check. Time at the edge only adds up until the stick drops below the threshold.
void APlayerCharacter::UpdatePlainAimRotation(const FAimSettings& Settings, float Magnitude, float AimScale, float DeltaTime)
{
	// AimInput itself takes the curved length here, while Magnitude keeps the length before the
	// curve. The edge threshold below therefore doesn't depend on the aiming curve.
	AimInput = PlayerLook::EvalResponse(Settings.AimingCurve, Magnitude) * PlayerLook::SafeDirection(AimInput);
	float Acceleration = 1.f;
	if (Magnitude >= PlayerInputTweakables::AimingEdgeAccelerationInputSizeThreshold.Get())
	{
		ClampEdgeTimerToCurve(Settings);
		Acceleration = GetEdgeAcceleration(Settings);
		AimEdgeAcceleratedTimer += DeltaTime;
	}
	else
	{
		AimEdgeAcceleratedTimer = 0.f;
	}
	const FVector2D Sensitivity = GetLookSensitivity();
	AimInputRotation.X = AimInput.X * Settings.MaxAimSpeedHorizontal * Sensitivity.X * Acceleration * AimScale * DeltaTime;
	AimInputRotation.Y = AimInput.Y * Settings.MaxAimSpeedVertical * Sensitivity.Y * Acceleration * AimScale * DeltaTime;
}

// ---- Mouse

float APlayerCharacter::GetMouseLookScale() const
{
	// Callers must have checked the cached controller, which is dereferenced below; both mouse
	// handlers do. No delta time enters the scale, since a mouse axis already reports the travel
	// of the frame.
	const ACorvainPlayerController* Controller = GetCachedController();
	const FAimSettings Settings = GetActiveAimSettings();
	const bool bFocusAiming = IsFocusAiming();
	const float Dampening = bFocusAiming ? Settings.MouseADSDampening : 1.f;
	const float Sensitivity = PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.Get() && bFocusAiming ? Controller->ADSMouseSensitivity
																											 : Controller->MouseSensitivity;
	return Sensitivity * Dampening * Settings.MouseSpeedBoost;
}

void APlayerCharacter::HandleMouseTurn(float Value)
{
	if (IsLocallyControlled() && GetCachedController() != nullptr)
	{
		AddControllerYawInput(GetMouseLookScale() * GetCachedController()->MouseInputXDir * Value);
	}
}

void APlayerCharacter::HandleMouseLookUp(float Value)
{
	if (IsLocallyControlled() && GetCachedController() != nullptr)
	{
		AddControllerPitchInput(GetMouseLookScale() * GetCachedController()->MouseInputYDir * Value);
	}
}

// ---- Movement

float APlayerCharacter::GetViewYaw() const
{
	// Movement follows what the player sees, so the camera's yaw comes first and the control
	// rotation serves when there is no such camera manager.
	if (const APlayerCameraManager* CameraManager = Cast<APlayerCameraManager>(GetControllerViewObject()))
	{
		return CameraManager->GetCameraRotation().Yaw;
	}
	return GetControlRotation().Yaw;
}

// Waiting and paused paths count as well as moving ones, since only the idle status is excluded.
bool APlayerCharacter::HasAutoPilotPath() const
{
	return PlayerTweakables::AiEnabled.Get() && IsValid(AIPathFollowingComponent) && AIPathFollowingComponent->GetStatus() != EPathFollowingStatus::Idle;
}

void APlayerCharacter::HandleMoveForwardAxis(float Value)
{
	using namespace PlayerLook;
	if (!IsLocallyControlled())
	{
		return;
	}
	MoveInputRaw = FVector2D(GetInputAxisValue(PlayerCharacterNames::MoveRight), GetInputAxisValue(PlayerCharacterNames::MoveForward));
	// Asked before the stick is tested, so the call is made on each local update, whichever branch
	// follows.
	const bool bCinematicPathInput = TakeCinematicPathInput(*this);
	const ACorvainPlayerController* Controller = GetCachedController();
	MoveDeadZones = Controller != nullptr ? FVector2D(Controller->LeftDeadzoneLimit, Controller->LeftOuterDeadzoneLimit)
										  : FVector2D(DefaultInnerDeadZone, PlayerInputTweakables::MovementDeadzoneOuter.Get());
	if (MoveInputRaw.Size() > MoveDeadZones.X)
	{
		// MoveDeflection keeps the linear value from before the curves. The two curves are
		// chained: the movement curve, when enabled, receives the result of the magnitude curve.
		MoveDeflection = MapDeflection(MoveInputRaw.Size(), MoveDeadZones);
		float Response = EvalResponse(InputMagnitudeCurve, MoveDeflection);
		if (PlayerMovementTweakables::UseInputCurve.Get())
		{
			Response = EvalResponse(MovementCurve, Response);
		}
		MoveInputScaled = SafeDirection(MoveInputRaw) * Response;
		// The stick has X to the right and Y forward, while world space has X forward, hence the
		// swap. With a view yaw of 90, a full forward push (0, 1) becomes (1, 0, 0) and turns into
		// (0, 1, 0). Pitch is left out so looking down doesn't shorten the input.
		MovementInputWorldSpace = FRotator(0.f, GetViewYaw(), 0.f).RotateVector(FVector(MoveInputScaled.Y, MoveInputScaled.X, 0.f));
		// The stored input stays filled in while movement is disallowed; only the hand-over to the
		// movement component is held back.
		if (IsMovementInputAllowed())
		{
			AddMovementInput(MovementInputWorldSpace, 1.f, false);
		}
	}
	else if (!HasAutoPilotPath() && !bCinematicPathInput)
	{
		// Reset only when nothing else is steering. While an autopilot path or a cinematic walk is
		// active, a centred stick must not wipe the stored movement input.
		MoveDeflection = 0.f;
		MoveInputScaled = FVector2D::ZeroVector;
		MovementInputWorldSpace = FVector::ZeroVector;
	}
	UpdateTargetGroundMovementType();
}
