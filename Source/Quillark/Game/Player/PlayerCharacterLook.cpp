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
	constexpr float TinyLength = 1e-8f;
	// Makes the diagonal share reach 1 at 45 degrees: 1 + sqrt(2).
	constexpr float DiagonalFactor = 2.4142137f;

	// Whether a cinematic walk gave the character path input since the last look.
	bool TakeCinematicPathInput(const APlayerCharacter& Player)
	{
		UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(Player.GetCharacterMovement());
		return Movement != nullptr && Movement->ConsumeCinematicPathInput();
	}

	// The stick's magnitude A between the dead zones, as 0 to 1.
	float MapDeflection(float A, const FVector2D& DeadZones)
	{
		const float Range = DeadZones.Y - DeadZones.X;
		if (FMath::Abs(Range) <= TinyLength)
		{
			return A >= DeadZones.Y ? 1.f : 0.f;
		}
		return FMath::Clamp((A - DeadZones.X) / Range, 0.f, 1.f);
	}

	// A response curve content left out answers its input.
	float EvalResponse(const UCurveFloat* Curve, float X)
	{
		return Curve != nullptr ? Curve->GetFloatValue(X) : X;
	}

	float Sign(float Value)
	{
		return Value > 0.f ? 1.f : (Value < 0.f ? -1.f : 0.f);
	}

	FVector2D SafeDirection(const FVector2D& Vector)
	{
		const float Length = Vector.Size();
		return Length > TinyLength ? Vector / Length : FVector2D::ZeroVector;
	}
}

// The look and move steps of the handlers below, with the character's private state at hand.
struct FPlayerLookSteps
{
	static bool IsLookLive(const APlayerCharacter& Player);
	static void ClearLookInput(APlayerCharacter& Player);
	static FVector2D ShapeLookInput(const APlayerCharacter& Player, const FVector2D& Raw);
	static FVector2D ApplyAimAxisHelper(const APlayerCharacter& Player, FVector2D Shaped, const FAimSettings& Settings);
	// The look sensitivities with their directions, (x, y).
	static FVector2D GetLookSensitivity(const APlayerCharacter& Player);
	static float GetDynamicAimSpeed(const FAimSettings& Settings, const FVector2D& Direction, float Magnitude);
	static float RampAimSpeed(APlayerCharacter& Player, const FAimSettings& Settings, float Speed, float DeltaTime);
	static float GetEdgeAcceleration(const APlayerCharacter& Player, const FAimSettings& Settings);
	static void ClampEdgeTimerToCurve(APlayerCharacter& Player, const FAimSettings& Settings);
	static void UpdateDynamicAimRotation(APlayerCharacter& Player, const FAimSettings& Settings, const FVector2D& PreviousAimInput, float Magnitude, float AimScale, float DeltaTime);
	static void UpdatePlainAimRotation(APlayerCharacter& Player, const FAimSettings& Settings, float Magnitude, float AimScale, float DeltaTime);
	static float GetMouseLookScale(const APlayerCharacter& Player);
	static float GetViewYaw(const APlayerCharacter& Player);
	static bool HasAutoPilotPath(const APlayerCharacter& Player);
	// The aim profile's settings in force: focus-aiming ones (with the normal curves where they
	// have none) while focus-aiming.
	static FAimSettings GetActiveAimSettings(const APlayerCharacter& Player);
};

FAimSettings FPlayerLookSteps::GetActiveAimSettings(const APlayerCharacter& Player)
{
	// A character without a profile aims with the record's own defaults.
	if (Player.CurrentAimProfile == nullptr)
	{
		return FAimSettings();
	}
	if (!Player.IsFocusAiming())
	{
		return Player.CurrentAimProfile->AimSettingsNormal;
	}
	FAimSettings Settings = Player.CurrentAimProfile->AimSettingsFocusAim;
	Settings.AimingCurve = Settings.AimingCurve != nullptr ? Settings.AimingCurve : Player.CurrentAimProfile->AimSettingsNormal.AimingCurve;
	Settings.AimAccelerationCurve = Settings.AimAccelerationCurve != nullptr ? Settings.AimAccelerationCurve : Player.CurrentAimProfile->AimSettingsNormal.AimAccelerationCurve;
	return Settings;
}

bool FPlayerLookSteps::IsLookLive(const APlayerCharacter& Player)
{
	const UWorld* World = Player.GetWorld();
	const ACorvainGameState* GameState = World != nullptr ? Cast<ACorvainGameState>(World->GetGameState()) : nullptr;
	const ACorvainPlayerController* PlayerController = Player.GetPlayerController();
	return (GameState == nullptr || GameState->IsGameplayReady()) && !EnumHasAnyFlags(Player.GetControlFlags(), ECharacterControlFlags::DisableRotation)
		&& Player.InputEnabled() && PlayerController != nullptr && !PlayerController->IsLookInputIgnored();
}

