/*
 * Accepts a box only when all its values are finite; zero sizes pass.
 */
#include "PhysicsEngine/BodySetup.h"

bool FKBoxElem::IsValidBox() const
{
	return !Center.ContainsNaN() && !Rotation.ContainsNaN() && FMath::IsFinite(X) && FMath::IsFinite(Y) && FMath::IsFinite(Z) && X >= 0.f && Y >= 0.f
		&& Z >= 0.f;
}
