#include "Game/Components/ConsumableComponent.h"

void UConsumableComponent::SendConsumableUsedAnalytics()
{
	++UseCount;
	bIsConsuming = true;
}

void UConsumableComponent::FinishConsume()
{
	bIsConsuming = false;
	OnConsumeFinished.Broadcast(this);
}