void FPlayerLookSteps::ClearLookInput(APlayerCharacter& Player)
{
	Player.AimInput = FVector2D::ZeroVector;
	Player.AimInputRotation = FVector2D::ZeroVector;
	Player.AimEdgeAcceleratedTimer = 0.f;
	Player.SmoothedAimSpeed = 0.f;
}

FVector2D FPlayerLookSteps::ShapeLookInput(const APlayerCharacter& Player, const FVector2D& Raw)
{
	using namespace PlayerLook;
	if (PlayerInputTweakables::AimingUseRawInput.Get())
	{
		return Raw;
	}
	if (PlayerInputTweakables::AimingUseSeparateDeadZones.Get())
	{
		return FVector2D(Sign(Raw.X) * EvalResponse(Player.InputMagnitudeCurve, MapDeflection(FMath::Abs(Raw.X), Player.LookDeadZones)),
			Sign(Raw.Y) * EvalResponse(Player.InputMagnitudeCurve, MapDeflection(FMath::Abs(Raw.Y), Player.LookDeadZones)));
	}
	return SafeDirection(Raw) * EvalResponse(Player.InputMagnitudeCurve, MapDeflection(Raw.Size(), Player.LookDeadZones));
}

FVector2D FPlayerLookSteps::ApplyAimAxisHelper(const APlayerCharacter& Player, FVector2D Shaped, const FAimSettings& Settings)
{
	if (!Settings.bAimAxisHelperEnabled)
	{
		return Shaped;
	}
	const float Strength = Player.IsFocusAiming() ? Player.AimAxisHelper : Player.LookAxisHelper;
	const float Lower = Strength * Settings.AimAxisHelperRange.X;
	const float Upper = Strength * Settings.AimAxisHelperRange.Y;
	const float OriginalX = Shaped.X;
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

FVector2D FPlayerLookSteps::GetLookSensitivity(const APlayerCharacter& Player)
{
	const ACorvainPlayerController* Controller = Player.GetCachedController();
	if (Controller == nullptr)
	{
		return FVector2D(1.f, 1.f);
	}
	if (PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.Get() && Player.IsFocusAiming())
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
	const FVector2D PreviousAimInput = AimInput;
	AimInputRaw = FVector2D(GetInputAxisValue(PlayerCharacterNames::TurnRate), GetInputAxisValue(PlayerCharacterNames::LookUpRate));
	const ACorvainPlayerController* Controller = GetCachedController();
	LookDeadZones = Controller != nullptr ? FVector2D(Controller->RightDeadzoneLimit, Controller->RightOuterDeadzoneLimit)
										  : FVector2D(DefaultInnerDeadZone, PlayerInputTweakables::AimingDeadzoneOuter.Get());
	const UWorld* World = GetWorld();
	const float DeltaTime = (World != nullptr ? World->GetDeltaSeconds() : 0.f) * CustomTimeDilation;
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	const float AimScale = Attributes != nullptr ? Attributes->GetSmoothedAimScale() : 1.f;
	const float Inner = LookDeadZones.X;
	const bool bOutsideDeadZone = PlayerInputTweakables::AimingUseSeparateDeadZones.Get()
		? FMath::Abs(AimInputRaw.X) > Inner || FMath::Abs(AimInputRaw.Y) > Inner
		: AimInputRaw.Size() > Inner;
	if (!FPlayerLookSteps::IsLookLive(*this) || !(AimScale > 0.f) || !bOutsideDeadZone)
	{
		FPlayerLookSteps::ClearLookInput(*this);
		return;
	}
	const FAimSettings Settings = FPlayerLookSteps::GetActiveAimSettings(*this);
	FVector2D Shaped = FPlayerLookSteps::ApplyAimAxisHelper(*this, FPlayerLookSteps::ShapeLookInput(*this, AimInputRaw), Settings);
	float Magnitude = Shaped.Size();
	if (Magnitude > 1.f)
	{
		Shaped /= Magnitude;
		Magnitude = 1.f;
	}
	AimInput = Shaped;
	if (Settings.bDynamicAimSpeedEnabled)
	{
		FPlayerLookSteps::UpdateDynamicAimRotation(*this, Settings, PreviousAimInput, Magnitude, AimScale, DeltaTime);
	}
	else
	{
		FPlayerLookSteps::UpdatePlainAimRotation(*this, Settings, Magnitude, AimScale, DeltaTime);
	}
	AddControllerPitchInput(AimInputRotation.Y);
	AddControllerYawInput(AimInputRotation.X);
}

float FPlayerLookSteps::GetDynamicAimSpeed(const FAimSettings& Settings, const FVector2D& Direction, float Magnitude)
{
	using namespace PlayerLook;
	if (Magnitude <= TinyLength)
	{
		return 0.f;
	}
	const float Horizontal = FMath::Abs(Direction.X);
	const float Vertical = FMath::Abs(Direction.Y);
	float Share = FMath::Pow(Horizontal, Settings.DiagonalSlowdownHorizontalPow);
	if (Settings.bDiagonalSlowdownHorizontalReduction)
	{
		Share *= Horizontal;
	}
	float Speed = Share * Settings.MaxAimSpeedHorizontal + Vertical * Settings.MaxAimSpeedVertical;
	if (Settings.DiagonalMultiplierMax > 0.f)
	{
		const float Diagonal = FMath::Clamp((Horizontal + Vertical - 1.f) * DiagonalFactor, 0.f, 1.f);
		Speed *= 1.f + (Settings.DiagonalMultiplierMax - 1.f) * Diagonal;
	}
	return Speed * EvalResponse(Settings.AimingCurve, Magnitude);
}

float FPlayerLookSteps::RampAimSpeed(APlayerCharacter& Player, const FAimSettings& Settings, float Speed, float DeltaTime)
{
	// A ramp of no length is no ramp: the speed is taken at once.
	if (Settings.bAimSmoothingEnabled && Settings.AimSmoothingDuration > 0.f && Speed > 0.f && Speed > Player.SmoothedAimSpeed)
	{
		Speed = FMath::FInterpConstantTo(Player.SmoothedAimSpeed, Speed, DeltaTime, Settings.MaxAimSpeedHorizontal / Settings.AimSmoothingDuration);
	}
	Player.SmoothedAimSpeed = Speed;
	return Speed;
}

float FPlayerLookSteps::GetEdgeAcceleration(const APlayerCharacter& Player, const FAimSettings& Settings)
{
	if (Player.AimEdgeAcceleratedTimer <= 0.f || Settings.AimAccelerationCurve == nullptr)
	{
		return 1.f;
	}
	return Settings.AimAccelerationCurve->GetFloatValue(Player.AimEdgeAcceleratedTimer);
}

void FPlayerLookSteps::ClampEdgeTimerToCurve(APlayerCharacter& Player, const FAimSettings& Settings)
{
	if (Player.AimEdgeAcceleratedTimer > 0.f && Settings.AimAccelerationCurve != nullptr)
	{
		float MinTime = 0.f;
		float MaxTime = 0.f;
		Settings.AimAccelerationCurve->GetTimeRange(MinTime, MaxTime);
		Player.AimEdgeAcceleratedTimer = FMath::Min(Player.AimEdgeAcceleratedTimer, MaxTime);
	}
}

void FPlayerLookSteps::UpdateDynamicAimRotation(APlayerCharacter& Player, const FAimSettings& Settings, const FVector2D& PreviousAimInput, float Magnitude, float AimScale, float DeltaTime)
{
	using namespace PlayerLook;
	const FVector2D Direction = Magnitude > TinyLength ? Player.AimInput / Magnitude : FVector2D::ZeroVector;
	const float Speed = RampAimSpeed(Player, Settings, GetDynamicAimSpeed(Settings, Direction, Magnitude), DeltaTime);
	float Acceleration = 1.f;
	if (Magnitude >= PlayerInputTweakables::AimingEdgeAccelerationInputSizeThreshold.Get())
	{
		ClampEdgeTimerToCurve(Player, Settings);
		Acceleration = GetEdgeAcceleration(Player, Settings);
		const float PreviousLengthSquared = PreviousAimInput.SizeSquared();
		const float PreviousAngle = PreviousLengthSquared <= TinyLength
			? 90.f
			: FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(PreviousAimInput.X / FMath::Sqrt(PreviousLengthSquared), -1.f, 1.f)));
		const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Direction.X, -1.f, 1.f)));
		float Change = Angle - PreviousAngle;
		Change += Change > 180.f ? -360.f : (Change < -180.f ? 360.f : 0.f);
		const bool bSweeping = DeltaTime > 0.f && FMath::Abs(Change / DeltaTime) > PlayerInputTweakables::AimingEdgeAccelerationRotSpeedLimit.Get();
		Player.AimEdgeAcceleratedTimer = bSweeping ? FMath::Max(Player.AimEdgeAcceleratedTimer - DeltaTime, 0.f) : Player.AimEdgeAcceleratedTimer + DeltaTime;
	}
	else
	{
		Player.AimEdgeAcceleratedTimer = 0.f;
	}
	Player.AimInputRotation = Direction * (Acceleration * Speed * AimScale * DeltaTime) * GetLookSensitivity(Player);
}

