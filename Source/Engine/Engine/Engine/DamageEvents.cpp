/*
 * Gives each kind of damage event its own way to answer where an actor was hit and which way to
 * push it. The plain event estimates both from actor locations, the point event returns what it
 * stored, and the radial event pushes away from its origin.
 */
#include "Engine/DamageEvents.h"

#include "GameFramework/Actor.h"

void FDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const
{
	OutHitInfo = FHitResult();
	OutHitInfo.Actor = const_cast<AActor*>(HitActor);
	OutHitInfo.ImpactPoint = HitActor != nullptr ? HitActor->GetActorLocation() : FVector::ZeroVector;
	OutImpulseDir = (HitActor != nullptr && HitInstigator != nullptr) ? (HitActor->GetActorLocation() - HitInstigator->GetActorLocation()).GetSafeNormal() : FVector::ZeroVector;
	OutHitInfo.ImpactNormal = -OutImpulseDir;
	OutHitInfo.Normal = -OutImpulseDir;
}

void FPointDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const
{
	OutHitInfo = HitInfo;
	OutImpulseDir = ShotDirection;
}

float FRadialDamageParams::GetDamageScale(float DistanceFromEpicenter) const
{
	// Negative radii count as 0, and an outer radius below the inner one is raised to it.
	const float Inner = FMath::Max(0.f, InnerRadius);
	const float Outer = FMath::Max(OuterRadius, Inner);
	if (DistanceFromEpicenter > Outer)
	{
		return 0.f;
	}
	if (DistanceFromEpicenter <= Inner || Outer <= Inner)
	{
		return 1.f;
	}
	// With radii 100 and 300, a distance of 200 gives Alpha 0.5: falloff 1 scales by 0.5, falloff
	// 2 by 0.25.
	const float Alpha = 1.f - (DistanceFromEpicenter - Inner) / (Outer - Inner);
	return FMath::Pow(Alpha, FMath::Max(DamageFalloff, 0.f));
}

void FRadialDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const
{
	if (ComponentHits.Num() > 0)
	{
		OutHitInfo = ComponentHits[0];
	}
	else
	{
		FDamageEvent::GetBestHitInfo(HitActor, HitInstigator, OutHitInfo, OutImpulseDir);
	}
	// Replaces the direction from the instigator that the fallback above worked out.
	OutImpulseDir = (OutHitInfo.ImpactPoint - Origin).GetSafeNormal();
}
