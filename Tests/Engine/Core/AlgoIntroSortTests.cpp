/*
 * Tests Algo::IntroSort and the TArray::Sort built on it, for right results, for the number of
 * comparisons and for predicates that define no order. Generated arrays are sorted with a
 * predicate that counts its calls and checks the addresses it is given, and the outcome is
 * compared with that of std::sort. Seeds are constant, so a failure repeats.
 */
#include "CoreMinimal.h"
#include "Algo/IntroSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
	// Distinct must be above zero because it is the divisor; 1 makes all values equal to 0.
	TArray<int32> MakeValues(int32 Num, uint32 Seed, int32 Distinct)
	{
		std::mt19937 Random(Seed);
		TArray<int32> Values;
		for (int32 I = 0; I < Num; ++I)
		{
			Values.Add(static_cast<int32>(Random() % static_cast<uint32>(Distinct)));
		}
		return Values;
	}

	// Counts comparisons and fails the test the moment the sort hands it anything outside the array.
	struct FCheckedPredicate
	{
		const int32* First;
		const int32* Last;
		// A pointer, so that copies of the predicate made inside the sort still add to the
		// caller's one count.
		int64* Comparisons;
		int32 Mode; // 0 less, 1 always true, 2 always false, 3 random answers
		// Mutable because the call operator is const. Each copy of the predicate carries its own
		// generator state.
		mutable std::mt19937 Random{7};

		bool operator()(const int32& A, const int32& B) const
		{
			// Addresses are checked, not values, so a pivot copied to a local variable and passed
			// in would fail here as well.
			EXPECT_TRUE(&A >= First && &A < Last && &B >= First && &B < Last);
			++*Comparisons;
			switch (Mode)
			{
			case 1: return true;
			case 2: return false;
			case 3: return (Random() & 1) != 0;
			default: return A < B;
			}
		}
	};
}

TEST(AlgoIntroSort, SortsLikeTheStandardSortForEveryShapeOfInput)
{
	struct FCase
	{
		int32 Num;
		int32 Distinct;
		const char* Shape;
	};
	// 8 and 9 straddle the selection pass; the equal and presorted inputs run into the level limit.
	const FCase Cases[] = {
		{0, 1, "random"}, {1, 1, "random"}, {2, 10, "random"}, {8, 100, "random"}, {9, 100, "random"},
		{100, 5, "random"}, {1000, 1000000, "random"}, {5000, 1, "random"},
		{3000, 1000000, "ascending"}, {3000, 1000000, "descending"}, {3001, 1000000, "organ pipe"},
	};
	for (const FCase& Case : Cases)
	{
		TArray<int32> Values = MakeValues(Case.Num, static_cast<uint32>(Case.Num), Case.Distinct);
		const FString Shape(Case.Shape);
		if (Shape == TEXT("ascending") || Shape == TEXT("descending"))
		{
			std::sort(Values.begin(), Values.end());
			if (Shape == TEXT("descending"))
			{
				std::reverse(Values.begin(), Values.end());
			}
		}
		else if (Shape == TEXT("organ pipe"))
		{
			for (int32 I = 0; I < Values.Num(); ++I)
			{
				// Rises to the middle and falls again: with 3001 values, index 1500 holds 1500 and
				// both ends hold 0.
				Values[I] = FMath::Min(I, Values.Num() - 1 - I);
			}
		}
		TArray<int32> Expected = Values;
		std::sort(Expected.begin(), Expected.end());

		// For 5000 elements the limit below comes to 420064, while comparing all pairs would take
		// about 12.5 million.
		int64 Comparisons = 0;
		Algo::IntroSort(Values, FCheckedPredicate{Values.GetData(), Values.GetData() + Values.Num(), &Comparisons, 0});
		EXPECT_EQ(Values, Expected) << Case.Num << " " << Case.Shape;
		// n log n with a small constant, even where a plain quick sort would go quadratic.
		EXPECT_LE(Comparisons, 6 * static_cast<int64>(Case.Num) * 14 + 64) << Case.Num << " " << Case.Shape;
	}
}

TEST(AlgoIntroSort, AnyPredicateStaysInsideTheArrayEndsAndKeepsTheElements)
{
	for (int32 Mode = 1; Mode <= 3; ++Mode)
	{
		for (const int32 Num : {2, 9, 17, 64, 1000})
		{
			TArray<int32> Values = MakeValues(Num, static_cast<uint32>(Num * Mode), 50);
			TArray<int32> Before = Values;
			int64 Comparisons = 0;
			Algo::IntroSort(Values, FCheckedPredicate{Values.GetData(), Values.GetData() + Values.Num(), &Comparisons, Mode});
			// These predicates give no meaningful order to check. Sorting both copies properly
			// shows whether an element was lost or doubled.
			std::sort(Before.begin(), Before.end());
			TArray<int32> After = Values;
			std::sort(After.begin(), After.end());
			EXPECT_EQ(After, Before) << "mode " << Mode << " count " << Num;
			EXPECT_LE(Comparisons, static_cast<int64>(Num) * Num + 64 * Num) << "mode " << Mode << " count " << Num;
		}
	}
}

TEST(AlgoIntroSort, ArraySortUsesItWithPointeesAndPredicates)
{
	int32 Storage[12];
	TArray<int32*> Pointers;
	for (int32 I = 0; I < 12; ++I)
	{
		// 7 and 12 share no factor, so each value from 0 to 11 occurs once: 0, 7, 2, 9 and so on.
		Storage[I] = (I * 7) % 12;
		Pointers.Add(&Storage[I]);
	}
	// The addresses already ascend, so a sort by address would change nothing and fail the check
	// below.
	Pointers.Sort();
	for (int32 I = 0; I < 12; ++I)
	{
		EXPECT_EQ(*Pointers[I], I);
	}

	int32 Plain[] = {5, 3, 9, 1, 7, 2, 8, 6, 4, 0, 11, 10};
	Algo::IntroSort(Plain, [](int32 A, int32 B) { return A > B; });
	for (int32 I = 0; I < 12; ++I)
	{
		EXPECT_EQ(Plain[I], 11 - I);
	}

	// An always-true predicate through TArray::Sort must still leave every element in place.
	TArray<int32> Values = MakeValues(300, 3, 1000);
	TArray<int32> Sorted = Values;
	Values.Sort([](const int32&, const int32&) { return true; });
	// The second sort, with the default order, makes the elements comparable with Sorted, which
	// was copied before the first.
	Values.Sort();
	std::sort(Sorted.begin(), Sorted.end());
	EXPECT_EQ(Values, Sorted);
}
