// A bullet's light.
#include "Game/Bullets/BulletInstance.h"

#include "Components/PointLightComponent.h"
#include "Game/Bullets/BulletManager.h"

// A light is asked for only while the bullet's scaled sphere touches the capsule, and a newly
// attached one is not positioned here until the next call.
void FBulletInstance::UpdateLight(ABulletManager& Owner, const FVector& CapsuleStart, const FVector& CapsuleEnd, float CapsuleRadius)
{
	const FVector Closest = FMath::ClosestPointOnSegment(Position, CapsuleStart, CapsuleEnd);
	const bool bInside = FVector::DistSquared(Position, Closest) <= FMath::Square(GetScaledRadius() + CapsuleRadius);
	UPointLightComponent* Lent = Light.Get();
	if (!Lent)
	{
		if (bInside)
		{
			Owner.AttachLight(*this);
		}
		return;
	}
	if (bInside)
	{
		Lent->SetWorldLocationAndRotation(Position, OrientationOf(Direction));
		return;
	}
	Owner.ReleaseLight(*this);
}

int32 FBulletInstance::GetDistanceLevel(const TArray<float>& Thresholds) const
{
	// Thresholds must ascend: with {1000, 3000}, a distance of 2000 gives 1, and 3000 or more
	// gives 2, one past the last index.
	for (int32 Level = 0; Level < Thresholds.Num(); ++Level)
	{
		if (ListenerDistanceSquared < FMath::Square(Thresholds[Level]))
		{
			return Level;
		}
	}
	return Thresholds.Num();
}
