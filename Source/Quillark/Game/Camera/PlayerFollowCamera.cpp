/*
 * Runs the follow camera's frame and places it in the world. DoCameraUpdate first settles the
 * state, the preset and the control rotation, then blends the live settings, eases the tracking
 * point after the character and finally puts the camera on its boom. The steps pass their results
 * on through member fields, so each must run after those it reads from: the sweeps need this
 * frame's rotation, tracking point, distance and tilt. DoCameraTrace also leaves the boom's ends
 * in LastTraceStart and LastTraceEnd, which the placement reads back.
 */
#include "Game/Camera/PlayerFollowCamera.h"

#include "Camera/CameraComponent.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Game/Camera/PlayerFollowCameraTweakables.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"

namespace PlayerFollowCameraImpl
{
	// Made once per process: the tag marks the camera's sweeps in collision debugging.
	const FName& TraceTag()
	{
		static const FName Tag(TEXT("PlayerFollowCameraTrace"));
		return Tag;
	}
}

APlayerFollowCamera::APlayerFollowCamera()
{
	ConstructFollowCamera();
}

APlayerFollowCamera::APlayerFollowCamera(const FObjectInitializer& ObjectInitializer)
	: ACameraActor(ObjectInitializer)
{
	ConstructFollowCamera();
}

void APlayerFollowCamera::ConstructFollowCamera()
{
	// Content drives the camera through DoCameraUpdate; it never ticks by itself.
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;
	bAimCameraEnabled = true;
	bFireCameraEnabled = true;
	bSprintCameraEnabled = true;
	bHookShotCameraEnabled = true;
	bEnemyCameraEnabled = true;
	bAutoRotateCameraEnabled = true;
	bReplicates = true;
}

void APlayerFollowCamera::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerFollowCamera, RequestedTweakableSet);
	DOREPLIFETIME(APlayerFollowCamera, bIsViewTarget);
	DOREPLIFETIME(APlayerFollowCamera, OwnerPlayer);
	// Only simulated copies need the rotation, as they have no controller to derive it from.
	DOREPLIFETIME_CONDITION(APlayerFollowCamera, AppliedControlRotation, COND_SimulatedOnly);
}

void APlayerFollowCamera::BeginPlay()
{
	Super::BeginPlay();
	// The table has to exist before a preset is selected: ChangeSelectedTweakableSet returns
	// without effect while it is empty.
	RebuildTweakableSettingsTable();
	// The blend speed is still 0, so the normal preset applies at once.
	ChangeSelectedTweakableSet(PlayerCameraTweakables::PresetNormal.Get());
	TrackingLocation = UpdateDesiredTrackingLocation(0.f);
	AppliedControlRotation = GetRootComponent() != nullptr ? GetActorRotation() : FRotator::ZeroRotator;
}

bool APlayerFollowCamera::IsOwnerValid() const
{
	return IsValid(OwnerPlayer);
}

void APlayerFollowCamera::DoCameraUpdate(float DeltaT)
{
	UpdateOwnerFlags();
	if (IsOwnerValid())
	{
		// Guarded because the state machine reads the owner's status without a check of its own.
		UpdateCameraState();
	}
	// Runs after the state machine, so a forced preset has the last word, and before
	// InterpolateSettings, so a new preset starts to blend in this same frame.
	ApplyPresetOverride();
	AppliedControlRotation = SmoothControlRotation(DeltaT);
	UpdateViewTargetFlag();
	InterpolateSettings(DeltaT);
	SetActorRotation(AppliedControlRotation);
	AcceptedTrackingLocation = UpdateDesiredTrackingLocation(DeltaT);
	if (bEnemyCameraEnabled && IsOwnerValid())
	{
		// Changes the live distance and FOV in place, so it must follow the blend and precede both
		// the FOV update and the sweeps.
		ApplyModifierNearbyThreats(CurrentTargetDistance, CurrentFOV, DeltaT);
	}
	UCameraComponent* Camera = GetCameraComponent();
	if (Camera != nullptr && Camera->FieldOfView != CurrentFOV)
	{
		Camera->SetFieldOfView(CurrentFOV);
	}
	UpdateVelocityZTilt(DeltaT);
	PlaceOnBoom(DeltaT);
	if (bAutoRotateCameraEnabled)
	{
		AutoRotate(DeltaT);
	}
}

void APlayerFollowCamera::UpdateOwnerFlags()
{
	const bool bOwnerValid = IsOwnerValid();
	// Each flag also needs its feature switch. With the sprint camera off, for example,
	// bOwnerSprinting stays false and the state machine never picks the sprint state by itself.
	bOwnerFiring = bFireCameraEnabled && bOwnerValid && OwnerPlayer->IsCurrentlyFiring();
	const ULockOnComponent* LockOn = bOwnerValid ? OwnerPlayer->LockOnComponent : nullptr;
	bOwnerLockedOn = bAimCameraEnabled && IsValid(LockOn) && LockOn->IsLockedOnToTarget();
	bOwnerSprinting = bSprintCameraEnabled && bOwnerValid && OwnerPlayer->IsSprinting();
}

