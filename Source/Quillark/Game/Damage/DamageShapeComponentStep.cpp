// The damage shape's step: slices, smoothing, blocking and wall effects.
#include "Game/Damage/DamageShapeComponent.h"

#include "CollisionQueryParams.h"
#include "EffectContainer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Math/RotationMatrix.h"
#include "PhysicsEngine/BodySetup.h"

namespace
{
	// The project's ground trace channel.
	constexpr ECollisionChannel GroundChannel = ECC_GameTraceChannel8;
	// How far below a slice's reference height the ground trace reaches, in world units.
	constexpr float GroundTraceDepth = 10000.f;
	constexpr float NeighbourWeight = 0.33333334f;

	FCollisionQueryParams TraceParamsFor(const AActor* Owner)
	{
		// The owner and its instigator are ignored, so a shape is not lifted or blocked by whoever
		// carries or caused it.
		FCollisionQueryParams Params(TEXT("UDamageShapeComponent"), false, Owner);
		if (Owner != nullptr && Owner->GetInstigator() != nullptr)
		{
			Params.AddIgnoredActor(Owner->GetInstigator());
		}
		return Params;
	}

	// Z moves towards Target at Rate per second, never past it.
	float Approach(float Z, float Target, float Rate, float DeltaTime)
	{
		// The clamp is what prevents overshoot. At a rate of 30, a step of 1/60 s closes half the
		// gap, and a step of 1/30 s or longer lands on the target.
		return Z + (Target - Z) * FMath::Clamp(Rate * DeltaTime, 0.f, 1.f);
	}

	// World to local; a zero scale component gives 0 rather than a division by zero.
	FVector ToLocal(const FTransform& Transform, const FVector& World)
	{
		return Transform.GetRotation().UnrotateVector(World - Transform.GetLocation()) * FTransform::GetSafeScaleReciprocal(Transform.GetScale3D());
	}

	// Facing from the slice towards the component's origin.
	FRotator WallEffectRotation(const FTransform& Transform, const FVector& Position)
	{
		return (Transform.GetRotation() * FRotationMatrix::MakeFromX(-Position).ToQuat()).Rotator();
	}
}

// Moves the slices one step: heights first, half of them by trace and half from neighbours, then
// smoothing and blocking. Data must be valid, which TickComponent checks before calling.
void UDamageShapeComponent::StepSlices(float DeltaTime)
{
	const ADamageSpline* Spline = Data->GetSplineObject();
	// The halves index the spline's slices by the component's slice number, so nothing moves
	// unless both counts agree.
	if (Spline == nullptr || Spline->Slices.Num() != CurSliceDataList.Num() || CurSliceDataList.Num() == 0)
	{
		return;
	}
	const FTransform& Transform = GetComponentTransform();
	const float Radius = Spline->GetRadius();
	const FVector Scale = Transform.GetScale3D();
	// World height at which a slice is held above the ground, with a margin of 25. Unrotated and
	// unscaled, a radius of 50 gives 75, and the trace then starts 100 above. Rotating the vector
	// lets a tilted component's radius count towards the height.
	const float Lift = Transform.GetRotation().RotateVector(FVector(Radius * Scale.X, 0.f, Radius * ShapeScale.Z * Scale.Z)).Z + 25.f;
	const float TraceUp = FMath::Max(Lift, 100.f);
	const bool bSimple = EnemyTweakables::SimpleDamageShapes.Get();
	const bool bFollowGround = Data->HasBehaviorFlag(EDamageShapeFlags::FOLLOW_GROUND) && !bSimple;
	// Simple mode drops the obstacle flag and all ground traces, but a type with physics
	// collisions still blocks.
	const bool bBlocking = (Data->HasBehaviorFlag(EDamageShapeFlags::BLOCKED_BY_OBSTACLES) && !bSimple) || Data->bEnablePhysicsCollisions;
	const bool bGroundTraces = !bSimple
		&& (Data->HasBehaviorFlag(EDamageShapeFlags::GROUND_COLLISIONS) || Data->HasBehaviorFlag(EDamageShapeFlags::FOLLOW_GROUND)
			|| Data->HasBehaviorFlag(EDamageShapeFlags::BLOCKED_BY_OBSTACLES) || Data->bEnablePhysicsCollisions);
	StepTracedHalf(DeltaTime, *Spline, Transform, Lift, TraceUp, bGroundTraces, bFollowGround);
	// Flipping between the calls gives the second one the slices the first skipped. The next step
	// begins with the flipped value, so each slice is traced every other step. The traced half
	// must go first, as the other half reads its fresh GroundZ.
	TraceParity ^= 1;
	StepOtherHalf(DeltaTime, *Spline);
	SmoothAndBlock(DeltaTime, Transform, bBlocking);
	bFirstStep = false;
}

