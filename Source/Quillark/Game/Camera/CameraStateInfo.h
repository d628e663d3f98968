#pragma once

#include "CoreMinimal.h"
#include "CameraStateInfo.generated.h"

// What the player is doing, as far as the follow camera's choice of preset goes.
UENUM(BlueprintType)
enum class ECameraState : uint8
{
	State_Normal = 0,
	State_Firefight = 1,
	State_Aiming = 2,
	State_Sprint = 3,
};

// The follow camera's state machine.
USTRUCT(BlueprintType)
struct QUILLARK_API FCameraStateInfo
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Camera")
	ECameraState CurrentState = ECameraState::State_Normal;

	// A state change happened since the last state step.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Camera")
	bool StateChanged = false;

	// World time in seconds when the owner was last firing or locked on.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Camera")
	float LastFightTime = 0.f;
};
