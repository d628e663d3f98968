/*
 * Converts time spans between ticks, calendar-like parts, fractional units and text. The
 * constructors and the From functions all reduce their input to one signed tick count, which
 * ToString splits up again and Parse rebuilds. Parse accepts what ToString prints, though ToString
 * keeps only milliseconds.
 */
#include "Misc/Timespan.h"

#include "Math/UnrealMathUtility.h"
#include "Serialization/Archive.h"


namespace
{
	// Rounds to the nearest tick, halves upwards: 0.25 microseconds is 2.5 ticks and gives 3,
	// while -0.25 gives -2.
	FTimespan FromUnits(double Units, int64 TicksPerUnit)
	{
		return FTimespan((int64)FMath::FloorToDouble(Units * (double)TicksPerUnit + 0.5));
	}
}

// Parts need not be in clock range: 90 minutes is one and a half hours. The LL factors keep the
// sum in 64 bits.
FTimespan::FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
	: Ticks(ETimespan::TicksPerSecond * (3600LL * Hours + 60LL * Minutes + Seconds))
{
}

// Nanoseconds below a whole tick are dropped: 250 becomes 2 ticks.
FTimespan::FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
	: Ticks(ETimespan::TicksPerSecond * (86400LL * Days + 3600LL * Hours + 60LL * Minutes + Seconds) + FractionNano / ETimespan::NanosecondsPerTick)
{
}

FTimespan FTimespan::FromDays(double Days) { return FromUnits(Days, ETimespan::TicksPerDay); }
FTimespan FTimespan::FromHours(double Hours) { return FromUnits(Hours, ETimespan::TicksPerHour); }
FTimespan FTimespan::FromMinutes(double Minutes) { return FromUnits(Minutes, ETimespan::TicksPerMinute); }
FTimespan FTimespan::FromSeconds(double Seconds) { return FromUnits(Seconds, ETimespan::TicksPerSecond); }
FTimespan FTimespan::FromMilliseconds(double Milliseconds) { return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond); }
FTimespan FTimespan::FromMicroseconds(double Microseconds) { return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond); }

// OutTimespan is written only on success. "1.02:03:04.5" gives 93784 seconds plus 5000000 ticks.
bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
	const TCHAR* S = *TimespanString;
	auto ReadNumber = [&S](int64& Out, int32& Digits)
	{
		Out = 0;
		Digits = 0;
		// Eighteen digits fit in an int64. A longer run leaves a digit behind, which fails the
		// separator or end check that follows.
		while (*S >= '0' && *S <= '9' && Digits < 18)
		{
			Out = Out * 10 + (*S++ - '0');
			++Digits;
		}
		return Digits > 0;
	};
	const bool bNegative = *S == '-';
	if (*S == '-' || *S == '+')
	{
		++S;
	}
	int64 Days = 0, Hours = 0, Minutes = 0, Seconds = 0, Fraction = 0;
	int32 Digits = 0, FractionDigits = 0;
	if (!ReadNumber(Hours, Digits))
	{
		return false;
	}
	// A dot here means the number just read was days, so the hours are read next.
	if (*S == '.')
	{
		++S;
		Days = Hours;
		if (!ReadNumber(Hours, Digits))
		{
			return false;
		}
	}
	if (*S++ != ':' || !ReadNumber(Minutes, Digits) || *S++ != ':' || !ReadNumber(Seconds, Digits))
	{
		return false;
	}
	if (*S == '.')
	{
		++S;
		if (!ReadNumber(Fraction, FractionDigits) || FractionDigits > 7)
		{
			return false;
		}
	}
	if (*S != 0 || Hours > 23 || Minutes > 59 || Seconds > 59)
	{
		return false;
	}
	// Scales the fraction to seven digits, one tick each: ".5" is multiplied by ten six times.
	for (int32 I = FractionDigits; I < 7; ++I)
	{
		Fraction *= 10;
	}
	const int64 Total = ((Days * 24 + Hours) * 60 + Minutes) * 60 + Seconds;
	const FTimespan Result(Total * ETimespan::TicksPerSecond + Fraction);
	OutTimespan = bNegative ? -Result : Result;
	return true;
}

FString FTimespan::ToString() const
{
	// Splitting the absolute value keeps minus signs out of the parts; the sign is printed once,
	// as in "-00:01:30.000" for -90 seconds. Zero gets a plus.
	const FTimespan Abs = GetDuration();
	const TCHAR* Sign = Ticks < 0 ? TEXT("-") : TEXT("+");
	if (Abs.GetDays() != 0)
	{
		return FString::Printf(TEXT("%s%d.%02d:%02d:%02d.%03d"), Sign, Abs.GetDays(), Abs.GetHours(), Abs.GetMinutes(), Abs.GetSeconds(), Abs.GetFractionMilli());
	}
	return FString::Printf(TEXT("%s%02d:%02d:%02d.%03d"), Sign, Abs.GetHours(), Abs.GetMinutes(), Abs.GetSeconds(), Abs.GetFractionMilli());
}

FArchive& operator<<(FArchive& Ar, FTimespan& Timespan)
{
	return Ar << Timespan.Ticks;
}
