/*
 * Represents a duration as a single signed 64-bit count of ticks, with the unit constants that
 * every conversion here is built on. Comparison, addition and hashing work on that count exactly,
 * while scaling and the GetTotal functions go through double. The other getters split the count
 * into parts by integer division, which truncates towards zero, so the parts of a negative span
 * are negative or zero.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

class FArchive;

namespace ETimespan
{
	constexpr int64 TicksPerMicrosecond = 10;
	constexpr int64 TicksPerMillisecond = 10000;
	constexpr int64 TicksPerSecond = 10000000;
	constexpr int64 TicksPerMinute = 600000000;
	constexpr int64 TicksPerHour = 36000000000;
	constexpr int64 TicksPerDay = 864000000000;
	constexpr int64 TicksPerWeek = 6048000000000;
	/* A divisor, unlike the constants above: a nanosecond is shorter than a tick. */
	constexpr int64 NanosecondsPerTick = 100;
	constexpr int64 MaxTicks = 9223372036854775807LL;
	/* Written as a subtraction because the positive literal 9223372036854775808 does not fit in a
	   signed 64-bit integer. */
	constexpr int64 MinTicks = -9223372036854775807LL - 1;
}

/** A length of time in ticks of 100 nanoseconds; may be negative. */
struct CORE_API FTimespan
{
	constexpr FTimespan() = default;
	/* Explicit, so a bare integer is not silently taken as a tick count. */
	constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
	FTimespan(int32 Hours, int32 Minutes, int32 Seconds);
	/* With four or five arguments the first is days; with three it is hours. Adding an argument to
	   a call therefore shifts the meaning of all the earlier ones. */
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano = 0);

	static FTimespan FromDays(double Days);
	static FTimespan FromHours(double Hours);
	static FTimespan FromMinutes(double Minutes);
	static FTimespan FromSeconds(double Seconds);
	static FTimespan FromMilliseconds(double Milliseconds);
	static FTimespan FromMicroseconds(double Microseconds);
	static constexpr FTimespan Zero() { return FTimespan(0); }
	static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
	static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
	/* A zero divisor follows floating-point rules and gives infinity or NaN, with no integer
	   division trap. */
	static double Ratio(FTimespan Dividend, FTimespan Divisor) { return (double)Dividend.Ticks / (double)Divisor.Ticks; }
	/** Reads "[-][d.]hh:mm:ss[.fff]". */
	static bool Parse(const FString& TimespanString, FTimespan& OutTimespan);

	FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
	FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
	FTimespan operator-() const { return FTimespan(-Ticks); }
	/* The result is truncated to a whole tick. A double holds integers exactly up to 2^53, about
	   28.5 years in ticks, so longer spans may lose their lowest ticks even when scaled by 1. */
	FTimespan operator*(double Scalar) const { return FTimespan((int64)((double)Ticks * Scalar)); }
	FTimespan operator/(double Scalar) const { return FTimespan((int64)((double)Ticks / Scalar)); }
	/* The remainder takes the sign of the left operand: -5 ticks % 3 ticks is -2 ticks. */
	FTimespan operator%(const FTimespan& Other) const { return FTimespan(Ticks % Other.Ticks); }
	FTimespan& operator+=(const FTimespan& Other) { Ticks += Other.Ticks; return *this; }
	FTimespan& operator-=(const FTimespan& Other) { Ticks -= Other.Ticks; return *this; }
	FTimespan& operator*=(double Scalar) { *this = *this * Scalar; return *this; }
	bool operator==(const FTimespan& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FTimespan& Other) const { return Ticks != Other.Ticks; }
	bool operator<(const FTimespan& Other) const { return Ticks < Other.Ticks; }
	bool operator<=(const FTimespan& Other) const { return Ticks <= Other.Ticks; }
	bool operator>(const FTimespan& Other) const { return Ticks > Other.Ticks; }
	bool operator>=(const FTimespan& Other) const { return Ticks >= Other.Ticks; }

	int64 GetTicks() const { return Ticks; }
	/* Whole days only: -36 hours gives -1 here and -12 from GetHours. */
	int32 GetDays() const { return (int32)(Ticks / ETimespan::TicksPerDay); }
	/** The hours part, -23..23. */
	int32 GetHours() const { return (int32)((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetMinutes() const { return (int32)((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSeconds() const { return (int32)((Ticks / ETimespan::TicksPerSecond) % 60); }
	/* The fraction getters each express the whole sub-second part in their own unit, not what the
	   coarser one leaves over. For 1.2345678 seconds they give 234 milliseconds, 2345678 ticks,
	   234567 microseconds and 234567800 nanoseconds. */
	int32 GetFractionMilli() const { return (int32)((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond); }
	int32 GetFractionMicro() const { return (int32)((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond); }
	int32 GetFractionNano() const { return (int32)((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick); }
	int32 GetFractionTicks() const { return (int32)(Ticks % ETimespan::TicksPerSecond); }
	/* The GetTotal functions express the entire span in one unit, fraction included: 90 minutes is
	   1.5 total hours, while GetHours gives 1. */
	double GetTotalDays() const { return (double)Ticks / ETimespan::TicksPerDay; }
	double GetTotalHours() const { return (double)Ticks / ETimespan::TicksPerHour; }
	double GetTotalMinutes() const { return (double)Ticks / ETimespan::TicksPerMinute; }
	double GetTotalSeconds() const { return (double)Ticks / ETimespan::TicksPerSecond; }
	double GetTotalMilliseconds() const { return (double)Ticks / ETimespan::TicksPerMillisecond; }
	double GetTotalMicroseconds() const { return (double)Ticks / ETimespan::TicksPerMicrosecond; }
	FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }
	bool IsZero() const { return Ticks == 0; }

	/** "[-|+][d.]hh:mm:ss.fff" */
	FString ToString() const;

	/* A friend because it reads and writes the private tick count directly. */
	friend CORE_API FArchive& operator<<(FArchive& Ar, FTimespan& Timespan);
	friend FTimespan operator*(double Scalar, const FTimespan& Timespan) { return Timespan * Scalar; }

private:
	int64 Ticks = 0;
};

/* Hashes the same count that operator== compares, so equal spans hash equally, as hashed
   containers require. */
inline uint32 GetTypeHash(const FTimespan& Timespan)
{
	return GetTypeHash(Timespan.GetTicks());
}
