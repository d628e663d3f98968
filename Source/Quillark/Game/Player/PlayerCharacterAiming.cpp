// The player's aim: directions, camera field of view, lock-on and the shooting rotation.
#include "Game/Player/PlayerCharacter.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "Engine/World.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Weapons/PlayerGun.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "V3LookAtComponent.h"

namespace
{
	// The aiming trace's channel ("SurfaceTrace": world geometry, not characters) and length.
	constexpr ECollisionChannel AimTraceChannel = ECC_GameTraceChannel4;
	constexpr float AimTraceLength = 10000.f;
	const FName AimTraceTag(TEXT("UpdateShootingRot"));
	// The falling gaze's line ("WallTrace": world geometry, not characters), from the head or,
	// without a mesh, this far above the root.
	constexpr ECollisionChannel LookAtTraceChannel = ECC_GameTraceChannel8;
	const FName LookAtHeadSocket(TEXT("head"));
	// Both fallbacks matter to AirLookAt: the socket is asked for by name on a valid mesh, and
	// this raise is added to the root's height when there is no mesh.
	constexpr float LookAtHeadRaise = 65.f;
	const FName PlayerCrosshairFeature(TEXT("PlayerCrosshair"));

	// The unit vector from A to B; zero when they are closer than 1e-4.
	FVector DirectionBetween(const FVector& A, const FVector& B)
	{
		const FVector Delta = B - A;
		const float Length = Delta.Size();
		return Length < 1e-4f ? FVector::ZeroVector : Delta / Length;
	}

	// Projects Point onto an endless line, so the result can lie behind Origin. UnitDirection must
	// have length 1, as the dot product is used directly as a distance along it.
	FVector ClosestPointOnLine(const FVector& Origin, const FVector& UnitDirection, const FVector& Point)
	{
		return Origin + UnitDirection * FVector::DotProduct(Point - Origin, UnitDirection);
	}

	// From A towards B by Alpha, each axis the short way round.
	FRotator LerpShortestPath(const FRotator& A, const FRotator& B, float Alpha)
	{
		// The difference is normalised before it is scaled, otherwise a blend across the 180
		// degree seam would swing the long way. From yaw 170 to -170 the raw difference is -340,
		// which becomes 20, so an Alpha of 0.5 gives 180 and not 0.
		return (A + (B - A).GetNormalized() * Alpha).GetNormalized();
	}

	// Clears a flag that one snapshot has reported already.
	void ReportOnce(bool& bFlag, bool& bReported)
	{
		// The first call with the flag set lets it stand and notes it as reported; the next call
		// finds both set and clears both. The caller must therefore keep one bReported per flag
		// and call this once per snapshot.
		if (bFlag && bReported)
		{
			bFlag = false;
		}
		bReported = bFlag;
	}

	// Where the segment From->To crosses the plane through Origin with normal N; false when it
	// does not (or runs parallel to it).
	bool SegmentCrossesPlane(const FVector& From, const FVector& To, const FVector& Origin, const FVector& N, FVector& OutPoint)
	{
		// Signed distances to the plane, in units of N's length. With From at -300 and To at 700
		// the crossing lies at -300 / (-300 - 700) = 0.3 of the way along the segment.
		const float DistFrom = FVector::DotProduct(From - Origin, N);
		const float DistTo = FVector::DotProduct(To - Origin, N);
		// Equal signs mean both ends lie on one side. The near-equal test also keeps the division
		// below away from zero.
		if (N.IsNearlyZero() || (DistFrom > 0.f) == (DistTo > 0.f) || FMath::IsNearlyEqual(DistFrom, DistTo))
		{
			return false;
		}
		OutPoint = From + (To - From) * (DistFrom / (DistFrom - DistTo));
		return true;
	}
}

// ---- Aim direction and camera queries

FRotator APlayerCharacter::GetAimDirRot() const
{
	const APlayerGun* Gun = GetSelectedGun();
	if (IsValid(Gun))
	{
		// Measured from the muzzle and not from the camera, so the result points from where the
		// bullets leave to where the crosshair's line ends. Without a valid gun the plain control
		// rotation stands in.
		return GetAimDirRotAtPosition(Gun->GetBulletOutLocation());
	}
	return GetControlRotation();
}

