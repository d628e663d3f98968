/*
 * Flies a free camera around the player for taking pictures. Begin play takes over the
 * controller's input and view, records model visibility and empties the UI's navigation keys,
 * marking what it took; end play gives back what is marked. Between the two, input handlers only
 * store values, and the tick turns them into movement, rotation and roll. Movement is checked
 * against a leash around the player, the kill height and generated geometry. Characters receive
 * blocker actors from a queue, one per tick, so the camera collides with them.
 */
#include "UI/PhotoMode/PhotoModeActor.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Framework/Application/SlateApplication.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Enemies/ThreatIndicatorComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponTypes.h"
#include "GameFramework/PlayerController.h"
#include "HoudiniGeneratorActor.h"
#include "MathUtil.h"
#include "UI/PhotoMode/PhotoModeBlockerActor.h"

// These names have to match the project's axis and action mappings; a name without a mapping binds
// but receives no input.
const FName APhotoModeActor::TurnRateName(TEXT("TurnRate"));
const FName APhotoModeActor::LookUpRateName(TEXT("LookUpRate"));
const FName APhotoModeActor::MoveForwardName(TEXT("MoveForward"));
const FName APhotoModeActor::MoveRightName(TEXT("MoveRight"));
const FName APhotoModeActor::AscendAxisName(TEXT("PhotoModeAscendAxis"));
const FName APhotoModeActor::DescendAxisName(TEXT("PhotoModeDescendAxis"));
const FName APhotoModeActor::MouseRotateName(TEXT("PhotoModeMouseRotate"));
const FName APhotoModeActor::MouseXName(TEXT("MouseX"));
const FName APhotoModeActor::MouseYName(TEXT("MouseY"));

namespace
{
	// A camera outside where it may be starts this far along world X from the player.
	const FVector StartOffset(40.f, 0.f, 0.f);
	// Translation and vertical input below these is noise.
	constexpr float MoveThreshold = 0.1f;
	// The pitch stays strictly inside this, so the view never turns over the poles.
	constexpr float PitchLimit = 88.f;
	// A roll this near its target (degrees) has arrived.
	constexpr float RollTolerance = 0.2f;
	// The save-game controller schema that swaps ascend and descend with triggers swapped.
	constexpr int32 InvertedVerticalSchema = 2;

	// False for null and also for an object already marked for destruction, which a plain null
	// test would let through.
	bool IsLive(const UObject* Object)
	{
		return IsValid(Object);
	}
}

APhotoModeActor::APhotoModeActor()
{
	PrimaryActorTick.bCanEverTick = true;
	// Keeps the camera's tick, and with it the collision queue, running while the game is paused.
	PrimaryActorTick.bTickEvenWhenPaused = true;
	SphereComponent = CreateDefaultSubobject<USphereComponent>(TEXT("SphereComponent"));
	// A swept SetActorLocation tests the root component, so this sphere is what bumps into walls
	// and blockers; the camera merely follows it.
	RootComponent = SphereComponent;
	CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
	CameraComponent->SetupAttachment(SphereComponent);
	InputComponent = CreateDefaultSubobject<UInputComponent>(TEXT("InputComponent"));
}

// Each step that takes something over records it, so that a begin play that stopped early leaves
// end play nothing to give back that it never took.
void APhotoModeActor::BeginPlay()
{
	Super::BeginPlay();
	CachedWorld = GetWorld();
	// Stopping here or at the player test leaves nothing marked, so end play has nothing to give
	// back.
	if (!IsLive(CachedWorld))
	{
		return;
	}
	CachedPlayerActor = UCorvainGameplayStatics::GetLocalPlayerPawn(this, 0);
	if (!IsLive(CachedPlayerActor))
	{
		return;
	}
	TakeSaveGameSettings();
	TakeInputAndView();
	PlaceAtStart();
	TakeKillZ();
	// Read before photo mode changes any model, since end play restores exactly these three
	// answers.
	bPlayerModelWasHidden = !IsPlayerModelEnabled();
	bMainWeaponWasHidden = !IsMainWeaponModelEnabled();
	bMeleeWeaponWasHidden = !IsMeleeWeaponModelEnabled();
	MarkTaken(ETaken::Visibilities);
	SetThreatIndicatorHidden(true);
	QueueCharacterCollisions();
	TakeNavigationRules();
}

