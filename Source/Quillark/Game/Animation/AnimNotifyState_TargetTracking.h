#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_TargetTracking.generated.h"

// While active, asks every animation frame that the montage action's delta correction follow
// its target (the requester names the target).
UCLASS()
class QUILLARK_API UAnimNotifyState_TargetTracking : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime) override;

};