FRotator APlayerCharacter::GetAimDirRotAtPosition(FVector Position) const
{
	const FRotator RotHit = (AimingTraceHitLocation - Position).Rotation();
	const FRotator RotEnd = (AimingTraceEndLocation - Position).Rotation();
	// A dot product of 0.5 is an angle of 60 degrees: up to there the hit point is used, beyond it
	// the line's end. If start and hit coincide, Dir is zero, the dot product is 0 and the line's
	// end is chosen as well.
	const FVector Dir = DirectionBetween(AimingTraceStartLocation, AimingTraceHitLocation);
	// A hit point off the aiming line (straight below the muzzle, say) is no target: aim along the line.
	return FVector::DotProduct(Dir, RotHit.Vector()) > 0.5f ? RotHit : RotEnd;
}

// The follow camera answers first while it is the view target, then the controller's camera
// manager. Callers must be ready for -1, which means that neither was available.
float APlayerCharacter::GetCameraFOV() const
{
	if (IsValid(FollowCameraActor) && FollowCameraActor->bIsViewTarget)
	{
		return FollowCameraActor->GetCameraComponent()->FieldOfView;
	}
	const APlayerController* PlayerController = Cast<APlayerController>(GetController());
	if (IsValid(PlayerController) && IsValid(PlayerController->PlayerCameraManager))
	{
		return PlayerController->PlayerCameraManager->GetFOVAngle();
	}
	return -1.f;
}

// A fraction of the viewport measured from its centre, since UpdateViewAimingTrace adds 0.5 to it
// before scaling. An offset of (0, 0.1) on a 1920 x 1080 viewport is the pixel (960, 648).
FVector2D APlayerCharacter::GetCrosshairOffset() const
{
	return PlayerTweakables::AimingCrosshairOffset.Get();
}

bool APlayerCharacter::IsLockedOnToTarget() const
{
	return LockOnComponent->IsLockedOnToTarget();
}

bool APlayerCharacter::IsCrosshairHidden() const
{
	return !UCorvainGameplayStatics::IsFeatureEnabledForPlayer(Cast<APlayerController>(GetController()), PlayerCrosshairFeature, true)
		|| HasMatchingGameplayTagByName(CorvainGameplayTags::Player_HUD_CrosshairOff);
}

FRotator APlayerCharacter::GetMovementInputRotation() const
{
	// The rotation of a zero vector would be the zero rotator, a fixed world direction, so without
	// input the character's own facing is returned.
	return MovementInputWorldSpace.IsNearlyZero(1e-4f) ? GetActorRotation() : MovementInputWorldSpace.Rotation();
}

// OutRotation is written even when the result is false, so a caller may use it without testing.
// The threshold is compared in squares: input (0.3, 0.4) has a squared size of 0.25 and passes a
// threshold of 0.4, which squares to 0.16.
bool APlayerCharacter::GetForwardIntention(FRotator& OutRotation, float InputThreshold) const
{
	const float HorizontalSizeSquared = MovementInputWorldSpace.SizeSquared2D();
	OutRotation = HorizontalSizeSquared > 0.f ? MovementInputWorldSpace.Rotation() : GetActorRotation();
	return HorizontalSizeSquared > InputThreshold * InputThreshold;
}

// ---- The aiming trace

/*
 * Only the controlling machine traces (it has the view); the three locations reach the host with
 * its moves and the other peers by replication, and every machine derives the upper body's aim
 * from them.
 */