void APhotoModeActor::TakeSaveGameSettings()
{
	CachedSaveGame = UCorvainSaveGame::Get(this);
	if (!IsLive(CachedSaveGame))
	{
		return;
	}
	// Dead zones and direction signs are copied once. A later save change only selects again
	// between the copied gamepad and mouse signs.
	MoveDeadzone = CachedSaveGame->LeftDeadzoneLimit;
	LookDeadzone = CachedSaveGame->RightDeadzoneLimit;
	GamepadXDirection = CachedSaveGame->AimInputXDir;
	GamepadYDirection = CachedSaveGame->AimInputYDir;
	MouseXDirection = CachedSaveGame->MouseInputXDir;
	MouseYDirection = CachedSaveGame->MouseInputYDir;
	if (CachedSaveGame->ControllerSchemaIndex == InvertedVerticalSchema && CachedSaveGame->bAltFireInTrigger && CachedSaveGame->bTriggersSwapped)
	{
		// Flips both vertical inputs: an ascend value of 1 then moves the camera down its own up
		// axis.
		VerticalDirection = -1.f;
	}
	PickInputSigns(*CachedSaveGame);
	CachedSaveGame->OnSaveGameModified.AddUniqueDynamic(this, &APhotoModeActor::SaveGameModified);
	MarkTaken(ETaken::SaveGameBinding);
}

void APhotoModeActor::TakeInputAndView()
{
	SetupPhotomodeInputComponent(InputComponent);
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	// Returning before the mark keeps end play from popping a component that was never pushed.
	if (InputComponent == nullptr || Controller == nullptr)
	{
		return;
	}
	Controller->PushInputComponent(InputComponent);
	// Must be read before the view switches, or it would name this camera and the player's view
	// could not be restored.
	PreviousViewTarget = Controller->GetViewTarget();
	Controller->SetViewTargetWithBlend(this, 0.f);
	MarkTaken(ETaken::InputAndView);
}

// The test uses the kill height from before this camera looked at the player's (the component
// is read only afterwards).
void APhotoModeActor::PlaceAtStart()
{
	const USceneComponent* PawnRoot = CachedPlayerActor->GetRootComponent();
	// The anchor is the centre of the leash and the end point of the geometry trace; it is taken
	// here once, not followed each tick.
	AnchorLocation = PawnRoot != nullptr ? PawnRoot->GetComponentLocation() : FVector::ZeroVector;
	const FVector Location = GetActorLocation();
	const bool bBeyondLeash = FVector::Dist(Location, AnchorLocation) > LeashDistance;
	// The kill height counts only if the player stands above it. With KillZ at 0, an anchor at 100
	// and a camera at -5 fail the test; an anchor at -50 switches it off.
	const bool bBelowKillZ = AnchorLocation.Z > KillZ && Location.Z < KillZ;
	if (bBeyondLeash || bBelowKillZ || IsLocationBehindStaticGeometry(Location))
	{
		SetActorLocation(AnchorLocation + StartOffset);
	}
}

void APhotoModeActor::TakeKillZ()
{
	CachedKillZComponent = CachedPlayerActor->FindComponentByClass<URuntimePlayerRoomKillZ>();
	if (CachedKillZComponent != nullptr)
	{
		// A player without the component leaves KillZ at the value it had.
		KillZ = CachedKillZComponent->GetCachedKillZ();
	}
}

// While photo mode runs no key moves the UI's focus: the screen's own keys steer the camera.
void APhotoModeActor::TakeNavigationRules()
{
	TMap<FKey, EUINavigation>& Rules = FSlateApplication::Get().GetNavigationConfig()->KeyEventRules;
	// The copy has to come before the reset; it is all that end play has to restore the keys from.
	SavedNavigationKeyRules = Rules;
	Rules.Reset();
	MarkTaken(ETaken::NavigationRules);
}

