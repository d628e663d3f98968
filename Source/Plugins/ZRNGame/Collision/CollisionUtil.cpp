#include "Collision/CollisionUtil.h"

#include "ZRNConeMath.h"

bool FCollisionUtil::SphereConeIntersection(const FVector& SphereCenter, float SphereRadius, const FVector& Apex, const FVector& ConeAxis, float Length, float HalfAngle)
{
	return ZRNConeMath::SphereIntersectsCone(SphereCenter, SphereRadius, Apex, Apex + ConeAxis * Length, FMath::RadiansToDegrees(HalfAngle));
}