void FPlayerLookSteps::UpdatePlainAimRotation(APlayerCharacter& Player, const FAimSettings& Settings, float Magnitude, float AimScale, float DeltaTime)
{
	Player.AimInput = PlayerLook::EvalResponse(Settings.AimingCurve, Magnitude) * PlayerLook::SafeDirection(Player.AimInput);
	float Acceleration = 1.f;
	if (Magnitude >= PlayerInputTweakables::AimingEdgeAccelerationInputSizeThreshold.Get())
	{
		ClampEdgeTimerToCurve(Player, Settings);
		Acceleration = GetEdgeAcceleration(Player, Settings);
		Player.AimEdgeAcceleratedTimer += DeltaTime;
	}
	else
	{
		Player.AimEdgeAcceleratedTimer = 0.f;
	}
	const FVector2D Sensitivity = GetLookSensitivity(Player);
	Player.AimInputRotation.X = Player.AimInput.X * Settings.MaxAimSpeedHorizontal * Sensitivity.X * Acceleration * AimScale * DeltaTime;
	Player.AimInputRotation.Y = Player.AimInput.Y * Settings.MaxAimSpeedVertical * Sensitivity.Y * Acceleration * AimScale * DeltaTime;
}

// ---- Mouse

float FPlayerLookSteps::GetMouseLookScale(const APlayerCharacter& Player)
{
	const ACorvainPlayerController* Controller = Player.GetCachedController();
	const FAimSettings Settings = FPlayerLookSteps::GetActiveAimSettings(Player);
	const bool bFocusAiming = Player.IsFocusAiming();
	const float Dampening = bFocusAiming ? Settings.MouseADSDampening : 1.f;
	const float Sensitivity = PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.Get() && bFocusAiming ? Controller->ADSMouseSensitivity
																											 : Controller->MouseSensitivity;
	return Sensitivity * Dampening * Settings.MouseSpeedBoost;
}