void APhotoModeActor::SetupPhotomodeInputComponent(UInputComponent* Input)
{
	if (Input == nullptr)
	{
		return;
	}
	const auto Axis = [Input, this](FName Name, void (APhotoModeActor::*Handler)(float)) {
		FInputAxisBinding& Binding = Input->BindAxis(Name, this, Handler);
		// Consuming keeps input components lower on the stack, such as the player's, from acting
		// on the same key.
		Binding.bConsumeInput = true;
		Binding.bExecuteWhenPaused = false;
	};
	const auto Action = [Input, this](FName Name, EInputEvent Event, void (APhotoModeActor::*Handler)()) {
		FInputActionBinding& Binding = Input->BindAction(Name, Event, this, Handler);
		Binding.bConsumeInput = true;
		Binding.bExecuteWhenPaused = false;
	};
	Axis(TurnRateName, &APhotoModeActor::HandleTurnRateAxis);
	Axis(LookUpRateName, &APhotoModeActor::HandleLookUpRateAxis);
	Axis(MoveForwardName, &APhotoModeActor::HandleMoveForwardAxis);
	Axis(MoveRightName, &APhotoModeActor::HandleMoveRightAxis);
	Axis(AscendAxisName, &APhotoModeActor::HandleAscendAxis);
	Axis(DescendAxisName, &APhotoModeActor::HandleDescendAxis);
	Action(MouseRotateName, IE_Pressed, &APhotoModeActor::OnMouseRotatePressed);
	Action(MouseRotateName, IE_Released, &APhotoModeActor::OnMouseRotateReleased);
	Axis(MouseXName, &APhotoModeActor::HandleMouseXAxis);
	Axis(MouseYName, &APhotoModeActor::HandleMouseYAxis);
	// When set, this hides all input from lower components, beyond the keys bound above.
	Input->bBlockInput = bBlockOtherInput;
}

void APhotoModeActor::HandleTurnRateAxis(float Value)
{
	// RotationInput.Y carries yaw and X carries pitch. While mouse rotate is held the mouse
	// handlers write the same two fields as the stick handlers.
	RotationInput.Y = Value * YawDirection;
}

void APhotoModeActor::HandleLookUpRateAxis(float Value)
{
	// Negated because a positive pitch looks up: a value of 1 with a PitchDirection of 1 stores -1
	// and turns the view down.
	RotationInput.X = -(Value * PitchDirection);
}

void APhotoModeActor::HandleMouseXAxis(float Value)
{
	// Without the button the field is left as it is, so a resting mouse does not wipe out the
	// stick's value.
	if (bMouseRotateHeld)
	{
		RotationInput.Y = Value * YawDirection;
	}
}

void APhotoModeActor::HandleMouseYAxis(float Value)
{
	if (bMouseRotateHeld)
	{
		RotationInput.X = -(Value * PitchDirection);
	}
}

void APhotoModeActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	ProcessCharacterCollisionQueue(DeltaSeconds);
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	// Clears the stored input, which would otherwise keep moving the camera while the application
	// state asks for a pause. Setting the target to the present rotation also ends a roll in
	// progress: TickRoll finds no difference left and clears bRolling.
	if (IsLive(Controller) && Controller->ShouldBePausedByApplicationState())
	{
		MoveInput = FVector::ZeroVector;
		AscendInput = 0.f;
		DescendInput = 0.f;
		RotationInput = FVector2D::ZeroVector;
		TargetRotation = GetActorRotation();
	}
	// Translation comes first, so a step uses the orientation from before this tick's turn.
	TickTranslation(DeltaSeconds);
	TickRotation(DeltaSeconds);
	TickRoll(DeltaSeconds);
}

void APhotoModeActor::TickTranslation(float DeltaSeconds)
{
	const FQuat Rotation = GetActorQuat();
	FVector Delta = FVector::ZeroVector;
	if (MoveInput.Size() > MoveDeadzone)
	{
		// MoveInput.Y feeds the camera's forward axis and X its right axis. The full rotation
		// applies, so moving forward while looking up also climbs. The input is not normalised: a
		// half-pushed stick gives half speed.
		Delta = Rotation.RotateVector(FVector(MoveInput.Y, MoveInput.X, MoveInput.Z)) * MoveSpeed * DeltaSeconds;
	}
	// Vertical movement follows the camera's own up axis.
	const float Vertical = AscendInput - DescendInput;
	// Only the difference counts, so ascend and descend held equally cancel out. The two branches
	// handle the sign: a Vertical of -0.5 skips this one and is subtracted as 0.5 in the next.
	if (Vertical > MoveThreshold)
	{
		Delta += Rotation.RotateVector(FVector(0.f, 0.f, DeltaSeconds * VerticalDirection * Vertical * MoveSpeed));
	}
	if (-Vertical > MoveThreshold)
	{
		Delta -= Rotation.RotateVector(FVector(0.f, 0.f, DeltaSeconds * VerticalDirection * -Vertical * MoveSpeed));
	}
	if (FMath::Abs(Delta.X) > MoveThreshold || FMath::Abs(Delta.Y) > MoveThreshold || FMath::Abs(Delta.Z) > MoveThreshold)
	{
		MoveTo(Delta);
	}
}

