/*
 * A hash set that keeps its elements in an array of slots and finds them through chains of slot
 * indices, one chain per bucket. Emplace hashes the key, replaces an equal element unless
 * duplicates are allowed, and otherwise calls Insert, which takes a free slot or appends one and
 * links it. Removal unlinks the slot and threads it onto a free list through the same Next field,
 * so other elements keep their ids. Operations that move elements between slots finish with
 * Rehash, which rebuilds the chains from the stored hashes.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Serialization/Archive.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

// Identifies an element's slot in a set.
class FSetElementId
{
public:
	constexpr FSetElementId() = default;
	static constexpr FSetElementId FromInteger(int32 Integer) { return FSetElementId(Integer); }

	constexpr bool IsValidId() const { return Index != INDEX_NONE; }
	constexpr int32 AsInteger() const { return Index; }
	constexpr bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }
	friend uint32 GetTypeHash(const FSetElementId& Id) { return uint32(Id.Index); }

private:
	constexpr explicit FSetElementId(int32 InIndex)
		: Index(InIndex)
	{
	}
	int32 Index = INDEX_NONE;
};

template <typename InElementType, bool bInAllowDuplicateKeys>
struct DefaultKeyFuncs
{
	using KeyType = InElementType;
	using KeyInitType = const InElementType&;
	using ElementInitType = const InElementType&;
	// Tested at compile time in Emplace and Remove: true skips the search for an existing key and
	// lets one key fill several slots.
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	static KeyInitType GetSetKey(ElementInitType Element) { return Element; }
	// Has to agree with GetKeyHash: matching keys need equal hashes, because lookups compare the
	// stored hashes before calling this.
	static bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
	static uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

// Elements live in slots. Iteration follows slot order: insertion order while nothing is
// removed; a removal frees its slot and the next insertion takes the most recently freed one.
template <typename InElementType, typename KeyFuncs, typename Allocator>
class TSet
{
	template <typename, typename, typename>
	friend class TSet;

public:
	using ElementType = InElementType;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using SizeType = int32;

private:
	struct FSlot
	{
		// No value means the slot is free, so a slot can exist without an element built in it.
		std::optional<ElementType> Value;
		int32 Next = INDEX_NONE; // next in the hash chain, or next free slot
		// Kept from insertion so that Rehash and Unlink need not hash the key again. It goes stale
		// if a key is changed in place.
		uint32 Hash = 0;
	};

	template <bool bConst>
	class TBaseIterator
	{
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

	public:
		TBaseIterator(SetType& InSet, int32 StartIndex = 0)
			: Set(&InSet)
			, Index(StartIndex)
		{
			// The slot at StartIndex may be free, so the iterator moves on to the first occupied
			// one.
			Skip();
		}

		TBaseIterator& operator++()
		{
			++Index;
			Skip();
			return *this;
		}
		explicit operator bool() const { return Index < Set->Slots.Num(); }
		bool operator!() const { return !(bool)*this; }
		bool operator==(const TBaseIterator& Other) const { return Set == Other.Set && Index == Other.Index; }
		ItElementType& operator*() const { return *Set->Slots[Index].Value; }
		ItElementType* operator->() const { return &*Set->Slots[Index].Value; }
		FSetElementId GetId() const { return FSetElementId::FromInteger(Index); }

		// Removes the current element; iteration goes on with the next one.
		void RemoveCurrent()
			requires(!bConst)
		{
			// The slot is emptied but stays in place, so Index still serves for ++; the element
			// must not be read before that.
			Set->Remove(GetId());
		}

	private:
		void Skip()
		{
			while (Index < Set->Slots.Num() && !Set->Slots[Index].Value.has_value())
			{
				++Index;
			}
		}

		SetType* Set;
		int32 Index;
	};

public:
	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TSet() = default;
	TSet(std::initializer_list<ElementType> List) { Append(List); }
	template <typename ArrayAllocator>
	explicit TSet(const TArray<ElementType, ArrayAllocator>& Array)
	{
		Append(Array);
	}
	template <typename ArrayAllocator>
	explicit TSet(TArray<ElementType, ArrayAllocator>&& Array)
	{
		Append(MoveTemp(Array));
	}
	TSet(const TSet&) = default;
	// The members start out as an empty set, so the swap also leaves Other empty and usable.
	TSet(TSet&& Other) noexcept { SwapWith(Other); }
	TSet& operator=(const TSet&) = default;
	TSet& operator=(TSet&& Other) noexcept
	{
		if (this != &Other)
		{
			// Temp ends up with this set's old contents and destroys them at the end of the scope,
			// while Other is left empty.
			TSet Temp(MoveTemp(Other));
			SwapWith(Temp);
		}
		return *this;
	}
	TSet& operator=(std::initializer_list<ElementType> List)
	{
		Empty(int32(List.size()));
		Append(List);
		return *this;
	}

	// Slots includes the free ones: five slots with two free give 3 here and 5 from GetMaxIndex.
	FORCEINLINE int32 Num() const { return Slots.Num() - NumFree; }
	FORCEINLINE bool IsEmpty() const { return Num() == 0; }
	int32 GetMaxIndex() const { return Slots.Num(); }

	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr) { return Emplace(Element, bIsAlreadyInSet); }
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSet = nullptr) { return Emplace(MoveTemp(Element), bIsAlreadyInSet); }

	// An element whose key is already present replaces the existing one in its slot.
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSet = nullptr)
	{
		// Built before any slot is touched, so Arg may refer to an element of this very set;
		// replacing it or growing Slots first would destroy the source.
		ElementType Element(Forward<ArgType>(Arg));
		const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Element));
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 Existing = FindIndex(KeyFuncs::GetSetKey(Element), Hash);
			if (Existing != INDEX_NONE)
			{
				// The key matches, so the stored hash and the chain position remain right. The
				// whole element is replaced, including parts outside the key, such as the value of
				// a map pair.
				Slots[Existing].Value.emplace(MoveTemp(Element));
				if (bIsAlreadyInSet)
				{
					*bIsAlreadyInSet = true;
				}
				return FSetElementId::FromInteger(Existing);
			}
		}
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = false;
		}
		return FSetElementId::FromInteger(Insert(MoveTemp(Element), Hash));
	}

	// Unlike Add, keeps an element that is already present. The reference lasts until an insertion
	// grows Slots or a sort or compaction moves the elements.
	ElementType& FindOrAdd(const ElementType& Element)
	{
		if (ElementType* Found = Find(KeyFuncs::GetSetKey(Element)))
		{
			return *Found;
		}
		return (*this)[Add(Element)];
	}
	ElementType& FindOrAdd(ElementType&& Element)
	{
		if (ElementType* Found = Find(KeyFuncs::GetSetKey(Element)))
		{
			return *Found;
		}
		return (*this)[Add(MoveTemp(Element))];
	}

	template <typename ArrayAllocator>
	void Append(const TArray<ElementType, ArrayAllocator>& Array)
	{
		ReserveForAppend(Array.Num());
		for (const ElementType& Element : Array)
		{
			Add(Element);
		}
	}
	template <typename ArrayAllocator>
	void Append(TArray<ElementType, ArrayAllocator>&& Array)
	{
		ReserveForAppend(Array.Num());
		for (ElementType& Element : Array)
		{
			Add(MoveTemp(Element));
		}
		Array.Reset();
	}
	template <typename OtherKeyFuncs, typename OtherAllocator>
	void Append(const TSet<ElementType, OtherKeyFuncs, OtherAllocator>& Other)
	{
		ReserveForAppend(Other.Num());
		for (const ElementType& Element : Other)
		{
			Add(Element);
		}
	}
	void Append(std::initializer_list<ElementType> List)
	{
		ReserveForAppend(int32(List.size()));
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}

	void Remove(FSetElementId Id)
	{
		check(IsValidId(Id));
		const int32 Index = Id.AsInteger();
		// Has to come before Next is reused for the free list, since Unlink needs it to close the
		// chain.
		Unlink(Index);
		FSlot& Slot = Slots[Index];
		Slot.Value.reset();
		// Free slots form a stack: after removing slot 2 and then slot 5, FirstFree is 5 and its
		// Next is 2.
		Slot.Next = FirstFree;
		FirstFree = Index;
		++NumFree;
	}

	// Returns how many elements were removed (more than one only with duplicate keys).
	int32 Remove(KeyInitType Key)
	{
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 Index = FindIndex(Key, KeyFuncs::GetKeyHash(Key));
			if (Index == INDEX_NONE)
			{
				return 0;
			}
			Remove(FSetElementId::FromInteger(Index));
			return 1;
		}
		else
		{
			// Key may live in one of the removed elements: collect first, then remove.
			TArray<FSetElementId> Matches;
			ForEachMatch(Key, [&Matches](FSetElementId Id) { Matches.Add(Id); });
			for (FSetElementId Id : Matches)
			{
				Remove(Id);
			}
			return Matches.Num();
		}
	}

	FSetElementId FindId(KeyInitType Key) const { return FSetElementId::FromInteger(FindIndex(Key, KeyFuncs::GetKeyHash(Key))); }
	ElementType* Find(KeyInitType Key)
	{
		const int32 Index = FindIndex(Key, KeyFuncs::GetKeyHash(Key));
		return Index == INDEX_NONE ? nullptr : &*Slots[Index].Value;
	}
	const ElementType* Find(KeyInitType Key) const { return const_cast<TSet*>(this)->Find(Key); }
	bool Contains(KeyInitType Key) const { return FindIndex(Key, KeyFuncs::GetKeyHash(Key)) != INDEX_NONE; }

	// Visits every element whose key matches, most recently linked first.
	template <typename FuncType>
	void ForEachMatch(KeyInitType Key, FuncType&& Func) const
	{
		// Without buckets there is no chain to index, and Num() - 1 would be a mask of all ones.
		if (Buckets.IsEmpty())
		{
			return;
		}
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		// The bucket count is a power of two, so the mask selects a bucket: hash 29 with 8 buckets
		// gives 29 & 7 = 5. Next is read after Func returns, so Func must not add or remove
		// elements; the Next of a removed slot leads into the free list.
		for (int32 Index = Buckets[Hash & (Buckets.Num() - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
		{
			if (Slots[Index].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Index].Value), Key))
			{
				Func(FSetElementId::FromInteger(Index));
			}
		}
	}

	bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		// An id is a plain slot number, so once a slot is reused an old id is valid again and
		// names the new element.
		return Index >= 0 && Index < Slots.Num() && Slots[Index].Value.has_value();
	}
	ElementType& operator[](FSetElementId Id)
	{
		check(IsValidId(Id));
		return *Slots[Id.AsInteger()].Value;
	}
	const ElementType& operator[](FSetElementId Id) const
	{
		check(IsValidId(Id));
		return *Slots[Id.AsInteger()].Value;
	}
	ElementType& Get(FSetElementId Id) { return (*this)[Id]; }
	const ElementType& Get(FSetElementId Id) const { return (*this)[Id]; }

	void Empty(int32 ExpectedNumElements = 0)
	{
		Slots.Empty(ExpectedNumElements);
		Buckets.Empty();
		FirstFree = INDEX_NONE;
		NumFree = 0;
		if (ExpectedNumElements > 0)
		{
			// Sizes the table in advance, so filling the set to the expected count causes no
			// further rehash.
			Rehash(ExpectedNumElements);
		}
	}
	void Reset()
	{
		Slots.Reset();
		// The table keeps its size; only the heads are cleared, as the slots they name are gone.
		for (int32& Head : Buckets)
		{
			Head = INDEX_NONE;
		}
		FirstFree = INDEX_NONE;
		NumFree = 0;
	}
	void Reserve(int32 Number)
	{
		if (Number > Slots.Num())
		{
			Slots.Reserve(Number);
			if (Number > Buckets.Num())
			{
				Rehash(Number);
			}
		}
	}

	// Room for Count more elements before an append. Reserving the exact total on every append
	// would reallocate each time a few elements are appended; a batch smaller than what is there
	// already leaves the slots to grow geometrically as its elements are added.
	void ReserveForAppend(int32 Count)
	{
		// With 100 elements, appending 3 reserves nothing, while appending 150 reserves 250.
		if (Count > Num())
		{
			Reserve(Num() + Count);
		}
	}

	SIZE_T GetAllocatedSize() const { return Slots.GetAllocatedSize() + Buckets.GetAllocatedSize(); }

	// Drops free slots at the end; the order of what remains is unchanged.
	void Shrink()
	{
		int32 NewNum = Slots.Num();
		while (NewNum > 0 && !Slots[NewNum - 1].Value.has_value())
		{
			--NewNum;
		}
		if (NewNum == Slots.Num())
		{
			return;
		}
		// Has to run before SetNum, since the free list's links pass through the slots about to
		// go. The hash chains need no change: those slots were unlinked when they were freed.
		RebuildFreeList(NewNum);
		Slots.SetNum(NewNum);
		Slots.Shrink();
	}

	// Removes every free slot, keeping the order of the elements.
	void CompactStable()
	{
		if (NumFree == 0)
		{
			return;
		}
		// Later slots shift down, which makes the indices in the chains and the free list wrong;
		// both are rebuilt below.
		Slots.RemoveAll([](const FSlot& Slot) { return !Slot.Value.has_value(); });
		FirstFree = INDEX_NONE;
		NumFree = 0;
		Rehash(Buckets.Num());
	}

	// Fills the holes, most recently freed first, with the elements from the end.
	void Compact()
	{
		if (NumFree == 0)
		{
			return;
		}
		// Take slots A, free, C, free, E with slot 3 freed last. TargetNum is 3, so slot 3 is
		// skipped because it will be cut off, and slot 1 receives E, giving A, E, C.
		const int32 TargetNum = Num();
		int32 End = Slots.Num();
		for (int32 Free = FirstFree; Free != INDEX_NONE;)
		{
			const int32 NextFree = Slots[Free].Next;
			if (Free < TargetNum)
			{
				// This search ends at or above TargetNum, because there are as many elements past
				// it as there are holes below it.
				do
				{
					--End;
				} while (!Slots[End].Value.has_value());
				Slots[Free].Value.emplace(MoveTemp(*Slots[End].Value));
				// The hash travels with the element, since Rehash chooses the bucket from it.
				Slots[Free].Hash = Slots[End].Hash;
				Slots[End].Value.reset();
			}
			Free = NextFree;
		}
		Slots.SetNum(TargetNum);
		FirstFree = INDEX_NONE;
		NumFree = 0;
		Rehash(Buckets.Num());
	}

	template <typename Predicate>
	void Sort(const Predicate& Pred)
	{
		SortSlots(Pred, false);
	}
	template <typename Predicate>
	void StableSort(const Predicate& Pred)
	{
		SortSlots(Pred, true);
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& Element : *this)
		{
			Result.Add(Element);
		}
		return Result;
	}

	TSet Union(const TSet& Other) const
	{
		TSet Result;
		Result.ReserveForAppend(Other.Num());
		Result.Append(*this);
		// Appended last, so for unique keys the element of Other replaces the one from this set.
		Result.Append(Other);
		return Result;
	}

	// Walks the smaller set, as the engine does, so the result's order matches it.
	TSet Intersect(const TSet& Other) const
	{
		// On equal counts this set is walked. The result holds copies from the walked set, which
		// matters when elements with equal keys differ elsewhere.
		const bool bOtherSmaller = Num() > Other.Num();
		const TSet& A = bOtherSmaller ? Other : *this;
		const TSet& B = bOtherSmaller ? *this : Other;
		TSet Result;
		Result.Reserve(A.Num());
		for (const ElementType& Element : A)
		{
			if (B.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		Result.Reserve(Num());
		for (const ElementType& Element : *this)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	bool Includes(const TSet& Other) const
	{
		if (Other.Num() > Num())
		{
			return false;
		}
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	// With unique keys, equal counts and inclusion one way are enough. Only keys are compared.
	bool OrderIndependentCompareEqual(const TSet& Other) const { return Num() == Other.Num() && Includes(Other); }

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }
	TIterator begin() { return TIterator(*this); }
	TIterator end() { return TIterator(*this, Slots.Num()); }
	TConstIterator begin() const { return TConstIterator(*this); }
	TConstIterator end() const { return TConstIterator(*this, Slots.Num()); }

	friend FArchive& operator<<(FArchive& Ar, TSet& Set)
	{
		// The saved form is an int32 count followed by the elements in slot order; free slots are
		// not written.
		int32 Count = Set.Num();
		Ar << Count;
		if (!Ar.IsLoading())
		{
			for (ElementType& Element : Set)
			{
				Ar << Element;
			}
			return Ar;
		}
		Set.Empty();
		// The count comes from the archive, so it is put to CanHoldItems before Reserve acts on
		// it.
		if (Ar.IsError() || !Ar.CanHoldItems(Count, TArchiveMinSize<ElementType>::Value))
		{
			Ar.SetError();
			return Ar;
		}
		Set.Reserve(Count);
		for (int32 I = 0; I < Count && !Ar.IsError(); ++I)
		{
			ElementType Element{};
			Ar << Element;
			Set.Add(MoveTemp(Element));
		}
		if (Ar.IsError())
		{
			// A partial load is not kept: an error leaves the set empty.
			Set.Empty();
		}
		return Ar;
	}

private:
	// Sorts an order of slot indices, then moves the slots into it once: the slots' optional
	// values are never shuffled through a sort's temporaries.
	template <typename Predicate>
	void SortSlots(const Predicate& Pred, bool bStable)
	{
		// Leaves every slot occupied, so ByValue can dereference the optionals without a test.
		CompactStable();
		TArray<int32> Order;
		Order.Reserve(Slots.Num());
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			Order.Add(Index);
		}
		// Only indices are sorted: for the values 30, 10, 20 Order becomes 1, 2, 0, and the slots
		// are then moved once in that order.
		const auto ByValue = [this, &Pred](int32 A, int32 B) { return Pred(*Slots[A].Value, *Slots[B].Value); };
		if (bStable)
		{
			Order.StableSort(ByValue);
		}
		else
		{
			Order.Sort(ByValue);
		}
		TArray<FSlot> Sorted;
		Sorted.Reserve(Slots.Num());
		for (int32 Index : Order)
		{
			Sorted.Add(MoveTemp(Slots[Index]));
		}
		Slots = MoveTemp(Sorted);
		// The moved slots still carry Next values for their old positions, so the chains are
		// rebuilt.
		Rehash(Buckets.Num());
	}
	int32 FindIndex(KeyInitType Key, uint32 Hash) const
	{
		if (Buckets.IsEmpty())
		{
			return INDEX_NONE;
		}
		for (int32 Index = Buckets[Hash & (Buckets.Num() - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
		{
			if (Slots[Index].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Index].Value), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	int32 Insert(ElementType&& Element, uint32 Hash)
	{
		int32 Index;
		if (NumFree > 0)
		{
			Index = FirstFree;
			// Next has to be read here, before Link overwrites it with a chain index.
			FirstFree = Slots[Index].Next;
			--NumFree;
		}
		else
		{
			Index = Slots.AddDefaulted();
		}
		FSlot& Slot = Slots[Index];
		Slot.Value.emplace(MoveTemp(Element));
		Slot.Hash = Hash;
		// Num() already counts the new element. The first insertion into an empty table makes 8
		// buckets and the ninth element makes 16. Rehash links every occupied slot, this one
		// included, so calling Link as well would put it in a chain twice.
		if (Num() > Buckets.Num())
		{
			Rehash(Num());
		}
		else
		{
			Link(Index);
		}
		return Index;
	}

	void Link(int32 Index)
	{
		int32& Head = Buckets[Slots[Index].Hash & (Buckets.Num() - 1)];
		Slots[Index].Next = Head;
		Head = Index;
	}

	void Unlink(int32 Index)
	{
		// Points at whichever index leads to the slot, the bucket head or a predecessor's Next, so
		// one assignment removes it in either case.
		int32* Link = &Buckets[Slots[Index].Hash & (Buckets.Num() - 1)];
		while (*Link != Index)
		{
			check(*Link != INDEX_NONE);
			Link = &Slots[*Link].Next;
		}
		*Link = Slots[Index].Next;
	}

	// Sizes the bucket table for at least MinElements and relinks every element in slot order.
	void Rehash(int32 MinElements)
	{
		// Stays a power of two, which the hash masks rely on: 9 elements give 16 buckets, 20 give
		// 32.
		int32 NumBuckets = 8;
		while (NumBuckets < MinElements)
		{
			NumBuckets *= 2;
		}
		Buckets.Init(INDEX_NONE, NumBuckets);
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			if (Slots[Index].Value.has_value())
			{
				Link(Index);
			}
		}
	}

	void RebuildFreeList(int32 NewNum)
	{
		// Walks the links as Unlink does, cutting out slots from NewNum up and recounting the
		// rest, whose order is unchanged.
		int32* Link = &FirstFree;
		NumFree = 0;
		while (*Link != INDEX_NONE)
		{
			if (*Link >= NewNum)
			{
				*Link = Slots[*Link].Next;
			}
			else
			{
				++NumFree;
				Link = &Slots[*Link].Next;
			}
		}
	}

	void SwapWith(TSet& Other)
	{
		Swap(Slots, Other.Slots);
		Swap(Buckets, Other.Buckets);
		Swap(FirstFree, Other.FirstFree);
		Swap(NumFree, Other.NumFree);
	}

	TArray<FSlot> Slots;
	// The first slot of each chain, or INDEX_NONE for an empty one. Has either no entries or a
	// power of two of them, at least 8.
	TArray<int32> Buckets;
	int32 FirstFree = INDEX_NONE;
	int32 NumFree = 0;
};

template <typename T, typename K, typename A>
struct TArchiveMinSize<TSet<T, K, A>>
{
	// An empty set still writes its four-byte count.
	static constexpr int64 Value = 4;
};
