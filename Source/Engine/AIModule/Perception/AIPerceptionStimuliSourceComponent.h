#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AIPerceptionStimuliSourceComponent.generated.h"

// Makes its owner something AI perception can sense. The perception system that reads it comes
// with the AI module; this keeps the registration wish only.
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class AIMODULE_API UAIPerceptionStimuliSourceComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAIPerceptionStimuliSourceComponent();
	explicit UAIPerceptionStimuliSourceComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AI Perception")
	uint32 bAutoRegisterAsSource : 1;
};
