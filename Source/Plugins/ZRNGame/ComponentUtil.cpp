/*
 * Finds attached actors and components by socket, field name, object name, interface or class. The
 * lookups keep no state and answer bad input or no match with null, false or an emptied array. All
 * but one read live instances; GetComponentByClassWithCDO reads a class's default object, so it
 * needs no spawned actor.
 */
#include "ComponentUtil.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/UnrealType.h"

void FComponentUtil::GetChildActors(const AActor* Actor, TArray<AActor*>& Out, bool bRecursive)
{
	// Emptied before the null check, so a null Actor never leaves a caller's old results behind.
	Out.Reset();
	if (Actor != nullptr)
	{
		Actor->GetAttachedActors(Out, true, bRecursive);
	}
}

USceneComponent* FComponentUtil::TryFindSceneComponentWithSocket(USceneComponent* Component, FName SocketName)
{
	if (Component == nullptr || SocketName.IsNone())
	{
		return nullptr;
	}
	// The component itself wins over its descendants, which are searched at every depth.
	if (Component->DoesSocketExist(SocketName))
	{
		return Component;
	}
	TArray<USceneComponent*> Below;
	Component->GetChildrenComponents(true, Below);
	for (USceneComponent* Child : Below)
	{
		if (Child != nullptr && Child->DoesSocketExist(SocketName))
		{
			return Child;
		}
	}
	return nullptr;
}

UActorComponent* FComponentUtil::TryGetComponentByFieldNameInternal(const AActor* Actor, FName FieldName, const UClass* Class)
{
	// Matches object properties only, inherited ones included; a field of another type under that
	// name gives null.
	const FObjectProperty* Field = Actor != nullptr ? FindFProperty<FObjectProperty>(Actor->GetClass(), FieldName) : nullptr;
	UObject* Value = Field != nullptr ? Field->GetObjectPropertyValue_InContainer(Actor) : nullptr;
	// The cast is unchecked, so Class has to be a component class.
	return IsValid(Value) && Value->IsA(Class) ? static_cast<UActorComponent*>(Value) : nullptr;
}

bool FComponentUtil::CompareComponent(const UActorComponent* Component, FName Name, const UClass* Class)
{
	return IsValid(Component) && Component->IsA(Class) && Component->GetFName() == Name;
}

void FComponentUtil::GetComponentsWithInterface(const AActor* Actor, const UClass* Interface, TArray<UActorComponent*>& Out)
{
	Out.Reset();
	if (!IsValid(Actor) || Interface == nullptr || !Interface->HasAnyClassFlags(CLASS_Interface))
	{
		return;
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		// Asking the class also finds interfaces implemented in Blueprint, which a native cast to
		// the interface would miss.
		if (IsValid(Component) && Component->GetClass()->ImplementsInterface(Interface))
		{
			Out.Add(Component);
		}
	}
}

UActorComponent* FComponentUtil::GetComponentByClassWithCDO(const UClass* ActorClass, const UClass* ComponentClass)
{
	const AActor* Defaults = ActorClass != nullptr && ComponentClass != nullptr ? Cast<AActor>(ActorClass->GetDefaultObject()) : nullptr;
	if (Defaults == nullptr)
	{
		return nullptr;
	}
	for (UActorComponent* Component : Defaults->GetComponents())
	{
		if (Component != nullptr && Component->IsA(ComponentClass))
		{
			return Component;
		}
	}
	// Second try for default subobjects that are not among the actor's owned components.
	// Components added in a Blueprint's component tree are in neither place, so they give null.
	TArray<UObject*> Subobjects;
	Defaults->GetDefaultSubobjects(Subobjects);
	for (UObject* Subobject : Subobjects)
	{
		if (Subobject->IsA(ComponentClass))
		{
			// As above, the result belongs to the class defaults: changing it would change what
			// later instances start from.
			return static_cast<UActorComponent*>(Subobject);
		}
	}
	return nullptr;
}
