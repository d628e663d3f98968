#pragma once

#include "CoreMinimal.h"
#include "CharacterAnimActionTypes.generated.h"

// The phase of a character's animation action.
UENUM(BlueprintType)
enum class EAnimationActionSegmentType : uint8
{
	ActionStartup = 0,
	ActionActive = 1,
	ActionRecovery = 2,
	ActionCharging = 3,
	Invalid = 255,
};

// One phase a sub-instance action steps through, as authored on the action.
USTRUCT(BlueprintType)
struct QUILLARK_API FSubInstanceActionSegment
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	EAnimationActionSegmentType Type = EAnimationActionSegmentType::ActionStartup;

	// Seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	float Duration = 0.f;

	// Position among the action's segments.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 Index = 0;
};
