/*
 * Builds, resets and reverses hit records, and resolves their weak actor and component pointers on
 * each call.
 */
#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

FHitResult::FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLoc, const FVector& HitNorm)
	: FHitResult()
{
	// One point and one normal fill both pairs, as for a line trace.
	Location = ImpactPoint = HitLoc;
	Normal = ImpactNormal = HitNorm;
	Actor = InActor;
	Component = InComponent;
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
	const FVector SavedStart = TraceStart;
	const FVector SavedEnd = TraceEnd;
	// Init overwrites the whole record, so the trace ends are saved before it and Time is set
	// after it.
	Init();
	Time = InTime;
	if (bPreserveTraceData)
	{
		TraceStart = SavedStart;
		TraceEnd = SavedEnd;
	}
}

AActor* FHitResult::GetActor() const
{
	return Actor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
	return Component.Get();
}

FHitResult FHitResult::GetReversedHit(const FHitResult& Hit)
{
	FHitResult Result(Hit);
	Result.Normal = -Result.Normal;
	Result.ImpactNormal = -Result.ImpactNormal;
	Swap(Result.BoneName, Result.MyBoneName);
	return Result;
}
