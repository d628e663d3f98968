// The player anim instance's foot IK: the floating capsule's height, the floor correction, the
// three asynchronous ground probes (started after physics, read at the next pre-update) and each
// foot's roll, pitch and height.
#include "Game/Animation/PlayerAnimInstance.h"

#include "Components/SkeletalMeshComponent.h"
#include "CorvainGeometryUtil.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	const FName SceneQueryTag(TEXT("PlayerAnim_DoSceneQueries"));
	// The project's eighteenth game trace channel.
	constexpr ECollisionChannel FootIKChannel = ECC_GameTraceChannel18;

	// ContainsNaN also reports infinities, so true means that all three components are finite.
	bool IsFinite(const FVector& Vector)
	{
		return !Vector.ContainsNaN();
	}
}

// On the ground the target is the measured floor distance, clamped to the movement component's
// limits; in the air it is the upper limit. In cinematic mode, or with the tweakable off, it is 0.
// The height moves there at a constant rate, so switching between these cases doesn't make the
// mesh jump.
void UPlayerAnimInstance::UpdateFloatingCapsule(float DeltaSeconds)
{
	float Target = 0.f;
	if (PlayerTweakables::AnimFixFloatingPlayerCapsule.Get() && !PlayerCharacter->IsInCinematicMode())
	{
		Target = PlayerCharacter->bIsGrounded ? FMath::Clamp(PlayerCharacter->GetFloorDistance(), UCharacterMovementComponent::MIN_FLOOR_DIST, UCharacterMovementComponent::MAX_FLOOR_DIST)
											  : UCharacterMovementComponent::MAX_FLOOR_DIST;
	}
	FloatingTargetHeight = Target;
	PlayerCapsuleFloatingHeight = FMath::FInterpConstantTo(PlayerCapsuleFloatingHeight, Target, DeltaSeconds, PlayerTweakables::AnimFixFloatingPlayerCapsuleInterpSpeed.Get());
}

bool UPlayerAnimInstance::IsUsableHit(const FHitResult& Hit, const UCharacterMovementComponent* Movement) const
{
	// With walkable checks on, a missing movement component rejects the hit; with them off, any
	// blocking hit will do.
	return Hit.bBlockingHit && (!PlayerTweakables::AnimFootIKDoWalkableChecks.Get() || (Movement != nullptr && Movement->IsWalkable(Hit)));
}

void UPlayerAnimInstance::UpdateFloorCorrection(float DeltaSeconds)
{
	const UCharacterMovementComponent* Movement = PlayerCharacter->GetCharacterMovement();
	float Target = 0.f;
	if (PlayerCharacter->bIsGrounded && !FloorHitResult.bStartPenetrating && IsUsableHit(FloorHitResult, Movement))
	{
		// Height of the probed floor over the floor the capsule found. With the default range, 110
		// against 100 gives 10, while 160 against 100 gives 60 and is cut to 45. Without a usable
		// hit the target stays 0 and the correction eases away.
		Target = FMath::Clamp(FloorHitResult.ImpactPoint.Z - PlayerCharacter->GetFloorHitBelow().ImpactPoint.Z, FloorCorrectionZRange.X, FloorCorrectionZRange.Y);
	}
	// A non-finite probe leaves the mesh where it is.
	FloorCorrectionZTarget = FMath::IsFinite(Target) ? Target : 0.f;
	FloorCorrectionZ = FMath::FInterpTo(FloorCorrectionZ, FloorCorrectionZTarget, DeltaSeconds, FloorCorrectionZInterpSpeed);
}

