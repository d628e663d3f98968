#pragma once

#include "CoreMinimal.h"
#include "UObject/UObjectGlobals.h"

class UWorld;

/**
 * Every live object of class T (or a subclass) that belongs to World, in the engine's object
 * order; class defaults, archetypes and objects being destroyed are left out. Room extraction
 * reads a room level's marker actors, volumes and components through it.
 */
template <class T>
TArray<T*> GetObjectsOfClassInWorld(UWorld* World)
{
	TArray<UObject*> Objects;
	GetObjectsOfClass(T::StaticClass(), Objects, true);
	TArray<T*> InWorld;
	for (UObject* Object : Objects)
	{
		if (Object && !Object->IsTemplate() && !Object->IsPendingKill() && Object->GetWorld() == World && Object->IsA(T::StaticClass()))
		{
			InWorld.Add(static_cast<T*>(Object));
		}
	}
	return InWorld;
}