void UDamageShapeComponent::StepTracedHalf(float DeltaTime, const ADamageSpline& Spline, const FTransform& Transform, float Lift, float TraceUp, bool bGroundTraces,
	bool bFollowGround)
{
	const float Radius = Spline.GetRadius();
	const float OffsetZ = Data->HasBehaviorFlag(EDamageShapeFlags::BOTTOM_ALIGNMENT) ? Radius * ShapeScale.Z : 0.f;
	const FCollisionQueryParams Params = bGroundTraces ? TraceParamsFor(GetOwner()) : FCollisionQueryParams::DefaultQueryParam;
	const UWorld* World = GetWorld();
	for (int32 I = TraceParity; I < CurSliceDataList.Num(); I += 2)
	{
		FSliceData& Slice = CurSliceDataList[I];
		const FVector& Centre = Spline.Slices[I].Centre;
		float X = Centre.X * ShapeScale.X;
		float Y = Centre.Y * ShapeScale.Y;
		const float SplineZ = Centre.Z + OffsetZ;
		float Target = SplineZ;
		if (bGroundTraces && World != nullptr)
		{
			// Starting from the last ground height, when that is higher, keeps the trace above
			// ground the slice has already climbed.
			const float Highest = FMath::Max(SplineZ, Slice.GroundZ);
			const FVector Above = Transform.TransformPosition(FVector(X, Y, Highest));
			FHitResult Hit;
			const bool bHit = World->LineTraceSingleByChannel(Hit, Above + FVector(0.f, 0.f, TraceUp), Above - FVector(0.f, 0.f, GroundTraceDepth), GroundChannel, Params);
			if (!bHit || Hit.bStartPenetrating)
			{
				// With no ground found, or a start inside geometry, the slice holds its height
				// instead of dropping to the spline.
				Target = Highest;
			}
			else if (Hit.Distance < TraceUp + Lift || bFollowGround)
			{
				// Distance is measured from the raised start, so with TraceUp 100 and Lift 75
				// ground up to 75 below the reference height is taken. Farther ground needs
				// FOLLOW_GROUND, else the spline height stands. X and Y are converted back as
				// well, since world up need not be local up on a tilted component.
				const FVector OnGround = ToLocal(Transform, FVector(Hit.Location.X, Hit.Location.Y, Hit.Location.Z + Lift));
				X = OnGround.X;
				Y = OnGround.Y;
				Target = OnGround.Z;
			}
		}
		// Stored before easing: the next trace and the untraced neighbours build on the goal, not
		// on the height reached so far.
		Slice.GroundZ = Target;
		// Slices rise faster than they sink: in a step of 0.01 s they close 30% of the gap upwards
		// but 10% downwards.
		const float NewZ = Approach(Slice.Position.Z, Target, Slice.Position.Z < Target ? 30.f : 10.f, DeltaTime);
		// On the first step there is no earlier place to sweep from, so both positions start out
		// equal.
		Slice.PreviousPosition = bFirstStep ? FVector(X, Y, NewZ) : Slice.Position;
		Slice.Position = FVector(X, Y, NewZ);
	}
}

void UDamageShapeComponent::StepOtherHalf(float DeltaTime, const ADamageSpline& Spline)
{
	const int32 Count = CurSliceDataList.Num();
	for (int32 I = TraceParity; I < Count; I += 2)
	{
		FSliceData& Slice = CurSliceDataList[I];
		const FVector& Centre = Spline.Slices[I].Centre;
		// No trace of its own: the higher of its own, its next neighbour's and the spline's height.
		const float Target = FMath::Max3(CurSliceDataList[(I + 1) % Count].GroundZ, Slice.GroundZ, Centre.Z);
		// As a maximum that includes its own old value, this can only rise here; it comes down
		// when the slice is next traced. With an odd count the last slice's neighbour may be slice
		// 0 of the same half, already updated in this loop.
		Slice.GroundZ = Target;
		const float NewZ = Approach(Slice.Position.Z, Target, Slice.Position.Z < Target ? 20.f : 5.f, DeltaTime);
		const FVector Position(Centre.X * ShapeScale.X, Centre.Y * ShapeScale.Y, NewZ);
		Slice.PreviousPosition = bFirstStep ? Position : Slice.Position;
		Slice.Position = Position;
	}
}

