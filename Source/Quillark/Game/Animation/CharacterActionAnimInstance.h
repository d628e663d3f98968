#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "CharacterActionAnimInstance.generated.h"

// The small anim instance that plays a sub-instance action inside a character's graph. It starts
// outside every segment: nothing is played until the tracked action enters its first one.
UCLASS(Blueprintable, Transient)
class QUILLARK_API UCharacterActionAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	UCharacterActionAnimInstance();

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	FSubInstanceActionSegment CurrentActionSegment;

	// Seconds in the current segment.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	float ActionSegmentTimer = 0.f;

protected:
	// The last segment index seen; -1 before the first.
	UPROPERTY(Transient)
	int32 ActionSegmentIndex = -1;
};
