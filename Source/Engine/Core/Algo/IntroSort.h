#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <utility>

/**
 * The engine's standard unstable sort: a quick sort that takes the middle element as its pivot and
 * allows at most twice the natural logarithm of the count in partition levels, a simple selection pass
 * for ranges of at most 8 elements, and a heap sort for a range that reached the level limit.
 *
 * Contract: every read and swap stays inside [First, First + Num) and the sort ends after a bounded
 * number of comparisons whatever the predicate answers, even one that is no strict weak order
 * (random, inconsistent or always-true answers). With such a predicate the order is unspecified, but
 * the elements are a permutation of the input. Predicate(A, B) is true when A goes before B.
 */
namespace AlgoImpl
{
	template <typename T, typename PredicateType>
	void IntroSortSelection(T* First, int64 Num, const PredicateType& Predicate)
	{
		for (int64 I = 0; I + 1 < Num; ++I)
		{
			int64 Best = I;
			for (int64 J = I + 1; J < Num; ++J)
			{
				if (Predicate(First[J], First[Best]))
				{
					Best = J;
				}
			}
			if (Best != I)
			{
				using std::swap;
				swap(First[I], First[Best]);
			}
		}
	}

	template <typename T, typename PredicateType>
	void IntroSortSiftDown(T* First, int64 Index, int64 Num, const PredicateType& Predicate)
	{
		using std::swap;
		for (;;)
		{
			const int64 Left = Index * 2 + 1;
			if (Left >= Num)
			{
				return;
			}
			const int64 Right = Left + 1;
			const int64 Best = (Right < Num && Predicate(First[Left], First[Right])) ? Right : Left;
			if (!Predicate(First[Index], First[Best]))
			{
				return;
			}
			swap(First[Index], First[Best]);
			Index = Best;
		}
	}

	// A max-heap under the predicate, then the top moved to the end, one at a time.
	template <typename T, typename PredicateType>
	void IntroSortHeap(T* First, int64 Num, const PredicateType& Predicate)
	{
		using std::swap;
		for (int64 I = Num / 2 - 1; I >= 0; --I)
		{
			IntroSortSiftDown(First, I, Num, Predicate);
		}
		for (int64 End = Num - 1; End > 0; --End)
		{
			swap(First[0], First[End]);
			IntroSortSiftDown(First, 0, End, Predicate);
		}
	}

	// Partitions [Min, Max] around the middle element; returns where the pivot ends. Both scans are
	// bounded by the range, so a predicate that is never false or never true cannot run them outside.
	template <typename T, typename PredicateType>
	T* IntroSortPartition(T* Min, T* Max, const PredicateType& Predicate)
	{
		using std::swap;
		swap(Min[(Max - Min + 1) / 2], Min[0]);
		T* Low = Min;
		T* High = Max + 1;
		for (;;)
		{
			while (++Low <= Max && !Predicate(*Min, *Low))
			{
			}
			while (--High > Min && !Predicate(*High, *Min))
			{
			}
			if (Low > High)
			{
				break;
			}
			swap(*Low, *High);
		}
		swap(*Min, *High);
		return High;
	}

	template <typename T, typename PredicateType>
	void IntroSortInternal(T* First, int64 Num, const PredicateType& Predicate)
	{
		if (Num < 2)
		{
			return;
		}
		struct FRange
		{
			T* Min;
			T* Max;
			uint32 LevelsLeft;
		};
		// The larger side waits on the stack and the loop goes on with the smaller one, so the stack
		// never holds more than log2(Num) ranges.
		FRange Stack[64];
		int32 Top = 0;
		Stack[0] = {First, First + Num - 1, static_cast<uint32>(std::log(static_cast<double>(Num)) * 2.0)};
		while (Top >= 0)
		{
			FRange Current = Stack[Top--];
			for (;;)
			{
				const int64 Count = Current.Max - Current.Min + 1;
				if (Count <= 8)
				{
					IntroSortSelection(Current.Min, Count, Predicate);
					break;
				}
				if (Current.LevelsLeft == 0)
				{
					IntroSortHeap(Current.Min, Count, Predicate);
					break;
				}
				T* Pivot = IntroSortPartition(Current.Min, Current.Max, Predicate);
				--Current.LevelsLeft;
				FRange Left{Current.Min, Pivot - 1, Current.LevelsLeft};
				FRange Right{Pivot + 1, Current.Max, Current.LevelsLeft};
				const int64 LeftCount = Pivot - Current.Min;
				const int64 RightCount = Current.Max - Pivot;
				FRange& Larger = LeftCount >= RightCount ? Left : Right;
				FRange& Smaller = LeftCount >= RightCount ? Right : Left;
				if (Larger.Max >= Larger.Min)
				{
					Stack[++Top] = Larger;
				}
				if (Smaller.Max < Smaller.Min)
				{
					break;
				}
				Current = Smaller;
			}
		}
	}
}

namespace Algo
{
	/** Sorts a contiguous container (GetData and Num, as TArray and TArrayView have) in place with the predicate (true when A goes before B). */
	template <typename RangeType, typename PredicateType>
	void IntroSort(RangeType& Range, PredicateType Predicate)
	{
		AlgoImpl::IntroSortInternal(Range.GetData(), static_cast<int64>(Range.Num()), Predicate);
	}

	template <typename T, SIZE_T N, typename PredicateType>
	void IntroSort(T (&Range)[N], PredicateType Predicate)
	{
		AlgoImpl::IntroSortInternal(Range, static_cast<int64>(N), Predicate);
	}

	/** Sorts in place by operator<. */
	template <typename RangeType>
	void IntroSort(RangeType& Range)
	{
		IntroSort(Range, [](const auto& A, const auto& B) { return A < B; });
	}
}