void APlayerFollowCamera::UpdateViewTargetFlag()
{
	// The partner's copy keeps the replicated value: it has no controller to ask.
	const ENetRole Role = GetLocalRole();
	if (Role != ROLE_AutonomousProxy && Role != ROLE_Authority)
	{
		return;
	}
	const APlayerController* Controller = IsOwnerValid() ? Cast<APlayerController>(OwnerPlayer->GetController()) : nullptr;
	bIsViewTarget = IsValid(Controller) && Controller->GetViewTarget() == this;
}

FRotator APlayerFollowCamera::SmoothControlRotation(float DeltaT)
{
	const AController* Controller = IsOwnerValid() ? OwnerPlayer->GetController() : nullptr;
	if (!IsValid(Controller))
	{
		// The partner's machine: the owner has no controller here, so the replicated rotation holds.
		return AppliedControlRotation;
	}
	const FRotator Control = Controller->GetControlRotation().GetNormalized();
	// The pitch must be normalized before it is clamped: looking down by 10 degrees can arrive as
	// 350, which would otherwise end at the upper limit instead of counting as -10.
	const float Pitch = FMath::Clamp(Control.Pitch, PlayerCameraTweakables::AimPitchMin.Get(), PlayerCameraTweakables::AimPitchMax.Get());
	return FRotator(Pitch, Control.Yaw, 0.f);
}

FVector APlayerFollowCamera::UpdateDesiredTrackingLocation(float DeltaT)
{
	if (!IsOwnerValid())
	{
		return TrackingLocation;
	}
	const UHealthComponent* Health = OwnerPlayer->GetHealthComponent();
	const USkeletalMeshComponent* Mesh = OwnerPlayer->GetMesh();
	FVector Desired;
	if (Health->IsAlive() && Mesh != nullptr)
	{
		// Subtracted as a plain vector: the mesh's own offset is what the camera ignores.
		Desired = Mesh->GetComponentLocation() - OwnerPlayer->MeshInitialTransform.GetLocation();
	}
	else
	{
		Desired = OwnerPlayer->GetRootComponent() != nullptr ? OwnerPlayer->GetActorLocation() : FVector::ZeroVector;
	}
	// Height has its own speed, so the Z of the vector result below is thrown away. From 0 towards
	// 100 at speed 5, a step of 0.1 seconds covers half the gap and gives 50; a speed of 0 or less
	// jumps straight to the goal.
	const float Z = FMath::FInterpTo(TrackingLocation.Z, Desired.Z, DeltaT, CurrentCharacterTrackingSpeedZ);
	const FVector XY = FMath::VInterpTo(TrackingLocation, Desired, DeltaT, CurrentCharacterTrackingSpeedXY);
	TrackingLocation = FVector(XY.X, XY.Y, Z);
	return TrackingLocation;
}

void APlayerFollowCamera::UpdateVelocityZTilt(float DeltaT)
{
	if (CurrentMaxVelocityZTilt <= 0.f || VelocityZTiltAmounts == nullptr || !IsOwnerValid())
	{
		return;
	}
	const float Decrease = PlayerCameraTweakables::VelocityZTiltInterpSpeedDecrease.Get();
	if (OwnerPlayer->bIsGrounded)
	{
		CurrentVelocityZTilt = FMath::FInterpTo(CurrentVelocityZTilt, 0.f, DeltaT, Decrease);
		return;
	}
	const float Target = VelocityZTiltAmounts->GetFloatValue(OwnerPlayer->GetRealizedVelocity().Z) * CurrentMaxVelocityZTilt;
	// Easing back towards zero is slower than tilting away from it.
	const bool bEasingBack = Target == 0.f
		|| (FMath::Sign(Target) == FMath::Sign(CurrentVelocityZTilt) && FMath::Abs(CurrentVelocityZTilt) >= FMath::Abs(Target));
	// With a target of 5, a tilt of 8 eases back at the decrease speed, while tilts of 3 or -3
	// still have to build up and use the increase speed.
	const float Speed = bEasingBack ? Decrease : PlayerCameraTweakables::VelocityZTiltInterpSpeedIncrease.Get();
	CurrentVelocityZTilt = FMath::FInterpTo(CurrentVelocityZTilt, Target, DeltaT, Speed);
}

