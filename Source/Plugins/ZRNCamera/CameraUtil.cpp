/*
 * Projects world points onto a player's screen and tests spheres against the player's view,
 * working from the camera manager's location, rotation and horizontal field of view. FCameraUtil
 * is the entry for controllers; FCameraViewFrustum holds one snapshot of the view, so a caller
 * with many spheres builds it once and reuses it. Init derives the axes and half angles that both
 * the sphere test and the plane list read. A snapshot does not follow the camera and has to be
 * rebuilt when the view moves.
 */
#include "CameraUtil.h"

#include "Camera/PlayerCameraManager.h"
#include "ConvexVolume.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

bool FCameraUtil::GetPlayerViewProjectionLocation(const APlayerController* PlayerController, const FVector& World, FVector2D& OutScreen)
{
	const APlayerCameraManager* Camera = PlayerController != nullptr ? PlayerController->PlayerCameraManager : nullptr;
	if (Camera == nullptr)
	{
		return false;
	}
	const float FOV = Camera->GetFOVAngle();
	// Written as a negated range so that a NaN angle fails too; 0 would make the divisor below
	// zero.
	if (!(FOV > 0.f && FOV < 180.f))
	{
		return false;
	}
	const FVector Local = Camera->GetCameraRotation().UnrotateVector(World - Camera->GetCameraLocation());
	const float W = FMath::Abs(Local.X);
	if (W <= KINDA_SMALL_NUMBER)
	{
		return false;
	}
	const float HalfWidth = FMath::Tan(FMath::DegreesToRadians(FOV * 0.5f));
	// At 90 degrees HalfWidth is 1 and the half height 0.5625, so a point 1000 ahead, 500 right
	// and 281.25 up gives (0.5, 0.5).
	OutScreen = FVector2D(Local.Y / W / HalfWidth, Local.Z / W / (HalfWidth / ScreenAspect));
	return true;
}

bool FCameraUtil::IsInView(const APlayerController* PlayerController, const FVector& Location, float Radius)
{
	return FCameraViewFrustum(PlayerController).IsSphereInView(Location, Radius);
}

bool FCameraUtil::GetPlayerViewFrustum(const APlayerController* PlayerController, FConvexVolume& OutFrustum)
{
	const APlayerCameraManager* Camera = ::IsValid(PlayerController) ? PlayerController->PlayerCameraManager : nullptr;
	const float FOV = Camera != nullptr ? Camera->GetFOVAngle() : 0.f;
	if (!(FOV > 0.f && FOV < 180.f))
	{
		return false;
	}
	// The field of view as the camera has it: only a view made for sphere tests is held to 1..179.
	FCameraViewFrustum View;
	View.Init(Camera->GetCameraLocation(), Camera->GetCameraRotation(), FOV);
	View.GetPlanes(OutFrustum);
	return true;
}

FCameraViewFrustum::FCameraViewFrustum(const APlayerController* PlayerController)
{
	if (!::IsValid(PlayerController))
	{
		return;
	}
	if (const APlayerCameraManager* Camera = PlayerController->PlayerCameraManager)
	{
		// Clamped here, where GetPlayerViewFrustum refuses: an angle of 0 becomes 1 and still
		// gives a usable view.
		Init(Camera->GetCameraLocation(), Camera->GetCameraRotation(), ClampFOV(Camera->GetFOVAngle()));
		return;
	}
	const APawn* Pawn = PlayerController->GetPawn();
	Init(Pawn != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector, PlayerController->GetControlRotation(), 90.f);
}

FCameraViewFrustum::FCameraViewFrustum(const FVector& ViewLocation, const FRotator& ViewRotation, float HorizontalFOVDegrees)
{
	Init(ViewLocation, ViewRotation, ClampFOV(HorizontalFOVDegrees));
}

float FCameraViewFrustum::ClampFOV(float HorizontalFOVDegrees)
{
	return FMath::Clamp(HorizontalFOVDegrees, 1.f, 179.f);
}

void FCameraViewFrustum::Init(const FVector& ViewLocation, const FRotator& ViewRotation, float HorizontalFOVDegrees)
{
	bValid = true;
	Origin = ViewLocation;
	Forward = ViewRotation.RotateVector(FVector::ForwardVector);
	Right = ViewRotation.RotateVector(FVector::RightVector);
	Up = ViewRotation.RotateVector(FVector::UpVector);
	const float HalfAcross = FMath::DegreesToRadians(HorizontalFOVDegrees) * 0.5f;
	// The aspect divides the tangent, not the angle: 90 degrees across gives atan(0.5625), about
	// 29.4 degrees of half angle up, where halving by aspect would give 25.3.
	const float HalfUp = FMath::Atan(FMath::Tan(HalfAcross) / FCameraUtil::ScreenAspect);
	FMath::SinCos(&SinAcross, &CosAcross, HalfAcross);
	FMath::SinCos(&SinUp, &CosUp, HalfUp);
}

bool FCameraViewFrustum::IsSphereInView(const FVector& Location, float Radius) const
{
	if (!bValid)
	{
		return false;
	}
	const FVector Offset = Location - Origin;
	const float Ahead = FVector::DotProduct(Offset, Forward);
	// A centre behind the eye still passes while the sphere reaches the eye's plane.
	if (Ahead < -Radius)
	{
		return false;
	}
	// Each side plane passes through the eye: the sphere is out when its centre lies more than
	// the radius beyond one of them.
	const float Across = FVector::DotProduct(Offset, Right);
	const float Above = FVector::DotProduct(Offset, Up);
	const float AheadAcross = Ahead * SinAcross;
	const float AheadUp = Ahead * SinUp;
	// With 90 degrees across and a radius of 100, a centre 1000 ahead and 1100 right lies 70.7
	// beyond the side plane and passes; at 1200 right it lies 141.4 beyond and fails. Planes are
	// tested one by one, so a sphere just outside a corner can still pass.
	return FMath::Abs(Across) * CosAcross - AheadAcross <= Radius && FMath::Abs(Above) * CosUp - AheadUp <= Radius;
}

void FCameraViewFrustum::GetPlanes(FConvexVolume& OutFrustum) const
{
	// A side's outward normal leans back from its side axis by the half angle.
	const FVector Normals[] = {-Forward, Right * CosAcross - Forward * SinAcross, -Right * CosAcross - Forward * SinAcross, Up * CosUp - Forward * SinUp,
		-Up * CosUp - Forward * SinUp};
	OutFrustum.Planes.Reset();
	for (const FVector& Normal : Normals)
	{
		// All five planes pass through the eye, so there is no far limit.
		OutFrustum.Planes.Emplace(Origin, Normal);
	}
}
