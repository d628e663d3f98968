#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotify_PlayMontageNotify.generated.h"

// A named point of a montage that gameplay code listens to: passing it broadcasts the anim
// instance's OnPlayMontageNotifyBegin with its name and payload.
UCLASS(EditInlineNew, meta = (DisplayName = "Montage Notify"))
class ENGINE_API UAnimNotify_PlayMontageNotify : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual void BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload) override;

	UPROPERTY(EditAnywhere, Category = "AnimNotify")
	FName NotifyName;
};

// A named window of a montage that gameplay code listens to: entering it broadcasts the anim
// instance's OnPlayMontageNotifyBegin, leaving it (or the montage stopping inside it)
// OnPlayMontageNotifyEnd, each with its name and payload.
UCLASS(EditInlineNew, meta = (DisplayName = "Montage Notify Window"))
class ENGINE_API UAnimNotify_PlayMontageNotifyWindow : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual void BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload) override;
	virtual void BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload) override;

	UPROPERTY(EditAnywhere, Category = "AnimNotify")
	FName NotifyName;
};