// A step that leaves the permitted space loses its part towards or away from the anchor, so at
// the leash or against a wall the camera glides round the player instead of stopping.
void APhotoModeActor::MoveTo(const FVector& Delta)
{
	const FVector Location = GetActorLocation();
	const FVector Target = Location + Delta;
	// The check looks at the end point alone; the sweep then stops the camera at anything blocking
	// on the way.
	if (IsLocationPermitted(Target))
	{
		FHitResult Hit;
		SetActorLocation(Target, true, &Hit);
		if (Hit.bBlockingHit)
		{
			// Takes out the part of the step that runs into the surface. A Delta of (3, 4, 0)
			// against a normal of (-1, 0, 0) has a dot product of -3 and leaves (0, 4, 0).
			const FVector Slide = Delta - FVector::DotProduct(Delta, Hit.Normal) * Hit.Normal;
			const FVector SlideTarget = GetActorLocation() + Slide;
			// The slide can itself lead out of the permitted space, so it is checked again.
			if (IsLocationPermitted(SlideTarget))
			{
				SetActorLocation(SlideTarget, true);
			}
		}
		return;
	}
	FVector ToAnchor = AnchorLocation - Location;
	// At the anchor there is no direction to normalise; the near-zero vector then takes nothing
	// off the step, and the check below refuses it as before.
	if (ToAnchor.SizeSquared() > 1e-8f)
	{
		ToAnchor.Normalize();
	}
	// With the anchor at the origin, a leash of 500 and the camera at (498, 0, 0), a step of (3,
	// 4, 0) would end about 501 away and is refused. Without its outward part it is (0, 4, 0),
	// which ends about 498 away and is allowed.
	const FVector Glide = Delta - FVector::DotProduct(Delta, ToAnchor) * ToAnchor;
	const FVector GlideTarget = Location + Glide;
	if (IsLocationPermitted(GlideTarget))
	{
		SetActorLocation(GlideTarget, true);
	}
}

// With keyboard and mouse the camera turns only while the mouse-rotate action is held; a pitch
// step that would reach the poles is dropped, the yaw step still applies.
void APhotoModeActor::TickRotation(float DeltaSeconds)
{
	if (IsLive(CachedSaveGame) && !CachedSaveGame->bIsControllerUsed && !bMouseRotateHeld)
	{
		RotationInput = FVector2D::ZeroVector;
	}
	// Each axis is tested by itself, but one above the dead zone lets both through: with a dead
	// zone of 0.2, a pitch of 0.05 still applies beside a yaw of 0.6.
	if (FMath::Abs(RotationInput.X) <= LookDeadzone && FMath::Abs(RotationInput.Y) <= LookDeadzone)
	{
		return;
	}
	const FRotator Current = GetActorRotation();
	const float Pitch = Current.Pitch + RotationInput.X * TurnSpeed * DeltaSeconds;
	const float Yaw = Current.Yaw + RotationInput.Y * TurnSpeed * DeltaSeconds;
	// From a pitch of 87 a step of 2 would give 89, so the pitch stays at 87 and is not moved up
	// to the limit.
	const bool bPitchInRange = -PitchLimit < Pitch && Pitch < PitchLimit;
	SetActorRotation(FRotator(bPitchInRange ? Pitch : Current.Pitch, Yaw, Current.Roll));
}

