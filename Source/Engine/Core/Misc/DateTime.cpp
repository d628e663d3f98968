/*
 * Converts between a tick count that starts at 0001-01-01 and calendar dates, clock readings and
 * text. Dates pass through DaysFromCivil and CivilFromDays, which count days from 1970, so callers
 * shift by UnixEpochDays to reach the tick origin. Formatted output is built on the getters, and
 * both parsers check their fields with Validate before the constructor turns them into ticks. No
 * time zone is stored: whether a value is local or UTC depends on how it was made.
 */
#include "Misc/DateTime.h"

#include "Serialization/Archive.h"

#include <ctime>
#include <sys/time.h>

namespace
{
	// Days from 0001-01-01 to 1970-01-01.
	constexpr int64 UnixEpochDays = 719162;

	// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian, era-based).
	int64 DaysFromCivil(int64 Y, int64 M, int64 D)
	{
		// Years run from March here, so January and February belong to the previous one and a leap
		// day comes last, where it shifts no other month.
		Y -= M <= 2 ? 1 : 0;
		// Subtracting 399 makes the division round down for negative years: -1 lands in era -1,
		// which keeps YearOfEra within 0 to 399.
		const int64 Era = (Y >= 0 ? Y : Y - 399) / 400;
		const int64 YearOfEra = Y - Era * 400;
		// Five months from March or from August span 153 days, so this yields the days before a
		// month: April has index 1 and gives (153 + 2) / 5 = 31, the length of March.
		const int64 DayOfYear = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
		// 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. The
		// latter gives 4 * 146097 + 135080 - 719468 = 0.
		return Era * 146097 + DayOfEra - 719468;
	}

	void CivilFromDays(int64 Z, int32& OutY, int32& OutM, int32& OutD)
	{
		Z += 719468;
		const int64 Era = (Z >= 0 ? Z : Z - 146096) / 146097;
		const int64 DayOfEra = Z - Era * 146097;
		// Leap days are taken out before dividing, or the last day of an era would spill into year
		// 400: 146096 gives (146096 - 100 + 4 - 1) / 365 = 399.
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		const int64 MP = (5 * DayOfYear + 2) / 153;
		OutD = (int32)(DayOfYear - (153 * MP + 2) / 5 + 1);
		// MP counts from March, so 10 and 11 are January and February, which belong to the next
		// civil year; the line below adds that year back.
		OutM = (int32)(MP < 10 ? MP + 3 : MP - 9);
		OutY = (int32)(YearOfEra + Era * 400 + (OutM <= 2 ? 1 : 0));
	}

	FDateTime FromTimeval(const timeval& Time, bool bLocal)
	{
		int64 Seconds = Time.tv_sec;
		if (bLocal)
		{
			tm Local;
			localtime_r(&Time.tv_sec, &Local);
			// The offset is the one in force at that moment, daylight saving included, so the
			// ticks hold the local clock reading.
			Seconds += Local.tm_gmtoff;
		}
		return FDateTime((UnixEpochDays * 86400 + Seconds) * ETimespan::TicksPerSecond + (int64)Time.tv_usec * ETimespan::TicksPerMicrosecond);
	}

	// Reads exactly Count digits.
	bool ReadDigits(const TCHAR*& S, int32 Count, int32& Out)
	{
		Out = 0;
		for (int32 I = 0; I < Count; ++I)
		{
			// The terminating zero fails this test too, so short text is never read past its end.
			// S stays put on failure, but Out may hold a partial number.
			if (S[I] < '0' || S[I] > '9')
			{
				return false;
			}
			Out = Out * 10 + (S[I] - '0');
		}
		S += Count;
		return true;
	}

