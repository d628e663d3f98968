/*
 * Runs a one-shot world timer that destroys the component when its life span ends.
 */
#include "Components/DecalComponent.h"

#include "Engine/World.h"

void UDecalComponent::SetLifeSpan(float LifeSpan)
{
	UWorld* World = GetWorld();
	LifeSpanSeconds = LifeSpan > 0.f ? LifeSpan : 0.f;
	// Without a world only the value is kept; no timer is set or cleared.
	if (World == nullptr)
	{
		return;
	}
	if (LifeSpanSeconds > 0.f)
	{
		World->GetTimerManager().SetTimer(LifeSpanTimer, this, &UDecalComponent::LifeSpanCallback, LifeSpanSeconds, false);
	}
	else
	{
		World->GetTimerManager().ClearTimer(LifeSpanTimer);
	}
}

void UDecalComponent::LifeSpanCallback()
{
	DestroyComponent();
}
