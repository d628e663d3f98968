/*
 * Declares a behaviour that is also the source of its animation request, so the events of that
 * request come back to the object that made it. Enter submits the request and the event handler
 * closes the run.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorSendAnimationRequest.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorSendAnimationRequestSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FAnimationRequestDescriptor Request;
};

// Plays one animation request and runs exactly as long as it does.
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorSendAnimationRequest : public UEnemyBehaviorBase, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	virtual void Enter() override;
	// Leaves without the exit sound.
	virtual void Exit() override {}

	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;

	// Request also names the class of runtime data that Enter looks up and resets before
	// submitting.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorSendAnimationRequestSettings BehaviorSettings;
};
