/*
 * Implements a growable array that keeps its elements in one contiguous block, on the heap or in a
 * buffer inside the array itself. Adding makes room first and then constructs into raw slots;
 * removing destroys elements and relocates others into the hole. Copies, moves and swaps go
 * through a few private helpers that decide whether storage is reused, handed over or rebuilt, and
 * these also deal with sources that lie inside the array. Pointers, references and range-for loops
 * into the array stop being valid when it reallocates, while the index-based iterators carry on.
 */
#pragma once

#include "CoreTypes.h"
#include "Algo/IntroSort.h"
#include "Containers/ContainersFwd.h"
#include "Misc/AssertionMacros.h"
#include "Serialization/Archive.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>

// Walks a container by index through a reference to it, so the container may reallocate during the
// walk but must outlive the iterator.
template <typename ContainerType, typename ElementType, typename SizeType>
class TIndexedContainerIterator
{
public:
	TIndexedContainerIterator(ContainerType& InContainer, SizeType StartIndex = 0)
		: Container(InContainer)
		, Index(StartIndex)
	{
	}

	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}
	TIndexedContainerIterator& operator--()
	{
		--Index;
		return *this;
	}

	ElementType& operator*() const { return Container[Index]; }
	ElementType* operator->() const { return &Container[Index]; }
	explicit operator bool() const { return Container.IsValidIndex(Index); }
	SizeType GetIndex() const { return Index; }
	void Reset() { Index = 0; }
	// Leaves the iterator one past the last element, so a backward walk must decrement before it
	// reads.
	void SetToEnd() { Index = Container.Num(); }

	// Removes the current element; the next ++ lands on the element that followed it.
	void RemoveCurrent()
	{
		Container.RemoveAt(Index);
		// Removing element 0 leaves the index at -1, so the iterator must not be dereferenced
		// before the next ++.
		--Index;
	}
	void RemoveCurrentSwap()
	{
		Container.RemoveAtSwap(Index);
		// An element from the end may now fill this slot; stepping back makes the next ++ visit it
		// instead of skipping it.
		--Index;
	}

	bool operator==(const TIndexedContainerIterator& Rhs) const { return &Container == &Rhs.Container && Index == Rhs.Index; }

private:
	ContainerType& Container;
	SizeType Index;
};

// The elements a TInlineAllocator<N> array keeps inside itself before it needs the heap; the
// other allocator tags keep none.
template <typename ElementType, typename AllocatorType>
struct TArrayInlineStorage
{
	static constexpr int32 Capacity = 0;
	ElementType* Get() const { return nullptr; }
};

template <typename ElementType, uint32 NumInlineElements, typename SecondaryAllocator>
struct TArrayInlineStorage<ElementType, TInlineAllocator<NumInlineElements, SecondaryAllocator>>
{
	static_assert(NumInlineElements > 0, "an inline allocator holds at least one element");
	static constexpr int32 Capacity = int32(NumInlineElements);
	ElementType* Get() const { return reinterpret_cast<ElementType*>(const_cast<unsigned char*>(Bytes)); }
	// Raw bytes, aligned for the element type: no element exists here until the array constructs
	// one.
	alignas(ElementType) unsigned char Bytes[sizeof(ElementType) * NumInlineElements];
};

template <typename InElementType, typename InAllocatorType>
class TArray
{
	// StealFrom reads and resets the private fields of arrays that have a different allocator.
	template <typename, typename>
	friend class TArray;

public:
	using ElementType = InElementType;
	using SizeType = int32;
	using AllocatorType = InAllocatorType;
	using TIterator = TIndexedContainerIterator<TArray, ElementType, SizeType>;
	using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType, SizeType>;

	constexpr TArray() noexcept = default;

	TArray(const ElementType* Ptr, SizeType Count) { CopyToEmpty(Ptr, Count); }

	TArray(std::initializer_list<ElementType> List) { CopyToEmpty(List.begin(), (SizeType)List.size()); }

	TArray(const TArray& Other) { CopyToEmpty(Other.Data, Other.ArrayNum); }

	template <typename OtherAllocator>
	explicit TArray(const TArray<ElementType, OtherAllocator>& Other)
	{
		CopyToEmpty(Other.GetData(), Other.Num());
	}

	// The default member initialisers have already put this array in its empty state, which
	// StealFrom relies on.
	TArray(TArray&& Other) noexcept { StealFrom(Other); }

	template <typename OtherAllocator>
	TArray(TArray<ElementType, OtherAllocator>&& Other) noexcept
	{
		StealFrom(Other);
	}

	~TArray() { Release(); }

	TArray& operator=(const TArray& Other)
	{
		// Assigning an array to itself must leave it alone, and the copying below is then not
		// needed.
		if (this != &Other)
		{
			AssignCopies(Other.Data, Other.ArrayNum);
		}
		return *this;
	}

