#pragma once

#include "CoreMinimal.h"

// Seeds of FMath::RandInit whose first FMath::Rand() is the named value out of 32767: draws
// scaled by 1/32767 land at a known fraction (about 0.305, 0.610, 0.885 and 1.0).
namespace FixedRandSeeds
{
	constexpr int32 Drawing10000 = 13085;
	constexpr int32 Drawing20000 = 36216;
	constexpr int32 Drawing29000 = 38972;
	constexpr int32 DrawingMaximum = 30091;
}