void APhotoModeActor::TickRoll(float DeltaSeconds)
{
	if (!bRolling)
	{
		return;
	}
	const FRotator Current = GetActorRotation();
	// Pitch and yaw come from the present rotation, not from when the roll was asked for, so
	// turning during a roll is not pulled back.
	const FQuat Target = FRotator(Current.Pitch, Current.Yaw, TargetRotation.Roll).Quaternion();
	// Covers a share of the remaining angle each tick, so the roll slows as it nears. With a
	// RollSpeed of 5 and a tick of 0.02 the share is 0.1, and 30 degrees left become 27, then
	// 24.3. The tolerance below is what ends it.
	FQuat Rolled = FQuat::Slerp_NotNormalized(Current.Quaternion(), Target, DeltaSeconds * RollSpeed);
	// The slerp returns an unnormalised quaternion, and a rotation needs unit length; one too
	// short to scale falls back to identity.
	Rolled = Rolled.SizeSquared() < 1e-8f ? FQuat::Identity : Rolled.GetNormalized();
	SetActorRotation(Rolled);
	// Normalising takes the short way round: 179 against -179 differs by 2 degrees, not 358.
	// Current is from before this tick's step, so the last step has already been applied when the
	// flag clears.
	if (FMath::Abs(FRotator::NormalizeAxis(Current.Roll - TargetRotation.Roll)) <= RollTolerance)
	{
		bRolling = false;
	}
}

// Applies the same limits as PlaceAtStart, by now with the player's kill height if one was found.
// The trace comes last, so a location that fails a cheap test costs no trace.
bool APhotoModeActor::IsLocationPermitted(const FVector& Location) const
{
	if (FVector::Dist(Location, AnchorLocation) > LeashDistance)
	{
		return false;
	}
	if (AnchorLocation.Z > KillZ && Location.Z < KillZ)
	{
		return false;
	}
	return !IsLocationBehindStaticGeometry(Location);
}

bool APhotoModeActor::IsLocationBehindStaticGeometry(const FVector& Location) const
{
	if (!IsLive(CachedWorld) || !IsLive(CachedPlayerActor))
	{
		// Without a world or player there is nothing to trace, and the geometry test then
		// restricts nothing.
		return false;
	}
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(this);
	Params.AddIgnoredActor(CachedPlayerActor);
	FHitResult Hit;
	if (!CachedWorld->LineTraceSingleByChannel(Hit, Location, AnchorLocation, ECC_WorldStatic, Params))
	{
		return false;
	}
	// Only generated geometry counts as a barrier here. A first hit on another kind of actor
	// permits the location and leaves the contact to the movement sweep.
	return IsLive(Cast<AHoudiniGeneratorActor>(Hit.GetActor()));
}

void APhotoModeActor::QueueCharacterCollisions()
{
	CharacterCollisionQueue.Reset();
	for (TActorIterator<ACorvainCharacter> It(CachedWorld); It; ++It)
	{
		// Held weakly, because a character may be destroyed before its turn comes.
		CharacterCollisionQueue.Add(*It);
	}
}

// An entry that is no longer a live character is dropped: left at the head it would hold back
// every character behind it.
void APhotoModeActor::ProcessCharacterCollisionQueue(float DeltaTime)
{
	while (CharacterCollisionQueue.Num() > 0 && !CharacterCollisionQueue[0].IsValid())
	{
		CharacterCollisionQueue.RemoveAt(0);
	}
	if (CharacterCollisionQueue.Num() == 0 || !IsLive(CachedWorld))
	{
		return;
	}
	// One character per tick spreads the cost of building blockers over several frames; ten
	// characters take ten ticks.
	ACorvainCharacter* Character = CharacterCollisionQueue[0].Get();
	const FTransform At = Character->GetActorTransform();
	APhotoModeBlockerActor* Blocker = CachedWorld->SpawnActor<APhotoModeBlockerActor>(APhotoModeBlockerActor::StaticClass(), At.GetLocation(), At.Rotator());
	if (Blocker != nullptr)
	{
		SpawnedBlockers.Add(Blocker);
		Blocker->CreateCollisionsForCharacter(Character);
	}
	// Removed even when the spawn failed, so one failure is not retried forever. Matching by
	// character also clears duplicates.
	CharacterCollisionQueue.RemoveAll([Character](const TWeakObjectPtr<ACorvainCharacter>& Entry) { return Entry.Get() == Character; });
}

