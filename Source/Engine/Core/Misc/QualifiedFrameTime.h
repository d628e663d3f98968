#pragma once

#include "CoreTypes.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"

// A frame time together with the rate it counts in.
struct FQualifiedFrameTime
{
	FQualifiedFrameTime() = default;
	FQualifiedFrameTime(FFrameTime InTime, FFrameRate InRate)
		: Time(InTime), Rate(InRate)
	{
	}

	double AsSeconds() const { return Rate.AsSeconds(Time); }
	FFrameTime ConvertTo(FFrameRate DestinationRate) const { return FFrameRate::TransformTime(Time, Rate, DestinationRate); }

	FFrameTime Time;
	FFrameRate Rate;
};
