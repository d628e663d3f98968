#pragma once

#include "CoreMinimal.h"

#include <cstring>

// Copies a number's bytes (1, 2, 4 or 8 of them, else any count) with a copy of known size,
// which the compiler turns into one move instead of a library call for each value.
inline void CopyValueBytes(uint8* Out, const uint8* In, int32 Num)
{
	switch (Num)
	{
	case 1:
		*Out = *In;
		return;
	case 2:
		std::memcpy(Out, In, 2);
		return;
	case 4:
		std::memcpy(Out, In, 4);
		return;
	case 8:
		std::memcpy(Out, In, 8);
		return;
	default:
		std::memcpy(Out, In, (size_t)Num);
		return;
	}
}