	template <typename OtherAllocator>
	TArray& operator=(const TArray<ElementType, OtherAllocator>& Other)
	{
		AssignCopies(Other.GetData(), Other.Num());
		return *this;
	}

	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// StealFrom may overwrite Data without freeing it, so the old elements and block must
			// go first. The self check above keeps this from destroying the very elements to be
			// moved.
			Release();
			StealFrom(Other);
		}
		return *this;
	}

	template <typename OtherAllocator>
	TArray& operator=(TArray<ElementType, OtherAllocator>&& Other) noexcept
	{
		Release();
		StealFrom(Other);
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> List)
	{
		// The new contents are complete before the swap; the old elements are destroyed with Copy
		// on return.
		TArray Copy(List);
		SwapStorage(Copy);
		return *this;
	}

	// Size and access

	FORCEINLINE SizeType Num() const { return ArrayNum; }
	FORCEINLINE SizeType Max() const { return ArrayMax; }
	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	FORCEINLINE ElementType* GetData() { return Data; }
	FORCEINLINE const ElementType* GetData() const { return Data; }
	static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	// Counts the whole capacity, including an inline buffer, not just the slots in use.
	SIZE_T GetAllocatedSize() const { return SIZE_T(ArrayMax) * sizeof(ElementType); }
	SizeType GetSlack() const { return ArrayMax - ArrayNum; }
	FORCEINLINE bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }

	FORCEINLINE void RangeCheck(SizeType Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %d from an array of size %d"), Index, ArrayNum);
	}

	FORCEINLINE ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}
	FORCEINLINE const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}

	ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		// In an array of 5, Last(1) is index 3. On an empty array the index comes to -1 and the
		// check fails.
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	// Adding

	template <typename... ArgsType>
	SizeType Emplace(ArgsType&&... Args)
	{
		EmplaceBack(Forward<ArgsType>(Args)...);
		return ArrayNum - 1;
	}

	// The reference is good only until the array next reallocates or shifts its elements.
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		return EmplaceBack(Forward<ArgsType>(Args)...);
	}

	SizeType Add(const ElementType& Item) { return Emplace(Item); }
	SizeType Add(ElementType&& Item) { return Emplace(MoveTempIfPossible(Item)); }
	ElementType& Add_GetRef(const ElementType& Item) { return EmplaceBack(Item); }
	ElementType& Add_GetRef(ElementType&& Item) { return EmplaceBack(MoveTempIfPossible(Item)); }
	void Push(const ElementType& Item) { Add(Item); }
	void Push(ElementType&& Item) { Add(MoveTempIfPossible(Item)); }

	// Searches linearly with ==, and returns the index of the existing element when there is one.
	SizeType AddUnique(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(MoveTempIfPossible(Item));
	}

	// Value-initialised elements (zero for arithmetic types and plain structs).
	SizeType AddDefaulted(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (Data + Index + I) ElementType();
		}
		return Index;
	}
	ElementType& AddDefaulted_GetRef()
	{
		// The index first: growing moves Data.
		const SizeType Index = AddDefaulted();
		return Data[Index];
	}

	SizeType AddZeroed(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		ZeroConstruct(Data + Index, Count);
		return Index;
	}
	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed();
		return Data[Index];
	}

	// Trivial element types are left uninitialised; others are still constructed so that the
	// caller may assign to them safely.
	SizeType AddUninitialized(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				new (Data + Index + I) ElementType();
			}
		}
		return Index;
	}

	template <typename... ArgsType>
	void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		// Built before the gap opens, because Args may refer to an element that OpenGap moves or
		// whose storage it frees.
		ElementType Temp(Forward<ArgsType>(Args)...);
		OpenGap(Index, 1);
		new (Data + Index) ElementType(MoveTemp(Temp));
	}

	SizeType Insert(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Index;
	}
	SizeType Insert(ElementType&& Item, SizeType Index)
	{
		EmplaceAt(Index, MoveTempIfPossible(Item));
		return Index;
	}
	ElementType& Insert_GetRef(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Data[Index];
	}
	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index)
	{
		// Ptr may point into this array, so the elements are copied out before anything shifts.
		TArray Copy(Ptr, Count);
		return InsertMoved(Copy, Index);
	}
	template <typename OtherAllocator>
	SizeType Insert(const TArray<ElementType, OtherAllocator>& Items, SizeType Index)
	{
		TArray Copy(Items);
		return InsertMoved(Copy, Index);
	}
	SizeType Insert(TArray&& Items, SizeType Index) { return InsertMoved(Items, Index); }
	SizeType Insert(std::initializer_list<ElementType> List, SizeType Index)
	{
		TArray Copy(List);
		return InsertMoved(Copy, Index);
	}
	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		OpenGap(Index, Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (Data + Index + I) ElementType();
		}
	}
	ElementType& InsertDefaulted_GetRef(SizeType Index)
	{
		InsertDefaulted(Index);
		return Data[Index];
	}
	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		OpenGap(Index, Count);
		ZeroConstruct(Data + Index, Count);
	}
	ElementType& InsertZeroed_GetRef(SizeType Index)
	{
		InsertZeroed(Index);
		return Data[Index];
	}
	void InsertUninitialized(SizeType Index, SizeType Count = 1) { InsertDefaulted(Index, Count); }

	template <typename OtherAllocator>
	void Append(const TArray<ElementType, OtherAllocator>& Source)
	{
		// Compared as untyped addresses because the two array types may differ. Appending an array
		// to itself goes through a copy, as growing could free the elements being read.
		if ((const void*)&Source == (const void*)this)
		{
			TArray Copy(*this);
			Append(MoveTemp(Copy));
			return;
		}
		AppendCopies(Source.GetData(), Source.Num());
	}
	template <typename OtherAllocator>
	void Append(TArray<ElementType, OtherAllocator>&& Source)
	{
		MakeRoomFor(Source.Num());
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			// An empty source may have null data, which memcpy must not be given.
			if (Source.Num() > 0)
			{
				ConstructCopies(Source.GetData(), Source.Num());
			}
		}
		else
		{
			for (ElementType& Item : Source)
			{
				new (Data + ArrayNum) ElementType(MoveTemp(Item));
				// Counted one at a time, so ArrayNum covers exactly the elements built so far.
				++ArrayNum;
			}
		}
		// Destroys the moved-from elements and gives back the source's heap block.
		Source.Empty();
	}
	void Append(const ElementType* Ptr, SizeType Count) { AppendCopies(Ptr, Count); }
	void Append(std::initializer_list<ElementType> List) { AppendCopies(List.begin(), (SizeType)List.size()); }
	void Append(const TArrayView<const ElementType>& View);
	void Append(const TArrayView<ElementType>& View);

	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}
	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}
	TArray& operator+=(std::initializer_list<ElementType> List)
	{
		Append(List);
		return *this;
	}

	void Init(const ElementType& Element, SizeType Number)
	{
		// Element may live in this array, and Empty would destroy it before it is copied.
		const ElementType Copy(Element);
		Empty(Number);
		for (SizeType I = 0; I < Number; ++I)
		{
			new (Data + I) ElementType(Copy);
		}
		ArrayNum = Number;
	}

	// Removing

	ElementType Pop(bool bAllowShrinking = true)
	{
		// Index 0 is out of range only when the array is empty, so this rejects popping from
		// nothing.
		RangeCheck(0);
		ElementType Result = MoveTemp(Data[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	// Keeps the order of the remaining elements.
	void RemoveAt(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		if (Count <= 0)
		{
			check(Count == 0);
			return;
		}
		// Written as a subtraction because Index + Count could overflow for a huge Count.
		checkf(Index >= 0 && Count <= ArrayNum - Index, TEXT("RemoveAt(%d, %d) out of bounds of an array of size %d"), Index, Count, ArrayNum);
		std::destroy_n(Data + Index, Count);
		// Removing 2 elements at index 1 from an array of 6 slides the elements at 3, 4 and 5 down
		// to 1, 2 and 3.
		RelocateRange(Data + Index, Data + Index + Count, ArrayNum - Index - Count);
		ArrayNum -= Count;
	}

	// Fills the hole with elements taken from the end; the order is not kept.
	void RemoveAtSwap(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		if (Count <= 0)
		{
			check(Count == 0);
			return;
		}
		checkf(Index >= 0 && Count <= ArrayNum - Index, TEXT("RemoveAtSwap(%d, %d) out of bounds of an array of size %d"), Index, Count, ArrayNum);
		std::destroy_n(Data + Index, Count);
		const SizeType AfterHole = ArrayNum - (Index + Count);
		// Never more than lie behind the hole. In an array of 6, removing 2 at index 1 moves the
		// last two elements to 1 and 2; removing 2 at index 3 leaves one element behind the hole,
		// which moves from 5 to 3.
		const SizeType ToMove = std::min(Count, AfterHole);
		RelocateRange(Data + Index, Data + ArrayNum - ToMove, ToMove);
		ArrayNum -= Count;
	}

	SizeType Remove(const ElementType& Item)
	{
		// An Item inside the array would be destroyed or overwritten halfway through the pass, so
		// later comparisons need a copy. The copy lies outside the storage, so the nested call
		// takes the other path.
		if (IsInside(&Item))
		{
			const ElementType Copy(Item);
			return Remove(Copy);
		}
		return RemoveAll([&Item](const ElementType& Element) { return Element == Item; });
	}

	SizeType RemoveSingle(const ElementType& Item)
	{
		// Item is not read after the search, so it may be an element of this array.
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}

	SizeType RemoveSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		// Item needs a copy here as in Remove: elements from the end are moved over removed ones
		// while the comparisons go on.
		if (IsInside(&Item))
		{
			const ElementType Copy(Item);
			return RemoveSwap(Copy, bAllowShrinking);
		}
		return RemoveAllSwap([&Item](const ElementType& Element) { return Element == Item; }, bAllowShrinking);
	}

	SizeType RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, bAllowShrinking);
		return 1;
	}

	// Keeps the order of the remaining elements; returns how many were removed.
	template <typename Predicate>
	SizeType RemoveAll(const Predicate& Pred)
	{
		// Survivors are packed towards the front in one pass: from A, x, B, x, C with x removed, B
		// moves to slot 1 and C to slot 2. Slots from Write up to Read hold no live element, so
		// Pred must not look at the array itself.
		SizeType Write = 0;
		for (SizeType Read = 0; Read < ArrayNum; ++Read)
		{
			if (Pred(Data[Read]))
			{
				std::destroy_at(Data + Read);
			}
			else
			{
				if (Write != Read)
				{
					Relocate(Data + Write, Data + Read);
				}
				++Write;
			}
		}
		const SizeType Removed = ArrayNum - Write;
		ArrayNum = Write;
		return Removed;
	}

	template <typename Predicate>
	SizeType RemoveAllSwap(const Predicate& Pred, bool bAllowShrinking = true)
	{
		SizeType Removed = 0;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Pred(Data[Index]))
			{
				// Index stays where it is, because an element from the end may have moved in and
				// has yet to be tested.
				RemoveAtSwap(Index, 1, false);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		return Removed;
	}

	void Empty(SizeType Slack = 0)
	{
		std::destroy_n(Data, ArrayNum);
		// Must be zero before the resize, which would otherwise relocate elements that are already
		// destroyed.
		ArrayNum = 0;
		// The capacity becomes Slack, so the default of 0 gives the heap block back; an inline
		// buffer stays.
		if (Slack != ArrayMax)
		{
			ResizeAllocation(Slack);
		}
	}

	void Reset(SizeType NewSize = 0)
	{
		// Unlike Empty, this keeps the storage whenever NewSize fits, so refilling the array need
		// not allocate.
		if (NewSize <= ArrayMax)
		{
			std::destroy_n(Data, ArrayNum);
			ArrayNum = 0;
		}
		else
		{
			Empty(NewSize);
		}
	}

	void Reserve(SizeType Number)
	{
		// Only ever grows; a smaller Number leaves the capacity as it is.
		if (Number > ArrayMax)
		{
			ResizeAllocation(Number);
		}
	}

	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			ResizeAllocation(ArrayNum);
		}
	}

	void SetNum(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumZeroed(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumUninitialized(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void Swap(SizeType FirstIndex, SizeType SecondIndex)
	{
		RangeCheck(FirstIndex);
		RangeCheck(SecondIndex);
		if (FirstIndex != SecondIndex)
		{
			std::swap(Data[FirstIndex], Data[SecondIndex]);
		}
	}
	void SwapMemory(SizeType FirstIndex, SizeType SecondIndex) { Swap(FirstIndex, SecondIndex); }

	// Searching (element ==)

	SizeType Find(const ElementType& Item) const
	{
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Data[I] == Item)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	bool Find(const ElementType& Item, SizeType& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	SizeType FindLast(const ElementType& Item) const
	{
		// SizeType is signed, so an empty array starts at -1 and falls straight through to
		// INDEX_NONE.
		for (SizeType I = ArrayNum - 1; I >= 0; --I)
		{
			if (Data[I] == Item)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	bool FindLast(const ElementType& Item, SizeType& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}
	template <typename Predicate>
	SizeType FindLastByPredicate(Predicate Pred) const
	{
		for (SizeType I = ArrayNum - 1; I >= 0; --I)
		{
			if (Pred(Data[I]))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	// Key may be of any type that an element can be compared with by ==, so a lookup need not
	// build a whole element.
	template <typename KeyType>
	SizeType IndexOfByKey(const KeyType& Key) const
	{
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Data[I] == Key)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	SizeType IndexOfByPredicate(Predicate Pred) const
	{
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Pred(Data[I]))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	// Returns a pointer into the storage, or null when nothing matches; it dangles once the array
	// reallocates.
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate Pred)
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	template <typename Predicate>
	const ElementType* FindByPredicate(Predicate Pred) const
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}
	// Copies the matching elements in their order and leaves this array untouched.
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Result;
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Pred(Data[I]))
			{
				Result.Add(Data[I]);
			}
		}
		return Result;
	}

	// Ordering. Pointer elements are ordered by the objects they point to. Sort is the introspective
	// sort of Algo::IntroSort: unstable, and it stays inside the array with any predicate.

	void Sort() { Sort(TLess<>()); }
	template <typename Predicate>
	void Sort(const Predicate& Pred)
	{
		AlgoImpl::IntroSortInternal(Data, static_cast<int64>(ArrayNum), Deref(Pred));
	}
	void StableSort() { StableSort(TLess<>()); }
	template <typename Predicate>
	void StableSort(const Predicate& Pred)
	{
		// Elements that compare equal keep their order, which Sort does not promise.
		std::stable_sort(Data, Data + ArrayNum, Deref(Pred));
	}

	// Binary heap; with TLess the smallest element is at the top.
	void Heapify() { Heapify(TLess<>()); }
	template <typename Predicate>
	void Heapify(const Predicate& Pred)
	{
		// Starts at the last element that has a child and works back to the root: index 2 for 7
		// elements, and no step at all for 0 or 1.
		for (SizeType I = ArrayNum / 2 - 1; I >= 0; --I)
		{
			SiftDown(I, Deref(Pred));
		}
	}
	const ElementType& HeapTop() const { return (*this)[0]; }
	ElementType& HeapTop() { return (*this)[0]; }
	template <typename Predicate>
	SizeType HeapPush(const ElementType& Item, const Predicate& Pred)
	{
		Add(Item);
		// The new element enters at the end and climbs; the index returned is where it came to
		// rest.
		return SiftUp(ArrayNum - 1, Deref(Pred));
	}
	template <typename Predicate>
	SizeType HeapPush(ElementType&& Item, const Predicate& Pred)
	{
		Add(MoveTemp(Item));
		return SiftUp(ArrayNum - 1, Deref(Pred));
	}
	SizeType HeapPush(const ElementType& Item) { return HeapPush(Item, TLess<>()); }
	SizeType HeapPush(ElementType&& Item) { return HeapPush(MoveTemp(Item), TLess<>()); }
	template <typename Predicate>
	void HeapPop(ElementType& OutItem, const Predicate& Pred, bool bAllowShrinking = true)
	{
		// The index operator's range check catches an empty heap.
		OutItem = MoveTemp((*this)[0]);
		HeapPopDiscard(Pred, bAllowShrinking);
	}
	void HeapPop(ElementType& OutItem, bool bAllowShrinking = true) { HeapPop(OutItem, TLess<>(), bAllowShrinking); }
	template <typename Predicate>
	void HeapPopDiscard(const Predicate& Pred, bool bAllowShrinking = true)
	{
		// The last element takes the root's place, keeping the array gapless, and then sinks to
		// where it belongs.
		RemoveAtSwap(0, 1, false);
		if (ArrayNum > 0)
		{
			SiftDown(0, Deref(Pred));
		}
	}
	void HeapPopDiscard(bool bAllowShrinking = true) { HeapPopDiscard(TLess<>(), bAllowShrinking); }
	template <typename Predicate>
	void HeapRemoveAt(SizeType Index, const Predicate& Pred, bool bAllowShrinking = true)
	{
		RemoveAtSwap(Index, 1, false);
		// When the removed element was the last one, nothing took its place and the heap is still
		// in order.
		if (Index < ArrayNum)
		{
			// The element that filled the slot came from the end, perhaps from another branch, so
			// it may belong lower or higher. If it sinks, the child that rises already respects
			// the parent and SiftUp stops at once.
			SiftDown(Index, Deref(Pred));
			SiftUp(Index, Deref(Pred));
		}
	}
	void HeapRemoveAt(SizeType Index, bool bAllowShrinking = true) { HeapRemoveAt(Index, TLess<>(), bAllowShrinking); }

	// Iteration

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	FORCEINLINE ElementType* begin() { return Data; }
	FORCEINLINE const ElementType* begin() const { return Data; }
	FORCEINLINE ElementType* end() { return Data + ArrayNum; }
	FORCEINLINE const ElementType* end() const { return Data + ArrayNum; }

	// Compares count and elements only; capacity and allocator make no difference.
	template <typename OtherAllocator>
	bool operator==(const TArray<ElementType, OtherAllocator>& Other) const
	{
		if (ArrayNum != Other.Num())
		{
			return false;
		}
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (!(Data[I] == Other.GetData()[I]))
			{
				return false;
			}
		}
		return true;
	}

	friend FArchive& operator<<(FArchive& Ar, TArray& Array)
	{
		Array.Serialize(Ar);
		return Ar;
	}

	// Count first, then the elements. A loaded count larger than the remaining bytes can hold,
	// or a byte array over the archive's size limit, fails the archive before anything is
	// allocated.
	void Serialize(FArchive& Ar)
	{
		// A separate variable, so that loading does not touch ArrayNum before the count has been
		// checked.
		int32 SerializeNum = ArrayNum;
		Ar << SerializeNum;
		if (!Ar.IsLoading())
		{
			SaveElements(Ar);
			return;
		}
		const bool bOverByteLimit = sizeof(ElementType) == 1 && Ar.GetMaxSerializeSize() > 0 && SerializeNum > Ar.GetMaxSerializeSize();
		if (Ar.IsError() || bOverByteLimit || !Ar.CanHoldItems(SerializeNum, TArchiveMinSize<ElementType>::Value))
		{
			Ar.SetError();
			Empty();
			return;
		}
		LoadElements(Ar, SerializeNum);
	}

private:
	void SaveElements(FArchive& Ar)
	{
		if constexpr (IsBulkSerializable())
		{
			// The block form is used only when memory order matches the archive; single bytes have
			// no order to swap.
			if (sizeof(ElementType) == 1 || !Ar.IsByteSwapping())
			{
				Ar.Serialize(Data, int64(ArrayNum) * sizeof(ElementType));
				return;
			}
		}
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			Ar << Data[I];
		}
	}

	void LoadElements(FArchive& Ar, int32 Count)
	{
		// Reserves exactly Count slots, so the element loop below does not reallocate.
		Empty(Count);
		bool bBulk = false;
		if constexpr (IsBulkSerializable())
		{
			bBulk = sizeof(ElementType) == 1 || !Ar.IsByteSwapping();
		}
		if (bBulk)
		{
			// Puts zeroed elements in place first, so ArrayNum is right and any byte the archive
			// leaves unwritten reads as zero.
			AddZeroed(Count);
			Ar.Serialize(Data, int64(Count) * sizeof(ElementType));
		}
		else
		{
			// Stops at the first error instead of going through the rest of a large count.
			for (int32 I = 0; I < Count && !Ar.IsError(); ++I)
			{
				Ar << AddDefaulted_GetRef();
			}
		}
		if (Ar.IsError())
		{
			// A failed load leaves an empty array, not a partly filled one.
			Empty();
		}
	}

	static constexpr bool IsBulkSerializable()
	{
		// Little-endian host: the memory image is the archive form.
		return std::is_arithmetic_v<ElementType> && !std::is_same_v<ElementType, bool>;
	}

	// Pointer elements reach the predicate dereferenced, as in the engine; a predicate that
	// only takes the pointers themselves gets them unchanged.
	template <typename Predicate>
	static constexpr bool TakesPointees()
	{
		if constexpr (std::is_pointer_v<ElementType>)
		{
			using PointeeType = std::remove_pointer_t<ElementType>;
			// A void pointer cannot be dereferenced, so its predicate gets the pointers
			// themselves.
			if constexpr (!std::is_void_v<PointeeType>)
			{
				// Pointees come first: a predicate that could take either is given the objects.
				return std::is_invocable_v<const Predicate&, PointeeType&, PointeeType&>;
			}
		}
		return false;
	}

	// The wrapper refers to Pred and does not copy it, so it must not outlive the caller's
	// predicate.
	template <typename Predicate>
	static auto Deref(const Predicate& Pred)
	{
		if constexpr (TakesPointees<Predicate>())
		{
			return [&Pred](ElementType A, ElementType B) { return Pred(*A, *B); };
		}
		else
		{
			return [&Pred](const ElementType& A, const ElementType& B) { return Pred(A, B); };
		}
	}

	template <typename Less>
	void SiftDown(SizeType Index, const Less& Pred)
	{
		for (;;)
		{
			const SizeType Left = Index * 2 + 1;
			if (Left >= ArrayNum)
			{
				return;
			}
			const SizeType Right = Left + 1;
			// Takes the child that should come first, so that after the swap it is in order with
			// its sibling as well.
			const SizeType Best = (Right < ArrayNum && Pred(Data[Right], Data[Left])) ? Right : Left;
			if (!Pred(Data[Best], Data[Index]))
			{
				return;
			}
			std::swap(Data[Best], Data[Index]);
			Index = Best;
		}
	}

	template <typename Less>
	SizeType SiftUp(SizeType Index, const Less& Pred)
	{
		while (Index > 0)
		{
			// The inverse of the child formula: both 3 and 4 give 1.
			const SizeType Parent = (Index - 1) / 2;
			if (!Pred(Data[Index], Data[Parent]))
			{
				break;
			}
			std::swap(Data[Index], Data[Parent]);
			Index = Parent;
		}
		return Index;
	}

	bool IsInside(const void* Ptr) const
	{
		// Tests the whole capacity, not just the live elements. With no storage the range is empty
		// and the answer is false.
		return Ptr >= (const void*)Data && Ptr < (const void*)(Data + ArrayMax);
	}

	// Dest must be raw memory. Afterwards Src is raw memory, and must not be destroyed again.
	static void Relocate(ElementType* Dest, ElementType* Src)
	{
		new (Dest) ElementType(MoveTemp(*Src));
		std::destroy_at(Src);
	}

	// Moves Count elements from Src to Dest; the ranges may overlap. Trivially copyable
	// elements move as one block: element by element, a byte array is copied a byte at a time,
	// since each byte store may alias the array's own fields.
	static void RelocateRange(ElementType* Dest, ElementType* Src, SizeType Count)
	{
		if (Count <= 0 || Dest == Src)
		{
			return;
		}
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			std::memmove((void*)Dest, (const void*)Src, sizeof(ElementType) * SIZE_T(Count));
		}
		else if (Dest < Src)
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				Relocate(Dest + I, Src + I);
			}
		}
		else
		{
			// Moving up into an overlapping range has to start at the end: shifting slots 2 to 4
			// up by one from the front would build over slot 3 while its element is still alive.
			for (SizeType I = Count - 1; I >= 0; --I)
			{
				Relocate(Dest + I, Src + I);
			}
		}
	}

	// The slots must be raw memory. Types with a default constructor that does something also have
	// it run over the zeroes, so virtual functions and default member values work.
	static void ZeroConstruct(ElementType* Dest, SizeType Count)
	{
		std::memset((void*)Dest, 0, sizeof(ElementType) * SIZE_T(Count));
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				new (Dest + I) ElementType();
			}
		}
	}

	// Trivially copyable elements of ordinary alignment live in malloc'd storage, so that growth
	// can go through realloc: the C library extends a large block in place or remaps its pages
	// instead of copying the whole array and touching fresh memory on every growth step.
	static constexpr bool bReallocates = std::is_trivially_copyable_v<ElementType> && alignof(ElementType) <= alignof(std::max_align_t);

	static ElementType* Allocate(SizeType Count)
	{
		if (Count <= 0)
		{
			// No storage is represented by null, which Free accepts.
			return nullptr;
		}
		const SIZE_T Bytes = sizeof(ElementType) * SIZE_T(Count);
		if constexpr (bReallocates)
		{
			void* Block = std::malloc(Bytes);
			if (Block == nullptr)
			{
				// Makes malloc fail in the same way as operator new in the other branch.
				throw std::bad_alloc();
			}
			return static_cast<ElementType*>(Block);
		}
		else
		{
			return static_cast<ElementType*>(::operator new(Bytes, std::align_val_t(alignof(ElementType))));
		}
	}

	static void Free(ElementType* Ptr)
	{
		if (Ptr == nullptr)
		{
			return;
		}
		// Must follow the same choice as Allocate, since blocks from malloc and from operator new
		// cannot be released by each other's function.
		if constexpr (bReallocates)
		{
			std::free(Ptr);
		}
		else
		{
			::operator delete(Ptr, std::align_val_t(alignof(ElementType)));
		}
	}

	static SizeType GrowTarget(SizeType NewNum, SizeType OldMax)
	{
		if (OldMax == 0 && NewNum <= 4)
		{
			return 4;
		}
		// Adds three eighths and 16: growing to 5 gives 5 + 1 + 16 = 22, growing to 100 gives 100
		// + 37 + 16 = 153. The sum is done in 64 bits, so it cannot wrap before being capped.
		const int64 Grown = int64(NewNum) + 3 * int64(NewNum) / 8 + 16;
		return Grown > MAX_int32 ? MAX_int32 : SizeType(Grown);
	}

	void ResizeAllocation(SizeType NewMax)
	{
		// Sets the capacity without destroying elements, so callers remove the surplus first.
		check(NewMax >= ArrayNum);
		if constexpr (InlineCapacity > 0)
		{
			// What fits inline lives inline; the capacity never drops below the inline buffer.
			if (NewMax <= InlineCapacity)
			{
				// The elements come back from the heap; they fit, since ArrayNum is at most
				// NewMax.
				if (!UsesInlineStorage())
				{
					ElementType* Heap = Data;
					RelocateRange(Inline.Get(), Heap, ArrayNum);
					Free(Heap);
					Data = Inline.Get();
				}
				ArrayMax = InlineCapacity;
				return;
			}
		}
		if constexpr (bReallocates)
		{
			// realloc may only be given a block from malloc, so the inline buffer is left out, as
			// are the cases with nothing to grow from or nothing to keep.
			if (Data != nullptr && NewMax > 0 && !UsesInlineStorage())
			{
				void* Block = std::realloc((void*)Data, sizeof(ElementType) * SIZE_T(NewMax));
				// A failed realloc leaves the old block alone, and Data has not changed yet, so
				// the array keeps its contents.
				if (Block == nullptr)
				{
					throw std::bad_alloc();
				}
				Data = static_cast<ElementType*>(Block);
				ArrayMax = NewMax;
				return;
			}
		}
		ElementType* NewData = Allocate(NewMax);
		// Null means a new capacity of 0, and then there are no elements to move.
		if (NewData != nullptr)
		{
			RelocateRange(NewData, Data, ArrayNum);
		}
		// Comes before Data changes, because it looks at Data to decide what to free.
		FreeStorage();
		Data = NewData;
		ArrayMax = NewMax;
	}

	// Every path that adds elements grows through here, by a fixed fraction of the size rather
	// than to the exact new size: adding in small pieces (a download chunk by chunk, one element
	// at a time) then reallocates a logarithmic number of times instead of once per piece.
	// Reserve stays exact for callers that know the final size.
	void MakeRoomFor(SizeType Count)
	{
		// Added in 64 bits, so the check itself cannot overflow and the int32 sums after it are in
		// range.
		check(Count >= 0 && int64(ArrayNum) + Count <= MAX_int32);
		if (ArrayNum + Count > ArrayMax)
		{
			ResizeAllocation(GrowTarget(ArrayNum + Count, ArrayMax));
		}
	}

	// Makes room for Count more elements at the end; returns the index of the first one.
	SizeType GrowUninitialized(SizeType Count)
	{
		MakeRoomFor(Count);
		const SizeType OldNum = ArrayNum;
		// Counts the new slots while they are still raw, so the caller must construct them
		// straight away.
		ArrayNum += Count;
		return OldNum;
	}

	// Args may refer to an element of this array: the new element is built before the old
	// storage goes away.
	template <typename... ArgsType>
	ElementType& EmplaceBack(ArgsType&&... Args)
	{
		if (ArrayNum == ArrayMax)
		{
			const SizeType NewMax = GrowTarget(ArrayNum + 1, ArrayMax);
			// Does not use ResizeAllocation, whose realloc could free the element that Args refers
			// to before it is read.
			ElementType* NewData = Allocate(NewMax);
			new (NewData + ArrayNum) ElementType(Forward<ArgsType>(Args)...);
			RelocateRange(NewData, Data, ArrayNum);
			FreeStorage();
			Data = NewData;
			ArrayMax = NewMax;
		}
		else
		{
			new (Data + ArrayNum) ElementType(Forward<ArgsType>(Args)...);
		}
		// The count goes up only after construction, so a constructor that throws leaves the new
		// slot uncounted.
		return Data[ArrayNum++];
	}

	// Leaves Count unconstructed slots at Index.
	void OpenGap(SizeType Index, SizeType Count)
	{
		// Index may equal ArrayNum, which makes the insertion an append.
		checkf(Index >= 0 && Index <= ArrayNum, TEXT("Insert index %d out of bounds of an array of size %d"), Index, ArrayNum);
		check(Count >= 0);
		const SizeType OldNum = ArrayNum;
		GrowUninitialized(Count);
		// Opening 2 slots at index 2 of 5 elements moves those at 2, 3 and 4 to 4, 5 and 6. The
		// addresses are taken after growing, which may have changed Data.
		RelocateRange(Data + Index + Count, Data + Index, OldNum - Index);
	}

	SizeType InsertMoved(TArray& Items, SizeType Index)
	{
		OpenGap(Index, Items.ArrayNum);
		for (SizeType I = 0; I < Items.ArrayNum; ++I)
		{
			// Items keeps its count of moved-from elements, which are destroyed later by their own
			// array.
			new (Data + Index + I) ElementType(MoveTemp(Items.Data[I]));
		}
		return Index;
	}

	void AppendCopies(const ElementType* Ptr, SizeType Count)
	{
		if (Count <= 0)
		{
			return;
		}
		// A source inside this array could be freed by growing, so it is copied out first.
		if (IsInside(Ptr))
		{
			TArray Copy(Ptr, Count);
			Append(MoveTemp(Copy));
			return;
		}
		MakeRoomFor(Count);
		ConstructCopies(Ptr, Count);
	}

	// A new array holds exactly what it was made from.
	// A copy assignment keeps the storage the array has when the copies fit in it, as the
	// engine's arrays do, so an array refilled from others of like size allocates once.
	void AssignCopies(const ElementType* Ptr, SizeType Count)
	{
		// Copying from the array's own storage must not destroy the old elements first, as they
		// are the source. That case goes through a separate array, as does one that does not fit.
		const bool bFromOwnStorage = Ptr != nullptr && Ptr >= Data && Ptr < Data + ArrayMax;
		if (Count <= ArrayMax && !bFromOwnStorage)
		{
			std::destroy_n(Data, ArrayNum);
			ArrayNum = 0;
			if (Count > 0)
			{
				ConstructCopies(Ptr, Count);
			}
			return;
		}
		TArray Copy(Ptr, Count);
		SwapStorage(Copy);
	}

	void CopyToEmpty(const ElementType* Ptr, SizeType Count)
	{
		if (Count <= 0)
		{
			return;
		}
		// Exactly Count slots, or the inline buffer when they fit there.
		ResizeAllocation(Count);
		ConstructCopies(Ptr, Count);
	}

	// Appends after the current elements. The room must already exist, and Ptr must not overlap
	// it, since memcpy does not allow overlap.
	void ConstructCopies(const ElementType* Ptr, SizeType Count)
	{
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			std::memcpy((void*)(Data + ArrayNum), (const void*)Ptr, sizeof(ElementType) * SIZE_T(Count));
			ArrayNum += Count;
		}
		else
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				new (Data + ArrayNum) ElementType(Ptr[I]);
				++ArrayNum;
			}
		}
	}

	// This array holds no elements and no heap block. A heap block changes hands; elements in the
	// other array's own inline buffer move over one by one.
	template <typename OtherArray>
	void StealFrom(OtherArray& Other)
	{
		// An inline buffer is part of the other object, so its address cannot be taken over and
		// the elements have to move.
		if (Other.UsesInlineStorage())
		{
			if (Other.ArrayNum > ArrayMax)
			{
				ResizeAllocation(Other.ArrayNum);
			}
			RelocateRange(Data, Other.Data, Other.ArrayNum);
			ArrayNum = Other.ArrayNum;
			// Relocation has already destroyed the source elements, so a count of 0 keeps them
			// from being destroyed twice.
			Other.ArrayNum = 0;
			return;
		}
		Data = Other.Data;
		ArrayNum = Other.ArrayNum;
		ArrayMax = Other.ArrayMax;
		// Puts the other array back in its empty state, so that it does not free the block that
		// now belongs here.
		Other.Data = Other.InitialData();
		Other.ArrayNum = 0;
		Other.ArrayMax = Other.InlineCapacity;
	}

	void SwapStorage(TArray& Other)
	{
		if constexpr (InlineCapacity > 0)
		{
			// Swapping pointers would leave each array pointing into the other's inline buffer.
			// Three steals work because each one leaves its source empty and ready to receive.
			TArray Held;
			Held.StealFrom(Other);
			Other.StealFrom(*this);
			StealFrom(Held);
		}
		else
		{
			std::swap(Data, Other.Data);
			std::swap(ArrayNum, Other.ArrayNum);
			std::swap(ArrayMax, Other.ArrayMax);
		}
	}

	// Returns to the freshly built state, without elements or heap block, that StealFrom expects.
	void Release()
	{
		std::destroy_n(Data, ArrayNum);
		FreeStorage();
		Data = InitialData();
		ArrayNum = 0;
		ArrayMax = InlineCapacity;
	}

	static constexpr SizeType InlineCapacity = TArrayInlineStorage<ElementType, AllocatorType>::Capacity;

	constexpr ElementType* InitialData() const noexcept
	{
		if constexpr (InlineCapacity > 0)
		{
			return Inline.Get();
		}
		else
		{
			return nullptr;
		}
	}

	// The capacity test matters: without an inline buffer Get() is null, and an array with no
	// storage would otherwise match.
	bool UsesInlineStorage() const { return InlineCapacity > 0 && Data == Inline.Get(); }

	// Gives the heap block back; the inline buffer stays.
	void FreeStorage()
	{
		if (!UsesInlineStorage())
		{
			Free(Data);
		}
	}

	// Without an inline buffer this is an empty type, and the attribute lets it take up no room in
	// the array.
	[[no_unique_address]] TArrayInlineStorage<ElementType, AllocatorType> Inline;
	// Null, a block from Allocate or realloc, or the inline buffer. Slots below ArrayNum hold live
	// elements; those from there to ArrayMax are raw.
	ElementType* Data = InitialData();
	SizeType ArrayNum = 0;
	SizeType ArrayMax = InlineCapacity;
};