void UPlayerAnimInstance::SecondaryUpdate(float DeltaSeconds)
{
	if (!PlayerTweakables::AnimFootIKUseCppVersion.Get() || !IsValid(PlayerCharacter))
	{
		return;
	}
	// The sockets are sampled before the sweeps, which start from these locations. Without a mesh
	// the last samples are used again.
	if (const USkeletalMeshComponent* Mesh = GetOwningComponent())
	{
		LeftFootData.SockectLocation = Mesh->GetSocketLocation(LeftFootIKSocketName);
		RightFootData.SockectLocation = Mesh->GetSocketLocation(RightFootIKSocketName);
	}
	DoSceneQueries(PlayerCharacter, DeltaSeconds);
}

void UPlayerAnimInstance::DoSceneQueries(APlayerCharacter* Player, float DeltaSeconds)
{
	UWorld* World = GetWorld();
	if (!IsValid(World) || !IsValid(Player))
	{
		return;
	}
	FCollisionQueryParams Params(SceneQueryTag, true, Player);
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(PlayerTweakables::AnimFootIKSweepRadius.Get());
	// The order in which sweeps are added below is a contract: ProcessSceneQueries matches handles
	// to floor, left foot and right foot by index.
	SceneQueryHandles.Reset();
	const FVector Floor = Player->GetFloorHitBelow().ImpactPoint;
	const auto Sweep = [&](const FVector& Start, const FVector& End) {
		SceneQueryHandles.Add(World->AsyncSweepByChannel(EAsyncTraceType::Single, Start, End, FQuat::Identity, FootIKChannel, Sphere, Params));
	};
	Sweep(Floor + FVector(0.f, 0.f, FloorCorrectionZTraceAbove), Floor - FVector(0.f, 0.f, FloorCorrectionZTraceBelow));
	for (const FFootData* Foot : {&LeftFootData, &RightFootData})
	{
		// FootIKTraceBelow is negative and therefore added: by default a socket at height 10 is
		// swept from 85 down to -90.
		Sweep(Foot->SockectLocation + FVector(0.f, 0.f, FootIKTraceAbove), Foot->SockectLocation + FVector(0.f, 0.f, FootIKTraceBelow));
	}
}

// Takes over the three results together or not at all, so the floor and both feet come from the
// same set of sweeps. The handles are dropped at the end either way, so each set is tried once.
void UPlayerAnimInstance::ProcessSceneQueries()
{
	UWorld* World = GetWorld();
	if (IsValid(World) && SceneQueryHandles.Num() >= 3)
	{
		FHitResult* Results[3] = {&FloorHitResult, &LeftFootData.TraceHit, &RightFootData.TraceHit};
		FHitResult Read[3];
		bool bAllReady = true;
		for (int32 Index = 0; Index < 3 && bAllReady; ++Index)
		{
			bAllReady = World->QueryTraceData(SceneQueryHandles[Index], SceneQueryDatum);
			// After a failed query the datum may still hold the previous result, but Read is
			// copied out only when all three succeeded. A finished sweep that hit nothing is a
			// success: it stores a non-blocking hit, which clears the old ground.
			const FHitResult* Blocking = SceneQueryDatum.OutHits.FindByPredicate([](const FHitResult& Hit) { return Hit.bBlockingHit; });
			Read[Index] = Blocking != nullptr ? *Blocking : FHitResult(1.f);
		}
		if (bAllReady)
		{
			MissedSceneQueryFrames = 0;
			for (int32 Index = 0; Index < 3; ++Index)
			{
				*Results[Index] = Read[Index];
			}
		}
		else
		{
			// Late results are dropped: the previous hits stay in use.
			++MissedSceneQueryFrames;
		}
	}
	else if (SceneQueryHandles.Num() > 0)
	{
		++MissedSceneQueryFrames;
	}
	SceneQueryHandles.Reset();
}

