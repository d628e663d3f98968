/*
 * Picks the spline a shape type reads, falling back to a class default object so that no actor
 * need be spawned.
 */
#include "Game/Damage/DamageShapeType.h"

#include "Game/Damage/DamageSpline.h"

ADamageSpline* UDamageShapeType::GetSplineObject() const
{
	if (IsValid(SplineInstance))
	{
		return SplineInstance;
	}
	UClass* Class = Silhouette.Get();
	return Class != nullptr && !Class->IsPendingKill() && Class->IsChildOf(ADamageSpline::StaticClass()) ? Cast<ADamageSpline>(Class->GetDefaultObject()) : nullptr;
}
