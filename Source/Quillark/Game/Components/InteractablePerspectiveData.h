#pragma once

#include "CoreMinimal.h"
#include "InteractablePerspectiveData.generated.h"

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

// Checks for the third-person character; 0 or less switches a check off.
USTRUCT(BlueprintType)
struct QUILLARK_API FInteractableThirdPersonData
{
	GENERATED_BODY()

	// Full opening angle of the cone in front of the component the character must stand in.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float CharacterAngle = -1.f;
	// From the component along its forward direction to the cone's apex.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float CharacterAngleBaseOffset = 0.f;
	// Full opening angle within which the controller must face against the component's forward.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float ControlRotationAngle = -1.f;
};
