#pragma once

#include "CoreMinimal.h"

/**
 * Where a weighted pick draws its number: elites, loot and meta-modifiers ask one for a value
 * between 0 and their candidates' weight sum, so a test can hand them a fixed draw.
 */
class QUILLARK_API FRandomSource
{
public:
	// A value between Min and Max; both ends can come out.
	virtual float GetRandomInRange(float Min, float Max) = 0;
	virtual ~FRandomSource() = default;
};

/**
 * The process-wide 15-bit generator scaled to the range: r × (1/32767) × (Max − Min) + Min in
 * single precision, so r = 32767 gives Max and a range holds at most 32768 values.
 */
class QUILLARK_API FDefaultRandomSource final : public FRandomSource
{
public:
	virtual float GetRandomInRange(float Min, float Max) override;
	// The value the draw r gives, for callers and tests that pick r themselves.
	static float Scale(int32 Draw, float Min, float Max);
};
