/*
 * Looks up the owning controller by cast and ties component and blackboard together, each given
 * the other.
 */
#include "BrainComponent.h"

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"

AAIController* UBrainComponent::GetAIOwner() const
{
	return Cast<AAIController>(GetOwner());
}

void UBrainComponent::CacheBlackboardComponent(UBlackboardComponent* BBComp)
{
	BlackboardComp = BBComp;
	if (BBComp != nullptr)
	{
		BBComp->CacheBrainComponent(*this);
	}
}
