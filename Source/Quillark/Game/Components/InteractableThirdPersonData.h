#pragma once

#include "CoreMinimal.h"
#include "InteractableThirdPersonData.generated.h"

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
