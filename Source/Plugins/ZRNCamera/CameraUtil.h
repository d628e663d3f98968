#pragma once

#include "CoreMinimal.h"

class APlayerController;
struct FConvexVolume;

// Camera helpers of the in-house camera plug-in.
struct ZRNCAMERA_API FCameraUtil
{
	// The screen aspect the projection assumes (width over height).
	static constexpr float ScreenAspect = 16.f / 9.f;

	// Where World lies on the player's screen: -1..1 on both axes from edge to edge, 0 at the
	// centre, X to the right and Y up, by the camera manager's location, rotation and horizontal
	// field of view at the aspect above; beyond -1..1 off screen. A point behind the camera is
	// divided by its distance behind (|W|), so it answers on its own side of the view, and a
	// caller that needs the point in front tests that itself. False only when nothing can be
	// projected: without a camera, with a field of view that is not between 0 and 180 degrees, or
	// for a point in the camera's own plane (W = 0).
	static bool GetPlayerViewProjectionLocation(const APlayerController* PlayerController, const FVector& World, FVector2D& OutScreen);

	// Whether a sphere of Radius at Location lies at least partly inside the player's view
	// frustum (FCameraViewFrustum of the controller). False without a controller.
	static bool IsInView(const APlayerController* PlayerController, const FVector& Location, float Radius);

	// The player's view as five planes (the four sides at the camera manager's horizontal field
	// of view and FCameraUtil's aspect, and one through the eye facing back), for many box
	// tests. False, OutFrustum untouched, without a controller, its camera manager or a field of
	// view between 0 and 180 degrees.
	static bool GetPlayerViewFrustum(const APlayerController* PlayerController, FConvexVolume& OutFrustum);
};

// A player's view frustum, taken once for many sphere tests: the camera manager's location,
// rotation and horizontal field of view at FCameraUtil's aspect (the pawn's location, the control
// rotation and 90 degrees without a camera manager). Invalid without a controller.
struct ZRNCAMERA_API FCameraViewFrustum
{
	explicit FCameraViewFrustum(const APlayerController* PlayerController);
	FCameraViewFrustum(const FVector& ViewLocation, const FRotator& ViewRotation, float HorizontalFOVDegrees);

	bool IsValid() const { return bValid; }
	// Whether a sphere of Radius at Location lies at least partly inside; false when invalid.
	bool IsSphereInView(const FVector& Location, float Radius) const;
	// The five planes of the view (four sides and one through the eye facing back), normals out.
	void GetPlanes(FConvexVolume& OutFrustum) const;

private:
	friend struct FCameraUtil;

	FCameraViewFrustum() = default;
	// The field of view taken as given: the constructors hold it to 1..179 degrees first.
	void Init(const FVector& ViewLocation, const FRotator& ViewRotation, float HorizontalFOVDegrees);
	static float ClampFOV(float HorizontalFOVDegrees);

	bool bValid = false;
	FVector Origin = FVector::ZeroVector;
	FVector Forward = FVector::ForwardVector;
	FVector Right = FVector::RightVector;
	FVector Up = FVector::UpVector;
	// The half angles' cosines and sines, across and up.
	float CosAcross = 0.f;
	float SinAcross = 0.f;
	float CosUp = 0.f;
	float SinUp = 0.f;
};
