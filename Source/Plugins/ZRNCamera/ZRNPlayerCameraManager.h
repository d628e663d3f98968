#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "ZRNPlayerCameraManager.generated.h"

// The in-house camera manager: before each view update it lets every in-house modifier
// pre-process the frame and enables it while it should be enabled (disabling it, with its
// blend-out, once it should not), then runs the modifier stack.
UCLASS()
class ZRNCAMERA_API AZRNPlayerCameraManager : public APlayerCameraManager
{
	GENERATED_BODY()

public:
	virtual void UpdateCamera(float DeltaTime) override;
};
