#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

// Iterates the live actors of a world of class T (or a given subclass): the persistent level's,
// then each shown streamed level's, in spawn order. Actors spawned during the iteration are
// visited; destroyed ones are skipped.
template <class T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, TSubclassOf<T> InClass = T::StaticClass())
		: World(InWorld)
		, Class(InClass.Get() != nullptr ? InClass.Get() : T::StaticClass())
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		const AActor* Previous = Current;
		Current = nullptr;
		if (World == nullptr)
		{
			return;
		}
		const TArray<ULevel*>& Levels = World->GetLevels();
		for (; LevelIndex < Levels.Num(); ++LevelIndex, Index = -1)
		{
			if (Levels[LevelIndex] == nullptr)
			{
				continue;
			}
			const TArray<AActor*>& Actors = Levels[LevelIndex]->Actors;
			// The actor visited last was destroyed (a single destroy leaves the list at once): the
			// one after it now stands at its place, and is visited next rather than stepped over.
			if (Previous != nullptr && Index >= 0 && (Index >= Actors.Num() || Actors[Index] != Previous))
			{
				--Index;
			}
			Previous = nullptr;
			while (++Index < Actors.Num())
			{
				AActor* Actor = Actors[Index];
				// The class first: it sits in the object's header, so an actor of another class
				// costs one cache line, not also its table slot and its destruction flag.
				if (Actor != nullptr && Actor->IsA(Class) && IsValid(Actor) && !Actor->IsActorBeingDestroyed())
				{
					Current = static_cast<T*>(Actor);
					return;
				}
			}
		}
	}

	const UWorld* World;
	UClass* Class;
	T* Current = nullptr;
	int32 LevelIndex = 0;
	int32 Index = -1;
};

using FActorIterator = TActorIterator<AActor>;

// Iterates the live components of class T (or subclasses) owned by the live actors of a world,
// actor by actor in TActorIterator's order, each actor's in its component order. Components
// added during the iteration to an actor not visited yet are visited.
template <class T>
class TComponentIterator
{
public:
	explicit TComponentIterator(const UWorld* InWorld)
		: Actors(InWorld)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TComponentIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		for (; Actors; ++Actors, Index = -1)
		{
			const TArray<UActorComponent*>& Components = Actors->GetComponents();
			while (++Index < Components.Num())
			{
				UActorComponent* Component = Components[Index];
				if (IsValid(Component) && Component->IsA(T::StaticClass()))
				{
					Current = static_cast<T*>(Component);
					return;
				}
			}
		}
	}

	TActorIterator<AActor> Actors;
	T* Current = nullptr;
	int32 Index = -1;
};

// Range-for over TActorIterator: for (AFoo* Foo : TActorRange<AFoo>(World)).
template <class T>
class TActorRange
{
public:
	explicit TActorRange(const UWorld* InWorld, TSubclassOf<T> InClass = T::StaticClass())
		: World(InWorld), Class(InClass)
	{
	}

	struct FSentinel
	{
	};

	class FRangeIterator
	{
	public:
		explicit FRangeIterator(TActorIterator<T>&& InIterator) : Iterator(MoveTemp(InIterator)) {}
		T* operator*() const { return *Iterator; }
		FRangeIterator& operator++()
		{
			++Iterator;
			return *this;
		}
		bool operator!=(const FSentinel&) const { return static_cast<bool>(Iterator); }

	private:
		TActorIterator<T> Iterator;
	};

	FRangeIterator begin() const { return FRangeIterator(TActorIterator<T>(World, Class)); }
	FSentinel end() const { return FSentinel(); }

private:
	const UWorld* World;
	TSubclassOf<T> Class;
};
