#include "Misc/FrameRate.h"

FFrameTime FFrameRate::AsFrameTime(double Seconds) const
{
	return IsValid() ? FFrameTime::FromDecimal(Seconds * Numerator / Denominator) : FFrameTime();
}

FFrameTime FFrameRate::TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate)
{
	if (!SourceRate.IsValid() || !DestinationRate.IsValid())
	{
		return FFrameTime();
	}
	if (SourceRate == DestinationRate)
	{
		return SourceTime;
	}
	// Whole frames exactly in 64 bits (frame x destination numerator x source denominator), the
	// sub-frame in floating point: a tick number converts to display frames without drift.
	const int64 Scale = static_cast<int64>(DestinationRate.Numerator) * SourceRate.Denominator;
	const int64 Divisor = static_cast<int64>(DestinationRate.Denominator) * SourceRate.Numerator;
	const int64 Scaled = static_cast<int64>(SourceTime.FrameNumber.Value) * Scale;
	int64 Whole = Scaled / Divisor;
	int64 Remainder = Scaled % Divisor;
	if (Remainder < 0)
	{
		--Whole;
		Remainder += Divisor;
	}
	const double Fraction = (static_cast<double>(Remainder) + static_cast<double>(SourceTime.GetSubFrame()) * Scale) / Divisor;
	return FFrameTime::FromDecimal(static_cast<double>(Whole) + Fraction);
}
