#include "Game/Progression/ProgressionKeyComponent.h"

#include "CorvainGameplayStatics.h"

void UProgressionKeyComponent::Activate(bool bReset)
{
	const bool bWasActive = IsActive();
	Super::Activate(bReset);
	if (!bWasActive && IsActive())
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, PersistentFlag, true, true);
	}
}

void UProgressionKeyComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	// An already inactive key leaves the flag alone.
	if (bWasActive && !IsActive())
	{
		UCorvainGameplayStatics::ClearPersistentGameplayFlag(this, PersistentFlag, false, false);
	}
}
