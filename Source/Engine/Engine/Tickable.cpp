/*
 * Keeps a global list of tickable objects, which join on construction and leave on destruction,
 * and ticks them in TickObjects. TickDepth tells the destructor whether a pass is walking the
 * list.
 */
#include "Tickable.h"

namespace
{
	struct FTickableRegistry
	{
		TArray<FTickableGameObject*> Objects;
		int32 TickDepth = 0;
		bool bHasRemovals = false;
	};

	FTickableRegistry& GetRegistry()
	{
		// Created on first use, so objects constructed during static initialization can already
		// register.
		static FTickableRegistry Registry;
		return Registry;
	}
}

FTickableGameObject::FTickableGameObject()
{
	GetRegistry().Objects.Add(this);
}

FTickableGameObject::~FTickableGameObject()
{
	FTickableRegistry& Registry = GetRegistry();
	const int32 Index = Registry.Objects.Find(this);
	if (Index == INDEX_NONE)
	{
		return;
	}
	if (Registry.TickDepth > 0)
	{
		// Compacted after the pass, so the pass's indices stay valid.
		Registry.Objects[Index] = nullptr;
		Registry.bHasRemovals = true;
	}
	else
	{
		Registry.Objects.RemoveAt(Index);
	}
}

void FTickableGameObject::TickObjects(UWorld* World, int32 TickType, bool bIsPaused, float DeltaSeconds)
{
	FTickableRegistry& Registry = GetRegistry();
	++Registry.TickDepth;
	const int32 Count = Registry.Objects.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FTickableGameObject* Object = Registry.Objects[Index];
		if (Object == nullptr)
		{
			continue;
		}
		const ETickableTickType TickableType = Object->GetTickableTickType();
		// Never and the pause test come first, so IsTickable is asked only of conditional objects
		// that could tick now.
		if (TickableType == ETickableTickType::Never || (bIsPaused && !Object->IsTickableWhenPaused()))
		{
			continue;
		}
		if (TickableType == ETickableTickType::Always || Object->IsTickable())
		{
			Object->Tick(DeltaSeconds);
		}
	}
	// Passes can nest; only the outermost may compact, since the outer ones still hold indices.
	if (--Registry.TickDepth == 0 && Registry.bHasRemovals)
	{
		Registry.Objects.Remove(nullptr);
		Registry.bHasRemovals = false;
	}
}
