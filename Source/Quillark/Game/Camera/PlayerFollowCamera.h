#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerFollowCamera.generated.h"

// The camera that follows the player in the third person.
UCLASS(Blueprintable)
class QUILLARK_API APlayerFollowCamera : public AActor
{
	GENERATED_BODY()

public:
	// The camera is the player controller's view target.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera")
	bool bIsViewTarget = false;

	// The horizontal field of view of its camera, in degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float FieldOfView = 90.f;
};
