#include "Misc/FrameTime.h"

#include <cmath>

FFrameTime::FFrameTime(FFrameNumber InFrameNumber, float InSubFrame)
	: FrameNumber(InFrameNumber)
{
	// Keep the invariant 0 <= SubFrame < 1 by carrying whole frames into the number.
	const double Whole = std::floor(static_cast<double>(InSubFrame));
	FrameNumber.Value += static_cast<int32>(Whole);
	SubFrame = static_cast<float>(static_cast<double>(InSubFrame) - Whole);
	if (SubFrame >= 1.f)
	{
		SubFrame = 0.f;
		++FrameNumber.Value;
	}
}

FFrameTime FFrameTime::FromDecimal(double Frames)
{
	if (!std::isfinite(Frames))
	{
		return FFrameTime();
	}
	// Beyond the int32 range a frame number means nothing: hold it at the ends.
	const double Clamped = std::fmin(std::fmax(Frames, -2147483648.0), 2147483647.0);
	const double Whole = std::floor(Clamped);
	return FFrameTime(FFrameNumber(static_cast<int32>(Whole)), static_cast<float>(Clamped - Whole));
}
