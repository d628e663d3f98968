#include "Perception/AIPerceptionStimuliSourceComponent.h"

UAIPerceptionStimuliSourceComponent::UAIPerceptionStimuliSourceComponent()
{
	bAutoRegisterAsSource = false;
}

UAIPerceptionStimuliSourceComponent::UAIPerceptionStimuliSourceComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	bAutoRegisterAsSource = false;
}