void APlayerFollowCamera::PlaceOnBoom(float DeltaT)
{
	FCollisionQueryParams Params(PlayerFollowCameraImpl::TraceTag(), false, this);
	// Nothing of the filmed player's own (capsule, mesh, held gear) ever shortens its boom.
	if (IsOwnerValid())
	{
		Params.AddIgnoredActor(OwnerPlayer);
	}
	FHitResult Hit;
	// This sweep only measures how blocked the unbent boom is. With the bends included, a bend
	// that cleared the obstacle would lower its own cause and swing back.
	const bool bFirstHit = DoCameraTrace(0.f, CurrentVelocityZTilt, Hit, Params);
	const float BoomLength = FVector::Dist(LastTraceStart, LastTraceEnd);
	// A boom of 400 that is stopped at 300 is obstructed by 0.25. The length check keeps a boom of
	// no length from dividing by zero.
	const float Obstruction = bFirstHit && BoomLength > KINDA_SMALL_NUMBER ? 1.f - Hit.Distance / BoomLength : 0.f;
	if (AdjustAmounts != nullptr)
	{
		const FVector Bend = AdjustAmounts->GetVectorValue(Obstruction);
		const float Speed = PlayerCameraTweakables::AdjustInterpSpeed.Get();
		CurrentAdjustYawMod = FMath::FInterpTo(CurrentAdjustYawMod, PlayerCameraTweakables::AdjustYawMax.Get() * Bend.Z, DeltaT, Speed);
		CurrentAdjustPitchMod = FMath::FInterpTo(CurrentAdjustPitchMod, PlayerCameraTweakables::AdjustPitchMax.Get() * Bend.Y, DeltaT, Speed);
	}
	// The sweep that counts: it replaces Hit and the stored boom ends, which the lines below rely
	// on.
	const bool bSecondHit = DoCameraTrace(CurrentAdjustYawMod, CurrentAdjustPitchMod + CurrentVelocityZTilt, Hit, Params);
	TracePercentLast = CalcTracePercent(Hit, DeltaT);
	FVector Location;
	if (bSecondHit)
	{
		// At the sweep's stop whatever the zoom speeds: only the recorded percent eases.
		Location = Hit.Location;
	}
	else if (TracePercentLast >= 1.f)
	{
		// FInterpTo snaps to its goal once it is close, so the percent does reach 1 after an
		// obstacle has gone.
		Location = LastTraceEnd;
	}
	else
	{
		Location = LastTraceStart + (LastTraceEnd - LastTraceStart) * TracePercentLast;
	}
	SetActorLocation(Location);
}

bool APlayerFollowCamera::DoCameraTrace(float YawMod, float PitchMod, FHitResult& OutHit, FCollisionQueryParams Params)
{
	const float BasePitch = PitchBoomApplyAmounts != nullptr ? PitchBoomApplyAmounts->GetFloatValue(AppliedControlRotation.Pitch) : AppliedControlRotation.Pitch;
	const FRotator Boom(BasePitch + CurrentTracePitchMod + PitchMod, AppliedControlRotation.Yaw + CurrentTraceYawMod + YawMod, 0.f);
	const FVector Direction = Boom.Vector();
	// The start offset turns with the yaw alone, so looking up or down does not shift the pivot.
	FVector Start = AcceptedTrackingLocation + FRotator(0.f, Boom.Yaw, 0.f).RotateVector(CurrentTraceStartLocation);
	const float LengthFactor = PitchBoomLengthMultiplier != nullptr ? PitchBoomLengthMultiplier->GetFloatValue(AppliedControlRotation.Pitch) : 1.f;
	// The length factor scales the distance and the socket offset together: at 0.5 a distance of
	// 400 puts the end 200 behind the start, with half the offset.
	const FVector End = Start - Direction * (LengthFactor * CurrentTargetDistance) + LengthFactor * Boom.RotateVector(CurrentSocketOffset);
	if (PlayerCameraTweakables::StartTraceFromPlayerCollision.Get() && IsOwnerValid())
	{
		// Start at the edge of the character's capsule instead of inside it.
		FVector OnCapsule;
		const UCapsuleComponent* Capsule = OwnerPlayer->GetCapsuleComponent();
		if (Capsule != nullptr && Capsule->GetClosestPointOnCollision(End, OnCapsule) >= 0.f)
		{
			// Projecting the capsule point onto the boom keeps the sweep on the same line; the
			// boom only gets shorter at the character's end.
			Start = FMath::ClosestPointOnLine(Start, End, OnCapsule);
		}
	}
	LastTraceStart = Start;
	LastTraceEnd = End;
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		// A hit result without a blocking hit, so CalcTracePercent takes the whole boom as free.
		OutHit = FHitResult(1.f);
		return false;
	}
	return World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, ECC_Camera, FCollisionShape::MakeSphere(CurrentTraceRadius), Params);
}

float APlayerFollowCamera::CalcTracePercent(const FHitResult& Hit, float DeltaT) const
{
	const FVector Reached = Hit.bBlockingHit ? Hit.Location : LastTraceEnd;
	const float Length = FVector::Dist(LastTraceStart, LastTraceEnd);
	// A stop 100 along a boom of 400 gives 0.25. Coming from 1 with a zoom-in speed of 5, a step
	// of 0.1 seconds records 0.625.
	const float Target = Length > KINDA_SMALL_NUMBER ? FVector::Dist(Reached, LastTraceStart) / Length : 1.f;
	const float Speed = Target < TracePercentLast ? PlayerCameraTweakables::CollisionZoomInSpeed.Get() : PlayerCameraTweakables::CollisionZoomOutSpeed.Get();
	return Speed > 0.f ? FMath::FInterpTo(TracePercentLast, Target, DeltaT, Speed) : Target;
}
