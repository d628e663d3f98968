/*
 * Pins down how FString and its helpers compare, search, format, slice, edit, split, parse,
 * convert and hash text. The == operator on strings ignores case, so checks on exact text go
 * through Equals instead. Tables of cases are walked by loops that print the input or result of a
 * failing case. Strings hold UTF-8 bytes while the case-insensitive hash is defined over UTF-16
 * units, so the hash tests convert the text and compare the library's result with a plain
 * reference routine kept here.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(StringTests, CaseRulesOfComparisonsAndSearches)
{
	const FString Door(TEXT("DoorFrame"));
	// The operators ignore case, while Equals and Compare respect it unless told otherwise.
	// Swapping one for the other in a caller changes its result.
	EXPECT_TRUE(Door == TEXT("doorframe"));
	EXPECT_TRUE(Door == FString(TEXT("DOORFRAME")));
	EXPECT_FALSE(Door != TEXT("DOORFRAME"));
	EXPECT_FALSE(Door.Equals(TEXT("doorframe")));
	EXPECT_TRUE(Door.Equals(TEXT("doorframe"), ESearchCase::IgnoreCase));
	EXPECT_NE(Door.Compare(TEXT("doorframe")), 0);
	EXPECT_EQ(Door.Compare(TEXT("doorframe"), ESearchCase::IgnoreCase), 0);

	// StartsWith, EndsWith and Contains default the other way from Equals: they ignore case unless
	// CaseSensitive is passed.
	EXPECT_TRUE(Door.StartsWith(TEXT("door")));
	EXPECT_FALSE(Door.StartsWith(TEXT("door"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Door.EndsWith(TEXT("FRAME")));
	EXPECT_FALSE(Door.EndsWith(TEXT("FRAME"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Door.Contains(TEXT("RFR")));
	EXPECT_FALSE(Door.Contains(TEXT("RFR"), ESearchCase::CaseSensitive));
	// An empty prefix does not match, unlike the usual convention that every string starts with
	// the empty one.
	EXPECT_FALSE(Door.StartsWith(TEXT("")));

	// Ordering ignores case too. By character code 'B' (66) would come before 'a' (97).
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
	// Strings that are equal under == have to hash alike, or a hashed lookup could miss a key that
	// differs only in case.
	EXPECT_EQ(GetTypeHash(FString(TEXT("MiXeD"))), GetTypeHash(FString(TEXT("mixed"))));
}

TEST(StringTests, FindFromBothEnds)
{
	// The letters stand at 0, 3 and 6, with the middle group in upper case, so each result shows
	// which occurrence was taken.
	const FString S(TEXT("abcABCabc"));
	struct FCase
	{
		const TCHAR* Sub;
		ESearchCase::Type Case;
		ESearchDir::Type Dir;
		// INDEX_NONE means the whole string is searched. With FromEnd the start bounds the end of
		// the match: from 8, the occurrence at 6 would need characters 6 to 8, so the one at 3 is
		// found.
		int32 Start;
		int32 Expected;
	};
	const FCase Cases[] = {
		{TEXT("ABC"), ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 0},
		{TEXT("ABC"), ESearchCase::CaseSensitive, ESearchDir::FromStart, INDEX_NONE, 3},
		{TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, 6},
		{TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromEnd, 6, 0},
		{TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1, 3},
		{TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 8, 3},
		{TEXT("x"), ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
		{TEXT("abcABCabcd"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, INDEX_NONE},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(S.Find(Case.Sub, Case.Case, Case.Dir, Case.Start), Case.Expected) << Case.Sub << " from " << Case.Start;
	}
	int32 Index = 0;
	// FindChar compares exactly: the 'b' at 1 is passed over for the 'B' at 4.
	EXPECT_TRUE(S.FindChar('B', Index));
	EXPECT_EQ(Index, 4);
	EXPECT_TRUE(S.FindLastChar('a', Index));
	EXPECT_EQ(Index, 6);
	// A failed search overwrites the output, so the 6 from the line before does not survive.
	EXPECT_FALSE(S.FindChar('z', Index));
	EXPECT_EQ(Index, INDEX_NONE);
}

TEST(StringTests, PrintfFollowsPrintf)
{
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	// "%g" keeps six significant digits and turns to an exponent from 1e6 on, so 100000 stays
	// plain and 1e7 does not. "%.0f" sends exact halves to the even neighbour: 2.5 gives 2, 3.5
	// gives 4.
	const FCase Cases[] = {
		{FString::Printf(TEXT("%g"), 0.5), TEXT("0.5")},
		{FString::Printf(TEXT("%g"), 100000.0), TEXT("100000")},
		{FString::Printf(TEXT("%g"), 1e7), TEXT("1e+07")},
		{FString::Printf(TEXT("%d items"), -3), TEXT("-3 items")},
		{FString::Printf(TEXT("[%s]"), TEXT("text")), TEXT("[text]")},
		{FString::Printf(TEXT("%.0f"), 2.5), TEXT("2")},
		{FString::Printf(TEXT("%.0f"), 3.5), TEXT("4")},
		{FString::Printf(TEXT("%lld"), int64(-9000000000LL)), TEXT("-9000000000")},
		{FString::Printf(TEXT("%.8lX"), 0xBEEFul), TEXT("0000BEEF")},
		{FString::Printf(TEXT("%5.2f|%-3d|"), 3.14159, 7), TEXT(" 3.14|7  |")},
	};
	for (const FCase& Case : Cases)
	{
		// Equals matters here: == would also accept "0000beef" for "0000BEEF".
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected)) << *Case.Actual << " vs " << Case.Expected;
	}
	// With the "!" the output is 601 characters, and it has to come back whole however long it is.
	const FString Long = FString::ChrN(600, 'x');
	EXPECT_TRUE(FString::Printf(TEXT("%s!"), *Long).Equals(Long + TEXT("!")));
	FString Built;
	Built.Appendf(TEXT("%d-%d"), 1, 2);
	EXPECT_TRUE(Built.Equals(TEXT("1-2")));
}

TEST(StringTests, ToBoolRule)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bExpected;
	};
	// The words match in any case but only as a whole, so "truee" is false. A number counts by its
	// whole part: 7.5 is true and 0.5 is false.
	const FCase Cases[] = {
		{TEXT("true"), true}, {TEXT("TRUE"), true}, {TEXT("Yes"), true}, {TEXT("on"), true}, {TEXT("1"), true},
		{TEXT("-2"), true}, {TEXT("7.5"), true}, {TEXT("false"), false}, {TEXT("off"), false}, {TEXT("no"), false},
		{TEXT("0"), false}, {TEXT("0.5"), false}, {TEXT(""), false}, {TEXT("maybe"), false}, {TEXT("truee"), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FString(Case.Text).ToBool(), Case.bExpected) << Case.Text;
	}
}

TEST(StringTests, SubstringsClampTheirCounts)
{
	const FString S(TEXT("Hello"));
	EXPECT_TRUE(S.Mid(1, 3).Equals(TEXT("ell")));
	EXPECT_TRUE(S.Mid(3).Equals(TEXT("lo")));
	// A start before the string uses up part of the count: positions -2 to 1 are asked for, and
	// only 0 and 1 exist.
	EXPECT_TRUE(S.Mid(-2, 4).Equals(TEXT("He")));
	EXPECT_TRUE(S.Mid(9, 2).IsEmpty());
	EXPECT_TRUE(S.Mid(2, -1).IsEmpty());
	EXPECT_TRUE(S.Left(2).Equals(TEXT("He")));
	EXPECT_TRUE(S.Left(99).Equals(TEXT("Hello")));
	EXPECT_TRUE(S.Right(3).Equals(TEXT("llo")));
	EXPECT_TRUE(S.Right(-1).IsEmpty());
	EXPECT_TRUE(S.LeftChop(2).Equals(TEXT("Hel")));
	EXPECT_TRUE(S.LeftChop(9).IsEmpty());
	EXPECT_TRUE(S.RightChop(2).Equals(TEXT("llo")));
	// A negative chop removes nothing, whereas a negative count given to Right or Mid keeps
	// nothing.
	EXPECT_TRUE(S.RightChop(-3).Equals(TEXT("Hello")));
}

TEST(StringTests, EditingOperations)
{
	FString S(TEXT("a-B-a"));
	// Replace returns a new string and leaves S alone, so the next line starts from "a-B-a" again.
	// It ignores case by default, which is why "A" finds both "a".
	EXPECT_TRUE(S.Replace(TEXT("A"), TEXT("xy")).Equals(TEXT("xy-B-xy")));
	EXPECT_TRUE(S.Replace(TEXT("A"), TEXT("xy"), ESearchCase::CaseSensitive).Equals(TEXT("a-B-a")));
	// This edits S itself and returns the number of replacements. From here to RemoveFromEnd each
	// check builds on the S left by the one before.
	EXPECT_EQ(S.ReplaceInline(TEXT("-"), TEXT("")), 2);
	EXPECT_TRUE(S.Equals(TEXT("aBa")));
	S.InsertAt(1, 'z');
	S.InsertAt(0, FString(TEXT(">>")));
	EXPECT_TRUE(S.Equals(TEXT(">>azBa")));
	S.RemoveAt(0, 2);
	EXPECT_TRUE(S.Equals(TEXT("azBa")));
	// ToUpper, ToLower and Reverse return copies; S is still "azBa" when RemoveFromStart runs.
	EXPECT_TRUE(S.ToUpper().Equals(TEXT("AZBA")));
	EXPECT_TRUE(S.ToLower().Equals(TEXT("azba")));
	EXPECT_TRUE(S.Reverse().Equals(TEXT("aBza")));
	// The prefix is matched ignoring case, so "AZ" strips "az". The result tells whether anything
	// was removed.
	EXPECT_TRUE(S.RemoveFromStart(TEXT("AZ")));
	EXPECT_TRUE(S.Equals(TEXT("Ba")));
	EXPECT_FALSE(S.RemoveFromEnd(TEXT("x")));
	EXPECT_TRUE(FString(TEXT(" \t padded \n")).TrimStartAndEnd().Equals(TEXT("padded")));
	EXPECT_TRUE(FString(TEXT("  left")).TrimStart().Equals(TEXT("left")));
	EXPECT_TRUE(FString(TEXT("right  ")).TrimEnd().Equals(TEXT("right")));
	EXPECT_TRUE(FString(TEXT("\"quoted\"")).TrimQuotes().Equals(TEXT("quoted")));

	FString Chars;
	Chars.AppendChar('a');
	Chars += 'b';
	Chars += TEXT("cd");
	EXPECT_TRUE((Chars + TEXT("e") + FString(TEXT("f"))).Equals(TEXT("abcdef")));
	EXPECT_TRUE((TEXT("<") + Chars).Equals(TEXT("<abcd")));
	EXPECT_EQ(FString::Chr('q').Len(), 1);
}

TEST(StringTests, PathJoinPutsOneSeparator)
{
	struct FCase
	{
		const TCHAR* Left;
		const TCHAR* Right;
		const TCHAR* Expected;
	};
	// An empty left side adds no separator, which would turn a relative path into an absolute one.
	// An empty right side does leave a trailing one.
	const FCase Cases[] = {
		{TEXT("Saved"), TEXT("Config"), TEXT("Saved/Config")},
		{TEXT("Saved/"), TEXT("Config"), TEXT("Saved/Config")},
		{TEXT("Saved"), TEXT("/Config"), TEXT("Saved/Config")},
		{TEXT(""), TEXT("Config"), TEXT("Config")},
		{TEXT("Saved"), TEXT(""), TEXT("Saved/")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE((FString(Case.Left) / Case.Right).Equals(Case.Expected)) << Case.Left << " / " << Case.Right;
	}
}

TEST(StringTests, SplitAndParse)
{
	FString Left;
	FString Right;
	// The first separator splits by default, giving "a" and "b.c"; FromEnd below uses the last,
	// giving "a.b" and "c".
	EXPECT_TRUE(FString(TEXT("a.b.c")).Split(TEXT("."), &Left, &Right));
	EXPECT_TRUE(Left.Equals(TEXT("a")) && Right.Equals(TEXT("b.c")));
	EXPECT_TRUE(FString(TEXT("a.b.c")).Split(TEXT("."), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_TRUE(Left.Equals(TEXT("a.b")) && Right.Equals(TEXT("c")));
	EXPECT_FALSE(FString(TEXT("abc")).Split(TEXT("."), &Left, &Right));
	// The output may be the string itself.
	FString Self(TEXT("key=value"));
	EXPECT_TRUE(Self.Split(TEXT("="), &Self, &Right));
	EXPECT_TRUE(Self.Equals(TEXT("key")));

	TArray<FString> Parts;
	// Empty pieces are dropped by default, leaving "a" and "b". Without culling there are four:
	// the gap between the commas and the end after the last comma count too.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(",")), 2);
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
	EXPECT_TRUE(Parts[1].IsEmpty() && Parts[3].IsEmpty());
	// Delimiters match with case: "X" does not split, so the pieces are "aXb" and "c".
	EXPECT_EQ(FString(TEXT("aXbxc")).ParseIntoArray(Parts, TEXT("x")), 2);
	// Empty text yields no pieces even without culling, not one empty piece.
	EXPECT_EQ(FString().ParseIntoArray(Parts, TEXT(","), false), 0);
	EXPECT_EQ(FString(TEXT(" one  two\tthree\n")).ParseIntoArrayWS(Parts), 3);
	EXPECT_TRUE(Parts[2].Equals(TEXT("three")));
	EXPECT_EQ(FString(TEXT("l1\r\nl2\nl3")).ParseIntoArrayLines(Parts), 3);
	EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(TEXT("l1+l2+l3")));
	// "\r\n" ends one line, not two; of delimiters starting alike the first listed wins.
	EXPECT_EQ(FString(TEXT("l1\r\n\nl2")).ParseIntoArrayLines(Parts, false), 3);
	const TCHAR* LongFirst[] = {TEXT("ab"), TEXT("a")};
	// At position 1 both "ab" and "a" would match. With "ab" listed first it is taken whole and
	// "y" follows; with "a" first, below, the "b" stays and the piece is "by".
	EXPECT_EQ(FString(TEXT("xabyaz")).ParseIntoArray(Parts, LongFirst, 2, false), 3);
	EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(TEXT("x+y+z")));
	const TCHAR* ShortFirst[] = {TEXT("a"), TEXT("ab")};
	EXPECT_EQ(FString(TEXT("xabyaz")).ParseIntoArray(Parts, ShortFirst, 2, false), 3);
	EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(TEXT("x+by+z")));
	// A delimiter may start with a byte over 127 (UTF-8 text); its lead byte alone is no match.
	const TCHAR* Section[] = {"\xC2\xA7"};
	// The literals are broken before "b" and "c" because both are hex digits and would otherwise
	// be read as part of the escape.
	EXPECT_EQ(FString("a\xC2\xA7" "b\xC2" "c\xC2\xA7").ParseIntoArray(Parts, Section, 1, false), 3);
	EXPECT_TRUE(Parts[0].Equals(TEXT("a")) && Parts[1].Equals("b\xC2" "c") && Parts[2].IsEmpty());
	// Lines end in either character, in any order and at either end.
	struct FLinesCase
	{
		const TCHAR* Text;
		bool bCullEmpty;
		const TCHAR* Joined;
	};
	// In the first case the pieces are empty, "a", empty, "b", empty: "\r\n" counts once, the "\r"
	// after it ends an empty line, and the final "\r" leaves an empty piece behind it.
	const FLinesCase LinesCases[] = {
		{TEXT("\ra\r\n\rb\r"), false, TEXT("+a++b+")},
		{TEXT("x\ny\rz\n\nw"), true, TEXT("x+y+z+w")},
		{TEXT("\n\n\r"), false, TEXT("+++")},
		{TEXT("one line"), true, TEXT("one line")},
	};
	for (const FLinesCase& Case : LinesCases)
	{
		FString(Case.Text).ParseIntoArrayLines(Parts, Case.bCullEmpty);
		EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(Case.Joined)) << *FString::Join(Parts, TEXT("+"));
	}
	// The text may be one of the pieces it is split into.
	TArray<FString> Lines = {TEXT("a\nb\r\nc"), TEXT("d")};
	// The source lives inside the output array, so emptying or growing that array before the text
	// is read would destroy it. The old "d" is gone afterwards: the output is replaced, not
	// appended to.
	EXPECT_EQ(Lines[0].ParseIntoArrayLines(Lines), 3);
	EXPECT_TRUE(FString::Join(Lines, TEXT("+")).Equals(TEXT("a+b+c")));
}

TEST(StringTests, NumbersInAndOut)
{
	EXPECT_TRUE(FString::FromInt(-42).Equals(TEXT("-42")));
	struct FFloatCase
	{
		double Value;
		int32 MinDigits;
		const TCHAR* Expected;
	};
	// MinDigits pads but does not cut: 2.0 with 3 gives "2.000", while 0.25 with 1 keeps both
	// digits. Negative zero loses its sign, and 1e-7 comes out as "0.0".
	const FFloatCase FloatCases[] = {
		{1.0, 1, TEXT("1.0")}, {0.25, 1, TEXT("0.25")}, {-3.5, 1, TEXT("-3.5")}, {100.0, 0, TEXT("100")},
		{2.0, 3, TEXT("2.000")}, {-0.0, 1, TEXT("0.0")}, {1e-7, 1, TEXT("0.0")}, {123456.789, 1, TEXT("123456.789")},
	};
	for (const FFloatCase& Case : FloatCases)
	{
		EXPECT_TRUE(FString::SanitizeFloat(Case.Value, Case.MinDigits).Equals(Case.Expected)) << *FString::SanitizeFloat(Case.Value, Case.MinDigits);
	}

	struct FNumericCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	// A sign, digits and one point are accepted. Exponents and leading spaces are refused,
	// although Atoi below skips such spaces.
	const FNumericCase NumericCases[] = {
		{TEXT("12"), true}, {TEXT("-1.5"), true}, {TEXT("+3"), true}, {TEXT(".5"), true},
		{TEXT("1.2.3"), false}, {TEXT("1e5"), false}, {TEXT(""), false}, {TEXT(" 1"), false},
	};
	for (const FNumericCase& Case : NumericCases)
	{
		EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << Case.Text;
	}

	EXPECT_EQ(FCString::Atoi(TEXT("  17abc")), 17);
	EXPECT_EQ(FCString::Atoi64(TEXT("-9000000000")), -9000000000LL);
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("2.5")), 2.5f);
	EXPECT_EQ(FCString::Strtoi(TEXT("ff"), nullptr, 16), 255);
	EXPECT_EQ(FCString::Stricmp(TEXT("ABC"), TEXT("abc")), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("ABC"), TEXT("abc")), 0);
}

TEST(StringTests, LexicalConversions)
{
	EXPECT_TRUE(LexToString(true).Equals(TEXT("true")));
	EXPECT_TRUE(LexToString(int64(5)).Equals(TEXT("5")));
	// Plain conversion writes six decimals; the sanitized one drops the trailing zeros.
	EXPECT_TRUE(LexToString(1.5f).Equals(TEXT("1.500000")));
	EXPECT_TRUE(LexToSanitizedString(1.5f).Equals(TEXT("1.5")));

	int32 I = 0;
	EXPECT_TRUE(LexTryParseString(I, TEXT("-12")));
	EXPECT_EQ(I, -12);
	// The whole text must be a number that fits the type: "12x" has a rest, and 3000000000 is
	// above the int32 maximum of 2147483647.
	EXPECT_FALSE(LexTryParseString(I, TEXT("12x")));
	EXPECT_FALSE(LexTryParseString(I, TEXT("3000000000")));
	EXPECT_FALSE(LexTryParseString(I, TEXT("")));
	// None of the failures touched I, so it still holds the value parsed first.
	EXPECT_EQ(I, -12);
	uint8 Byte = 0;
	// 256 is one above the uint8 maximum and is refused instead of wrapping to 0.
	EXPECT_FALSE(LexTryParseString(Byte, TEXT("256")));
	float F = 0;
	EXPECT_TRUE(LexTryParseString(F, TEXT("1e3")));
	EXPECT_FLOAT_EQ(F, 1000.0f);
	EXPECT_FALSE(LexTryParseString(F, TEXT("1.0f")));
	bool B = false;
	EXPECT_TRUE(LexTryParseString(B, TEXT("Yes")));
	EXPECT_TRUE(B);
	EXPECT_FALSE(LexTryParseString(B, TEXT("perhaps")));
	LexFromString(I, TEXT("77"));
	EXPECT_EQ(I, 77);
}

TEST(StringTests, Utf8TextRoundTripsThroughUtf16)
{
	// "é", "€", and U+1F600 (a surrogate pair in UTF-16).
	const FString Text(TEXT("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
	const FTCHARToUTF16 Wide(*Text);
	// Three units for "caf", one each for the accented letter, the space, the euro sign and the
	// next space, then two for the pair: 9, with no terminator counted.
	EXPECT_EQ(Wide.Length(), 9);
	EXPECT_EQ(Wide.Get()[3], u'\u00E9');
	EXPECT_EQ(Wide.Get()[7], 0xD83D);
	EXPECT_EQ(Wide.Get()[8], 0xDE00);
	EXPECT_TRUE(StringConv::Utf16ToUtf8(Wide.Get(), Wide.Length()).Equals(Text));

	// Malformed input becomes U+FFFD rather than being dropped or read past.
	const UTF16CHAR Lone[] = {u'a', 0xD800, u'b'};
	// Lone has no terminator, so the length has to be passed. The unpaired surrogate comes back as
	// the three UTF-8 bytes of U+FFFD.
	EXPECT_TRUE(StringConv::Utf16ToUtf8(Lone, 3).Equals(TEXT("a\xEF\xBF\xBD" "b")));
	TArray<UTF16CHAR> Units;
	// A lead byte with nothing after it: the converter has to stop at the given length and still
	// produce one unit.
	StringConv::Utf8ToUtf16("\xC3", 1, Units);
	ASSERT_EQ(Units.Num(), 1);
	EXPECT_EQ(Units[0], 0xFFFD);
}

// Text built piece by piece (a log, a JSON document, a converted stream) must not be copied
// whole on every piece: N appends change the allocation O(log N) times.
TEST(StringTests, AppendingPieceByPieceGrowsGeometrically)
{
	static constexpr int32 N = 100000;
	// Calls AppendOne N times and counts how often the allocated size differs from the last one
	// seen.
	const auto CountReallocations = [](const auto& Allocated, const auto& AppendOne)
	{
		int32 Reallocations = 0;
		SIZE_T Last = Allocated();
		for (int32 I = 0; I < N; ++I)
		{
			AppendOne();
			if (Allocated() != Last)
			{
				++Reallocations;
				Last = Allocated();
			}
		}
		return Reallocations;
	};
	// Lambdas without captures convert to plain function pointers, which lets one table hold them.
	// ReserveThenAppend asks for a single extra character each time, so Reserve has to grow by a
	// factor as well.
	const struct
	{
		const char* Name;
		void (*Append)(FString&);
	} Paths[] = {
		{"AppendChar", [](FString& S) { S.AppendChar('x'); }},
		{"AppendChars", [](FString& S) { S.AppendChars(TEXT("xy"), 2); }},
		{"PlusEquals", [](FString& S) { S += TEXT("xy"); }},
		{"Appendf", [](FString& S) { S.Appendf(TEXT("%d"), 7); }},
		{"ReserveThenAppend", [](FString& S) { S.Reserve(S.Len() + 1); S.AppendChar('x'); }},
	};
	for (const auto& Path : Paths)
	{
		FString Text;
		// Starting from one byte, doubling passes 200,000 after 18 steps and growth by half after
		// 31, so 40 leaves room for either. Reallocating on each append would give 100,000.
		EXPECT_LE(CountReallocations([&] { return Text.GetAllocatedSize(); }, [&] { Path.Append(Text); }), 40) << Path.Name;
	}
	TArray<UTF16CHAR> Units;
	EXPECT_LE(CountReallocations([&] { return Units.GetAllocatedSize(); }, [&] { StringConv::Utf8ToUtf16("ab", 2, Units); }), 40) << "Utf8ToUtf16";
	// Utf8ToUtf16 appends to the array and does not clear it: two units from each of the N calls.
	EXPECT_EQ(Units.Num(), 2 * N);
}

TEST(StringTests, CrcMatchesTheStandardAlgorithms)
{
	// The well-known CRC-32 check value.
	EXPECT_EQ(FCrc::MemCrc32("123456789", 9), 0xCBF43926u);
	EXPECT_EQ(FCrc::MemCrc32("", 0), 0u);
	// Continuing a CRC gives the same result as one pass.
	EXPECT_EQ(FCrc::MemCrc32("6789", 4, FCrc::MemCrc32("12345", 5)), 0xCBF43926u);

	// StrCrc32 feeds each character as four bytes: same as MemCrc32 over that layout.
	const uint8 Wide[] = {'A', 0, 0, 0, 'b', 0, 0, 0};
	EXPECT_EQ(FCrc::StrCrc32(TEXT("Ab")), FCrc::MemCrc32(Wide, 8));

	EXPECT_EQ(FCrc::Strihash_DEPRECATED(TEXT("Name")), FCrc::Strihash_DEPRECATED(TEXT("NAME")));
	EXPECT_NE(FCrc::Strihash_DEPRECATED(TEXT("Name")), FCrc::Strihash_DEPRECATED(TEXT("Nama")));
	EXPECT_EQ(GetTypeHash(FString(TEXT("Name"))), FCrc::Strihash_DEPRECATED(TEXT("NAME")));
}

namespace
{
	// The map keys' hash as it is defined: every UTF-16 unit upper-cased (ASCII letters only),
	// low byte then high byte through the older table.
	uint32 StrihashOfUnits(const ANSICHAR* Text, int32 Len)
	{
		TArray<UTF16CHAR> Units;
		StringConv::Utf8ToUtf16(Text, Len, Units);
		const uint32* Table = FCrc::GetDeprecatedCRCTable();
		uint32 Hash = 0;
		for (UTF16CHAR Unit : Units)
		{
			const uint32 Upper = (Unit >= 'a' && Unit <= 'z') ? Unit - 'a' + 'A' : Unit;
			Hash = (Hash >> 8) ^ Table[(Hash ^ Upper) & 0xFF];
			// The high byte takes its own step even when it is zero, as for ASCII. Leaving that
			// step out would change the hash.
			Hash = (Hash >> 8) ^ Table[(Hash ^ (Upper >> 8)) & 0xFF];
		}
		return Hash;
	}
}

TEST(StringTests, CaseInsensitiveHashIsTheHashOfUpperCasedUnits)
{
	// Every length 0-40 over a text running through the letters' neighbours ('@', '[', '`', '{')
	// and the last ASCII byte; then each with a byte past ASCII put at every place.
	const std::string Chars = "@AZ[`az{09_ ~\x7f" "bqYkM/.";
	std::string Text;
	for (int32 Len = 0; Len <= 40; ++Len)
	{
		EXPECT_EQ(FCrc::Strihash_DEPRECATED(Len, Text.c_str()), StrihashOfUnits(Text.c_str(), Len)) << Text;
		EXPECT_EQ(GetTypeHash(FString(Text.c_str())), StrihashOfUnits(Text.c_str(), Len)) << Text;
		// At runs up to Len itself, so the two-byte letter is also tried after the last character.
		for (int32 At = 0; At <= Len; ++At)
		{
			const std::string Mixed = Text.substr(0, At) + "\xc3\xa9" + Text.substr(At);
			EXPECT_EQ(FCrc::Strihash_DEPRECATED(Mixed.c_str()), StrihashOfUnits(Mixed.c_str(), int32(Mixed.size()))) << Mixed;
		}
		// Added after the checks, so Text holds exactly Len characters at the top of each round.
		// The index wraps round once Len passes the end of Chars.
		Text += Chars[Len % Chars.size()];
	}

	struct FCase
	{
		const ANSICHAR* Text;
		// -1 is this table's own mark for the whole string. It becomes strlen below, because the
		// hash itself takes a negative length as empty.
		int32 Len;
	};
	const FCase Cases[] = {
		{"\xc3\xa9t\xc3\xa9", -1},            // two-byte letters, not folded
		{"\xc3\x89T\xc3\x89", -1},
		{"\xe2\x84\xa6mega", -1},             // three bytes, one unit
		{"pre \xf0\x9f\x99\x82 post", -1},    // four bytes, a surrogate pair
		{"name\xc3\xa9", 4},                  // the byte past ASCII lies beyond the length
		{"name", 0},
	};
	for (const FCase& Case : Cases)
	{
		const int32 Len = Case.Len == -1 ? int32(strlen(Case.Text)) : Case.Len;
		EXPECT_EQ(FCrc::Strihash_DEPRECATED(Len, Case.Text), StrihashOfUnits(Case.Text, Len)) << Case.Text;
	}
	// Only ASCII letters are folded: "t" and "T" agree, but the accented letters around them keep
	// the two hashes apart.
	EXPECT_NE(FCrc::Strihash_DEPRECATED("\xc3\xa9t\xc3\xa9"), FCrc::Strihash_DEPRECATED("\xc3\x89T\xc3\x89"));
	// With length 0 the pointer is not read, so null is accepted.
	EXPECT_EQ(FCrc::Strihash_DEPRECATED(0, nullptr), 0u);
	EXPECT_EQ(FCrc::Strihash_DEPRECATED(-3, "name"), 0u);
}

TEST(StringDeathTest, IndexOutOfRangeAborts)
{
	const FString S(TEXT("ab"));
	// Index 2 equals the length, the first one out of range. EXPECT_DEATH runs the access in a
	// child process and looks for the message in its error output.
	EXPECT_DEATH((void)S[2], "String index out of bounds");
}
