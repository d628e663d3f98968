#pragma once

#include "CoreTypes.h"
#include "Misc/FrameTime.h"

// Frames a second as a fraction, Numerator / Denominator (24000/1 ticks, 30000/1001 video).
struct CORE_API FFrameRate
{
	constexpr FFrameRate() = default;
	constexpr FFrameRate(int32 InNumerator, int32 InDenominator)
		: Numerator(InNumerator), Denominator(InDenominator)
	{
	}

	// Both parts above 0: only such a rate converts anything.
	bool IsValid() const { return Numerator > 0 && Denominator > 0; }
	double AsDecimal() const { return IsValid() ? static_cast<double>(Numerator) / Denominator : 0.0; }
	// Seconds a frame lasts; 0 for a rate that is not valid.
	double AsInterval() const { return IsValid() ? static_cast<double>(Denominator) / Numerator : 0.0; }
	double AsSeconds(FFrameTime Time) const { return Time.AsDecimal() * AsInterval(); }
	// The frame time Seconds falls on; frame 0 for a rate that is not valid.
	FFrameTime AsFrameTime(double Seconds) const;
	FFrameNumber AsFrameNumber(double Seconds) const { return AsFrameTime(Seconds).FloorToFrame(); }

	// The same instant counted in frames of another rate.
	static FFrameTime TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate);

	friend bool operator==(FFrameRate A, FFrameRate B) { return A.Numerator == B.Numerator && A.Denominator == B.Denominator; }
	friend bool operator!=(FFrameRate A, FFrameRate B) { return !(A == B); }

	int32 Numerator = 60;
	int32 Denominator = 1;
};