	bool Expect(const TCHAR*& S, TCHAR C)
	{
		if (*S != C)
		{
			return false;
		}
		++S;
		return true;
	}
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// The fields are not checked here. 0001-01-01 gives -719162 + 719162 = 0 days, hence tick 0.
	const int64 Days = DaysFromCivil(Year, Month, Day) + UnixEpochDays;
	Ticks = Days * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::Now()
{
	timeval Time;
	gettimeofday(&Time, nullptr);
	return FromTimeval(Time, true);
}

FDateTime FDateTime::UtcNow()
{
	timeval Time;
	gettimeofday(&Time, nullptr);
	return FromTimeval(Time, false);
}

FDateTime FDateTime::Today()
{
	return Now().GetDate();
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	return FDateTime((UnixEpochDays * 86400 + UnixTime) * ETimespan::TicksPerSecond);
}

int64 FDateTime::ToUnixTimestamp() const
{
	// One tick before 1970 makes this -1, and the result is second -1 rather than 0.
	const int64 Since = Ticks - UnixEpochDays * ETimespan::TicksPerDay;
	// Floor, so times before 1970 round towards the past.
	return Since >= 0 ? Since / ETimespan::TicksPerSecond : -((-Since + ETimespan::TicksPerSecond - 1) / ETimespan::TicksPerSecond);
}

bool FDateTime::IsLeapYear(int32 Year)
{
	return (Year % 4 == 0) && (Year % 100 != 0 || Year % 400 == 0);
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		return 0;
	}
	return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// The month is tested before the day because DaysInMonth returns 0 for a month out of range.
	// Second 60 is refused, so leap seconds do not parse.
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour <= 23
		&& Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Millisecond >= 0 && Millisecond <= 999;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	CivilFromDays(Ticks / ETimespan::TicksPerDay - UnixEpochDays, OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return Y;
}

int32 FDateTime::GetMonth() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return M;
}

int32 FDateTime::GetDay() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return D;
}

int32 FDateTime::GetDayOfYear() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	int32 Result = D;
	for (int32 Month = 1; Month < M; ++Month)
	{
		// Adds the full months before this one: 1 March 2024 gives 1 + 31 + 29 = 61.
		Result += DaysInMonth(Y, Month);
	}
	return Result;
}

int32 FDateTime::GetHour12() const
{
	const int32 Hour = GetHour();
	if (Hour < 1)
	{
		return 12;
	}
	return Hour > 12 ? Hour - 12 : Hour;
}

