#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "AnimNotify_ActionNamedEvent.generated.h"

// A named event of a montage action, sent to gameplay as a call of "ANE_" and the event name.
UCLASS()
class QUILLARK_API UAnimNotify_ActionNamedEvent : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName EventName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	int32 CustomInt = 0;
};
