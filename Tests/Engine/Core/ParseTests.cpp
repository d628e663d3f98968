/*
 * Checks how FParse reads keyed values, switches, tokens, console commands and text lines, and how
 * FCommandLine stores its text. The value and switch checks search a whole string by key, while
 * Token, Command and Line move a caller's cursor, so the order of those calls is part of each
 * check. The last test writes the process-wide command line and leaves it empty.
 */
#include "CoreMinimal.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

TEST(ParseTests, ValuesInCommandLineForms)
{
	const TCHAR* Line = TEXT("-frames=3 -ExecCmds=\"a 1; b\" Map=Start -ratio=0.25 -Flag=yes -count=-7 -tuple=(1,2)");
	int32 Frames = 0;
	EXPECT_TRUE(FParse::Value(Line, TEXT("frames="), Frames));
	EXPECT_EQ(Frames, 3);
	int32 Count = 0;
	// The key may bring its own dash and its case does not matter: -COUNT= finds -count=-7, sign
	// included.
	EXPECT_TRUE(FParse::Value(Line, TEXT("-COUNT="), Count));
	EXPECT_EQ(Count, -7);
	FString Commands;
	EXPECT_TRUE(FParse::Value(Line, TEXT("ExecCmds="), Commands));
	EXPECT_EQ(Commands, FString(TEXT("a 1; b")));
	FString Map;
	EXPECT_TRUE(FParse::Value(Line, TEXT("Map="), Map));
	EXPECT_EQ(Map, FString(TEXT("Start")));
	float Ratio = 0.f;
	EXPECT_TRUE(FParse::Value(Line, TEXT("ratio="), Ratio));
	EXPECT_FLOAT_EQ(Ratio, 0.25f);
	bool bFlag = false;
	EXPECT_TRUE(FParse::Bool(Line, TEXT("Flag="), bFlag));
	EXPECT_TRUE(bFlag);
	FName MapName;
	EXPECT_TRUE(FParse::Value(Line, TEXT("map="), MapName));
	EXPECT_EQ(MapName, FName(TEXT("start")));
	FString Tuple;
	EXPECT_TRUE(FParse::Value(Line, TEXT("tuple="), Tuple));
	// A comma ends an unquoted value by default, so (1,2) reads as "(1"; passing false reads on
	// past it.
	EXPECT_EQ(Tuple, FString(TEXT("(1")));
	EXPECT_TRUE(FParse::Value(Line, TEXT("tuple="), Tuple, false));
	EXPECT_EQ(Tuple, FString(TEXT("(1,2)")));

	int32 Untouched = 11;
	EXPECT_FALSE(FParse::Value(Line, TEXT("missing="), Untouched));
	EXPECT_EQ(Untouched, 11);
	// Matches inside quoted text are not values.
	EXPECT_FALSE(FParse::Value(TEXT("-Say=\"b=4\""), TEXT("b="), Untouched));

	uint32 Big = 0;
	// 4000000000 is above the int32 maximum of 2147483647, so it has to be parsed as unsigned.
	EXPECT_TRUE(FParse::Value(TEXT("Seed=4000000000"), TEXT("Seed="), Big));
	EXPECT_EQ(Big, 4000000000u);
}

TEST(ParseTests, BoolForms)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bExpected;
	};
	const FCase Cases[] = {
		{TEXT("B=true"), true}, {TEXT("B=On"), true}, {TEXT("B=YES"), true}, {TEXT("B=1"), true}, {TEXT("B=2"), true},
		{TEXT("B=false"), false}, {TEXT("B=off"), false}, {TEXT("B=no"), false}, {TEXT("B=0"), false},
	};
	for (const FCase& Case : Cases)
	{
		// Starts at the opposite value, so a call that returns true without writing its result
		// still fails.
		bool bValue = !Case.bExpected;
		EXPECT_TRUE(FParse::Bool(Case.Text, TEXT("B="), bValue)) << Case.Text;
		EXPECT_EQ(bValue, Case.bExpected) << Case.Text;
	}
}

TEST(ParseTests, ParamsTokensCommandsAndLines)
{
	const TCHAR* Line = TEXT("Map -nullrhi /log -unattendedx");
	EXPECT_TRUE(FParse::Param(Line, TEXT("nullrhi")));
	EXPECT_TRUE(FParse::Param(Line, TEXT("NULLRHI")));
	EXPECT_TRUE(FParse::Param(Line, TEXT("log")));
	// The whole word has to match: -unattendedx is another switch, Map has no dash or slash, and
	// the dash in a-nullrhi does not start a word.
	EXPECT_FALSE(FParse::Param(Line, TEXT("unattended")));
	EXPECT_FALSE(FParse::Param(Line, TEXT("Map")));
	EXPECT_FALSE(FParse::Param(TEXT("a-nullrhi"), TEXT("nullrhi")));

	const TCHAR* Cursor = TEXT("  first \"second token\" -Arg=\"x y\" \"esc \\\" q\"");
	EXPECT_EQ(FParse::Token(Cursor, false), FString(TEXT("first")));
	EXPECT_EQ(FParse::Token(Cursor, false), FString(TEXT("second token")));
	// Quotes inside a token keep its space but stay in the result; a token that is quoted as a
	// whole loses them.
	EXPECT_EQ(FParse::Token(Cursor, false), FString(TEXT("-Arg=\"x y\"")));
	EXPECT_EQ(FParse::Token(Cursor, true), FString(TEXT("esc \" q")));
	FString Rest;
	EXPECT_FALSE(FParse::Token(Cursor, Rest, false));

	const TCHAR* Command = TEXT("  Stat fps");
	// The refused prefix must leave the cursor where STAT can still match on the next call.
	EXPECT_FALSE(FParse::Command(&Command, TEXT("St")));
	EXPECT_TRUE(FParse::Command(&Command, TEXT("STAT")));
	EXPECT_STREQ(Command, TEXT("fps"));
	const TCHAR* Dotted = TEXT("Corvain.X 1");
	EXPECT_FALSE(FParse::Command(&Dotted, TEXT("Corvain")));

	const TCHAR* Text = TEXT("one // comment\r\n\"two // kept\"\nthree");
	FString Read;
	EXPECT_TRUE(FParse::Line(&Text, Read));
	EXPECT_EQ(Read, FString(TEXT("one ")));
	EXPECT_TRUE(FParse::Line(&Text, Read));
	EXPECT_EQ(Read, FString(TEXT("\"two // kept\"")));
	EXPECT_TRUE(FParse::Line(&Text, Read, true));
	EXPECT_EQ(Read, FString(TEXT("three")));
	EXPECT_FALSE(FParse::Line(&Text, Read));
	EXPECT_EQ(FParse::HexNumber(TEXT("0x1F")), 31u);
}

TEST(ParseTests, CommandLineSetAndAppend)
{
	FCommandLine::Set(TEXT("-frames=3"));
	EXPECT_TRUE(FCommandLine::IsInitialized());
	// Append adds no separator, so the text brings its own leading space.
	FCommandLine::Append(TEXT(" -unattended"));
	EXPECT_STREQ(FCommandLine::Get(), TEXT("-frames=3 -unattended"));
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("unattended")));
	FCommandLine::Set(nullptr);
	EXPECT_STREQ(FCommandLine::Get(), TEXT(""));
}
