/*
 * Pins down the values that the date, time span and GUID types must produce: calendar fields, tick
 * counts, text forms, and bytes in an archive. Text is checked against fixed strings and then
 * parsed back, so writer and reader are held to the same form. Where a parse must fail, a preset
 * output shows whether the rejected input still wrote something. The cases share no fixture; the
 * archive case registers a custom version globally and relies on scope to withdraw it.
 */
#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Timespan.h"
#include "Serialization/CustomVersion.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

TEST(TimeDateTimeTests, CalendarFieldsAndUnixTime)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	const FDateTime Date(2024, 3, 5, 7, 8, 9, 250);
	EXPECT_EQ(Date.GetTicks(), 638452192892500000LL);
	EXPECT_EQ(Date.GetYear(), 2024);
	EXPECT_EQ(Date.GetMonth(), 3);
	EXPECT_EQ(Date.GetDay(), 5);
	EXPECT_EQ(Date.GetHour(), 7);
	EXPECT_EQ(Date.GetHour12(), 7);
	EXPECT_EQ(Date.GetMinute(), 8);
	EXPECT_EQ(Date.GetSecond(), 9);
	EXPECT_EQ(Date.GetMillisecond(), 250);
	// Whole seconds since 1970: the 250 ms are dropped, as the ticks above come to 1709622489.25
	// s.
	EXPECT_EQ(Date.ToUnixTimestamp(), 1709622489);
	EXPECT_EQ(FDateTime(2024, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(FDateTime(2024, 12, 31).GetDayOfYear(), 366);
	EXPECT_EQ(FDateTime(1970, 1, 1).ToUnixTimestamp(), 0);
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1709622489), FDateTime(2024, 3, 5, 7, 8, 9));
	// Half a second before the epoch is -0.5 s and must round down to -1; cutting toward zero
	// would give 0 and merge it with the first second after the epoch.
	EXPECT_EQ(FDateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimestamp(), -1);
	EXPECT_EQ(FDateTime(2000, 1, 1).GetDate(), FDateTime(2000, 1, 1));
	EXPECT_EQ((FDateTime(2000, 1, 2) - FDateTime(2000, 1, 1)).GetTotalHours(), 24.0);
	EXPECT_EQ(FDateTime(2000, 2, 28) + FTimespan::FromDays(1), FDateTime(2000, 2, 29));
	// On the 12-hour clock midnight reads 12, not 0, and 13 wraps to 1.
	EXPECT_EQ(FDateTime(2000, 1, 1, 0).GetHour12(), 12);
	EXPECT_EQ(FDateTime(2000, 1, 1, 13).GetHour12(), 1);
}

TEST(TimeDateTimeTests, ValidationAndLeapYears)
{
	EXPECT_TRUE(FDateTime::IsLeapYear(2000));
	EXPECT_FALSE(FDateTime::IsLeapYear(1900));
	EXPECT_TRUE(FDateTime::IsLeapYear(2024));
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 2), 28);
	EXPECT_EQ(FDateTime::DaysInMonth(2024, 2), 29);
	EXPECT_TRUE(FDateTime::Validate(2024, 2, 29, 23, 59, 59, 999));
	EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
	EXPECT_FALSE(FDateTime::Validate(2023, 13, 1, 0, 0, 0, 0));
	EXPECT_FALSE(FDateTime::Validate(2023, 1, 1, 24, 0, 0, 0));
}

