#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <type_traits>

class UWorld;

/**
 * Every live object of class T (or a subclass) that belongs to World, in the engine's object
 * order, actors in their levels' actor order (the order they were placed, whichever object
 * slots they reuse); class defaults, archetypes and objects being destroyed are left out. Room extraction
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
	if constexpr (std::is_base_of_v<AActor, T>)
	{
		TArray<TPair<int32, T*>> Keyed;
		for (T* Actor : InWorld)
		{
			const ULevel* Level = Actor->GetLevel();
			Keyed.Emplace(Level ? Level->Actors.IndexOfByKey(Actor) : INDEX_NONE, Actor);
		}
		Keyed.StableSort([](const TPair<int32, T*>& A, const TPair<int32, T*>& B) { return A.Key < B.Key; });
		for (int32 Index = 0; Index < Keyed.Num(); ++Index)
		{
			InWorld[Index] = Keyed[Index].Value;
		}
	}
	return InWorld;
}
