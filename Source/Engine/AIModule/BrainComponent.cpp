#include "BrainComponent.h"

#include "AIController.h"

AAIController* UBrainComponent::GetAIOwner() const
{
	return Cast<AAIController>(GetOwner());
}