void APlayerCharacter::UpdateShootingRot()
{
	UWorld* World = GetWorld();
	// The whole step is skipped while the countdown runs, including the upper body's part at the
	// end, so the aim holds its last values.
	if (World == nullptr || PhotoModeFrameCountdown > 0)
	{
		return;
	}
	if (IsValid(FollowCameraActor) && FollowCameraActor->bIsViewTarget)
	{
		// With the follow camera the line runs from the character's root along the control
		// rotation; crosshair offset, lock-on and aim assist play no part in this branch.
		const FVector Start = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation() : GetActorLocation();
		const FVector End = Start + GetControlRotation().RotateVector(FVector(AimTraceLength, 0.f, 0.f));
		// On a miss the hit location becomes the line's end, so readers have a point to aim at
		// without asking whether anything was hit.
		AimingTraceHitLocation = TraceAimingLine(Start, End) ? AimingTraceHit.Location : End;
		AimingTraceStartLocation = Start;
		AimingTraceEndLocation = End;
	}
	else if (const APlayerController* PlayerController = Cast<APlayerController>(GetController()); PlayerController != nullptr && PlayerController->IsLocalController())
	{
		UpdateViewAimingTrace(*PlayerController);
	}
	// Has to come after the branches above because it reads the three locations they write. It
	// also runs when neither branch did, working from whatever locations are held.
	UpdateUpperBodyAimingRotation();
}

// Casts a line through the crosshair, lets lock-on and then aim assist move its far end, picks a
// start level with the character and traces between the two. The three locations are written
// together at the end, so an early return leaves the last complete set in place.
void APlayerCharacter::UpdateViewAimingTrace(const APlayerController& PlayerController)
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	PlayerController.GetViewportSize(SizeX, SizeY);
	const FVector2D Offset = GetCrosshairOffset();
	FVector Origin;
	FVector Direction;
	if (!PlayerController.DeprojectScreenPositionToWorld(SizeX * (0.5f + Offset.X), SizeY * (0.5f + Offset.Y), Origin, Direction))
	{
		return;
	}
	FVector End = Origin + Direction * AimTraceLength;
	// A lock-on with camera lock leaves the view line as it is; without it the line's end is moved
	// onto the main target.
	if (LockOnComponent->IsLockedOnToTarget() && !LockOnComponent->IsUsingCameraLock())
	{
		if (const ULockOnTargetComponent* Target = LockOnComponent->GetMainLockOnTarget())
		{
			End = Target->GetComponentLocation();
			const float ManualOffsetMax = LockOnComponent->GetManualOffsetMax();
			if (ManualOffsetMax > 0.f)
			{
				// The aim input shifts the point sideways and up or down in the character's own
				// axes, with Y negated. An input of (0.5, 0) with a maximum of 100 puts the aim 50
				// units to the character's right of the target.
				End += GetActorRotation().RotateVector(FVector(0.f, AimInput.X, -AimInput.Y)) * ManualOffsetMax;
			}
		}
	}
	APlayerGun* Gun = GetSelectedGun();
	const bool bLiveGun = IsValid(Gun);
	const float AutoHitAlpha = bLiveGun ? Gun->GetAimAssistAutoHitAlpha() : 0.f;
	const ACorvainPlayerController* CorvainController = Cast<ACorvainPlayerController>(&PlayerController);
	if (AutoHitAlpha > 0.f && CorvainController != nullptr && IsValid(CorvainController->GetAimAssistComponent()))
	{
		FRotator AutoHitRotation;
		FVector AutoHitPoint;
		if (CorvainController->GetAimAssistComponent()->GetAutoHitData(Origin, Direction.Rotation(), this, AutoHitRotation, AutoHitPoint))
		{
			// A blend from the present end, which lock-on may already have moved, towards the
			// assist's point: an alpha of 0.25 goes a quarter of the way, and 1 lands on the
			// point.
			End += (AutoHitPoint - End) * AutoHitAlpha;
		}
	}
	// The trace starts where the view line passes the character, so a wall between the camera
	// and the character is not what the player aims at.
	const FVector Root = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation() : GetActorLocation();
	// Dropping Z makes the plane upright, facing the view's heading and standing through the root.
	// A view straight up or down leaves no heading, and the zero normal then makes
	// SegmentCrossesPlane refuse.
	FVector PlaneNormal(Direction.X, Direction.Y, 0.f);
	PlaneNormal = PlaneNormal.SizeSquared() < 1e-8f ? FVector::ZeroVector : PlaneNormal.GetSafeNormal();
	FVector Start;
	if (!SegmentCrossesPlane(Origin, End, Root, PlaneNormal, Start))
	{
		// Also reached when the end lies short of the plane, as with a lock-on target between
		// camera and character. The point is taken on the original view line, not on the line to
		// the moved end.
		Start = ClosestPointOnLine(Origin, Direction, Root);
	}
	const bool bBlocked = TraceAimingLine(Start, End);
	// A gun that ignores walls gets the line's end as its hit location, although the trace has
	// still run and AimingTraceHit holds what it met.
	AimingTraceHitLocation = bBlocked && !(bLiveGun && Gun->GetAimTraceIgnoresWalls()) ? AimingTraceHit.Location : End;
	AimingTraceStartLocation = Start;
	AimingTraceEndLocation = End;
}

