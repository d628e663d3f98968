/*
 * Turns three delegates of the focus actor's fall component into two flags, of which
 * bIsFallingOutOfWorld gates the modifier. Initialization finds the component and binds the
 * handlers, or returns false when there is no valid focus actor or component. Pre-processing then
 * watches the weak pointer to that component, and disabling clears both flags.
 */
#include "Game/Camera/Modifiers/CameraModifier_FellOutOfWorld.h"

#include "Game/Components/PlayerFellOutOfWorldComponent.h"

bool UCameraModifier_FellOutOfWorld::InitializeModifier_Implementation(AActor* ViewTarget)
{
	const AActor* Focus = FindFocusTargetActor(ViewTarget);
	UPlayerFellOutOfWorldComponent* Component = IsValid(Focus) ? Focus->FindComponentByClass<UPlayerFellOutOfWorldComponent>() : nullptr;
	if (Component == nullptr)
	{
		return false;
	}
	// Adding uniquely keeps a repeated initialization on the same component from running each
	// handler twice.
	Component->OnFellOutOfWorldStart.AddUniqueDynamic(this, &UCameraModifier_FellOutOfWorld::FellOutOfWorldStart);
	Component->OnFellOutOfWorldTeleported.AddUniqueDynamic(this, &UCameraModifier_FellOutOfWorld::FellOutOfWorldTeleported);
	Component->OnFellOutOfWorldComplete.AddUniqueDynamic(this, &UCameraModifier_FellOutOfWorld::FellOutOfWorldComplete);
	FellOutOfWorldComponent = Component;
	return true;
}

void UCameraModifier_FellOutOfWorld::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	PreProcessAndInitialize(ViewTarget, DeltaTime);
	// The bindings went with the component, so clearing the flag marks the modifier as needing
	// initialization again.
	if (bInitialized && !FellOutOfWorldComponent.IsValid())
	{
		bInitialized = false;
	}
}

bool UCameraModifier_FellOutOfWorld::ShouldBeEnabled(AActor* ViewTarget) const
{
	return Super::ShouldBeEnabled(ViewTarget) && bIsFallingOutOfWorld;
}

void UCameraModifier_FellOutOfWorld::DisableModifier(bool bImmediate)
{
	Super::DisableModifier(bImmediate);
	// With the flag cleared, the modifier cannot pass its enable test again before the next fall
	// starts.
	bIsFallingOutOfWorld = false;
	bIsComplete = false;
}

void UCameraModifier_FellOutOfWorld::FellOutOfWorldStart()
{
	bIsFallingOutOfWorld = true;
	bIsComplete = false;
}

void UCameraModifier_FellOutOfWorld::FellOutOfWorldTeleported()
{
	bIsFallingOutOfWorld = false;
	bIsComplete = false;
}

void UCameraModifier_FellOutOfWorld::FellOutOfWorldComplete()
{
	bIsFallingOutOfWorld = false;
	bIsComplete = true;
}
