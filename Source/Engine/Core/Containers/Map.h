/*
 * Maps a key to one value (TMap) or to several (TMultiMap) by storing pairs in a TSet whose key
 * funcs look only at the key. TMapBase owns that set and forwards lookup, removal, sorting,
 * iteration and serialization to it; the derived classes add insertion and differ through the
 * duplicate flag of their key funcs. A new pair is built whole, handed to the set's Emplace and
 * reached again by the returned id. References and pointers into a map go stale when an insertion
 * grows the slots or when a compaction or sort moves the pairs.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Tuple.h"

#include <initializer_list>

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs
{
	using KeyInitType = const KeyType&;
	using ElementInitType = const TPair<KeyType, ValueType>&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	// Only the key is hashed and matched, so a pair with a known key and a different value counts
	// as the same element of the set.
	static KeyInitType GetSetKey(ElementInitType Element) { return Element.Key; }
	static bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
	static uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

// What TMap and TMultiMap share: pairs kept in a TSet, so iteration follows slot order.
template <typename InKeyType, typename InValueType, typename SetAllocator, typename KeyFuncs>
class TMapBase
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ElementType = TPair<KeyType, ValueType>;
	using ElementSetType = TSet<ElementType, KeyFuncs, SetAllocator>;

protected:
	template <bool bConst>
	class TBaseIterator
	{
		using SetIteratorType = std::conditional_t<bConst, typename ElementSetType::TConstIterator, typename ElementSetType::TIterator>;
		using ItKeyType = std::conditional_t<bConst, const KeyType, KeyType>;
		using ItValueType = std::conditional_t<bConst, const ValueType, ValueType>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

	public:
		explicit TBaseIterator(const SetIteratorType& InIt)
			: It(InIt)
		{
		}

		TBaseIterator& operator++()
		{
			++It;
			return *this;
		}
		explicit operator bool() const { return (bool)It; }
		bool operator!() const { return !(bool)It; }
		bool operator==(const TBaseIterator& Other) const { return It == Other.It; }
		ItElementType& operator*() const { return *It; }
		ItElementType* operator->() const { return &*It; }
		// The set keeps the hash taken at insertion, so a key must not be changed through this
		// reference to one that hashes differently: lookups would no longer find it.
		ItKeyType& Key() const { return It->Key; }
		ItValueType& Value() const { return It->Value; }
		FSetElementId GetId() const { return It.GetId(); }

		void RemoveCurrent()
			requires(!bConst)
		{
			// The slot is empty afterwards, so ++ has to run before the iterator is read again.
			It.RemoveCurrent();
		}

	private:
		SetIteratorType It;
	};

public:
	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	// Visits the pairs with one key; removal of the current pair is allowed.
	class TKeyIterator
	{
	public:
		TKeyIterator(ElementSetType& InPairs, KeyInitType Key)
			: Pairs(InPairs)
		{
			// The ids are gathered up front because walking the live chain would not survive
			// RemoveCurrent: a removed slot's Next joins the free list. Pairs added later are not
			// visited.
			Pairs.ForEachMatch(Key, [this](FSetElementId Id) { Ids.Add(Id); });
		}
		TKeyIterator& operator++()
		{
			++Current;
			return *this;
		}
		explicit operator bool() const { return Current < Ids.Num(); }
		ElementType& operator*() const { return Pairs[Ids[Current]]; }
		ElementType* operator->() const { return &Pairs[Ids[Current]]; }
		KeyType& Key() const { return Pairs[Ids[Current]].Key; }
		ValueType& Value() const { return Pairs[Ids[Current]].Value; }
		// Ids is left alone, so ++ moves on to the next match. Reading the same position again
		// would fail the set's id check.
		void RemoveCurrent() { Pairs.Remove(Ids[Current]); }

	private:
		ElementSetType& Pairs;
		TArray<FSetElementId> Ids;
		int32 Current = 0;
	};

	FORCEINLINE int32 Num() const { return Pairs.Num(); }
	FORCEINLINE bool IsEmpty() const { return Pairs.IsEmpty(); }
	void Empty(int32 ExpectedNumElements = 0) { Pairs.Empty(ExpectedNumElements); }
	void Reset() { Pairs.Reset(); }
	void Reserve(int32 Number) { Pairs.Reserve(Number); }
	SIZE_T GetAllocatedSize() const { return Pairs.GetAllocatedSize(); }
	void Shrink() { Pairs.Shrink(); }
	// May reorder the pairs, since holes are filled from the end; CompactStable keeps their order.
	void Compact() { Pairs.Compact(); }
	void CompactStable() { Pairs.CompactStable(); }

	// With duplicate keys this gives the first match in the hash chain.
	ValueType* Find(KeyInitType Key)
	{
		ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}
	const ValueType* Find(KeyInitType Key) const { return const_cast<TMapBase*>(this)->Find(Key); }

	// Returns a copy, or ValueType() for a missing key, so a stored default and a missing key look
	// alike to the caller.
	ValueType FindRef(KeyInitType Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}

	ValueType& FindChecked(KeyInitType Key)
	{
		ValueType* Value = Find(Key);
		check(Value != nullptr);
		return *Value;
	}
	const ValueType& FindChecked(KeyInitType Key) const { return const_cast<TMapBase*>(this)->FindChecked(Key); }

	// Compares values slot by slot, so the cost grows with the map; the first match in slot order
	// wins.
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	bool Contains(KeyInitType Key) const { return Pairs.Contains(Key); }

	// Removes every pair with the key; returns how many went.
	int32 Remove(KeyInitType Key) { return Pairs.Remove(Key); }
	// Id must name an occupied slot, such as one obtained from an iterator's GetId.
	void Remove(FSetElementId Id) { Pairs.Remove(Id); }

	template <typename ArrayAllocator>
	int32 GetKeys(TArray<KeyType, ArrayAllocator>& OutKeys) const
	{
		OutKeys.Reset();
		// A multimap repeats keys, so Seen filters them: the pairs (1, A), (2, B), (1, C) give the
		// keys 1 and 2.
		TSet<KeyType> Seen;
		for (const ElementType& Pair : Pairs)
		{
			bool bAlready = false;
			Seen.Add(Pair.Key, &bAlready);
			if (!bAlready)
			{
				OutKeys.Add(Pair.Key);
			}
		}
		return OutKeys.Num();
	}
	template <typename OtherKeyFuncs, typename OtherAllocator>
	int32 GetKeys(TSet<KeyType, OtherKeyFuncs, OtherAllocator>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs)
		{
			// Repeats are left to the key funcs of OutKeys, and the returned count is what that
			// set kept.
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}
	template <typename ArrayAllocator>
	void GenerateKeyArray(TArray<KeyType, ArrayAllocator>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Key);
		}
	}
	template <typename ArrayAllocator>
	void GenerateValueArray(TArray<ValueType, ArrayAllocator>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Value);
		}
	}
	TArray<ElementType> Array() const { return Pairs.Array(); }

	template <typename Predicate>
	void KeySort(const Predicate& Pred)
	{
		// Already stable, which lets KeyStableSort simply call this. Sorting moves pairs to other
		// slots, so ids taken earlier no longer name the same pairs.
		Pairs.StableSort([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Key, B.Key); });
	}
	template <typename Predicate>
	void ValueSort(const Predicate& Pred)
	{
		Pairs.StableSort([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Value, B.Value); });
	}
	template <typename Predicate>
	void KeyStableSort(const Predicate& Pred)
	{
		KeySort(Pred);
	}
	template <typename Predicate>
	void ValueStableSort(const Predicate& Pred)
	{
		ValueSort(Pred);
	}

	// Same pairs regardless of order.
	bool OrderIndependentCompareEqual(const TMapBase& Other) const
	{
		// With unique keys, equal counts plus finding each pair of one map in the other prove
		// equality; no pass in the other direction is needed.
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& Pair : Pairs)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (!OtherValue || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	TIterator CreateIterator() { return TIterator(Pairs.CreateIterator()); }
	TConstIterator CreateConstIterator() const { return TConstIterator(Pairs.CreateConstIterator()); }
	TKeyIterator CreateKeyIterator(KeyInitType Key) { return TKeyIterator(Pairs, Key); }

	// Range-for uses the set's own iterators, which yield whole pairs; the iterators with Key()
	// and Value() come from CreateIterator.
	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

	friend FArchive& operator<<(FArchive& Ar, TMapBase& Map)
	{
		Ar << Map.Pairs;
		return Ar;
	}

protected:
	ElementSetType Pairs;
};

template <typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs>
class TMap : public TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>
{
	using Super = TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>;
	// The flag decides at compile time whether the set searches for an existing key. The wrong one
	// would let a key occur twice.
	static_assert(!KeyFuncs::bAllowDuplicateKeys, "TMap does not allow duplicate keys");

public:
	using typename Super::ElementType;
	using typename Super::KeyInitType;

	TMap() = default;
	TMap(std::initializer_list<ElementType> List)
	{
		this->Reserve(int32(List.size()));
		for (const ElementType& Pair : List)
		{
			// Later entries win: (1, A) followed by (1, B) leaves the single pair (1, B).
			Add(Pair.Key, Pair.Value);
		}
	}

	// An existing key gets the new pair in its slot.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }
	// An existing key has its value overwritten with ValueType(); FindOrAdd is the call that keeps
	// it.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	ValueType& Add(KeyType&& Key) { return Emplace(MoveTemp(Key), ValueType()); }
	ValueType& Add(const ElementType& Pair) { return Emplace(Pair.Key, Pair.Value); }
	ValueType& Add(ElementType&& Pair) { return Emplace(MoveTemp(Pair.Key), MoveTemp(Pair.Value)); }

	template <typename KeyArg, typename ValueArg>
	ValueType& Emplace(KeyArg&& Key, ValueArg&& Value)
	{
		// Both arguments are consumed into a full pair before the set changes, so they may refer
		// to data inside this map.
		const FSetElementId Id = this->Pairs.Emplace(ElementType(Forward<KeyArg>(Key), Forward<ValueArg>(Value)));
		return this->Pairs[Id].Value;
	}
	template <typename KeyArg>
	ValueType& Emplace(KeyArg&& Key)
	{
		return Emplace(Forward<KeyArg>(Key), ValueType());
	}

	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Found = this->Find(Key))
		{
			return *Found;
		}
		// A missing key is hashed twice, once by Find and once by the insertion.
		return Add(Key);
	}
	ValueType& FindOrAdd(KeyType&& Key)
	{
		if (ValueType* Found = this->Find(Key))
		{
			return *Found;
		}
		// Key is moved from only on this path; when it is found, the caller's object stays intact.
		return Add(MoveTemp(Key));
	}
	template <typename ValueArg>
	ValueType& FindOrAdd(const KeyType& Key, ValueArg&& Value)
	{
		// Value is not consumed when the key exists.
		if (ValueType* Found = this->Find(Key))
		{
			return *Found;
		}
		return Emplace(Key, Forward<ValueArg>(Value));
	}

	// For a missing key, OutRemovedValue keeps what it held before.
	bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
	{
		const FSetElementId Id = this->Pairs.FindId(Key);
		if (!Id.IsValidId())
		{
			return false;
		}
		// The value is moved out first because Remove destroys the pair. Going by id also means
		// Key is not used again, even if it refers to that pair.
		OutRemovedValue = MoveTemp(this->Pairs[Id].Value);
		this->Pairs.Remove(Id);
		return true;
	}

	ValueType FindAndRemoveChecked(KeyInitType Key)
	{
		const FSetElementId Id = this->Pairs.FindId(Key);
		check(Id.IsValidId());
		ValueType Result = MoveTemp(this->Pairs[Id].Value);
		this->Pairs.Remove(Id);
		return Result;
	}

	template <typename OtherAllocator, typename OtherKeyFuncs>
	void Append(const TMap<KeyType, ValueType, OtherAllocator, OtherKeyFuncs>& Other)
	{
		this->Pairs.ReserveForAppend(Other.Num());
		for (const auto& Pair : Other)
		{
			// On a shared key the pair from Other wins and takes over the existing slot.
			Add(Pair.Key, Pair.Value);
		}
	}
	template <typename OtherAllocator, typename OtherKeyFuncs>
	void Append(TMap<KeyType, ValueType, OtherAllocator, OtherKeyFuncs>&& Other)
	{
		this->Pairs.ReserveForAppend(Other.Num());
		for (auto& Pair : Other)
		{
			Add(MoveTemp(Pair.Key), MoveTemp(Pair.Value));
		}
		// The keys were moved from and may no longer match the hashes stored beside them, so Other
		// is cleared instead of being left searchable.
		Other.Reset();
	}

	template <typename Predicate>
	TMap FilterByPredicate(Predicate Pred) const
	{
		// Filled in slot order, so the result keeps the order of this map but has no holes.
		TMap Result;
		for (const ElementType& Pair : this->Pairs)
		{
			if (Pred(Pair))
			{
				Result.Add(Pair);
			}
		}
		return Result;
	}

	// Does not insert a missing key, unlike std::map; the key must be present.
	ValueType& operator[](KeyInitType Key) { return this->FindChecked(Key); }
	const ValueType& operator[](KeyInitType Key) const { return this->FindChecked(Key); }

	bool operator==(const TMap& Other) const { return this->OrderIndependentCompareEqual(Other); }
};

template <typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs>
class TMultiMap : public TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>
{
	using Super = TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>;
	// With duplicates allowed, the set's Emplace skips its search for the key, so every Add
	// creates a new pair.
	static_assert(KeyFuncs::bAllowDuplicateKeys, "TMultiMap needs key funcs that allow duplicates");

public:
	using typename Super::ElementType;
	using typename Super::KeyInitType;
	using Super::Num;
	using Super::Remove;

	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }

	template <typename KeyArg, typename ValueArg>
	ValueType& Emplace(KeyArg&& Key, ValueArg&& Value)
	{
		const FSetElementId Id = this->Pairs.Emplace(ElementType(Forward<KeyArg>(Key), Forward<ValueArg>(Value)));
		return this->Pairs[Id].Value;
	}

	// Uniqueness applies to the pair: (1, A) and (1, B) can coexist, while a second (1, A) returns
	// the value already stored.
	ValueType& AddUnique(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Found = FindPair(Key, Value))
		{
			return *Found;
		}
		return Add(Key, Value);
	}

	// Most recently added first unless bMaintainOrder asks for the order of addition.
	template <typename ArrayAllocator>
	void MultiFind(KeyInitType Key, TArray<ValueType, ArrayAllocator>& OutValues, bool bMaintainOrder = false) const
	{
		// OutValues is not cleared, and Start keeps the reversal away from earlier entries. With
		// one entry present and C, B, A found, Start is 1, and swapping indices 1 and 3 gives A,
		// B, C.
		const int32 Start = OutValues.Num();
		this->Pairs.ForEachMatch(Key, [&](FSetElementId Id) { OutValues.Add(this->Pairs[Id].Value); });
		if (bMaintainOrder)
		{
			for (int32 A = Start, B = OutValues.Num() - 1; A < B; ++A, --B)
			{
				OutValues.Swap(A, B);
			}
		}
	}
	template <typename ArrayAllocator>
	void MultiFindPointer(KeyInitType Key, TArray<ValueType*, ArrayAllocator>& OutValues, bool bMaintainOrder = false)
	{
		const int32 Start = OutValues.Num();
		// The pointers lead into the map's slots, so they must be used before an Add can grow the
		// storage.
		this->Pairs.ForEachMatch(Key, [&](FSetElementId Id) { OutValues.Add(&this->Pairs[Id].Value); });
		if (bMaintainOrder)
		{
			for (int32 A = Start, B = OutValues.Num() - 1; A < B; ++A, --B)
			{
				OutValues.Swap(A, B);
			}
		}
	}

	ValueType* FindPair(KeyInitType Key, const ValueType& Value)
	{
		ValueType* Result = nullptr;
		this->Pairs.ForEachMatch(Key, [&](FSetElementId Id) {
			// ForEachMatch has no early exit; testing Result keeps the first match and spares
			// further value comparisons.
			if (!Result && this->Pairs[Id].Value == Value)
			{
				Result = &this->Pairs[Id].Value;
			}
		});
		return Result;
	}
	const ValueType* FindPair(KeyInitType Key, const ValueType& Value) const { return const_cast<TMultiMap*>(this)->FindPair(Key, Value); }

	// Walks the key's chain on each call. The using declaration above keeps the base's Num()
	// visible, which this overload would otherwise hide.
	int32 Num(KeyInitType Key) const
	{
		int32 Count = 0;
		this->Pairs.ForEachMatch(Key, [&Count](FSetElementId) { ++Count; });
		return Count;
	}

	int32 Remove(KeyInitType Key, const ValueType& Value)
	{
		// Removal waits until the walk is over, because ForEachMatch reads a slot's Next after the
		// callback and Remove redirects it. Key and Value may refer to a removed pair, and by then
		// they are no longer needed.
		TArray<FSetElementId> Matches;
		this->Pairs.ForEachMatch(Key, [&](FSetElementId Id) {
			if (this->Pairs[Id].Value == Value)
			{
				Matches.Add(Id);
			}
		});
		for (FSetElementId Id : Matches)
		{
			this->Pairs.Remove(Id);
		}
		return Matches.Num();
	}

	int32 RemoveSingle(KeyInitType Key, const ValueType& Value)
	{
		// Starts invalid and accepts only the first match, so one of several equal pairs goes and
		// the others stay.
		FSetElementId Match;
		this->Pairs.ForEachMatch(Key, [&](FSetElementId Id) {
			if (!Match.IsValidId() && this->Pairs[Id].Value == Value)
			{
				Match = Id;
			}
		});
		if (!Match.IsValidId())
		{
			return 0;
		}
		this->Pairs.Remove(Match);
		return 1;
	}
};

template <typename K, typename V, typename A, typename F>
struct TArchiveMinSize<TMap<K, V, A, F>>
{
	// An empty map still writes its four-byte count.
	static constexpr int64 Value = 4;
};