TEST(TimeDateTimeTests, TextFormsRoundTrip)
{
	const FDateTime Date(2024, 3, 5, 7, 8, 9, 250);
	EXPECT_EQ(Date.ToString(), FString(TEXT("2024.03.05-07.08.09")));
	EXPECT_EQ(Date.ToIso8601(), FString(TEXT("2024-03-05T07:08:09.250Z")));
	// %D is the day of the year padded to three digits: 31 + 29 + 5 = 65 gives 065. %y keeps two
	// digits of the year, and %% prints one percent sign.
	EXPECT_EQ(Date.ToString(TEXT("%d/%m/%y %h%a %D %%")), FString(TEXT("05/03/24 07am 065 %")));
	EXPECT_EQ(Date.ToHttpDate(), FString(TEXT("Tue, 05 Mar 2024 07:08:09 GMT")));

	FDateTime Parsed;
	ASSERT_TRUE(FDateTime::Parse(TEXT("2024.03.05-07.08.09"), Parsed));
	EXPECT_EQ(Parsed, FDateTime(2024, 3, 5, 7, 8, 9));
	ASSERT_TRUE(FDateTime::Parse(TEXT("2024.03.05"), Parsed));
	EXPECT_EQ(Parsed, FDateTime(2024, 3, 5));

	struct FCase
	{
		const TCHAR* Text;
		bool bValid;
		FDateTime Expected;
	};
	// Results are in UTC: the offset is subtracted, so 09:08:09+02:00 is 07:08:09 and
	// 02:08:09-0500 is 07:08:09 too, with or without a colon in the offset. Fields need their full
	// digits, and text left over after the zone fails the parse.
	const FCase IsoCases[] = {
		{TEXT("2024-03-05T07:08:09.250Z"), true, FDateTime(2024, 3, 5, 7, 8, 9, 250)},
		{TEXT("2024-03-05T09:08:09+02:00"), true, FDateTime(2024, 3, 5, 7, 8, 9)},
		{TEXT("2024-03-05T02:08:09-0500"), true, FDateTime(2024, 3, 5, 7, 8, 9)},
		{TEXT("2024-03-05"), true, FDateTime(2024, 3, 5)},
		{TEXT("2024-03-05T07:08"), true, FDateTime(2024, 3, 5, 7, 8, 0)},
		{TEXT("2023-02-29T00:00:00Z"), false, FDateTime()},
		{TEXT("2024-3-5"), false, FDateTime()},
		{TEXT("2024-03-05T07:08:09Zjunk"), false, FDateTime()},
		{TEXT(""), false, FDateTime()},
	};
	for (const FCase& Case : IsoCases)
	{
		// A recognisable start value of 12345 ticks: a failed parse must leave it as it was, so a
		// half-written result would show.
		FDateTime Result(12345);
		EXPECT_EQ(FDateTime::ParseIso8601(Case.Text, Result), Case.bValid) << Case.Text;
		EXPECT_EQ(Result, Case.bValid ? Case.Expected : FDateTime(12345)) << Case.Text;
	}
	EXPECT_FALSE(FDateTime::Parse(TEXT("2024.02.30"), Parsed));
}

TEST(TimeTimespanTests, UnitsPartsAndText)
{
	EXPECT_EQ(FTimespan::FromSeconds(1.5).GetTicks(), 15000000);
	EXPECT_EQ(FTimespan::FromSeconds(1.5).GetTotalMilliseconds(), 1500.0);
	EXPECT_EQ(FTimespan::FromMinutes(2).GetTotalSeconds(), 120.0);
	EXPECT_EQ(FTimespan::FromHours(1.5).GetTotalMinutes(), 90.0);
	// The last argument is in nanoseconds: 5000000 ns is 5 ms.
	const FTimespan Span(1, 2, 3, 4, 5000000);
	EXPECT_EQ(Span.GetDays(), 1);
	EXPECT_EQ(Span.GetHours(), 2);
	EXPECT_EQ(Span.GetMinutes(), 3);
	EXPECT_EQ(Span.GetSeconds(), 4);
	EXPECT_EQ(Span.GetFractionMilli(), 5);
	// The sign is written for positive spans too, and the day part appears only when it is not
	// zero, as the one-minute span on the next line shows.
	EXPECT_EQ(Span.ToString(), FString(TEXT("+1.02:03:04.005")));
	EXPECT_EQ((-FTimespan(0, 1, 0)).ToString(), FString(TEXT("-00:01:00.000")));
	EXPECT_EQ(FTimespan(0, 0, -90).GetDuration(), FTimespan(0, 1, 30));
	EXPECT_TRUE(FTimespan::Zero().IsZero());

	FTimespan Parsed;
	ASSERT_TRUE(FTimespan::Parse(TEXT("1.02:03:04.005"), Parsed));
	EXPECT_EQ(Parsed, Span);
	ASSERT_TRUE(FTimespan::Parse(TEXT("-00:01:30"), Parsed));
	EXPECT_EQ(Parsed, FTimespan(0, 0, -90));
	EXPECT_FALSE(FTimespan::Parse(TEXT("00:61:00"), Parsed));
	EXPECT_FALSE(FTimespan::Parse(TEXT("1:2"), Parsed));
}

