#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "AnimNotify_LevelEvent.generated.h"

// Raises a named event on the level scripts when the animation passes it, so a cinematic
// animation can drive the level (doors, lights, sounds) without knowing its actors.
UCLASS(meta = (DisplayName = "Level Event"))
class QUILLARK_API UAnimNotify_LevelEvent : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName EventName;
};
