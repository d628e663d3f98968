#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

// Every live object of class T (and subclasses), in table order. Only the objects filed under
// those classes are looked at. Objects created while iterating are not visited; objects
// destroyed while iterating are skipped.
template <class T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags InExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: ExclusionFlags(InExclusionFlags), bDerived(bIncludeDerivedClasses)
	{
		FUObjectArray::Get().GetIndicesOfClass(T::StaticClass(), bDerived, Indices);
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	TObjectIterator& operator++()
	{
		Advance();
		return *this;
	}
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }

private:
	void Advance()
	{
		Current = nullptr;
		FUObjectArray& Array = FUObjectArray::Get();
		while (++Cursor < Indices.Num())
		{
			FUObjectItem* Item = Array.IndexToItem(Indices[Cursor]);
			UObject* Object = Item ? static_cast<UObject*>(Item->Object) : nullptr;
			if (!Object || Item->HasAnyFlags(EInternalObjectFlags::Unreachable) || Object->HasAnyFlags(ExclusionFlags))
			{
				continue;
			}
			// A slot freed and taken again while iterating may hold an object of another class.
			if (bDerived ? Object->IsA(T::StaticClass()) : Object->GetClass() == T::StaticClass())
			{
				Current = static_cast<T*>(Object);
				return;
			}
		}
	}

	EObjectFlags ExclusionFlags;
	bool bDerived;
	FObjectIndexList Indices;
	int32 Cursor = -1;
	T* Current = nullptr;
};

template <class T>
class TObjectRange
{
public:
	explicit TObjectRange(EObjectFlags InExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: It(InExclusionFlags, bIncludeDerivedClasses)
	{
	}

	struct FSentinel
	{
	};
	struct FIter
	{
		TObjectIterator<T>* It;
		T* operator*() const { return **It; }
		FIter& operator++()
		{
			++*It;
			return *this;
		}
		bool operator!=(FSentinel) const { return (bool)*It; }
	};
	FIter begin() { return FIter{&It}; }
	FSentinel end() { return FSentinel{}; }

private:
	TObjectIterator<T> It;
};