void UDamageShapeComponent::SmoothAndBlock(float DeltaTime, const FTransform& Transform, bool bBlocking)
{
	const UClass* WallEffectClass = Data->WallEffectClass.Get();
	const bool bWallEffects = WallEffectClass != nullptr && WallEffectClass->IsChildOf(AEffectContainer::StaticClass()) && !WallEffectClass->IsPendingKill();
	const bool bObstacleTraces = bWallEffects || bBlocking;
	const FCollisionQueryParams Params = bObstacleTraces ? TraceParamsFor(GetOwner()) : FCollisionQueryParams::DefaultQueryParam;
	// Reaches 1 at steps of 1/60 s or longer; at 1/120 s the height moves halfway to the average.
	const float Smoothing = FMath::Min(60.f * DeltaTime, 1.f);
	const int32 Count = CurSliceDataList.Num();
	const UWorld* World = GetWorld();
	for (int32 I = 0; I < Count; ++I)
	{
		FSliceData& Slice = CurSliceDataList[I];
		// Handled ahead of the active check below, so an effect goes on following and counting
		// down after its slice was switched off.
		if (IsValid(Slice.WallEffect))
		{
			MoveWallEffect(Slice, DeltaTime, Transform);
		}
		// The slice before was smoothed already this pass (for the first, the last one was not).
		const float Neighbours = CurSliceDataList[(I + Count - 1) % Count].Position.Z + Slice.Position.Z + CurSliceDataList[(I + 1) % Count].Position.Z;
		const float From = Slice.PreviousPosition.Z;
		// Eases from the previous height to the average of three. From 0, with heights 30, 60 and
		// 30, the average is 40, and a smoothing of 0.5 gives 20. Inactive slices are smoothed
		// too, since their neighbours read them.
		Slice.Position.Z = From + (Neighbours * NeighbourWeight - From) * Smoothing;
		if (!Slice.bActive || !bObstacleTraces || World == nullptr)
		{
			continue;
		}
		FHitResult Hit;
		// Both ends use the current transform, so this covers the slice's motion within the shape,
		// not the movement of the component itself.
		if (!World->LineTraceSingleByChannel(Hit, Transform.TransformPosition(Slice.PreviousPosition), Transform.TransformPosition(Slice.Position), GroundChannel, Params))
		{
			Slice.bWallContact = false;
			continue;
		}
		if (bBlocking)
		{
			Slice.bActive = false;
			TArray<FKBoxElem>& Boxes = GetBodySetup()->AggGeom.BoxElems;
			if (Boxes.Num() > 0)
			{
				// Boxes are packed one per active segment and placed anew by each pass, so it
				// doesn't matter which is dropped, only that the count shrinks. The memory is
				// kept.
				Boxes.Pop(false);
			}
		}
		// One spawn per contact: no second effect while the first is tracked or the slice keeps
		// hitting something.
		if (bWallEffects && !IsValid(Slice.WallEffect) && !Slice.bWallContact)
		{
			SpawnWallEffect(Slice, Transform);
		}
		Slice.bWallContact = true;
	}
}

// Expects a valid WallEffect, which the caller has checked.
void UDamageShapeComponent::MoveWallEffect(FSliceData& Slice, float DeltaTime, const FTransform& Transform) const
{
	Slice.WallEffectTimeLeft -= DeltaTime;
	if (Slice.WallEffectTimeLeft <= 0.f)
	{
		// Left where it is, to play out.
		Slice.WallEffect = nullptr;
		return;
	}
	Slice.WallEffect->SetActorLocationAndRotation(Transform.TransformPosition(Slice.Position), WallEffectRotation(Transform, Slice.Position));
	Slice.WallEffect->SetActorScale3D(FVector(1.f, 1.f, 1.f));
}

void UDamageShapeComponent::SpawnWallEffect(FSliceData& Slice, const FTransform& Transform)
{
	FActorSpawnParameters Params;
	Params.Owner = GetOwner();
	const FVector Location = Transform.TransformPosition(Slice.Position);
	const FRotator Rotation = WallEffectRotation(Transform, Slice.Position);
	// The world is used unchecked because SmoothAndBlock moves on to the next slice when there is
	// none.
	AActor* Effect = GetWorld()->SpawnActor(Data->WallEffectClass.Get(), &Location, &Rotation, Params);
	// An untracked effect is not remembered on the slice, so only bWallContact keeps the next step
	// from spawning another.
	if (Effect != nullptr && Data->WallEffcetTrackedTime > 0.f)
	{
		Slice.WallEffect = Effect;
		Slice.WallEffectTimeLeft = Data->WallEffcetTrackedTime;
	}
}
