#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Timespan.h"

class FArchive;
class FOutputDevice;
class UObject;

enum class EDayOfWeek
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday
};

enum class EMonthOfYear
{
	January = 1,
	February,
	March,
	April,
	May,
	June,
	July,
	August,
	September,
	October,
	November,
	December
};

/** A point in time in ticks of 100 nanoseconds since 0001-01-01 00:00:00 (proleptic Gregorian). */
struct CORE_API FDateTime
{
	constexpr FDateTime() = default;
	constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	static FDateTime Now();
	static FDateTime UtcNow();
	static FDateTime Today();
	static constexpr FDateTime MinValue() { return FDateTime(0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }
	static FDateTime FromUnixTimestamp(int64 UnixTime);
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);
	static bool IsLeapYear(int32 Year);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	/** Reads "YYYY.MM.DD-HH.MM.SS" or "YYYY.MM.DD" (the output of ToString()). */
	static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
	/** Reads "YYYY-MM-DD[THH:MM:SS[.fff]][Z|+HH:MM|-HH:MM]" and converts to UTC. */
	static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);
	/** The text form of a property value: ISO 8601 or the ToString() form, up to the next ',', ')'
	 * or blank; anything else is refused and the value kept. */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	FDateTime operator+(const FTimespan& Other) const { return FDateTime(Ticks + Other.GetTicks()); }
	FDateTime operator-(const FTimespan& Other) const { return FDateTime(Ticks - Other.GetTicks()); }
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
	FDateTime& operator+=(const FTimespan& Other) { Ticks += Other.GetTicks(); return *this; }
	FDateTime& operator-=(const FTimespan& Other) { Ticks -= Other.GetTicks(); return *this; }
	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }
	bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }
	bool operator<=(const FDateTime& Other) const { return Ticks <= Other.Ticks; }
	bool operator>(const FDateTime& Other) const { return Ticks > Other.Ticks; }
	bool operator>=(const FDateTime& Other) const { return Ticks >= Other.Ticks; }

	int64 GetTicks() const { return Ticks; }
	FDateTime GetDate() const { return FDateTime(Ticks - Ticks % ETimespan::TicksPerDay); }
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return (EMonthOfYear)GetMonth(); }
	int32 GetDay() const;
	EDayOfWeek GetDayOfWeek() const { return (EDayOfWeek)((Ticks / ETimespan::TicksPerDay) % 7); }
	int32 GetDayOfYear() const;
	int32 GetHour() const { return (int32)((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetHour12() const;
	int32 GetMinute() const { return (int32)((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return (int32)((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return (int32)((Ticks / ETimespan::TicksPerMillisecond) % 1000); }
	FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
	bool IsAfternoon() const { return GetHour() >= 12; }
	bool IsMorning() const { return GetHour() < 12; }
	/** Whole seconds since 1970-01-01 00:00:00. */
	int64 ToUnixTimestamp() const;

	/** "YYYY.MM.DD-HH.MM.SS" */
	FString ToString() const;
	/**
	 * %a am/pm, %A AM/PM, %d day, %D day of year, %m month, %y two-digit year, %Y year,
	 * %h 12-hour, %H hour, %M minute, %S second, %s millisecond; other characters are copied.
	 */
	FString ToString(const TCHAR* Format) const;
	/** "YYYY-MM-DDTHH:MM:SS.mmmZ" */
	FString ToIso8601() const;
	FString ToHttpDate() const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FDateTime& DateTime);

private:
	int64 Ticks = 0;
};

inline uint32 GetTypeHash(const FDateTime& DateTime)
{
	return GetTypeHash(DateTime.GetTicks());
}
