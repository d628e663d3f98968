#pragma once

#include "CoreMinimal.h"

#include <cstring>

namespace UE::Net
{
	// Whether the T at X and the one at Y have the same bytes, whatever their alignment.
	template <typename T>
	FORCEINLINE bool SameWord(const uint8* X, const uint8* Y)
	{
		T First, Second;
		std::memcpy(&First, X, sizeof(T));
		std::memcpy(&Second, Y, sizeof(T));
		return First == Second;
	}

	// Equal bytes, compared inline for the sizes of numbers, bools and vectors: the server
	// compares every replicated value with what it last sent, nearly all of them small.
	FORCEINLINE bool SameBytes(const void* A, const void* B, int32 Size)
	{
		const uint8* X = static_cast<const uint8*>(A);
		const uint8* Y = static_cast<const uint8*>(B);
		switch (Size)
		{
		case 1:
			return *X == *Y;
		case 4:
			return SameWord<uint32>(X, Y);
		case 8:
			return SameWord<uint64>(X, Y);
		case 12:
			return SameWord<uint64>(X, Y) && SameWord<uint32>(X + 8, Y + 8);
		case 16:
			return SameWord<uint64>(X, Y) && SameWord<uint64>(X + 8, Y + 8);
		default:
			break;
		}
		// The runs of a struct's numbers: words, the last one overlapping the one before it, with
		// no call.
		if (Size > 8 && Size <= 64)
		{
			for (int32 At = 0; At < Size - 8; At += 8)
			{
				if (!SameWord<uint64>(X + At, Y + At))
				{
					return false;
				}
			}
			return SameWord<uint64>(X + Size - 8, Y + Size - 8);
		}
		return std::memcmp(X, Y, static_cast<size_t>(Size)) == 0;
	}
}
