/*
 * Applies one operation to a whole block of modifiable values by walking a table of member
 * pointers. The same pointer picks the matching value out of this block, the target, the default
 * and the bounds, so a member left out of its table is skipped by each operation.
 */
#pragma once

#include "CoreMinimal.h"
#include "ModifiableValueFloat.h"

// The block operations of the fog and light data, written once over each block's table of
// values (member pointers, in declaration order).
namespace ZRNFlora
{
	// A reference to the array rather than a pointer, so that N is deduced from the table and the
	// loops cannot overrun it.
	template <typename T, int32 N>
	using TValueTable = FModifiableValueFloat T::*const (&)[N];

	// A null Default is passed on as null for each value, because a member pointer must not be
	// applied to a null block.
	template <typename T, int32 N>
	void BlockInterpTo(T& This, const T& Target, float DeltaTime, float Speed, const T* Default, TValueTable<T, N> Values)
	{
		for (FModifiableValueFloat T::*Member : Values)
		{
			(This.*Member).SelfInterpTo(Target.*Member, DeltaTime, Speed, Default != nullptr ? &(Default->*Member) : nullptr);
		}
	}

	// This may be the same block as A or B, since each result is computed from its inputs before
	// it is written.
	template <typename T, int32 N>
	void BlockLerp(T& This, const T& A, const T& B, float Alpha, TValueTable<T, N> Values)
	{
		for (FModifiableValueFloat T::*Member : Values)
		{
			(This.*Member).SelfLerp(A.*Member, B.*Member, Alpha);
		}
	}

	template <typename T, int32 N>
	void BlockClamp(T& This, const T* Default, const T* Min, const T* Max, TValueTable<T, N> Values)
	{
		for (FModifiableValueFloat T::*Member : Values)
		{
			(This.*Member)
			    .SelfClamp(
			        Default != nullptr ? &(Default->*Member) : nullptr, Min != nullptr ? &(Min->*Member) : nullptr, Max != nullptr ? &(Max->*Member) : nullptr);
		}
	}

	template <typename T, int32 N>
	bool BlockHasActiveModifiers(const T& This, TValueTable<T, N> Values)
	{
		for (FModifiableValueFloat T::*Member : Values)
		{
			if ((This.*Member).bOverride)
			{
				return true;
			}
		}
		return false;
	}

	// Both arrays share N, so names and values of different lengths do not compile; matching their
	// order is up to the caller.
	template <typename T, int32 N>
	FString BlockToString(const T& This, const TCHAR* const (&Names)[N], TValueTable<T, N> Values)
	{
		FString Text;
		for (int32 Index = 0; Index < N; ++Index)
		{
			Text.Appendf(TEXT("%s%s=%s"), Index == 0 ? TEXT("") : TEXT(", "), Names[Index], *(This.*Values[Index]).ToString());
		}
		return Text;
	}
}