// True only for a plain TArray type; a const array or a reference to one falls to this general
// case.
template <typename T>
struct TIsTArray
{
	static constexpr bool Value = false;
};
template <typename T, typename A>
struct TIsTArray<TArray<T, A>>
{
	static constexpr bool Value = true;
};

template <typename T, typename A>
struct TArchiveMinSize<TArray<T, A>>
{
	// Even an empty array saves its int32 count, so each array nested in another needs at least
	// these 4 bytes.
	static constexpr int64 Value = 4;
};

template <typename T, typename A>
FORCEINLINE T* GetData(TArray<T, A>& Array)
{
	return Array.GetData();
}
template <typename T, typename A>
FORCEINLINE const T* GetData(const TArray<T, A>& Array)
{
	return Array.GetData();
}
template <typename T, typename A>
FORCEINLINE int32 GetNum(const TArray<T, A>& Array)
{
	return Array.Num();
}

#include "Containers/ArrayView.h"

// Defined after ArrayView.h is included because the body uses the view's members. A view onto this
// same array works, since AppendCopies copies such a source first.
template <typename T, typename A>
void TArray<T, A>::Append(const TArrayView<const T>& View)
{
	AppendCopies(View.GetData(), View.Num());
}

template <typename T, typename A>
void TArray<T, A>::Append(const TArrayView<T>& View)
{
	AppendCopies(View.GetData(), View.Num());
}
