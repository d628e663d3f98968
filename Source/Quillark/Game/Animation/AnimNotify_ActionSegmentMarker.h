#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "AnimNotify_ActionSegmentMarker.generated.h"

// Opens a segment of a montage action: cached by the action, and tells the character's anim
// instance when the montage reaches it.
UCLASS()
class QUILLARK_API UAnimNotify_ActionSegmentMarker : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	EAnimationActionSegmentType SegmentType = EAnimationActionSegmentType::ActionStartup;
};
