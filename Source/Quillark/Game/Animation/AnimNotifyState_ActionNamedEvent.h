#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_ActionNamedEvent.generated.h"

// A named event of a montage action over a window, sent to gameplay at the window's start as a
// call of "ANSE_" and the event name, with the window's length.
UCLASS()
class QUILLARK_API UAnimNotifyState_ActionNamedEvent : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName EventName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	int32 CustomInt = 0;
};
