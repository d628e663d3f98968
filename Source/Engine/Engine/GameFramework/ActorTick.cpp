/*
 * Controls when the actor ticks and what must tick before it. Settings and prerequisites are
 * stored on the tick functions, which run only after RegisterActorTickFunctions has given them a
 * target and a level.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"

void AActor::Tick(float DeltaSeconds)
{
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	// An actor on its way out no longer ticks, nor does any actor when only viewports are being
	// updated.
	if (!IsPendingKillPending() && TickType != LEVELTICK_ViewportsOnly)
	{
		Tick(DeltaTime);
	}
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	// Class default objects are templates and never tick, so their tick state is left alone.
	if (!HasAnyFlags(RF_ClassDefaultObject) && PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

void AActor::SetSecondaryActorTickEnabled(bool bEnabled)
{
	if (!HasAnyFlags(RF_ClassDefaultObject) && SecondaryActorTick.bCanEverTick)
	{
		SecondaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

void AActor::SetTickableWhenPaused(bool bTickableWhenPaused)
{
	PrimaryActorTick.bTickEvenWhenPaused = bTickableWhenPaused;
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	// The actor cannot wait for itself, and waiting for something that never ticks would serve no
	// purpose.
	if (PrerequisiteActor != nullptr && PrerequisiteActor != this && PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent != nullptr && PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void AActor::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrerequisiteActor != nullptr)
	{
		// Unlike adding, removal does not ask bCanEverTick, so a prerequisite can be dropped even
		// if that flag was cleared in the meantime.
		PrimaryActorTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void AActor::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent != nullptr)
	{
		PrimaryActorTick.RemovePrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		// Both are unregistered whatever their bCanEverTick says, so clearing that flag after
		// registration leaves nothing behind.
		PrimaryActorTick.UnRegisterTickFunction();
		SecondaryActorTick.UnRegisterTickFunction();
		return;
	}
	ULevel* Level = GetLevel();
	if (PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.Target = this;
		// Starts enabled if configured so or if already switched on, which keeps a
		// SetActorTickEnabled(true) made before registration.
		PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled || PrimaryActorTick.IsTickFunctionEnabled());
		PrimaryActorTick.RegisterTickFunction(Level);
	}
	if (SecondaryActorTick.bCanEverTick)
	{
		SecondaryActorTick.Target = this;
		SecondaryActorTick.SetTickFunctionEnable(SecondaryActorTick.bStartWithTickEnabled || SecondaryActorTick.IsTickFunctionEnabled());
		SecondaryActorTick.RegisterTickFunction(Level);
	}
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
	RegisterActorTickFunctions(bRegister);
	if (bDoComponents)
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component != nullptr)
			{
				Component->RegisterComponentTickFunctions(bRegister);
			}
		}
	}
}
