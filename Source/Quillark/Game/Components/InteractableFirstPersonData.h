#pragma once

#include "CoreMinimal.h"
#include "InteractableFirstPersonData.generated.h"

// Checks for a player in a first-person body; a negative angle or yaw switches its check off.
USTRUCT(BlueprintType)
struct QUILLARK_API FInteractableFirstPersonData
{
	GENERATED_BODY()

	// Farthest distance from the camera to the target point.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractDistance = 100.f;
	// For content; no check reads it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractRadius = 15.f;
	// Degrees between the camera's directions to the target point and to the component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractAngle = -1.f;
	// The window of the controller's yaw, degrees, both ends inclusive.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float ControlRotationMinYaw = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float ControlRotationMaxYaw = -1.f;
	// Degrees between the camera's forward vector and the component; replaces the yaw window.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float ControlRotationAngle = -1.f;
};
