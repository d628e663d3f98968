#include "Game/Components/FlyOutComponent.h"

UFlyOutComponent::UFlyOutComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UFlyOutComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	// No flight yet: every throw ends where it starts.
	Deactivate();
}