bool APlayerCharacter::TraceAimingLine(const FVector& Start, const FVector& End)
{
	// Traces against complex collision and leaves out this character, whose own body would
	// otherwise be in the way of a line that starts beside it.
	FCollisionQueryParams Params(AimTraceTag, true, this);
	AimingTraceHit = FHitResult();
	return GetWorld()->LineTraceSingleByChannel(AimingTraceHit, Start, End, AimTraceChannel, Params) && AimingTraceHit.bBlockingHit;
}

// The hit point is aimed at fully while it lies within a dot product of 0.9 of the aiming line,
// the line's end below 0.5, and a blend between.
void APlayerCharacter::UpdateUpperBodyAimingRotation()
{
	FVector Eye;
	FRotator EyeRotation;
	GetActorEyesViewPoint(Eye, EyeRotation);
	const FRotator RotHit = (AimingTraceHitLocation - Eye).Rotation();
	const FRotator RotEnd = (AimingTraceEndLocation - Eye).Rotation();
	const FVector Dir = DirectionBetween(AimingTraceStartLocation, AimingTraceHitLocation);
	// The weight of the line's end: a dot product of 0.9 gives 0, 0.7 gives (-0.2) * -2.5 = 0.5,
	// and 0.5 or less gives 1. The blend avoids a jump of the upper body when the hit point moves
	// off the line.
	const float EndWeight = FMath::Clamp((FVector::DotProduct(Dir, RotHit.Vector()) - 0.9f) * -2.5f, 0.f, 1.f);
	UpperBodyAimingRotation = LerpShortestPath(RotEnd, RotHit, 1.f - EndWeight);
}

// ---- The player status snapshot

