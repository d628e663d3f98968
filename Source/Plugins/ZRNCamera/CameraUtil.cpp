#include "CameraUtil.h"

#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"

bool FCameraUtil::GetPlayerViewProjectionLocation(const APlayerController* PlayerController, const FVector& World, FVector2D& OutScreen)
{
	const APlayerCameraManager* Camera = PlayerController != nullptr ? PlayerController->PlayerCameraManager : nullptr;
	if (Camera == nullptr)
	{
		return false;
	}
	const float FOV = Camera->GetFOVAngle();
	if (!(FOV > 0.f && FOV < 180.f))
	{
		return false;
	}
	const FVector Local = Camera->GetCameraRotation().UnrotateVector(World - Camera->GetCameraLocation());
	if (Local.X <= KINDA_SMALL_NUMBER)
	{
		return false;
	}
	const float HalfWidth = FMath::Tan(FMath::DegreesToRadians(FOV * 0.5f));
	OutScreen = FVector2D(Local.Y / Local.X / HalfWidth, Local.Z / Local.X / (HalfWidth / ScreenAspect));
	return true;
}
