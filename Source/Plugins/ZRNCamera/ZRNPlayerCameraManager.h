#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "GameplayTagContainer.h"
#include "ZRNPlayerCameraManager.generated.h"

class UZRNCameraManagerComponent;

// The in-house camera manager: before each view update it lets every in-house modifier
// pre-process the frame and enables it while it should be enabled (disabling it, with its
// blend-out, once it should not), then runs the modifier stack.
UCLASS()
class ZRNCAMERA_API AZRNPlayerCameraManager : public APlayerCameraManager
{
	GENERATED_BODY()

public:
	// Carries the manager of the world's camera components ("CameraManagerComponent").
	AZRNPlayerCameraManager();

	virtual void UpdateCamera(float DeltaTime) override;

	UZRNCameraManagerComponent* GetCameraManagerComponent() const { return CameraManagerComponent; }

	// What the game says of the current view (first person, a menu); camera content reads it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Camera")
	FGameplayTagContainer CameraTags;

private:
	UPROPERTY(VisibleAnywhere, Category = "Camera")
	UZRNCameraManagerComponent* CameraManagerComponent = nullptr;
};