void APlayerCharacter::HandleMouseTurn(float Value)
{
	if (IsLocallyControlled() && GetCachedController() != nullptr)
	{
		AddControllerYawInput(FPlayerLookSteps::GetMouseLookScale(*this) * GetCachedController()->MouseInputXDir * Value);
	}
}

void APlayerCharacter::HandleMouseLookUp(float Value)
{
	if (IsLocallyControlled() && GetCachedController() != nullptr)
	{
		AddControllerPitchInput(FPlayerLookSteps::GetMouseLookScale(*this) * GetCachedController()->MouseInputYDir * Value);
	}
}

// ---- Movement

float FPlayerLookSteps::GetViewYaw(const APlayerCharacter& Player)
{
	if (const APlayerCameraManager* CameraManager = Cast<APlayerCameraManager>(Player.GetControllerViewObject()))
	{
		return CameraManager->GetCameraRotation().Yaw;
	}
	return Player.GetControlRotation().Yaw;
}

bool FPlayerLookSteps::HasAutoPilotPath(const APlayerCharacter& Player)
{
	return PlayerTweakables::AiEnabled.Get() && IsValid(Player.AIPathFollowingComponent) && Player.AIPathFollowingComponent->GetStatus() != EPathFollowingStatus::Idle;
}

void APlayerCharacter::HandleMoveForwardAxis(float Value)
{
	using namespace PlayerLook;
	if (!IsLocallyControlled())
	{
		return;
	}
	MoveInputRaw = FVector2D(GetInputAxisValue(PlayerCharacterNames::MoveRight), GetInputAxisValue(PlayerCharacterNames::MoveForward));
	const bool bCinematicPathInput = TakeCinematicPathInput(*this);
	const ACorvainPlayerController* Controller = GetCachedController();
	MoveDeadZones = Controller != nullptr ? FVector2D(Controller->LeftDeadzoneLimit, Controller->LeftOuterDeadzoneLimit)
										  : FVector2D(DefaultInnerDeadZone, PlayerInputTweakables::MovementDeadzoneOuter.Get());
	if (MoveInputRaw.Size() > MoveDeadZones.X)
	{
		MoveDeflection = MapDeflection(MoveInputRaw.Size(), MoveDeadZones);
		float Response = EvalResponse(InputMagnitudeCurve, MoveDeflection);
		if (PlayerMovementTweakables::UseInputCurve.Get())
		{
			Response = EvalResponse(MovementCurve, Response);
		}
		MoveInputScaled = SafeDirection(MoveInputRaw) * Response;
		MovementInputWorldSpace = FRotator(0.f, FPlayerLookSteps::GetViewYaw(*this), 0.f).RotateVector(FVector(MoveInputScaled.Y, MoveInputScaled.X, 0.f));
		if (IsMovementInputAllowed())
		{
			AddMovementInput(MovementInputWorldSpace, 1.f, false);
		}
	}
	else if (!FPlayerLookSteps::HasAutoPilotPath(*this) && !bCinematicPathInput)
	{
		MoveDeflection = 0.f;
		MoveInputScaled = FVector2D::ZeroVector;
		MovementInputWorldSpace = FVector::ZeroVector;
	}
	UpdateTargetGroundMovementType();
}
