#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "AnimNotify_ToActorEvent.generated.h"

class AActor;
class UFunction;

// Calls a function of the animated actor by name when the animation passes it: one without
// parameters, or one taking an object this notify is. Only Blueprint-callable functions and
// Blueprint events are reached, so animation data cannot run the actor's native internals.
UCLASS(meta = (DisplayName = "To Actor Event"))
class QUILLARK_API UAnimNotify_ToActorEvent : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	// Call "AnimNotify_<EventName>" instead of EventName itself.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bAnimNotifyPrefix = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName EventName;

	// Shown in the notify's name, to tell notifies of one event apart.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	int32 CustomInt = 0;

	FName GetFunctionName() const;

private:
	void CallOn(AActor& Actor, UFunction& Function);
};