void UPlayerAnimInstance::UpdateFootIKData(const APlayerCharacter* Player, float DeltaTime, bool bMoving, bool bRunning)
{
	const USkeletalMeshComponent* Mesh = GetOwningComponent();
	if (!IsValid(Player) || Mesh == nullptr)
	{
		return;
	}
	const FRotator Rotation = Player->GetActorRotation();
	FVector Base = Mesh->GetComponentLocation();
	if (PlayerTweakables::AnimFootIKApplyFloatingPlayerCapsule.Get())
	{
		// The capsule hovers above the floor, so the base is lowered by that gap before foot
		// heights are measured from it.
		Base.Z -= PlayerCapsuleFloatingHeight;
	}
	const float ReferenceHeight = Base.Z + FloorCorrectionZ;
	const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
	const float Speed = Movement != nullptr ? Movement->Velocity.Size2D() : 0.f;
	const float Range = ZOffsetInterpSpeedInputRange.Y - ZOffsetInterpSpeedInputRange.X;
	// Speed 450 in the default range 200 to 700 gives 0.5, and so an upward interpolation speed of
	// 30 between 20 and 40. A range of no width becomes a step at its upper end instead of a
	// division by zero.
	const float Alpha = FMath::Abs(Range) < 1e-8f ? (Speed >= ZOffsetInterpSpeedInputRange.Y ? 1.f : 0.f) : FMath::Clamp((Speed - ZOffsetInterpSpeedInputRange.X) / Range, 0.f, 1.f);
	FootOffsetUpInterpSpeed = FMath::Lerp(ZOffsetInterpSpeedValueRange.X, ZOffsetInterpSpeedValueRange.Y, Alpha);
	FootOffsetDownInterpSpeed = 20.f;
	// Both feet run before the pelvis is set. While moving, their limits therefore use the pelvis
	// offset of the previous call.
	ProcessFoot(LeftFootData, Base, bMoving, bRunning, Movement, Rotation, ReferenceHeight, DeltaTime);
	ProcessFoot(RightFootData, Base, bMoving, bRunning, Movement, Rotation, ReferenceHeight, DeltaTime);
	if (!bMoving)
	{
		// Standing, the pelvis follows the lower foot but never rises: offsets of -12 and 3 give
		// -12, 4 and 3 give 0.
		PelvisOffsetZ = FMath::Min3(LeftFootData.IKOffset.Z, RightFootData.IKOffset.Z, 0.f);
		return;
	}
	// The steeper of the two slopes counts, whatever its sign: -20 forward and 5 sideways read the
	// curve at 20. Without a curve the last offset stays.
	if (const UCurveFloat* Curve = bRunning ? PelvisOffsetRunning : PelvisOffsetWalking)
	{
		const FCurrentPlayerStatus& Status = Player->CurrentPlayerStatus;
		PelvisOffsetZ = Curve->GetFloatValue(FMath::Max(FMath::Abs(Status.SlopeAngleForward), FMath::Abs(Status.SlopeAngleRight)));
	}
}

