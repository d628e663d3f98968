/*
 * Keeps the actor's component lists and root, and registers the components with the world.
 * OwnedComponents is the main list that searches, bounds and registration go through;
 * InstanceComponents is a second list whose entries are added to the owned one as well. Loops that
 * call into components in ways that may change the list walk a snapshot, while plain queries read
 * it directly.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"

// Refuses a component owned by another actor and leaves the current root in place. Null is
// accepted and clears the root. Only the pointer changes: no component is attached or detached
// here.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent != nullptr && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

void AActor::PostInitProperties()
{
	Super::PostInitProperties();
	if (HasAnyFlags(RF_ClassDefaultObject) || RootComponent == nullptr)
	{
		return;
	}
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		// Default subobjects keep the attachment their constructor chose, even if that is none;
		// other scene components without a parent are hung below the root so that they move with
		// it.
		if (Scene != nullptr && Scene != RootComponent && !Scene->IsDefaultSubobject() && Scene->GetAttachParent() == nullptr)
		{
			Scene->SetupAttachment(RootComponent);
		}
	}
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component != nullptr)
	{
		OwnedComponents.AddUnique(Component);
		// Goes up even when the component was already listed, so a changed version means the list
		// may differ, not that it must.
		++OwnedComponentsVersion;
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	++OwnedComponentsVersion;
	InstanceComponents.Remove(Component);
	// The root pointer must not outlive ownership, so removing the root component leaves the actor
	// without a root.
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (Component != nullptr)
	{
		InstanceComponents.AddUnique(Component);
		AddOwnedComponent(Component);
	}
}

// The component stays in OwnedComponents; RemoveOwnedComponent is the call that drops it from both
// lists.
void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
	InstanceComponents.Remove(Component);
}

void AActor::GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents) const
{
	OutComponents = GetComponentsByClass(ComponentClass);
}

bool AActor::IsRootComponentMovable() const
{
	return RootComponent != nullptr && RootComponent->Mobility == EComponentMobility::Movable;
}

FBox AActor::GetComponentsBoundingBox(bool bNonColliding, bool bIncludeFromChildActors) const
{
	// ForceInit starts the box as invalid and empty, so the first += sets it instead of stretching
	// it from the origin. If no component qualifies, the box comes back with IsValid unset.
	FBox Box(ForceInit);
	for (const UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive != nullptr && Primitive->IsRegistered() && (bNonColliding || Primitive->IsCollisionEnabled()))
		{
			Box += Primitive->CalcBounds(Primitive->GetComponentTransform()).GetBox();
		}
	}
	return Box;
}

void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool bIncludeFromChildActors) const
{
	// The flag is inverted on the way: asking for colliding components only means bNonColliding is
	// false.
	const FBox Box = GetComponentsBoundingBox(!bOnlyCollidingComponents, bIncludeFromChildActors);
	Origin = FVector::ZeroVector;
	BoxExtent = FVector::ZeroVector;
	// Without a valid box both outputs stay zero. A box from (0,0,0) to (100,200,50) gives origin
	// (50,100,25) and extent (50,100,25), the extent being half the size.
	if (Box.IsValid)
	{
		Box.GetCenterAndExtents(Origin, BoxExtent);
	}
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Wanted = ComponentClass.Get();
	// A null class finds nothing here, whereas GetComponentsByClass takes null to mean every
	// component.
	if (Wanted == nullptr)
	{
		return nullptr;
	}
	// The class query inline: a crowd's contacts each look a component up among every other's.
	for (UActorComponent* Component : OwnedComponents)
	{
		const UClass* Class = Component != nullptr ? Component->GetClass() : nullptr;
		if (Class != nullptr && Class->IsChildOf(Wanted))
		{
			return Component;
		}
	}
	return nullptr;
}

UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	return FindComponentByClass(ComponentClass);
}

TArray<UActorComponent*> AActor::GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	TArray<UActorComponent*> Result;
	UClass* Wanted = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component != nullptr && (Wanted == nullptr || Component->IsA(Wanted)))
		{
			Result.Add(Component);
		}
	}
	return Result;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	TArray<UActorComponent*> Result;
	for (UActorComponent* Component : GetComponentsByClass(ComponentClass))
	{
		// No null check is needed, because GetComponentsByClass leaves null entries out.
		if (Component->ComponentHasTag(Tag))
		{
			Result.Add(Component);
		}
	}
	return Result;
}

// Returns the first match in owned order. It builds the full list of matches first, so it costs
// more than a search that stops early.
UActorComponent* AActor::FindComponentByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	const TArray<UActorComponent*> Found = GetComponentsByTag(ComponentClass, Tag);
	return Found.Num() > 0 ? Found[0] : nullptr;
}

void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	// A streamed level's actors join the world with their level (UWorld::AddToWorld).
	if (World == nullptr || (GetLevel() != nullptr && !GetLevel()->bIsVisible))
	{
		return;
	}
	// Parents first, so children attach to registered components.
	if (RootComponent != nullptr && !RootComponent->IsRegistered())
	{
		RootComponent->RegisterComponentWithWorld(World);
	}
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		// Registering one component can register, add or destroy others, so each entry of the
		// snapshot is tested again when its turn comes. This also skips the root registered above.
		if (IsValid(Component) && !Component->IsRegistered())
		{
			Component->RegisterComponentWithWorld(World);
		}
	}
}

void AActor::UnregisterAllComponents()
{
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		// Tests for null only, not IsValid, so a component already marked for destruction is still
		// unregistered.
		if (Component != nullptr && Component->IsRegistered())
		{
			Component->UnregisterComponent();
		}
	}
}
