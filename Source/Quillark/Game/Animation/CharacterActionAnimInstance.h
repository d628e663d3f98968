#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "CharacterActionAnimInstance.generated.h"

class ACorvainCharacter;
class UAnimationMessagingComponent;

// The small anim instance that plays a sub-instance action inside a character's graph; it
// follows the segments of the character's tracked sub-instance action. It starts outside every
// segment, so entering the first one counts as reaching it.
UCLASS(Blueprintable, Transient)
class QUILLARK_API UCharacterActionAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	UCharacterActionAnimInstance();

	// Called by the graph node that makes the instance.
	void InitializeActionInstance(ACorvainCharacter* InOwnerCharacter);
	bool IsValidToEvaluate() const;
	virtual void PreUpdateAnimation(float DeltaSeconds) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void HandleInitialized();
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void HandleActionSegmentReached(const FSubInstanceActionSegment& ReachedSegment);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	FSubInstanceActionSegment CurrentActionSegment;

	// Seconds in the current segment, copied from the tracked action.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	float ActionSegmentTimer = 0.f;

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	ACorvainCharacter* OwnerCharacter = nullptr;

	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Animation")
	UAnimationMessagingComponent* MessagingComponent = nullptr;

	// The last segment index seen; -1 before the first.
	UPROPERTY(Transient)
	int32 ActionSegmentIndex = -1;
};