TEST(TimeGuidTests, FormatsParseAndOrder)
{
	const FGuid Guid(0xB1D66F91u, 0x096244F6u, 0xB6BDC31Bu, 0x04B53C5Bu);
	struct FCase
	{
		EGuidFormats Format;
		const TCHAR* Text;
	};
	// The two middle words are split by the hyphenated forms: 096244F6 becomes 0962-44F6 and
	// B6BDC31B becomes B6BD-C31B, whose tail joins the last word.
	const FCase Cases[] = {
		{EGuidFormats::Digits, TEXT("B1D66F91096244F6B6BDC31B04B53C5B")},
		{EGuidFormats::DigitsWithHyphens, TEXT("B1D66F91-0962-44F6-B6BD-C31B04B53C5B")},
		{EGuidFormats::DigitsWithHyphensInBraces, TEXT("{B1D66F91-0962-44F6-B6BD-C31B04B53C5B}")},
		{EGuidFormats::DigitsWithHyphensInParentheses, TEXT("(B1D66F91-0962-44F6-B6BD-C31B04B53C5B)")},
		{EGuidFormats::HexValuesInBraces, TEXT("{0xB1D66F91,0x0962,0x44F6,{0xB6,0xBD,0xC3,0x1B,0x04,0xB5,0x3C,0x5B}}")},
		{EGuidFormats::UniqueObjectGuid, TEXT("B1D66F91-096244F6-B6BDC31B-04B53C5B")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Guid.ToString(Case.Format), FString(Case.Text));
		FGuid Parsed;
		EXPECT_TRUE(FGuid::ParseExact(Case.Text, Case.Format, Parsed)) << Case.Text;
		EXPECT_EQ(Parsed, Guid) << Case.Text;
		FGuid Any;
		EXPECT_TRUE(FGuid::Parse(FString(Case.Text).ToLower(), Any)) << Case.Text;
		EXPECT_EQ(Any, Guid);
	}
	EXPECT_EQ(Guid.ToString(), FString(TEXT("B1D66F91096244F6B6BDC31B04B53C5B")));
	// The short form is base64 and so keeps its letter case.
	EXPECT_EQ(Guid.ToString(EGuidFormats::Short), FString(TEXT("kW_WsfZEYgkbw722Wzy1BA")));
	// Sixteen bytes make 22 base64 characters without padding. Words go in low byte first: 91 6F
	// D6 from B1D66F91 encode as kW_W, with _ standing where plain base64 has a slash. Hence the
	// slash and the 21-character text below are refused.
	FGuid FromShort;
	ASSERT_TRUE(FGuid::ParseExact(TEXT("kW_WsfZEYgkbw722Wzy1BA"), EGuidFormats::Short, FromShort));
	EXPECT_EQ(FromShort, Guid);
	EXPECT_FALSE(FGuid::ParseExact(TEXT("kW/WsfZEYgkbw722Wzy1BA"), EGuidFormats::Short, FromShort));
	EXPECT_FALSE(FGuid::ParseExact(TEXT("kW_WsfZEYgkbw722Wzy1B"), EGuidFormats::Short, FromShort));

	// One digit short, a non-hex letter, and a plus in place of a hyphen; a refused text must not
	// touch the output.
	FGuid Untouched(1, 2, 3, 4);
	EXPECT_FALSE(FGuid::Parse(TEXT("B1D66F91096244F6B6BDC31B04B53C5"), Untouched));
	EXPECT_FALSE(FGuid::Parse(TEXT("B1D66F91096244F6B6BDC31B04B53C5G"), Untouched));
	EXPECT_FALSE(FGuid::Parse(TEXT("B1D66F91+0962-44F6-B6BD-C31B04B53C5B"), Untouched));
	EXPECT_EQ(Untouched, FGuid(1, 2, 3, 4));

	EXPECT_TRUE(FGuid(0, 0, 0, 1) < FGuid(0, 0, 1, 0));
	EXPECT_FALSE(FGuid().IsValid());
	const FGuid A = FGuid::NewGuid();
	const FGuid B = FGuid::NewGuid();
	EXPECT_TRUE(A.IsValid());
	EXPECT_NE(A, B);
	FGuid Cleared = A;
	Cleared.Invalidate();
	EXPECT_FALSE(Cleared.IsValid());
}