FString FDateTime::ToString() const
{
	return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

FString FDateTime::ToString(const TCHAR* Format) const
{
	FString Result;
	for (const TCHAR* F = Format; *F; ++F)
	{
		// A percent sign that ends the format has nothing to select and is copied as it is.
		if (*F != '%' || F[1] == 0)
		{
			Result.AppendChar(*F);
			continue;
		}
		switch (*++F)
		{
		case 'a': Result += IsMorning() ? TEXT("am") : TEXT("pm"); break;
		case 'A': Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
		case 'd': Result += FString::Printf(TEXT("%02i"), GetDay()); break;
		case 'D': Result += FString::Printf(TEXT("%03i"), GetDayOfYear()); break;
		case 'm': Result += FString::Printf(TEXT("%02i"), GetMonth()); break;
		case 'y': Result += FString::Printf(TEXT("%02i"), GetYear() % 100); break;
		case 'Y': Result += FString::Printf(TEXT("%04i"), GetYear()); break;
		case 'h': Result += FString::Printf(TEXT("%02i"), GetHour12()); break;
		case 'H': Result += FString::Printf(TEXT("%02i"), GetHour()); break;
		case 'M': Result += FString::Printf(TEXT("%02i"), GetMinute()); break;
		case 'S': Result += FString::Printf(TEXT("%02i"), GetSecond()); break;
		case 's': Result += FString::Printf(TEXT("%03i"), GetMillisecond()); break;
		// An unknown letter is written without its percent sign, which also makes "%%" print a
		// single one.
		default: Result.AppendChar(*F); break;
		}
	}
	return Result;
}

FString FDateTime::ToIso8601() const
{
	// The Z is literal text and nothing is converted, so the value must already be in UTC.
	return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

FString FDateTime::ToHttpDate() const
{
	static const TCHAR* DayNames[7] = {TEXT("Mon"), TEXT("Tue"), TEXT("Wed"), TEXT("Thu"), TEXT("Fri"), TEXT("Sat"), TEXT("Sun")};
	static const TCHAR* MonthNames[12] = {TEXT("Jan"), TEXT("Feb"), TEXT("Mar"), TEXT("Apr"), TEXT("May"), TEXT("Jun"), TEXT("Jul"), TEXT("Aug"), TEXT("Sep"), TEXT("Oct"), TEXT("Nov"), TEXT("Dec")};
	return FString::Printf(TEXT("%s, %02d %s %04d %02d:%02d:%02d GMT"), DayNames[(int32)GetDayOfWeek()], GetDay(), MonthNames[GetMonth() - 1], GetYear(), GetHour(), GetMinute(), GetSecond());
}

bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
	const TCHAR* S = *DateTimeString;
	int32 Year, Month, Day, Hour = 0, Minute = 0, Second = 0;
	if (!ReadDigits(S, 4, Year) || !Expect(S, '.') || !ReadDigits(S, 2, Month) || !Expect(S, '.') || !ReadDigits(S, 2, Day))
	{
		return false;
	}
	if (*S == '-')
	{
		++S;
		if (!ReadDigits(S, 2, Hour) || !Expect(S, '.') || !ReadDigits(S, 2, Minute) || !Expect(S, '.') || !ReadDigits(S, 2, Second))
		{
			return false;
		}
	}
	// Text left over after the date or time fails the parse, and OutDateTime is written only on
	// success.
	if (*S != 0 || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second);
	return true;
}

bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
	if (!DateTimeString)
	{
		return false;
	}
	const TCHAR* S = DateTimeString;
	int32 Year, Month, Day, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
	if (!ReadDigits(S, 4, Year) || !Expect(S, '-') || !ReadDigits(S, 2, Month) || !Expect(S, '-') || !ReadDigits(S, 2, Day))
	{
		return false;
	}
	int64 OffsetMinutes = 0;
	if (*S == 'T' || *S == 't' || *S == ' ')
	{
		++S;
		if (!ReadDigits(S, 2, Hour) || !Expect(S, ':') || !ReadDigits(S, 2, Minute))
		{
			return false;
		}
		// Seconds are optional; the comma operator steps over the colon before the digits are
		// read.
		if (*S == ':' && (++S, !ReadDigits(S, 2, Second)))
		{
			return false;
		}
		if (*S == '.' || *S == ',')
		{
			++S;
			int32 Digits = 0;
			for (; *S >= '0' && *S <= '9'; ++S, ++Digits)
			{
				// Digits past the third are consumed but dropped, so .123456 becomes 123 ms.
				if (Digits < 3)
				{
					Millisecond = Millisecond * 10 + (*S - '0');
				}
			}
			if (Digits == 0)
			{
				return false;
			}
			// Pads short fractions to milliseconds: .5 is read as 5 and scaled to 500.
			for (; Digits < 3; ++Digits)
			{
				Millisecond *= 10;
			}
		}
		if (*S == 'Z' || *S == 'z')
		{
			++S;
		}
		else if (*S == '+' || *S == '-')
		{
			const int64 Sign = *S++ == '-' ? -1 : 1;
			int32 OffsetHours, OffsetMins = 0;
			if (!ReadDigits(S, 2, OffsetHours))
			{
				return false;
			}
			if (*S == ':')
			{
				++S;
			}
			// The colon and the minutes may be absent, so +05:30, +0530 and +05 are all accepted.
			if (*S && !ReadDigits(S, 2, OffsetMins))
			{
				return false;
			}
			OffsetMinutes = Sign * (OffsetHours * 60 + OffsetMins);
		}
	}
	if (*S != 0 || !Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
	{
		return false;
	}
	// The offset says how far the written time is ahead of UTC, so it is subtracted: 12:00+02:00
	// becomes 10:00. Without an offset the time is kept as written.
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond) - FTimespan(OffsetMinutes * ETimespan::TicksPerMinute);
	return true;
}

FArchive& operator<<(FArchive& Ar, FDateTime& DateTime)
{
	return Ar << DateTime.Ticks;
}

bool FDateTime::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	if (Buffer == nullptr)
	{
		return false;
	}
	const TCHAR* End = Buffer;
	// The value ends at a comma, a closing bracket or white space, so a date and time separated by
	// a blank are cut after the date.
	while (*End != 0 && *End != ',' && *End != ')' && *End != ' ' && *End != '\t' && *End != '\r' && *End != '\n')
	{
		++End;
	}
	const FString Text(static_cast<int32>(End - Buffer), Buffer);
	FDateTime Parsed;
	// The two formats differ in their first separator, a dash or a dot, so no text matches both.
	if (!ParseIso8601(*Text, Parsed) && !Parse(Text, Parsed))
	{
		return false;
	}
	*this = Parsed;
	// The caller's position moves only on success, past the value but not past its delimiter.
	Buffer = End;
	return true;
}
