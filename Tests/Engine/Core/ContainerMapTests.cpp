/*
 * Checks TMap, TMultiMap and TSet, mostly through the order in which iteration visits their
 * elements. Elements live in numbered slots; removal leaves a hole, the hole freed last is filled
 * first, and only when no hole is left does an insertion open a slot at the end. The tests free
 * slots in a known order, insert again and compare the resulting sequence, then do the same around
 * sorting, shrinking and compaction. Other tests cover lookups, key equality, removal while
 * iterating and how often growth changes the allocation.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// Copies the keys in slot order, so the returned array stays as it was when the map changes later.
template <typename MapType>
TArray<typename MapType::KeyType> KeysInOrder(const MapType& Map)
{
	TArray<typename MapType::KeyType> Keys;
	for (const auto& Pair : Map)
	{
		Keys.Add(Pair.Key);
	}
	return Keys;
}

TArray<int32> Ints(std::initializer_list<int32> List)
{
	return TArray<int32>(List);
}
}

TEST(ContainerMapTests, IterationFollowsSlotsWithLastFreedSlotReusedFirst)
{
	TMap<int32, int32> Map;
	for (int32 Key = 1; Key <= 6; ++Key)
	{
		Map.Add(Key, Key * 10);
	}
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 2, 3, 4, 5, 6}));

	// Freed slots: 2 first, then 5. The next insertion takes 5's slot, the one after 2's.
	Map.Remove(2);
	Map.Remove(5);
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 3, 4, 6}));
	Map.Add(7, 70);
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 3, 4, 7, 6}));
	Map.Add(8, 80);
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 8, 3, 4, 7, 6}));
	// Both holes are filled by now, so 9 gets a new slot at the end.
	Map.Add(9, 90);
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 8, 3, 4, 7, 6, 9}));

	// Replacing a value keeps its slot.
	Map.Add(3, 33);
	EXPECT_EQ(KeysInOrder(Map), Ints({1, 8, 3, 4, 7, 6, 9}));
	EXPECT_EQ(Map[3], 33);
	EXPECT_EQ(Map.Num(), 7);
}

TEST(ContainerMapTests, ManyRemovalsAndReinsertionsStayConsistent)
{
	TMap<int32, int32> Map;
	TArray<int32> FreeOrder;
	for (int32 Key = 0; Key < 100; ++Key)
	{
		Map.Add(Key, Key);
	}
	for (int32 Key = 0; Key < 100; Key += 3)
	{
		EXPECT_EQ(Map.Remove(Key), 1);
	}
	// The key went in the loop above, so a second removal finds nothing and returns 0.
	EXPECT_EQ(Map.Remove(0), 0);
	for (int32 Key = 0; Key < 100; ++Key)
	{
		EXPECT_EQ(Map.Contains(Key), Key % 3 != 0) << Key;
	}
	// Refill: 99 was freed last, so key 1000 lands in its slot, and so on backwards.
	for (int32 Key = 1000; Key < 1034; ++Key)
	{
		// The 34 new keys exactly fill the 34 holes. Key K lands in slot 99 - 3 * (K - 1000): 1000
		// in slot 99, 1032 in slot 3, 1033 in slot 0.
		Map.Add(Key, Key);
	}
	TArray<int32> Keys = KeysInOrder(Map);
	EXPECT_EQ(Keys.Num(), 100);
	EXPECT_EQ(Keys[99], 1000);
	EXPECT_EQ(Keys[0], 1033);
	EXPECT_EQ(Keys[3], 1032);
	for (int32 Key = 1000; Key < 1034; ++Key)
	{
		ASSERT_NE(Map.Find(Key), nullptr);
		EXPECT_EQ(*Map.Find(Key), Key);
	}
}

TEST(ContainerMapTests, StringKeysIgnoreCaseAndTakeTheNewestSpelling)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Door"), 1);
	// Equal to "Door" when case is ignored, so this replaces the pair, key included, and adds
	// none.
	Map.Add(TEXT("DOOR"), 2);
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_EQ(Map.FindRef(TEXT("door")), 2);
	EXPECT_EQ(KeysInOrder(Map)[0], TEXT("DOOR"));
	// The comparison above ignores case and would pass for "Door" too; Equals is case-sensitive
	// and proves the new spelling was stored.
	EXPECT_TRUE(KeysInOrder(Map)[0].Equals(TEXT("DOOR")));
	EXPECT_EQ(Map.FindOrAdd(TEXT("door")), 2);
	EXPECT_EQ(Map.Num(), 1);
}

TEST(ContainerMapTests, LookupFamily)
{
	TMap<FName, FString> Map;
	Map.Add(TEXT("A"), TEXT("one"));
	Map.Emplace(TEXT("B"), TEXT("two"));
	EXPECT_EQ(*Map.Find(TEXT("a")), TEXT("one"));
	EXPECT_EQ(Map.Find(TEXT("C")), nullptr);
	// A missing key yields a default-constructed value here, where Find returns null.
	EXPECT_TRUE(Map.FindRef(TEXT("C")).IsEmpty());
	EXPECT_EQ(Map.FindChecked(TEXT("B")), TEXT("two"));
	// Searches the other way, from a value to its key, and returns null if no pair holds that
	// value.
	ASSERT_NE(Map.FindKey(TEXT("two")), nullptr);
	EXPECT_EQ(*Map.FindKey(TEXT("two")), FName(TEXT("B")));
	// FindOrAdd returns a reference to the stored value, so the assignment writes into the newly
	// added pair.
	Map.FindOrAdd(TEXT("C")) = TEXT("three");
	EXPECT_EQ(Map.Num(), 3);

	FString Removed;
	EXPECT_TRUE(Map.RemoveAndCopyValue(TEXT("A"), Removed));
	EXPECT_EQ(Removed, TEXT("one"));
	EXPECT_FALSE(Map.RemoveAndCopyValue(TEXT("A"), Removed));
	EXPECT_EQ(Map.FindAndRemoveChecked(TEXT("B")), TEXT("two"));

	TArray<FName> Keys;
	Map.GenerateKeyArray(Keys);
	TArray<FString> ValuesOut;
	Map.GenerateValueArray(ValuesOut);
	// "A" and "B" were removed above, which leaves only the pair that FindOrAdd created.
	EXPECT_EQ(Keys.Num(), 1);
	EXPECT_EQ(ValuesOut[0], TEXT("three"));
	TSet<FName> KeySet;
	EXPECT_EQ(Map.GetKeys(KeySet), 1);
}

TEST(ContainerMapTests, IteratorRemovesCurrentAndContinues)
{
	TMap<int32, FString> Map;
	for (int32 Key = 0; Key < 6; ++Key)
	{
		Map.Add(Key, FString::FromInt(Key));
	}
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Key() % 2 == 1)
		{
			// Removal leaves the other slots in place, so ++It simply continues with the next
			// occupied one.
			It.RemoveCurrent();
		}
		else
		{
			It.Value() += TEXT("!");
		}
	}
	EXPECT_EQ(KeysInOrder(Map), Ints({0, 2, 4}));
	EXPECT_EQ(Map[4], TEXT("4!"));
	for (auto& [Key, Value] : Map)
	{
		EXPECT_TRUE(Value.StartsWith(FString::FromInt(Key)));
	}
}

TEST(ContainerMapTests, SortsReorderSlots)
{
	TMap<FString, int32> Map = {{TEXT("c"), 1}, {TEXT("a"), 3}, {TEXT("b"), 2}};
	Map.Remove(TEXT("a"));
	// Takes the slot freed by "a", so the order before sorting is c, d, b, which neither sort
	// below should leave as it is.
	Map.Add(TEXT("d"), 0);
	Map.KeySort([](const FString& A, const FString& B) { return A < B; });
	TArray<FString> Keys = KeysInOrder(Map);
	EXPECT_EQ(Keys, TArray<FString>({TEXT("b"), TEXT("c"), TEXT("d")}));
	Map.ValueSort([](int32 A, int32 B) { return A < B; });
	Keys = KeysInOrder(Map);
	EXPECT_EQ(Keys, TArray<FString>({TEXT("d"), TEXT("c"), TEXT("b")}));
	// Sorting moves pairs to other slots, so the lookup by hash has to be brought in line with the
	// new positions.
	EXPECT_EQ(Map[TEXT("b")], 2);
	// After a sort the next insertion goes to the end.
	Map.Add(TEXT("e"), 9);
	EXPECT_EQ(KeysInOrder(Map).Last(), TEXT("e"));
}

TEST(ContainerMapTests, EqualityIgnoresOrder)
{
	TMap<int32, int32> A = {{1, 1}, {2, 2}};
	TMap<int32, int32> B = {{2, 2}, {1, 1}};
	EXPECT_TRUE(A == B);
	// Changes only a value; the keys still match, so this shows that equality compares values as
	// well.
	B[1] = 5;
	EXPECT_FALSE(A == B);
}

TEST(ContainerMapTests, MultiMapFindsNewestFirst)
{
	TMultiMap<FName, int32> Map;
	Map.Add(TEXT("k"), 1);
	Map.Add(TEXT("other"), 100);
	// A multimap keeps the earlier pair with the same key, where TMap would replace it.
	Map.Add(TEXT("k"), 2);
	Map.Add(TEXT("k"), 3);
	TArray<int32> Found;
	Map.MultiFind(TEXT("k"), Found);
	EXPECT_EQ(Found, Ints({3, 2, 1}));
	Found.Reset();
	// The third argument asks for insertion order in place of newest first.
	Map.MultiFind(TEXT("k"), Found, true);
	EXPECT_EQ(Found, Ints({1, 2, 3}));
	EXPECT_EQ(Map.Num(TEXT("k")), 3);
	// Matches key and value together, so only the pair holding 2 goes and those with 1 and 3
	// remain.
	EXPECT_EQ(Map.RemoveSingle(TEXT("k"), 2), 1);
	EXPECT_EQ(Map.Num(TEXT("k")), 2);
	EXPECT_EQ(Map.Remove(TEXT("k")), 2);
	EXPECT_EQ(Map.Num(), 1);
	TArray<FName> Keys;
	EXPECT_EQ(Map.GetKeys(Keys), 1);
}

TEST(ContainerMapDeathTest, MissingKeyWithCheckedAccessAborts)
{
	TMap<int32, int32> Map;
	// operator[] requires the key to exist and does not insert one as std::map does; FindOrAdd is
	// the call that inserts.
	EXPECT_DEATH((void)Map[5], "");
}

TEST(ContainerSetTests, SlotOrderAndAlgebra)
{
	TSet<int32> Set = {5, 1, 4};
	Set.Remove(1);
	Set.Add(9);
	// 9 took the slot freed by 1, so it stands between 5 and 4.
	EXPECT_EQ(Set.Array(), Ints({5, 9, 4}));
	bool bAlready = false;
	Set.Add(4, &bAlready);
	EXPECT_TRUE(bAlready);

	const TSet<int32> Other = {4, 7, 5, 8};
	// The left set's elements come first in their own order, followed by the ones only Other has.
	EXPECT_EQ(Set.Union(Other).Array(), Ints({5, 9, 4, 7, 8}));
	// The smaller set is walked.
	EXPECT_EQ(Set.Intersect(Other).Array(), Ints({5, 4}));
	// Set has three elements and Other four, so Set is walked whichever side makes the call.
	// Walking Other would give {4, 5}.
	EXPECT_EQ(Other.Intersect(Set).Array(), Ints({5, 4}));
	EXPECT_EQ(Set.Difference(Other).Array(), Ints({9}));
	EXPECT_TRUE(Set.Includes(TSet<int32>({4, 9})));
	EXPECT_FALSE(Set.Includes(Other));

	for (auto It = Set.CreateIterator(); It; ++It)
	{
		if (*It == 9)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_FALSE(Set.Contains(9));
	EXPECT_NE(Set.Find(5), nullptr);
	EXPECT_EQ(Set.Num(), 2);
}

TEST(ContainerSetTests, ShrinkDropsOnlyTrailingHoles)
{
	TSet<int32> Set = {1, 2, 3, 4};
	Set.Remove(2);
	Set.Remove(4);
	Set.Shrink();
	// Slot 3 is gone; slot 1 is still free and is reused next.
	Set.Add(10);
	Set.Add(11);
	// Without the Shrink, 10 would have gone into slot 3, freed last, and 11 into slot 1, giving
	// {1, 11, 3, 10}.
	EXPECT_EQ(Set.Array(), Ints({1, 10, 3, 11}));
}

TEST(ContainerSetTests, CompactionFillsHoles)
{
	// Freed in the order 1, 3: Compact fills 3 first with 6, then 1 with 5.
	TSet<int32> Set = {0, 1, 2, 3, 4, 5, 6};
	Set.Remove(1);
	Set.Remove(3);
	// The copy must reproduce the holes too, so that both kinds of compaction start from the same
	// layout.
	TSet<int32> Stable = Set;
	Set.Compact();
	EXPECT_EQ(Set.Array(), Ints({0, 5, 2, 6, 4}));
	// Slides the survivors down in order, which moves more elements than Compact but keeps their
	// sequence.
	Stable.CompactStable();
	EXPECT_EQ(Stable.Array(), Ints({0, 2, 4, 5, 6}));
	// No holes remain: the next element goes to the end.
	Set.Add(7);
	Stable.Add(7);
	EXPECT_EQ(Set.Array().Last(), 7);
	EXPECT_EQ(Stable.Array().Last(), 7);
	// 6 moved from slot 6 to slot 3 in Set and to slot 4 in Stable, so finding it proves that
	// lookups follow moved elements.
	EXPECT_TRUE(Set.Contains(6) && Stable.Contains(6));
}

TEST(ContainerSetTests, FNameAndPointerKeys)
{
	TSet<FName> Names;
	Names.Add(TEXT("Actor_1"));
	Names.Add(TEXT("actor_1"));
	// A suffix with a leading zero is not read as a number, so this name differs from Actor_1,
	// while the spelling above differs only in case.
	Names.Add(TEXT("Actor_01"));
	EXPECT_EQ(Names.Num(), 2);

	int32 A = 0;
	int32 B = 0;
	// Pointers are keyed by address: A and B both hold 0 and still count as two elements.
	TSet<int32*> Pointers = {&A, &B, &A};
	EXPECT_EQ(Pointers.Num(), 2);
	EXPECT_TRUE(Pointers.Contains(&B));
}

// Appending a few elements at a time must not reallocate on every append: the slots and the
// bucket table grow geometrically, so N appends of one element change the allocation
// O(log N) times.
TEST(ContainerSetTests, AppendingOneAtATimeGrowsGeometrically)
{
	static constexpr int32 N = 20000;
	const auto CountReallocations = [](auto& Container, const auto& AppendOne)
	{
		int32 Reallocations = 0;
		// The allocated size covers the slots as well as the bucket table, so growth of either one
		// is counted.
		SIZE_T LastSize = Container.GetAllocatedSize();
		for (int32 I = 0; I < N; ++I)
		{
			AppendOne(I);
			if (Container.GetAllocatedSize() != LastSize)
			{
				++Reallocations;
				LastSize = Container.GetAllocatedSize();
			}
		}
		// AppendOne holds its own reference to the container, so this also confirms that it fed
		// the one being measured.
		EXPECT_EQ(Container.Num(), N);
		return Reallocations;
	};
	// Slots and buckets may grow at different moments and their steps add up. Growing by half
	// takes about 25 steps to 20000 and doubling about 15, which stays under this bound.
	constexpr int32 Bound = 60;
	{
		TSet<int32> Set;
		EXPECT_LE(CountReallocations(Set, [&](int32 V) { Set.Append(TArray<int32>{V}); }), Bound) << "array";
	}
	{
		TSet<int32> Set;
		EXPECT_LE(CountReallocations(Set, [&](int32 V) { Set.Append(TSet<int32>{V}); }), Bound) << "set";
	}
	{
		TSet<int32> Set;
		EXPECT_LE(CountReallocations(Set, [&](int32 V) { Set.Append({V}); }), Bound) << "list";
	}
	{
		TMap<int32, int32> Map;
		EXPECT_LE(CountReallocations(Map, [&](int32 V) { TMap<int32, int32> One; One.Add(V, V); Map.Append(One); }), Bound) << "map";
	}
	{
		TMap<int32, int32> Map;
		EXPECT_LE(CountReallocations(Map, [&](int32 V) { TMap<int32, int32> One; One.Add(V, V); Map.Append(MoveTemp(One)); }), Bound) << "moved map";
	}
	// A batch bigger than the set is reserved for up front, in one step.
	TSet<int32> Small = {1};
	TArray<int32> Batch;
	for (int32 I = 2; I < 1000; ++I)
	{
		Batch.Add(I);
	}
	const SIZE_T Before = Small.GetAllocatedSize();
	Small.Append(Batch);
	// The batch holds 2 to 999, that is 998 numbers, so the slots alone must add at least 998 * 4
	// = 3992 bytes.
	EXPECT_GE(Small.GetAllocatedSize(), Before + Batch.Num() * sizeof(int32));
	EXPECT_EQ(Small.Num(), 999);
}
