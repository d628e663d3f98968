/*
 * Simulates a thrown point or sphere under constant gravity, and solves for the launch velocity
 * that carries it from one point to another. The solver finds the arc in closed form, then, if
 * tracing is asked for, runs the simulator along it and turns a blocking hit into failure. Both
 * take gravity through the same helper. Their results read in opposite ways: the simulator returns
 * true on a hit, the solver on a usable velocity.
 */
#include "Kismet/GameplayStatics.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/World.h"

namespace
{
	float GravityOf(const UWorld* World, float OverrideGravityZ)
	{
		if (OverrideGravityZ != 0.f)
		{
			return OverrideGravityZ;
		}
		return World != nullptr ? World->GetGravityZ() : -980.f;
	}

	// A swept sphere (or a line) from A to B; true on a blocking hit.
	bool TraceStep(const UWorld* World, const FVector& A, const FVector& B, float Radius, ECollisionChannel Channel, const TArray<AActor*>& Ignored, FHitResult& OutHit)
	{
		FCollisionQueryParams Params(TEXT("PredictProjectilePath"), false);
		Params.AddIgnoredActors(Ignored);
		if (Radius > 0.f)
		{
			return World->SweepSingleByChannel(OutHit, A, B, FQuat::Identity, Channel, FCollisionShape::MakeSphere(Radius), Params);
		}
		return World->LineTraceSingleByChannel(OutHit, A, B, Channel, Params);
	}
}

bool UGameplayStatics::PredictProjectilePath(const UObject* WorldContextObject, const FPredictProjectilePathParams& PredictParams, FPredictProjectilePathResult& PredictResult)
{
	// Clears points and hits left from an earlier call with the same result struct.
	PredictResult = FPredictProjectilePathResult();
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const float GravityZ = GravityOf(World, PredictParams.OverrideGravityZ);
	const float MaxTime = PredictParams.MaxSimTime;
	// One step when the frequency is too low to step within the time.
	const float StepTime = PredictParams.SimFrequency > 0.f ? FMath::Min(MaxTime, 1.f / PredictParams.SimFrequency) : MaxTime;
	FVector Location = PredictParams.StartLocation;
	FVector Velocity = PredictParams.LaunchVelocity;
	float Time = 0.f;
	PredictResult.PathData.Add({Location, Velocity, Time});
	const bool bTrace = PredictParams.bTraceWithCollision && PredictParams.bTraceWithChannel && World != nullptr;
	while (Time < MaxTime && StepTime > 0.f)
	{
		// The last step is cut so that the path ends at MaxTime: 0.12 s at 20 Hz gives steps of
		// 0.05, 0.05 and 0.02.
		const float Dt = FMath::Min(StepTime, MaxTime - Time);
		const FVector NextVelocity = Velocity + FVector(0.f, 0.f, GravityZ * Dt);
		// Exact for constant gravity: the mean of the step's two velocities.
		const FVector NextLocation = Location + (Velocity + NextVelocity) * 0.5f * Dt;
		FHitResult Hit;
		if (bTrace && TraceStep(World, Location, NextLocation, PredictParams.ProjectileRadius, PredictParams.TraceChannel, PredictParams.ActorsToIgnore, Hit))
		{
			// Hit.Time is a fraction of this step, not seconds: 0.5 of a 0.05 s step begun at 0.10
			// s gives 0.125 s.
			const float HitTime = Time + Dt * Hit.Time;
			PredictResult.HitResult = Hit;
			PredictResult.LastTraceDestination = {Hit.Location, Velocity + FVector(0.f, 0.f, GravityZ * Dt * Hit.Time), HitTime};
			PredictResult.PathData.Add(PredictResult.LastTraceDestination);
			return true;
		}
		Location = NextLocation;
		Velocity = NextVelocity;
		Time += Dt;
		PredictResult.PathData.Add({Location, Velocity, Time});
	}
	// PathData holds at least the start point, so Last is valid even when no step ran.
	PredictResult.LastTraceDestination = PredictResult.PathData.Last();
	return false;
}

bool UGameplayStatics::SuggestProjectileVelocity(const UObject* WorldContextObject, FVector& OutTossVelocity, FVector StartLocation, FVector EndLocation, float TossSpeed,
	bool bHighArc, float CollisionRadius, float OverrideGravityZ, ESuggestProjVelocityTraceOption TraceOption)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// Sign flipped: from here on a positive Gravity pulls down.
	const float Gravity = -GravityOf(World, OverrideGravityZ);
	const FVector Delta = EndLocation - StartLocation;
	const FVector Flat(Delta.X, Delta.Y, 0.f);
	const float X = Flat.Size();
	const float Y = Delta.Z;
	if (TossSpeed <= 0.f || !FMath::IsFinite(TossSpeed) || Delta.ContainsNaN())
	{
		return false;
	}
	const float Speed2 = TossSpeed * TossSpeed;
	if (X < UE_KINDA_SMALL_NUMBER || FMath::Abs(Gravity) < UE_KINDA_SMALL_NUMBER)
	{
		// Straight at it: up or down, or along the line without gravity.
		OutTossVelocity = Delta.GetSafeNormal() * TossSpeed;
		// Going straight up needs v^2 >= 2 g y: with speed 1000 and gravity 980 the peak is about
		// 510 units.
		return !OutTossVelocity.IsZero() && (Gravity <= 0.f || Y <= 0.f || Speed2 >= 2.f * Gravity * Y);
	}
	// tan(angle) = (v^2 -+ sqrt(v^4 - g (g x^2 + 2 y v^2))) / (g x)
	const float Discriminant = Speed2 * Speed2 - Gravity * (Gravity * X * X + 2.f * Y * Speed2);
	// Negative when no angle reaches the target at this speed.
	if (Discriminant < 0.f)
	{
		return false;
	}
	const float Root = FMath::Sqrt(Discriminant);
	// Speed 1000, gravity 980, X 500 and Y 0 give about 14.7 degrees for the low arc and 75.3 for
	// the high one.
	const float Angle = FMath::Atan((Speed2 + (bHighArc ? Root : -Root)) / (Gravity * X));
	const FVector Direction = Flat / X;
	OutTossVelocity = Direction * (TossSpeed * FMath::Cos(Angle)) + FVector(0.f, 0.f, TossSpeed * FMath::Sin(Angle));
	if (TraceOption == ESuggestProjVelocityTraceOption::DoNotTrace || World == nullptr)
	{
		return true;
	}
	FPredictProjectilePathParams Params;
	Params.StartLocation = StartLocation;
	Params.LaunchVelocity = OutTossVelocity;
	Params.bTraceWithCollision = true;
	Params.ProjectileRadius = CollisionRadius;
	// Hands on the gravity already resolved, so the traced arc is the solved one. Values near 0
	// have returned above, so this cannot be taken for "no override".
	Params.OverrideGravityZ = -Gravity;
	Params.SimFrequency = 30.f;
	// Up to the time it passes the target's distance.
	Params.MaxSimTime = X / FMath::Max(TossSpeed * FMath::Cos(Angle), UE_KINDA_SMALL_NUMBER);
	if (TraceOption == ESuggestProjVelocityTraceOption::OnlyTraceWhileAscending)
	{
		// Z / Gravity is the time to the peak. A downward launch under normal gravity gives 0, so
		// no step is traced and the velocity is accepted.
		Params.MaxSimTime = FMath::Min(Params.MaxSimTime, FMath::Max(OutTossVelocity.Z / Gravity, 0.f));
	}
	FPredictProjectilePathResult Result;
	return !PredictProjectilePath(WorldContextObject, Params, Result);
}