void APlayerCharacter::UpdatePlayerStatus(float DeltaSeconds)
{
	FCurrentPlayerStatus& Status = CurrentPlayerStatus;
	const FVector Velocity = GetVelocity();
	Status.Velocity = Velocity;
	Status.WalkSpeed = Velocity.Size2D();
	Status.WalkSpeedForward = FVector::DotProduct(Velocity, GetActorForwardVector());
	Status.WalkSpeedRight = FVector::DotProduct(Velocity, GetActorRightVector());
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	// In a cinematic the stick says nothing, so the movement component's acceleration decides,
	// with a squared size above 1 to pass over tiny remainders.
	Status.bWantsToMove = bCinematicMode ? Movement != nullptr && Movement->GetCurrentAcceleration().SizeSquared2D() > 1.f : bHasGroundMovementInput && !bInFirstPerson;
	Status.MovementInputWorldSpace = MovementInputWorldSpace;
	// Before this snapshot's aiming flag is written: the gaze follows the last one.
	Status.LookAtTarget = UpdateLookAt(Status.bIsAiming);
	Status.CameraDot = FVector::DotProduct(GetActorForwardVector(), GetControlRotation().Vector());
	// Normalised so that the deltas stay small across the seam: aim yaw 170 against actor yaw -170
	// is 340, which becomes -20.
	const FRotator AimDelta = (UpperBodyAimingRotation - GetActorRotation()).GetNormalized();
	Status.AimingDeltaHorizontal = AimDelta.Yaw;
	Status.AimingDeltaVertical = AimDelta.Pitch;
	Status.bIsAiming = IsAiming();
	Status.AimAlpha = AimProgress;
	Status.bRotateTowardsAimDir = IsAimingOrReloading();
	Status.bIsGrounded = bIsGrounded;
	Status.bIsSprinting = bIsSprinting;
	Status.bIsDashing = IsDashing();
	Status.bIsLedgeVaulting = IsVaulting();
	Status.bIsHookShotting = HookShotAbilityComponent->IsHookShotting();
	// The end location is refreshed during a hook shot and otherwise keeps its last value, so it
	// means something only together with bIsHookShotting.
	if (Status.bIsHookShotting)
	{
		Status.HookShotEndLocation = HookShotAbilityComponent->GetHookShotEndLocation();
	}
	Status.bIsInMelee = IsMeleeActive();
	Status.bIsRevivingCharacter = bIsRevivingCharacter;
	Status.bMovementAllowed = IsMovementInputAllowed();
	Status.bMovementAbilitiesAllowed = Status.bMovementAllowed && IsAbleToAct();
	// The old value has to be saved before it is overwritten; comparing the two finds the step
	// from dead to alive, and Revived is then called once and not on each living frame.
	const bool bWasAlive = Status.bIsAlive;
	Status.bIsAlive = HealthComponent->IsAlive();
	if (Status.bIsAlive && !bWasAlive && IsValid(PlayerAnimInstance))
	{
		PlayerAnimInstance->Revived();
	}
	// A jump start is reported by exactly one snapshot.
	ReportOnce(Status.bJumpStarted, bJumpStartReported);
	ReportOnce(Status.bDoubleJumpStarted, bDoubleJumpStartReported);
	Status.DownedState = DownedState;
	Status.GroundMovementType = GroundMovementType;
	Status.bInCinematic = bCinematicMode;
	Status.DesiredRotation = DesiredRotation;
	Status.MovementInputAndVelocityDirDiff = TurnAngle;
	Status.bHardTurnCW = TurnAngle >= 0.f;
	Status.bHardTurning = bHardTurning;
	Status.bTurnOnSpot = bTurnOnSpot;
	Status.bTurnOnSpotCW = bTurnOnSpotCW;
	Status.CurrentSanityState = IsValid(PlayerSanity) ? PlayerSanity->GetSanityState() : nullptr;
	Status.bInPlayerInteract = bDoorUnlockPending || bLootBoxOpenPending || bIsEnemyGrabStartPending
		|| InteractionManager->IsInteractionInProgress();
	UpdateGunStatus();
}

// The head looks at the aim while aiming and where it likes while standing; on the ground
// ahead along the stick (further the faster, on the floor's slope) at a head's height, in the
// air along the fall, stopped by what a line from the head meets.
FVector APlayerCharacter::UpdateLookAt(bool bWasAiming)
{
	const FVector Aim = GetAimingTraceHitLocation();
	UV3LookAtComponent* LookAt = LookAtComponent;
	if (!IsValid(LookAt))
	{
		return Aim;
	}
	const USceneComponent* RootComponent = GetRootComponent();
	const FVector Root = RootComponent != nullptr ? RootComponent->GetComponentLocation() : GetActorLocation();
	const FRotator RootRotation = RootComponent != nullptr ? RootComponent->GetComponentRotation() : GetActorRotation();
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	// The unscaled half height times the world Z scale. GroundLookAt and AirLookAt use it to get
	// from the root, taken as the capsule's middle, down to the feet.
	const float HalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z : 0.f;
	if (bWasAiming)
	{
		LookAt->SetManualFocusLocation(Aim);
	}
	else if (bIsGrounded && GroundMovementType == EGroundMovementType::Idle)
	{
		LookAt->ClearManualFocusLocation();
	}
	else
	{
		// Movement type Idle counts only on the ground: in the air the gaze follows the fall
		// whatever the type says.
		LookAt->SetManualFocusLocation(bIsGrounded ? GroundLookAt(Root, RootRotation, HalfHeight) : AirLookAt(Root, RootRotation, HalfHeight));
	}
	return LookAt->GetTargetLocation();
}