TEST(TimeGuidTests, ArchiveRoundTripAndCustomVersionRegistry)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	FGuid Out(0x01020304u, 5, 6, 7);
	FDateTime When(2020, 5, 6);
	Writer << Out << When;
	// 16 bytes of GUID plus 8 of ticks, with the low byte of the first word in front.
	ASSERT_EQ(Bytes.Num(), 24);
	EXPECT_EQ(Bytes[0], 0x04);

	FMemoryReader Reader(Bytes);
	FGuid In;
	FDateTime WhenIn;
	Reader << In << WhenIn;
	EXPECT_EQ(In, Out);
	EXPECT_EQ(WhenIn, When);

	const FGuid Key(0xB1D66F91u, 0x096244F6u, 0xB6BDC31Bu, 0x04B53C5Bu);
	{
		// Registration lasts as long as this object: the check after the block finds the key gone.
		FCustomVersionRegistration Registration(Key, 6, TEXT("TestCustomVersion"));
		const FCustomVersion* Version = FCustomVersionContainer::GetRegistered().GetVersion(Key);
		ASSERT_NE(Version, nullptr);
		EXPECT_EQ(Version->Version, 6);
		EXPECT_EQ(Version->GetFriendlyName(), FName(TEXT("TestCustomVersion")));

		// A saving archive records the latest version; the container survives a round trip.
		TArray<uint8> VersionBytes;
		FMemoryWriter VersionWriter(VersionBytes);
		// -1 means the archive has no version recorded for the key, even though one is registered.
		EXPECT_EQ(VersionWriter.CustomVer(Key), -1);
		VersionWriter.UsingCustomVersion(Key);
		EXPECT_EQ(VersionWriter.CustomVer(Key), 6);
		FCustomVersionContainer Saved = VersionWriter.GetCustomVersions();
		VersionWriter << Saved;
		FMemoryReader VersionReader(VersionBytes);
		FCustomVersionContainer Loaded;
		VersionReader << Loaded;
		ASSERT_FALSE(VersionReader.IsError());
		// The reader takes its versions from the container handed to it; the later
		// UsingCustomVersion call on a loading archive must keep the stored number.
		VersionReader.SetCustomVersions(Loaded);
		EXPECT_EQ(VersionReader.CustomVer(Key), 6);
		VersionReader.UsingCustomVersion(Key);
		EXPECT_EQ(VersionReader.CustomVer(Key), 6);
	}
	EXPECT_EQ(FCustomVersionContainer::GetRegistered().GetVersion(Key), nullptr);

	// A count larger than the data fails the archive instead of allocating.
	TArray<uint8> Bogus;
	// These four bytes hold only a count, with no entries behind it.
	FMemoryWriter BogusWriter(Bogus);
	int32 HugeCount = 100000000;
	BogusWriter << HugeCount;
	FMemoryReader BogusReader(Bogus);
	FCustomVersionContainer Rejected;
	BogusReader << Rejected;
	EXPECT_TRUE(BogusReader.IsError());
	EXPECT_EQ(Rejected.GetAllVersions().Num(), 0);
}

// A property's text: ISO 8601 or the engine's own form, ending at the list's separators; anything
// else leaves the value as it was and the text unread.
TEST(TimeDateTimeTests, ImportsThePropertyTextForms)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bRead;
		FDateTime Expected;
		// Where the buffer must point afterwards: just past the value on success, at the start on
		// failure.
		const TCHAR* Rest;
	};
	const FDateTime Kept(2000, 1, 1);
	const FCase Cases[] = {
		{TEXT("2026-12-30T04:05:06.007Z,Next"), true, FDateTime(2026, 12, 30, 4, 5, 6, 7), TEXT(",Next")},
		{TEXT("2026.12.30-04.05.06)"), true, FDateTime(2026, 12, 30, 4, 5, 6), TEXT(")")},
		{TEXT("yesterday"), false, Kept, TEXT("yesterday")},
		{TEXT(""), false, Kept, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		FDateTime Value = Kept;
		const TCHAR* Buffer = Case.Text;
		EXPECT_EQ(Value.ImportTextItem(Buffer, 0, nullptr, nullptr), Case.bRead) << Case.Text;
		EXPECT_EQ(Value, Case.Expected) << Case.Text;
		EXPECT_STREQ(Buffer, Case.Rest);
	}
}
