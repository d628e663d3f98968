#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"

// A point in time counted in frames of some rate: a whole frame and the part of the next one
// reached, 0 <= SubFrame < 1.
struct CORE_API FFrameTime
{
	constexpr FFrameTime() = default;
	constexpr FFrameTime(FFrameNumber InFrameNumber)
		: FrameNumber(InFrameNumber)
	{
	}
	FFrameTime(FFrameNumber InFrameNumber, float InSubFrame);

	// The frame time of a decimal number of frames (rounded down to the frame below, whatever the sign).
	static FFrameTime FromDecimal(double Frames);

	FFrameNumber GetFrame() const { return FrameNumber; }
	float GetSubFrame() const { return SubFrame; }
	double AsDecimal() const { return static_cast<double>(FrameNumber.Value) + SubFrame; }
	FFrameNumber FloorToFrame() const { return FrameNumber; }
	FFrameNumber RoundToFrame() const { return SubFrame < 0.5f ? FrameNumber : FrameNumber + 1; }

	FFrameNumber FrameNumber;

private:
	float SubFrame = 0.f;
};
