#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "UObject/Interface.h"
#include "AnimationRequestSource.generated.h"

class UAnimRequestDescriptionData_Base;

UINTERFACE(MinimalAPI, Blueprintable)
class UAnimationRequestSource : public UInterface
{
	GENERATED_BODY()
};

// An object that owns animation requests; told when one of them begins or ends.
class QUILLARK_API IAnimationRequestSource
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void HandleAnimationRequestEvent(UAnimRequestDescriptionData_Base* DescriptionData, EAnimationRequestEventType EventType);
	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* DescriptionData, EAnimationRequestEventType EventType) {}
};
