#include "Camera/PlayerCameraManager.h"

#include "GameFramework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager()
{
	PrimaryActorTick.bCanEverTick = false;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetViewTarget(PC);
}

FVector APlayerCameraManager::GetCameraLocation() const
{
	return ViewTarget != nullptr ? ViewTarget->GetActorLocation() : GetActorLocation();
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
	return PCOwner != nullptr ? PCOwner->GetControlRotation() : GetActorRotation();
}