// Eases the limits first, clamps the target from the ground hit to them, then eases the foot
// towards that target. Without a usable, finite hit the target is zero, so the foot returns to its
// animated pose.
void UPlayerAnimInstance::ProcessFoot(FFootData& Foot, const FVector& Base, bool bMoving, bool bRunning, const UCharacterMovementComponent* Movement, const FRotator& Rotation,
	float ReferenceHeight, float DeltaTime)
{
	const FVector Forward = Rotation.RotateVector(FVector(1.f, 0.f, 0.f));
	const bool bInFront = (Foot.SockectLocation.X - Base.X) * Forward.X + (Foot.SockectLocation.Y - Base.Y) * Forward.Y >= 0.f;
	FVector Min = FootIKLimitsIdleMin;
	FVector Max = FootIKLimitsIdleMax;
	if (bMoving)
	{
		Min = FootIKLimitsMovingMin;
		// The height limits shift with the pelvis. At an offset of -5 the lower limit is -15.99
		// running and -5.49 walking, and the upper limit of a foot behind the mesh is 24.99.
		Min.Z = (bRunning ? -11.f : -0.5f) + PelvisOffsetZ + 0.01f;
		Max = FootIKLimitsMovingMax;
		if (!bInFront)
		{
			Max.Z = 20.f - (PelvisOffsetZ + 0.01f);
		}
	}
	// The limits are eased too, so that starting or stopping doesn't snap a foot that the new
	// limits would clamp.
	const FVector NewMin = FMath::VInterpTo(Foot.LimitsMin, Min, DeltaTime, LimitInterpSpeed);
	const FVector NewMax = FMath::VInterpTo(Foot.LimitsMax, Max, DeltaTime, LimitInterpSpeed);
	FVector Target = FVector::ZeroVector;
	const FHitResult& Hit = Foot.TraceHit;
	if (IsUsableHit(Hit, Movement) && IsFinite(Hit.ImpactPoint) && IsFinite(Hit.ImpactNormal))
	{
		const FRotator Slope = UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Hit.ImpactNormal, Rotation);
		// ClampAngle works around the circle, so a roll of 350 counts as -10 and stays within -15
		// to 15, where a plain clamp would give 15.
		Target.X = FMath::ClampAngle(Slope.Roll, NewMin.X, NewMax.X);
		Target.Y = FMath::ClampAngle(Slope.Pitch, NewMin.Y, NewMax.Y);
		float Height = Hit.ImpactPoint.Z - ReferenceHeight;
		const AActor* HitActor = Hit.GetActor();
		if (HitActor != nullptr && HitActor->ActorHasTag(StairsActorTagName) && bMoving && PlayerCharacter != nullptr && PlayerTweakables::AnimFootIKUseStairsFix.Get()
			&& (bRunning || PlayerTweakables::AnimFootIKUseStairsFixWhenWalking.Get()))
		{
			// The floor's plane under the foot, not the step's top.
			const FVector Top = Hit.ImpactPoint + FVector(0.f, 0.f, 100.f);
			const FVector Bottom = Hit.ImpactPoint - FVector(0.f, 0.f, 100.f);
			const FHitResult& PlayerFloor = PlayerCharacter->GetFloorHitBelow();
			const FVector PlaneNormal = PlayerFloor.ImpactNormal;
			// Meets the vertical line through the hit with the plane of the player's floor. For a
			// step at 115 over a level floor at 100, Along is -200 and T is -115 / -200 = 0.575,
			// which puts the point at 215 - 115 = 100. A nearly vertical plane has no usable
			// crossing, so the hit's own height stays.
			const float Along = FVector::DotProduct(Bottom - Top, PlaneNormal);
			if (FMath::Abs(Along) > 1e-8f)
			{
				const float T = FVector::DotProduct(PlayerFloor.ImpactPoint - Top, PlaneNormal) / Along;
				Height = (Top + (Bottom - Top) * T).Z - ReferenceHeight;
			}
		}
		Target.Z = FMath::Clamp(Height, NewMin.Z, NewMax.Z);
	}
	const float ZSpeed = Target.Z >= Foot.IKOffset.Z ? FootOffsetUpInterpSpeed : FootOffsetDownInterpSpeed;
	const FVector2D Angles = FMath::Vector2DInterpTo(FVector2D(Foot.IKOffset.X, Foot.IKOffset.Y), FVector2D(Target.X, Target.Y), DeltaTime, RotationOffsetInterpSpeed);
	Foot.IKOffset.X = Angles.X;
	Foot.IKOffset.Y = Angles.Y;
	// Foot lock speeds up the height: a full lock adds 30 by default, making 20 into 50. The outer
	// Max is needed because the eased value can lag below a lower limit that has just risen.
	Foot.IKOffset.Z = FMath::Max(FMath::FInterpTo(Foot.IKOffset.Z, Target.Z, DeltaTime, ExtraZOffsetInterpSpeedFromFootLock * Foot.FootLockValue + ZSpeed), NewMin.Z);
	Foot.bInFront = bInFront;
	Foot.LimitsMin = NewMin;
	Foot.LimitsMax = NewMax;
	Foot.TargetOffset = Target;
}
