/*
 * Computes drag-free projectile flight in closed form and searches for a launch angle on top of
 * it. FindAngleToFire bisects by calling FindRange, and FindHeightAtRange when the target is met
 * on the way up. GetPointsAlongArc works separately from a velocity vector, may shorten the flight
 * at a hit, and then samples it through AppendArcPoints.
 */
#include "BallisticsLibrary.h"

#include "Engine/HitResult.h"
#include "Engine/World.h"

namespace
{
	constexpr float DefaultGravityZ = -980.f;

	// GravityZ is signed here, negative for down, unlike the positive pull that FindGravity gives.
	FVector ArcPoint(const FVector& Start, const FVector& Velocity, float GravityZ, float Time)
	{
		return Start + Velocity * Time + FVector(0.f, 0.f, 0.5f * GravityZ * Time * Time);
	}
}

bool UBallisticsLibrary::FindGravity(const UObject* WorldContextObject, float& OutGravity)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	OutGravity = -World->GetGravityZ();
	return true;
}

float UBallisticsLibrary::FindRange(const UObject* WorldContextObject, float Height, float InitialVelocity, float StartAngle, float& OutMaxHeight, float& ApexRange, float& OutFlyTime)
{
	float G = 0.f;
	if (!FindGravity(WorldContextObject, G))
	{
		return 0.f;
	}
	const float Vz = FMath::Sin(StartAngle) * InitialVelocity;
	const float Vx = FMath::Cos(StartAngle) * InitialVelocity;
	// At speed 1000, 45 degrees, height 0 and a pull of 980, Vz and Vx are about 707: the apex
	// comes after 0.72 s, 255 high and 510 away, and the fall takes as long again, for a range of
	// about 1020.
	const float ApexTime = Vz / G;
	OutFlyTime = ApexTime;
	OutMaxHeight = Vz * ApexTime + Height - 0.5f * G * ApexTime * ApexTime;
	ApexRange = Vx * ApexTime;
	// If the apex does not rise above the landing plane there is no fall to add, and the flight
	// time and range stay those of the apex.
	if (OutMaxHeight > 0.f)
	{
		OutFlyTime = ApexTime + FMath::Sqrt(2.f * OutMaxHeight / G);
	}
	return Vx * OutFlyTime;
}

float UBallisticsLibrary::FindHeightAtRange(const UObject* WorldContextObject, float TargetRange, float InitialHeight, float InitialVelocity, float StartAngle, float& OutFlyTime)
{
	float G = 0.f;
	if (!FindGravity(WorldContextObject, G))
	{
		return 0.f;
	}
	const float Time = TargetRange / (InitialVelocity * FMath::Cos(StartAngle));
	OutFlyTime = Time;
	return InitialVelocity * FMath::Sin(StartAngle) * Time + InitialHeight - 0.5f * G * Time * Time;
}

float UBallisticsLibrary::FindAngleToFire(const UObject* WorldContextObject, float InitialHeight, float InitialVelocity, float TargetDistance, float& OutMaxHeight, float& OutApexRange, float& OutFlyTime,
	float& ProjectedRange, bool& OutDirectHitBeforeApex, int32 MaxIterations, float Delta)
{
	OutDirectHitBeforeApex = false;
	float High = UE_PI * 0.5f;
	float Low = -UE_PI * 0.5f;
	float Angle = 0.f;
	for (int32 Iteration = 0; Iteration < MaxIterations; ++Iteration)
	{
		// The bracket starts at pi wide and halves each round, so nine rounds bring it under 0.01
		// whatever Delta is. If the incoming ProjectedRange already fits, the angle returned is 0
		// and the flight outputs are not computed.
		if (FMath::Abs(ProjectedRange - TargetDistance) <= Delta || High - Low <= 0.01f)
		{
			break;
		}
		const float Mid = (High + Low) * 0.5f;
		Angle = Mid;
		ProjectedRange = FindRange(WorldContextObject, InitialHeight, InitialVelocity, Mid, OutMaxHeight, OutApexRange, OutFlyTime);
		if (InitialHeight >= 0.f || TargetDistance > OutApexRange)
		{
			// Hit while falling: a steep shot past 45 degrees flies shorter as it rises.
			OutDirectHitBeforeApex = false;
			const bool bMustGrow = TargetDistance > ProjectedRange;
			// For distance 900 at speed 1000, height 0 and a pull of 980, angle 0 falls short and
			// raises Low; 45 degrees then reaches 1020, which is too far, and lowers High, so the
			// search goes on among the flatter shots.
			if (bMustGrow == (Mid > UE_PI * 0.25f))
			{
				High = Mid;
			}
			else
			{
				Low = Mid;
			}
		}
		else
		{
			// From below the target's plane, reached before the apex: aim by the height there.
			OutDirectHitBeforeApex = true;
			const float HeightThere = FindHeightAtRange(WorldContextObject, TargetDistance, InitialHeight, InitialVelocity, Mid, OutFlyTime);
			// Passing above the plane at that distance means the shot is too steep.
			if (HeightThere > 0.f)
			{
				High = Mid;
			}
			else
			{
				Low = Mid;
			}
		}
	}
	return Angle;
}

void UBallisticsLibrary::GetPointsAlongArc(const UObject* WorldContextObject, FVector StartLocation, FVector LaunchVelocity, TArray<FVector>& OutPoints, FHitResult& OutHit, int32 NumPoints, bool bTraceCollision,
	float TotalTime, ECollisionChannel TraceChannel, float GravityZ)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const float Gravity = GravityZ != 0.f ? GravityZ : (World != nullptr ? World->GetGravityZ() : DefaultGravityZ);
	if (World != nullptr && bTraceCollision && NumPoints > 1)
	{
		const float Step = TotalTime / (NumPoints - 1);
		FVector Previous = StartLocation;
		for (int32 Index = 1; Index < NumPoints; ++Index)
		{
			const FVector Point = ArcPoint(StartLocation, LaunchVelocity, Gravity, Step * Index);
			FHitResult Hit;
			if (World->LineTraceSingleByChannel(Hit, Previous, Point, TraceChannel))
			{
				OutHit = Hit;
				// The trace's fraction of its segment gives the time of the hit, also for a shot
				// with no horizontal speed to measure it by.
				TotalTime = Step * (Index - 1 + Hit.Time);
				break;
			}
			Previous = Point;
		}
	}
	AppendArcPoints(StartLocation, LaunchVelocity, OutPoints, NumPoints, TotalTime, Gravity);
}

void UBallisticsLibrary::AppendArcPoints(const FVector& StartLocation, const FVector& LaunchVelocity, TArray<FVector>& OutPoints, int32 NumPoints, float TotalTime, float GravityZ)
{
	// The start is added even when NumPoints is 0 or 1; the loop is then skipped, so NumPoints - 1
	// never divides as 0.
	OutPoints.Add(StartLocation);
	for (int32 Index = 1; Index < NumPoints; ++Index)
	{
		OutPoints.Add(ArcPoint(StartLocation, LaunchVelocity, GravityZ, TotalTime / (NumPoints - 1) * Index));
	}
}