void APhotoModeActor::DestroyCharacterCollisions()
{
	for (int32 Index = SpawnedBlockers.Num() - 1; Index >= 0; --Index)
	{
		// A blocker that is already gone yields null and is skipped.
		if (APhotoModeBlockerActor* Blocker = SpawnedBlockers[Index].Get())
		{
			Blocker->Destroy();
		}
	}
	SpawnedBlockers.Reset();
}

void APhotoModeActor::SetNewSpeedValues(float MovementSpeed, float TurningSpeed, float RollingSpeed)
{
	MoveSpeed = MovementSpeed;
	TurnSpeed = TurningSpeed;
	RollSpeed = RollingSpeed;
}

void APhotoModeActor::SetRollValue(float NewRollValue)
{
	const FRotator Current = GetActorRotation();
	// TickRoll reads only the roll from this; pitch and yaw are filled in to make a whole rotator.
	// A new value during a roll replaces the old target.
	TargetRotation = FRotator(Current.Pitch, Current.Yaw, NewRollValue);
	bRolling = true;
}

void APhotoModeActor::SetCameraProjectionMode(bool PerspectiveEnabled)
{
	if (!IsLive(CameraComponent))
	{
		return;
	}
	CameraComponent->SetProjectionMode(PerspectiveEnabled ? ECameraProjectionMode::Perspective : ECameraProjectionMode::Orthographic);
	if (!PerspectiveEnabled)
	{
		// The width matters only in orthographic projection, so perspective leaves it alone.
		CameraComponent->SetOrthoWidth(OrthographicModeWidth);
	}
}

// A fresh settings record with exactly the two depth-of-field overrides: nothing earlier
// content set on the camera's post-processing survives.
void APhotoModeActor::UpdateCameraSettings()
{
	if (!IsLive(CameraComponent))
	{
		return;
	}
	const float Blend = UMathUtil::MapFloatRange(static_cast<float>(DepthOfFieldIntensity), DepthOfFieldIntensity_Remap_FromStart,
		DepthOfFieldIntensity_Remap_FromEnd, DepthOfFieldIntensity_Remap_ToStart, DepthOfFieldIntensity_Remap_ToEnd);
	FPostProcessSettings Settings;
	Settings.bOverride_DepthOfFieldFstop = true;
	// Blends linearly from LerpA to LerpB: with 20, 4 and a Blend of 0.25 the f-stop is 20 + (4 -
	// 20) * 0.25 = 16. A lower f-stop blurs more.
	Settings.DepthOfFieldFstop = DepthOfFieldIntensity_LerpA + (DepthOfFieldIntensity_LerpB - DepthOfFieldIntensity_LerpA) * Blend;
	Settings.bOverride_DepthOfFieldFocalDistance = true;
	Settings.DepthOfFieldFocalDistance = DepthOfFieldDistance;
	CameraComponent->PostProcessSettings = Settings;
	CameraComponent->SetFieldOfView(static_cast<float>(FieldOfView));
}

APlayerCharacter* APhotoModeActor::GetLocalPlayerCharacter() const
{
	return UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
}

APlayerWeapon* APhotoModeActor::GetPlayerWeapon(int32 Slot) const
{
	const APlayerCharacter* Player = GetLocalPlayerCharacter();
	// The slot number is cast straight to EWeaponCategory. Callers pass 0 for the main weapon and
	// 1 for the melee weapon, so reordering that enum would switch the wrong models.
	return IsLive(Player) ? Player->GetCurrentWeapon(static_cast<EWeaponCategory>(Slot)) : nullptr;
}

bool APhotoModeActor::IsPlayerModelEnabled() const
{
	const APawn* Pawn = IsLive(CachedWorld) ? UCorvainGameplayStatics::GetLocalPlayerPawn(this, 0) : nullptr;
	// A missing pawn reads as not enabled, the same answer as a hidden one; the two weapon tests
	// below do likewise.
	return IsLive(Pawn) && !Pawn->IsHidden();
}

bool APhotoModeActor::IsMainWeaponModelEnabled() const
{
	const APlayerWeapon* Weapon = IsLive(CachedWorld) ? GetPlayerWeapon(0) : nullptr;
	return IsLive(Weapon) && !Weapon->IsHidden();
}

