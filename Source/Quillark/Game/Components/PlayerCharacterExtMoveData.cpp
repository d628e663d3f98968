/*
 * Checks the client's per-move record on two points: whether its numbers are usable, and whether
 * two moves may be merged into one.
 */
#include "Game/Components/PlayerCharacterExtMoveData.h"

bool FPlayerCharacterExtMoveData::IsFinite() const
{
	// PawnYawPitch and TransformIsClientAuthorative are left out because an integer and a bool
	// cannot hold NaN or infinity.
	return !CameraLocation.ContainsNaN() && !CameraRotation.ContainsNaN() && !AimingTraceHitLocation.ContainsNaN()
		&& !AimingTraceEndLocation.ContainsNaN() && !AimingTraceStartLocation.ContainsNaN() && !MoveInputInWorldSpace.ContainsNaN()
		&& FMath::IsFinite(ActiveGravityScale) && !ActorWorldOffset.ContainsNaN() && !ClientSidePredictableLocation.ContainsNaN();
}

bool FPlayerCharacterExtMoveData::IsCombinableWith(const FPlayerCharacterExtMoveData& Other) const
{
	// Exact comparison without tolerance, so even the slightest camera turn keeps two moves apart.
	return PawnYawPitch == Other.PawnYawPitch && CameraLocation == Other.CameraLocation && CameraRotation == Other.CameraRotation
		&& MoveInputInWorldSpace == Other.MoveInputInWorldSpace && ActiveGravityScale == Other.ActiveGravityScale
		&& ActorWorldOffset == Other.ActorWorldOffset && ClientSidePredictableLocation == Other.ClientSidePredictableLocation
		&& TransformIsClientAuthorative == Other.TransformIsClientAuthorative;
}
