/*
 * Checks TArray by running an edit and comparing the resulting contents, capacity or count of live
 * instances with results worked out by hand. Small helpers in unnamed namespaces build expected
 * arrays, count constructions, count reallocations and turn different element types into plain
 * numbers, so one expected list can judge several code paths. The instance counters are static and
 * shared by whatever uses their type, so a test that reads an absolute count needs it to be zero
 * at the start. Range errors are checked in death tests, where the failing statement runs in a
 * child process.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// Counts live instances so that tests can see leaks and double destruction.
struct FTracked
{
	// Signed on purpose for the checks: a leaked element leaves it above the expected number, and
	// one destroyed twice pulls it below.
	static inline int32 Live = 0;
	int32 Value = 0;

	FTracked() { ++Live; }
	FTracked(int32 InValue) : Value(InValue) { ++Live; }
	FTracked(const FTracked& Other) : Value(Other.Value) { ++Live; }
	// Counts up although it is a move, because the source stays an object whose destructor will
	// still run and count down.
	FTracked(FTracked&& Other) noexcept : Value(Other.Value) { ++Live; }
	// Assignment creates and destroys no object, so both forms leave Live alone.
	FTracked& operator=(const FTracked&) = default;
	FTracked& operator=(FTracked&&) = default;
	~FTracked() { --Live; }
	bool operator==(const FTracked& Other) const { return Value == Other.Value; }
};

TArray<int32> Values(std::initializer_list<int32> List)
{
	return TArray<int32>(List);
}

struct FKeyed
{
	int32 Key;
	int32 Payload;
	// Payload is left out, so a sort sees two items with the same Key as ties and Payload can
	// reveal whether their order was kept.
	bool operator<(const FKeyed& Other) const { return Key < Other.Key; }
};
}

TEST(ContainerArrayTests, RemovalKeepsOrderUnlessSwapped)
{
	TArray<int32> A = Values({1, 2, 3, 2, 4, 2});
	EXPECT_EQ(A.Remove(2), 3);
	EXPECT_EQ(A, Values({1, 3, 4}));

	TArray<int32> B = Values({10, 20, 30, 40, 50});
	// The arguments are start and count: slots 1 and 2 (20 and 30) go, and 40 and 50 slide left.
	B.RemoveAt(1, 2);
	EXPECT_EQ(B, Values({10, 40, 50}));

	TArray<int32> C = Values({10, 20, 30, 40, 50});
	// Only the last element moves: 50 lands in slot 1, while 30 and 40 stay where they were.
	C.RemoveAtSwap(1);
	EXPECT_EQ(C, Values({10, 50, 30, 40}));

	// Two removed from the middle: the last two fill the hole in their order.
	TArray<int32> D = Values({0, 1, 2, 3, 4, 5, 6});
	D.RemoveAtSwap(1, 2);
	EXPECT_EQ(D, Values({0, 5, 6, 3, 4}));

	TArray<int32> E = Values({7, 1, 7, 2, 7});
	EXPECT_EQ(E.RemoveSwap(7), 3);
	// Swapping removal makes no promise about the order of the survivors, so the test sorts before
	// it compares.
	E.Sort();
	EXPECT_EQ(E, Values({1, 2}));

	TArray<int32> F = Values({5, 6, 5});
	// The first match goes: {5, 6, 5} becomes {6, 5}, where removing the last one would have left
	// {5, 6}.
	EXPECT_EQ(F.RemoveSingle(5), 1);
	EXPECT_EQ(F, Values({6, 5}));
	EXPECT_EQ(F.RemoveSingle(9), 0);

	TArray<int32> G = Values({1, 2, 3, 4, 5, 6});
	EXPECT_EQ(G.RemoveAll([](int32 V) { return V % 2 == 0; }), 3);
	EXPECT_EQ(G, Values({1, 3, 5}));
}

TEST(ContainerArrayTests, RemoveOfAnElementReferenceRemovesEveryEqualOne)
{
	TArray<int32> A = Values({3, 1, 3, 3});
	// The argument refers to slot 0 of the array being edited. If the comparison went on reading
	// through it, moving 1 into slot 0 would change the searched value from 3 to 1, and the later
	// 3s would survive.
	EXPECT_EQ(A.Remove(A[0]), 3);
	EXPECT_EQ(A, Values({1}));
}

TEST(ContainerArrayTests, AddingAnElementOfTheSameArraySurvivesGrowth)
{
	TArray<FString> A;
	A.Add(TEXT("first"));
	for (int32 I = 0; I < 40; ++I)
	{
		// The source element lives in the storage that growth replaces, so the value must be taken
		// before the old buffer is released. Forty rounds make that happen repeatedly; strings are
		// used because they own memory of their own.
		A.Add(A[0]);
	}
	EXPECT_EQ(A.Num(), 41);
	EXPECT_EQ(A.Last(), TEXT("first"));
	// Inserting at the front shifts the source from slot 3 to slot 4 during the call.
	A.Insert(A[3], 0);
	EXPECT_EQ(A[0], TEXT("first"));
	// Source and target are the same array, so the number to copy has to be fixed before the size
	// changes: 42 elements become 84.
	A.Append(A);
	EXPECT_EQ(A.Num(), 84);
}

TEST(ContainerArrayTests, InsertAndEmplaceAt)
{
	TArray<int32> A = Values({1, 4});
	A.Insert(Values({2, 3}), 1);
	EXPECT_EQ(A, Values({1, 2, 3, 4}));
	// The first argument is the index and the second the value to construct.
	A.EmplaceAt(0, 0);
	// An index equal to Num() is valid for insertion and means the end.
	A.Insert(5, A.Num());
	EXPECT_EQ(A, Values({0, 1, 2, 3, 4, 5}));
	A.InsertZeroed(2, 2);
	EXPECT_EQ(A, Values({0, 1, 0, 0, 2, 3, 4, 5}));
}

TEST(ContainerArrayTests, SearchesUseElementEquality)
{
	TArray<FString> Names = {TEXT("Alpha"), TEXT("beta"), TEXT("Alpha")};
	// FString equality ignores case, so "ALPHA" matches "Alpha", and the searches below inherit
	// that rule.
	EXPECT_EQ(Names.Find(TEXT("ALPHA")), 0);
	EXPECT_EQ(Names.FindLast(TEXT("alpha")), 2);
	// A match already exists, so the call returns its index 1 and the array keeps three elements.
	EXPECT_EQ(Names.AddUnique(TEXT("BETA")), 1);
	EXPECT_EQ(Names.Num(), 3);
	EXPECT_TRUE(Names.Contains(TEXT("Beta")));
	EXPECT_EQ(Names.IndexOfByPredicate([](const FString& S) { return S.StartsWith(TEXT("b")); }), 1);
	EXPECT_EQ(Names.FindByPredicate([](const FString& S) { return S.IsEmpty(); }), nullptr);
	// Starts at a valid index so that the check below proves a failed search overwrites it.
	int32 Index = 0;
	EXPECT_FALSE(Names.Find(TEXT("gamma"), Index));
	EXPECT_EQ(Index, INDEX_NONE);
	EXPECT_EQ(Names.FilterByPredicate([](const FString& S) { return S.Equals(TEXT("Alpha")); }).Num(), 2);
}

TEST(ContainerArrayTests, SortOfPointersOrdersByPointee)
{
	int32 Storage[] = {30, 10, 20};
	TArray<int32*> Pointers = {&Storage[0], &Storage[1], &Storage[2]};
	// Sort dereferences pointer elements before comparing. The pointers change places; the numbers
	// in Storage do not move.
	Pointers.Sort();
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[1], 20);
	EXPECT_EQ(*Pointers[2], 30);
	Pointers.Sort([](const int32& A, const int32& B) { return A > B; });
	EXPECT_EQ(*Pointers[0], 30);
	// A predicate over the pointers themselves orders by address.
	Pointers.Sort([](const int32* A, const int32* B) { return A < B; });
	EXPECT_EQ(Pointers[0], &Storage[0]);
	// The descending sort left &Storage[1] in this slot, so this check, unlike the one on slot 0,
	// fails if the address sort did nothing.
	EXPECT_EQ(Pointers[2], &Storage[2]);
}

TEST(ContainerArrayTests, StableSortKeepsTies)
{
	TArray<FKeyed> Items;
	for (int32 I = 0; I < 50; ++I)
	{
		// Keys cycle 0, 1, 2 while Payload records insertion order, which gives long runs of ties:
		// 17 items with key 0, 17 with key 1 and 16 with key 2.
		Items.Add({I % 3, I});
	}
	Items.StableSort();
	for (int32 I = 1; I < Items.Num(); ++I)
	{
		ASSERT_TRUE(Items[I - 1].Key < Items[I].Key || (Items[I - 1].Key == Items[I].Key && Items[I - 1].Payload < Items[I].Payload));
	}
}

TEST(ContainerArrayTests, HeapPopsInPredicateOrder)
{
	TArray<int32> Heap = Values({5, 3, 9, 1, 7});
	// HeapPush and HeapPop expect heap order to hold already, so the plain list must be heapified
	// first. With the default predicate the smallest element comes out first.
	Heap.Heapify();
	Heap.HeapPush(0);
	Heap.HeapPush(8);
	TArray<int32> Popped;
	while (!Heap.IsEmpty())
	{
		int32 Top = 0;
		Heap.HeapPop(Top);
		Popped.Add(Top);
	}
	EXPECT_EQ(Popped, Values({0, 1, 3, 5, 7, 8, 9}));
}

TEST(ContainerArrayTests, SizingFamilies)
{
	TArray<int32> A;
	// Returns the index of the first added element, which is 0 for an empty array.
	EXPECT_EQ(A.AddZeroed(3), 0);
	EXPECT_EQ(A, Values({0, 0, 0}));
	A.SetNum(5);
	EXPECT_EQ(A, Values({0, 0, 0, 0, 0}));
	A.SetNum(2);
	EXPECT_EQ(A.Num(), 2);
	A.Init(7, 3);
	EXPECT_EQ(A, Values({7, 7, 7}));
	// Reset drops the elements but keeps the storage, whereas Empty below gives the storage back
	// as well.
	A.Reset();
	EXPECT_TRUE(A.IsEmpty());
	EXPECT_GE(A.Max(), 3);
	A.Empty();
	EXPECT_EQ(A.Max(), 0);
	A.Reserve(10);
	EXPECT_GE(A.Max(), 10);

	TArray<FString> Strings;
	Strings.SetNumUninitialized(2);
	// This assigns to an element that already exists, so the uninitialized sizing above must leave
	// FString slots in a state that assignment can replace.
	Strings[1] = TEXT("safe to assign");
	Strings.SetNumZeroed(3);
	EXPECT_TRUE(Strings[2].IsEmpty());
}

TEST(ContainerArrayTests, ElementsAreConstructedAndDestroyedOnce)
{
	FTracked::Live = 0;
	{
		TArray<FTracked> A;
		for (int32 I = 0; I < 100; ++I)
		{
			A.Emplace(I);
		}
		A.RemoveAt(10, 20);
		A.RemoveAtSwap(0, 5);
		A.Insert(FTracked(-1), 3);
		// The count goes 100, 80, 75, then 76 with the inserted -1. Of those, 37 are even: 6, 8
		// and the 35 even values from 30 to 98. That leaves 39, among them -1, since -1 % 2 is -1
		// in C++.
		A.RemoveAll([](const FTracked& T) { return T.Value % 2 == 0; });
		TArray<FTracked> Copy = A;
		TArray<FTracked> Moved = MoveTemp(Copy);
		// Copy must own nothing once moved from, and the temporary passed to Insert is gone, so
		// only A and Moved count: 39 + 39 = 78.
		EXPECT_EQ(FTracked::Live, A.Num() + Moved.Num());
		// Adds 161 default-constructed elements, so leaving the scope also tests the destruction
		// of elements that were never emplaced.
		A.SetNum(200);
		A.Pop();
	}
	EXPECT_EQ(FTracked::Live, 0);
}

TEST(ContainerArrayTests, LastTopPopAndIterators)
{
	TArray<int32> A = Values({1, 2, 3});
	EXPECT_EQ(A.Last(), 3);
	// The argument counts back from the end: 0 is the last element, 2 the third from the end.
	EXPECT_EQ(A.Last(2), 1);
	EXPECT_EQ(A.Top(), 3);
	EXPECT_EQ(A.Pop(), 3);
	A.Push(4);
	for (auto It = A.CreateIterator(); It; ++It)
	{
		if (*It == 2)
		{
			// In {1, 2, 4} the 4 slides into the current slot. The iterator has to step back so
			// that the loop's ++It lands on 4 and does not pass it.
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(A, Values({1, 4}));
	int32 Sum = 0;
	for (int32 V : A)
	{
		Sum += V;
	}
	EXPECT_EQ(Sum, 5);
}

TEST(ContainerArrayTests, InlineAllocatorArraysConvert)
{
	TArray<int32, TInlineAllocator<4>> Inline = {1, 2};
	TArray<int32> Plain(Inline);
	EXPECT_EQ(Plain, Values({1, 2}));
	Inline = Plain;
	EXPECT_EQ(Inline.Num(), 2);
	// A view owns nothing: it points into Plain, so it must not be used after Plain is destroyed
	// or reallocates.
	TArrayView<const int32> View = Plain;
	EXPECT_EQ(View.Num(), 2);
	EXPECT_EQ(View[1], 2);
	EXPECT_TRUE(View.Contains(1));
}

namespace
{
// Counts live instances so a test sees every element built once and destroyed once.
struct FLiveCounted
{
	static int32 Live;
	FString Text;
	explicit FLiveCounted(const TCHAR* In) : Text(In) { ++Live; }
	FLiveCounted(const FLiveCounted& Other) : Text(Other.Text) { ++Live; }
	// Takes the text away from the source, so an element moved twice or read from the wrong place
	// shows up as missing text in Joined.
	FLiveCounted(FLiveCounted&& Other) noexcept : Text(MoveTemp(Other.Text)) { ++Live; }
	FLiveCounted& operator=(const FLiveCounted&) = default;
	FLiveCounted& operator=(FLiveCounted&&) = default;
	~FLiveCounted() { --Live; }
};
int32 FLiveCounted::Live = 0;

// Joins the texts of an array with any allocator, so one string comparison checks number, order
// and content together.
template <typename ArrayType>
FString Joined(const ArrayType& A)
{
	FString Out;
	for (const FLiveCounted& E : A)
	{
		Out += E.Text;
	}
	return Out;
}
}

// An inline array keeps its first elements in itself, spills to the heap past them, comes back
// when shrunk, and hands its elements to other arrays either way without losing or doubling one.
TEST(ContainerArrayTests, InlineStorageSpillsAndMovesElementsWhole)
{
	using FInline = TArray<FLiveCounted, TInlineAllocator<2>>;
	{
		FInline A;
		EXPECT_EQ(A.Max(), 2);
		// Remembered so that later address comparisons can tell inline storage from heap storage.
		const FLiveCounted* const InlineBuffer = A.GetData();
		A.Emplace(TEXT("a"));
		A.Emplace(TEXT("b"));
		EXPECT_EQ(A.GetData(), InlineBuffer);
		// The third element exceeds the two inline slots and forces the spill, while its source
		// A[0] still sits in the inline buffer being left.
		A.Add(A[0]);
		EXPECT_NE(A.GetData(), InlineBuffer);
		EXPECT_EQ(Joined(A), TEXT("aba"));
		A.RemoveAt(2);
		// Removal alone does not promise to return to inline storage; Shrink does, once the
		// elements fit again.
		A.Shrink();
		EXPECT_EQ(A.GetData(), InlineBuffer);
		EXPECT_EQ(Joined(A), TEXT("ab"));

		// Inline elements sit inside the array object, so their buffer cannot change owner; the
		// elements themselves must be moved across.
		FInline Moved(MoveTemp(A));
		EXPECT_EQ(Joined(Moved), TEXT("ab"));
		EXPECT_EQ(A.Num(), 0);
		TArray<FLiveCounted> Plain(MoveTemp(Moved));
		EXPECT_EQ(Joined(Plain), TEXT("ab"));
		Plain.Emplace(TEXT("c"));
		FInline Back(MoveTemp(Plain));
		EXPECT_EQ(Joined(Back), TEXT("abc"));
		EXPECT_EQ(Plain.Num(), 0);

		FInline Small;
		Small.Emplace(TEXT("z"));
		// Three elants replace one in an array with room for two, so the assignment must destroy
		// "z" and spill.
		Small = Back;
		EXPECT_EQ(Joined(Small), TEXT("abc"));
		Back = FInline();
		Back.Emplace(TEXT("y"));
		// The reverse case: a target on the heap takes over a source whose single element is
		// inline.
		Small = MoveTemp(Back);
		EXPECT_EQ(Joined(Small), TEXT("y"));
		Small.Empty();
		EXPECT_EQ(Small.Max(), 2);
		// A, Moved, Plain and Back have been moved from and Small is emptied, so nothing may be
		// alive even before the scope ends.
		EXPECT_EQ(FLiveCounted::Live, 0);
	}
	EXPECT_EQ(FLiveCounted::Live, 0);
}

TEST(ContainerArrayDeathTest, OutOfRangeIndexAborts)
{
	TArray<int32> A = Values({1});
	EXPECT_DEATH((void)A[1], "Array index out of bounds");
	// The start index is valid, but the range runs one element past the end, so checking only the
	// start would not catch it.
	EXPECT_DEATH(A.RemoveAt(0, 2), "out of bounds");
}

namespace
{
// How often an array's storage is replaced while it grows to N elements by one adding call at a
// time: each capacity change is one reallocation and one copy of everything held.
template <typename AddOne>
int32 CountReallocations(int32 N, const AddOne& Add)
{
	TArray<int32> A;
	int32 Reallocations = 0;
	int32 LastMax = A.Max();
	for (int32 I = 0; I < N; ++I)
	{
		Add(A, I);
		// Capacity stands in for the allocation itself: as long as Max() is unchanged, no growth
		// has taken place.
		if (A.Max() != LastMax)
		{
			++Reallocations;
			LastMax = A.Max();
		}
	}
	// Guards the measurement, since a path adding more or fewer than one element per call would
	// make the count meaningless.
	EXPECT_EQ(A.Num(), N);
	return Reallocations;
}
}

// Appending piece by piece (a download chunk by chunk) must not copy the whole array on every
// piece: every adding path grows by a fraction of the size, so N single adds reallocate
// O(log N) times. Exact growth would reallocate N times.
TEST(ContainerArrayTests, EveryAddingPathGrowsGeometrically)
{
	using FAdd = void (*)(TArray<int32>&, int32);
	// The lambdas capture nothing, so they convert to the plain function pointer FAdd.
	const struct
	{
		const char* Name;
		FAdd Add;
	} Paths[] = {
		{"Add", [](TArray<int32>& A, int32 V) { A.Add(V); }},
		{"Emplace", [](TArray<int32>& A, int32 V) { A.Emplace(V); }},
		{"AppendPointer", [](TArray<int32>& A, int32 V) { A.Append(&V, 1); }},
		{"AppendArray", [](TArray<int32>& A, int32 V) { const TArray<int32> One = {V}; A.Append(One); }},
		{"AppendMovedArray", [](TArray<int32>& A, int32 V) { A.Append(TArray<int32>{V}); }},
		{"AppendList", [](TArray<int32>& A, int32 V) { A.Append({V}); }},
		{"AppendView", [](TArray<int32>& A, int32 V) { A.Append(TArrayView<const int32>(&V, 1)); }},
		{"PlusEquals", [](TArray<int32>& A, int32 V) { A += {V}; }},
		{"InsertAtEnd", [](TArray<int32>& A, int32 V) { A.Insert(V, A.Num()); }},
		{"InsertRangeAtEnd", [](TArray<int32>& A, int32 V) { A.Insert(&V, 1, A.Num()); }},
		{"InsertDefaulted", [](TArray<int32>& A, int32) { A.InsertDefaulted(A.Num()); }},
		{"EmplaceAt", [](TArray<int32>& A, int32 V) { A.EmplaceAt(A.Num(), V); }},
		{"AddZeroed", [](TArray<int32>& A, int32) { A.AddZeroed(); }},
		{"AddUninitialized", [](TArray<int32>& A, int32) { A.AddUninitialized(); }},
		{"SetNum", [](TArray<int32>& A, int32) { A.SetNum(A.Num() + 1); }},
	};
	static constexpr int32 N = 100000;
	for (const auto& Path : Paths)
	{
		SCOPED_TRACE(Path.Name);
		// Growing by half each time reaches 100000 in about 29 steps, so 40 leaves some room. A
		// fixed step of 1000 would already need 100.
		EXPECT_LE(CountReallocations(N, Path.Add), 40);
	}
}

TEST(ContainerArrayTests, ReserveAndCopiesAreExact)
{
	TArray<int32> A;
	A.Reserve(37);
	EXPECT_EQ(A.Max(), 37);
	A.Reserve(10);
	EXPECT_EQ(A.Max(), 37);
	// Fills the array exactly to its capacity, so the append below is forced to grow.
	A.SetNumZeroed(37);
	const TArray<int32> Copy(A);
	EXPECT_EQ(Copy.Max(), 37);
	// Appending a few elements to a full array leaves room for more than those few.
	A.Append({1, 2});
	// An exact fit would be 37 + 2 = 39, so a larger capacity shows that slack was added.
	EXPECT_GT(A.Max(), 39);
	EXPECT_EQ(A.Last(), 2);
}

namespace
{
// Builds 0..Count-1 in either element kind, and reads an array back as numbers.
template <typename T>
T MakeElement(int32 Value)
{
	// Must be decided at compile time, because T(Value) and FromInt yield different types and only
	// the matching branch is compiled for T.
	if constexpr (std::is_same_v<T, FString>)
	{
		return FString::FromInt(Value);
	}
	else
	{
		return T(Value);
	}
}

// Brings both element kinds back to int32, so one expected list serves the byte run and the string
// run.
template <typename T>
TArray<int32> AsNumbers(const TArray<T>& A)
{
	TArray<int32> Out;
	for (const T& Item : A)
	{
		if constexpr (std::is_same_v<T, FString>)
		{
			Out.Add(FCString::Atoi(*Item));
		}
		else
		{
			Out.Add(int32(Item));
		}
	}
	return Out;
}

template <typename T>
TArray<int32> RunMoves(const TFunction<void(TArray<T>&)>& Edit)
{
	TArray<T> A;
	for (int32 I = 0; I < 10; ++I)
	{
		// The start is 0 to 9 for either kind, values that fit in uint8 without wrapping.
		A.Add(MakeElement<T>(I));
	}
	Edit(A);
	return AsNumbers(A);
}
}

// Bytes and numbers move as blocks, strings one by one: both must end in the same order,
// through overlapping shifts in either direction and through growth of the storage.
TEST(ContainerArrayTests, BlockAndElementMovesAgree)
{
	struct FCase
	{
		const char* Name;
		TFunction<void(TArray<uint8>&)> OnBytes;
		TFunction<void(TArray<FString>&)> OnStrings;
		TArray<int32> Expected;
	};
	// One edit written once for both kinds; T is the element type.
#define QUILLARK_BOTH(Body) \
	[](TArray<uint8>& A) { using T [[maybe_unused]] = uint8; Body; }, [](TArray<FString>& A) { using T [[maybe_unused]] = FString; Body; }
	// QUILLARK_BOTH expands to two initializers, filling OnBytes and OnStrings from one body.
	// Commas in the body must stay inside parentheses, or the preprocessor splits the argument. In
	// RemoveSwapFillsHole, 2, 3 and 4 go and 7, 8, 9 take their slots. In GrowthKeepsContent the
	// source pointer is into the array itself and is fetched anew each round, because growth may
	// have moved the storage. In AppendMoved, 20 elements lose 14 from slot 3, leaving 0, 1, 2 and
	// the final 7, 8, 9.
	const FCase Cases[] = {
		{"InsertInMiddle", QUILLARK_BOTH(A.InsertDefaulted(2, 3); A.RemoveAt(2, 3)), Values({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
		{"InsertShiftsRight", QUILLARK_BOTH(A.Insert(T(A[9]), 1); A.SetNum(6)), Values({0, 9, 1, 2, 3, 4})},
		{"RemoveShiftsLeft", QUILLARK_BOTH(A.RemoveAt(1, 4)), Values({0, 5, 6, 7, 8, 9})},
		{"RemoveSwapFillsHole", QUILLARK_BOTH(A.RemoveAtSwap(2, 3)), Values({0, 1, 7, 8, 9, 5, 6})},
		{"GrowthKeepsContent", QUILLARK_BOTH(for (int32 I = 0; I < 300; ++I) { A.Append(A.GetData() + 9, 1); } A.RemoveAt(10, 300)), Values({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
		{"AppendMoved", QUILLARK_BOTH(TArray<T> B = A; A.Append(MoveTemp(B)); A.RemoveAt(3, 14)), Values({0, 1, 2, 7, 8, 9})},
	};
#undef QUILLARK_BOTH
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(RunMoves<uint8>(Case.OnBytes), Case.Expected) << Case.Name;
		EXPECT_EQ(RunMoves<FString>(Case.OnStrings), Case.Expected) << Case.Name;
	}
}