bool APhotoModeActor::IsMeleeWeaponModelEnabled() const
{
	const APlayerWeapon* Weapon = IsLive(CachedWorld) ? GetPlayerWeapon(1) : nullptr;
	return IsLive(Weapon) && !Weapon->IsHidden();
}

void APhotoModeActor::SetPlayerModelEnabled(bool Enabled)
{
	APlayerCharacter* Player = GetLocalPlayerCharacter();
	if (!IsLive(Player))
	{
		return;
	}
	Player->SetVisibility(Enabled);
	// Showing the model shows its threat indicator too; the picture keeps it hidden.
	if (Enabled)
	{
		SetThreatIndicatorHidden(true);
	}
}

void APhotoModeActor::SetMainWeaponModelEnabled(bool Enabled)
{
	if (APlayerWeapon* Weapon = GetPlayerWeapon(0); IsLive(Weapon))
	{
		Weapon->SetVisibility(Enabled);
	}
}

void APhotoModeActor::SetMeleeWeaponModelEnabled(bool Enabled)
{
	if (APlayerWeapon* Weapon = GetPlayerWeapon(1); IsLive(Weapon))
	{
		Weapon->SetVisibility(Enabled);
	}
}

void APhotoModeActor::SetThreatIndicatorHidden(bool Hidden)
{
	const APlayerCharacter* Player = GetLocalPlayerCharacter();
	const UThreatIndicatorComponent* Indicator = IsLive(Player) ? Player->FindComponentByClass<UThreatIndicatorComponent>() : nullptr;
	if (!IsLive(Indicator) || Indicator->GetAttachChildren().Num() == 0)
	{
		return;
	}
	// Only the first attached child is taken as the indicator's mesh, and only if it is a static
	// mesh; its own children keep their visibility.
	if (UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Indicator->GetAttachChildren()[0]))
	{
		Mesh->SetVisibility(!Hidden, false);
	}
}

void APhotoModeActor::SaveGameModified(UCorvainSaveGame* SaveGame)
{
	if (IsLive(SaveGame))
	{
		PickInputSigns(*SaveGame);
	}
}

void APhotoModeActor::PickInputSigns(const UCorvainSaveGame& SaveGame)
{
	// The signs follow the device in use, so switching between gamepad and mouse takes effect when
	// the save game reports the change.
	YawDirection = SaveGame.bIsControllerUsed ? GamepadXDirection : MouseXDirection;
	PitchDirection = SaveGame.bIsControllerUsed ? GamepadYDirection : MouseYDirection;
}

void APhotoModeActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	DestroyCharacterCollisions();
	HandBackInputAndView();
	if (HasTaken(ETaken::SaveGameBinding) && IsLive(CachedSaveGame))
	{
		CachedSaveGame->OnSaveGameModified.RemoveDynamic(this, &APhotoModeActor::SaveGameModified);
	}
	if (HasTaken(ETaken::Visibilities))
	{
		SetPlayerModelEnabled(!bPlayerModelWasHidden);
		SetMainWeaponModelEnabled(!bMainWeaponWasHidden);
		SetMeleeWeaponModelEnabled(!bMeleeWeaponWasHidden);
		// Must follow SetPlayerModelEnabled, which hides the indicator again whenever it shows the
		// player.
		SetThreatIndicatorHidden(false);
	}
	// Written back empty, the rules would leave the session without navigation keys.
	if (HasTaken(ETaken::NavigationRules))
	{
		FSlateApplication::Get().GetNavigationConfig()->KeyEventRules = SavedNavigationKeyRules;
	}
	// With the marks cleared, a second call would find nothing to give back.
	Taken = 0;
}

void APhotoModeActor::HandBackInputAndView()
{
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (!HasTaken(ETaken::InputAndView) || InputComponent == nullptr || !IsLive(GetWorld()) || !IsLive(Controller))
	{
		return;
	}
	// The earlier target may have been destroyed meanwhile; the view is then left alone, but the
	// input component is still popped.
	if (IsLive(PreviousViewTarget))
	{
		Controller->SetViewTargetWithBlend(PreviousViewTarget, 0.f);
	}
	Controller->PopInputComponent(InputComponent);
}