FVector APlayerCharacter::GroundLookAt(const FVector& Root, const FRotator& RootRotation, float HalfHeight) const
{
	const FVector& Input = MovementInputWorldSpace;
	FRotator Direction = Input.IsNearlyZero(1e-4f) ? RootRotation : Input.Rotation();
	Direction.Pitch += CurrentPlayerStatus.SlopeAngleForward;
	const FVector2D Range = PlayerMovementTweakables::LookAtDistRange.Get();
	// Reads the WalkSpeed that UpdatePlayerStatus wrote earlier in the same snapshot, so that
	// write must stay ahead of UpdateLookAt. The clamp keeps a minimum distance even at speed 0.
	const float Distance = FMath::Clamp(PlayerMovementTweakables::LookAtDistMult.Get() * CurrentPlayerStatus.WalkSpeed, Range.X, Range.Y);
	// The tweakable counts from the ground but is added to the root, hence the half height taken
	// off: 160 above the ground with a half height of 90 is 70 above the root.
	const float Height = PlayerMovementTweakables::LookAtMovingOptimalHeightFromGround.Get() - HalfHeight;
	return Root + Direction.RotateVector(FVector(Distance, 0.f, 0.f)) + FVector(0.f, 0.f, Height);
}

FVector APlayerCharacter::AirLookAt(const FVector& Root, const FRotator& RootRotation, float HalfHeight) const
{
	const FVector Velocity = GetCharacterMovementVelocity();
	// The full speed, fall included, where GroundLookAt uses the horizontal speed.
	const float Speed = Velocity.Size();
	FRotator Direction = RootRotation;
	if (Speed > 0.f)
	{
		const FVector2D PitchRange = PlayerMovementTweakables::LookAtFallingPitchRange.Get();
		Direction = Velocity.Rotation();
		Direction.Pitch = FMath::Clamp(Direction.Pitch, PitchRange.X, PitchRange.Y);
		// In an almost vertical fall the tiny horizontal part would give an erratic yaw, so the
		// root's yaw is kept.
		if (Velocity.SizeSquared2D() < 1.f)
		{
			Direction.Yaw = RootRotation.Yaw;
		}
	}
	const FVector2D Range = PlayerMovementTweakables::LookAtDistRange.Get();
	const float Distance = FMath::Clamp(PlayerMovementTweakables::LookAtDistMult.Get() * Speed, Range.X, Range.Y);
	const FVector End = Root + Direction.RotateVector(FVector(Distance, 0.f, 0.f)) - FVector(0.f, 0.f, HalfHeight);
	const USkeletalMeshComponent* Mesh = GetMesh();
	const FVector Head = IsValid(Mesh) ? Mesh->GetSocketLocation(LookAtHeadSocket) : Root + FVector(0.f, 0.f, LookAtHeadRaise);
	FHitResult Hit;
	const UWorld* World = GetWorld();
	return World != nullptr && World->LineTraceSingleByChannel(Hit, Head, End, LookAtTraceChannel) ? Hit.ImpactPoint : End;
}

void APlayerCharacter::UpdateGunStatus()
{
	FCurrentPlayerStatus& Status = CurrentPlayerStatus;
	const APlayerGun* Gun = GetSelectedGun();
	if (!IsValid(Gun))
	{
		// Without a gun the fields are put back to neutral values; otherwise the animation side
		// would go on seeing the last gun's reload or shot.
		Status.bIsReloading = false;
		Status.bShotFired = false;
		Status.CurrentGunReloadTime = 0.f;
		Status.CurrentGunType = EGunType::UNKNOWN;
		Status.CurrentGunStockType = EGunStockType::None;
		Status.ChargePistolCharging = 0.f;
		return;
	}
	Status.bIsReloading = Gun->IsCurrentlyReloading();
	Status.bShotFired = Gun->DidFiredThisFrame();
	Status.CurrentGunReloadTime = Gun->GetReloadTimeRemaining();
	Status.CurrentGunType = Gun->GunType;
	Status.CurrentGunStockType = Gun->StockType;
}
