/*
 * Holds a TArray of pointers and deletes what they point to in RemoveAt, in Empty and, through
 * Empty, in the destructor, while indexing and iteration dereference the pointers. Resizing the
 * array moves pointers, not elements.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

// An array of heap-allocated elements it owns: element addresses stay stable when the array
// grows or shrinks. Iteration and indexing give the elements themselves.
template <typename T>
class TIndirectArray
{
public:
	TIndirectArray() = default;
	// A copy would delete the same elements a second time.
	TIndirectArray(const TIndirectArray&) = delete;
	TIndirectArray& operator=(const TIndirectArray&) = delete;
	~TIndirectArray() { Empty(); }

	int32 Num() const { return Pointers.Num(); }
	bool IsEmpty() const { return Pointers.Num() == 0; }
	bool IsValidIndex(int32 Index) const { return Pointers.IsValidIndex(Index); }
	T& operator[](int32 Index) { return *Pointers[Index]; }
	const T& operator[](int32 Index) const { return *Pointers[Index]; }

	// Takes ownership of Item.
	int32 Add(T* Item) { return Pointers.Add(Item); }
	void RemoveAt(int32 Index)
	{
		// The pointer has to be read before RemoveAt drops it. Later elements move down one index
		// but keep their addresses.
		delete Pointers[Index];
		Pointers.RemoveAt(Index);
	}
	void Empty()
	{
		for (T* Item : Pointers)
		{
			delete Item;
		}
		Pointers.Empty();
	}

	template <typename PointerType, typename ElementType>
	class TIterator
	{
	public:
		explicit TIterator(PointerType* InPointer) : Pointer(InPointer) {}
		// Pointer walks the pointer array; the second dereference reaches the element.
		ElementType& operator*() const { return **Pointer; }
		ElementType* operator->() const { return *Pointer; }
		TIterator& operator++()
		{
			++Pointer;
			return *this;
		}
		bool operator!=(const TIterator& Other) const { return Pointer != Other.Pointer; }

	private:
		PointerType* Pointer;
	};

	// Add may reallocate the pointer array, which invalidates iterators even though the elements
	// stay put.
	TIterator<T*, T> begin() { return TIterator<T*, T>(Pointers.GetData()); }
	TIterator<T*, T> end() { return TIterator<T*, T>(Pointers.GetData() + Pointers.Num()); }
	TIterator<T* const, const T> begin() const { return TIterator<T* const, const T>(Pointers.GetData()); }
	TIterator<T* const, const T> end() const { return TIterator<T* const, const T>(Pointers.GetData() + Pointers.Num()); }

private:
	TArray<T*> Pointers;
};
