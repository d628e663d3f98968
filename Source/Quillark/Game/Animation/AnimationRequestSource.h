#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "UObject/Interface.h"
#include "AnimationRequestSource.generated.h"

class UAnimRequestDescriptionData_Base;
struct FTrackedAnimActionInstance_Base;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UAnimationRequestSource : public UInterface
{
	GENERATED_BODY()
};

// An object that makes animation requests and hears how each of them goes.
class QUILLARK_API IAnimationRequestSource
{
	GENERATED_BODY()

public:
	// The request began, was fulfilled, cancelled or declined.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void HandleAnimationRequestEvent(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType);
	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) {}

	// Root-motion correction of the request's montage began or ended.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void HandleDeltaCorrectionEvent(UAnimRequestDescriptionData_Base* RequestData, EDeltaCorrectionEvent Event);
	virtual void HandleDeltaCorrectionEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EDeltaCorrectionEvent Event) {}

	// Every step of that correction.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void HandleDeltaCorrectionProgress(UAnimRequestDescriptionData_Base* RequestData, float TotalDuration, float TimeRemaining);
	virtual void HandleDeltaCorrectionProgress_Implementation(UAnimRequestDescriptionData_Base* RequestData, float TotalDuration, float TimeRemaining) {}

	// The request's action entered a new segment.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void OnRequestActionSegmentReached(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance, EAnimationActionSegmentType SegmentType);
	virtual void OnRequestActionSegmentReached_Implementation(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance,
		EAnimationActionSegmentType SegmentType)
	{
	}

	// Once a frame while the request's montage tracks its target: true replaces the target.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	bool HandleDeltaCorrectionTargetTracking(UAnimRequestDescriptionData_Base* RequestData, FRootMotionTarget& outNewTarget);
	virtual bool HandleDeltaCorrectionTargetTracking_Implementation(UAnimRequestDescriptionData_Base* RequestData, FRootMotionTarget& outNewTarget) { return false; }
};
