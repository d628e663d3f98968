#include "Game/Components/RandomSource.h"

#include "Math/UnrealMathUtility.h"

float FDefaultRandomSource::GetRandomInRange(float Min, float Max)
{
	return Scale(FMath::Rand(), Min, Max);
}

float FDefaultRandomSource::Scale(int32 Draw, float Min, float Max)
{
	// The reciprocal is rounded to float first; multiplying by it (not dividing by 32767) keeps
	// every weighted pick drawing the same value from the same r.
	constexpr float Reciprocal = 1.f / 32767.f;
	return static_cast<float>(Draw) * Reciprocal * (Max - Min) + Min;
}
