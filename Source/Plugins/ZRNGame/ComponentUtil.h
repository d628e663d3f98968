#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

class USceneComponent;

// The in-house component helpers.
struct ZRNGAME_API FComponentUtil
{
	// The actors attached below Actor (this engine layer makes child actors by attachment):
	// the direct ones, or with bRecursive every level below. Out is emptied first.
	static void GetChildActors(const AActor* Actor, TArray<AActor*>& Out, bool bRecursive);
	// Component itself when it has the socket, else the nearest component attached below it
	// (level by level, in attachment order) that has it; null when none does.
	static USceneComponent* TryFindSceneComponentWithSocket(USceneComponent* Component, FName SocketName);

	// The component of Class that the actor's object property named FieldName holds; null when
	// there is no such property or it holds something else.
	static UActorComponent* TryGetComponentByFieldNameInternal(const AActor* Actor, FName FieldName, const UClass* Class);
	// Whether the component is a Class named Name.
	static bool CompareComponent(const UActorComponent* Component, FName Name, const UClass* Class);
	// The actor's components whose class implements Interface, in the actor's order. Out is
	// emptied first; nothing for a missing actor or a class that is no interface.
	static void GetComponentsWithInterface(const AActor* Actor, const UClass* Interface, TArray<UActorComponent*>& Out);
	// The first component of ComponentClass on ActorClass's class default object: among its
	// components, else among the components its construction made as default subobjects (a class
	// default object registers none). Null for a class that is no actor class.
	static UActorComponent* GetComponentByClassWithCDO(const UClass* ActorClass, const UClass* ComponentClass);
};

// The actor's component of class T named Name: the one its property of that name holds, else the
// first of its components of that class and name; null for a missing or dying actor.
template <typename T>
T* FindComponentByName(const AActor* Actor, FName Name)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || Name.IsNone())
	{
		return nullptr;
	}
	if (UActorComponent* Held = FComponentUtil::TryGetComponentByFieldNameInternal(Actor, Name, T::StaticClass()))
	{
		return static_cast<T*>(Held);
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (FComponentUtil::CompareComponent(Component, Name, T::StaticClass()))
		{
			return static_cast<T*>(Component);
		}
	}
	return nullptr;
}
