#pragma once

#include "CoreMinimal.h"

class APlayerController;

// Camera helpers of the in-house camera plug-in.
struct ZRNCAMERA_API FCameraUtil
{
	// The screen aspect the projection assumes (width over height).
	static constexpr float ScreenAspect = 16.f / 9.f;

	// Where World lies on the player's screen: -1..1 on both axes from edge to edge, 0 at the
	// centre, X to the right and Y up, by the camera manager's location, rotation and horizontal
	// field of view at the aspect above. False for a point behind the camera, without a camera
	// or with a field of view that is not between 0 and 180 degrees.
	static bool GetPlayerViewProjectionLocation(const APlayerController* PlayerController, const FVector& World, FVector2D& OutScreen);
};
