/*
 * Checks FText: numbers turned into grouped text, placeholders filled from arguments, comparison,
 * the namespace and key that localisable literals carry, and the sharing of text between copies.
 * The last test covers the same placeholder syntax in FString::Format, which writes numbers
 * differently: FText turns 1500 into "1,500", while FString::Format writes 0.5 as "0.500000".
 * Display strings are compared through ToString and Equals, so letter case counts.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

// LOCTEXT takes its namespace from this macro where it is used, and a case below expects to read
// "TextTests" back. It is undefined at the end so that the name is free again.
#define LOCTEXT_NAMESPACE "TextTests"

TEST(StringTextTests, NumbersAreGroupedAndRounded)
{
	FNumberFormattingOptions NoGrouping;
	NoGrouping.SetUseGrouping(false);
	FNumberFormattingOptions TwoDigits;
	// Equal limits fix the number of decimals: 3.0 is padded to "3.00" and 1234.5678 is rounded to
	// "1,234.57".
	TwoDigits.SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
	struct FCase
	{
		FText Actual;
		const TCHAR* Expected;
	};
	// Without options at most three decimals are kept and exact halves go to the even digit, so
	// 0.0625 gives "0.062". The lowest int64 is written as a subtraction because its positive
	// counterpart does not fit the type.
	const FCase Cases[] = {
		{FText::AsNumber(0), TEXT("0")},
		{FText::AsNumber(1234567), TEXT("1,234,567")},
		{FText::AsNumber(-1234), TEXT("-1,234")},
		{FText::AsNumber(int64(-9223372036854775807LL - 1)), TEXT("-9,223,372,036,854,775,808")},
		{FText::AsNumber(uint64(18446744073709551615ULL)), TEXT("18,446,744,073,709,551,615")},
		{FText::AsNumber(1234, &NoGrouping), TEXT("1234")},
		{FText::AsNumber(1.5f), TEXT("1.5")},
		{FText::AsNumber(2.0), TEXT("2")},
		{FText::AsNumber(0.12345), TEXT("0.123")},
		{FText::AsNumber(0.0625), TEXT("0.062")},
		{FText::AsNumber(3.0, &TwoDigits), TEXT("3.00")},
		{FText::AsNumber(1234.5678, &TwoDigits), TEXT("1,234.57")},
		{FText::AsPercent(0.25f), TEXT("25%")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.ToString().Equals(Case.Expected)) << *Case.Actual.ToString() << " vs " << Case.Expected;
	}
}

TEST(StringTextTests, FormatFillsOrderedAndNamedArguments)
{
	EXPECT_TRUE(FText::Format(INVTEXT("{0} of {1}"), 3, 10).ToString().Equals(TEXT("3 of 10")));
	EXPECT_TRUE(FText::Format(INVTEXT("{1}{0}{1}"), FText::FromString(TEXT("a")), FText::FromString(TEXT("b"))).ToString().Equals(TEXT("bab")));
	// A placeholder without an argument stays in the text as written, as does the unclosed one
	// below.
	EXPECT_TRUE(FText::Format(INVTEXT("{0} and {5}"), 1).ToString().Equals(TEXT("1 and {5}")));
	// A backtick makes the brace after it literal and is itself removed.
	EXPECT_TRUE(FText::Format(INVTEXT("`{0`} is {0}"), 7).ToString().Equals(TEXT("{0} is 7")));
	EXPECT_TRUE(FText::Format(INVTEXT("unclosed {0"), 7).ToString().Equals(TEXT("unclosed {0")));

	FFormatNamedArguments Args;
	Args.Add(TEXT("Name"), FText::FromString(TEXT("Quill")));
	Args.Add(TEXT("Count"), 1500);
	EXPECT_TRUE(FText::Format(NSLOCTEXT("Ns", "Key", "{Name} has {Count} ({Missing})"), Args).ToString().Equals(TEXT("Quill has 1,500 ({Missing})")));
}

TEST(StringTextTests, ComparisonAndHelpers)
{
	const FText Upper = FText::FromString(TEXT("Word"));
	const FText Lower = FText::FromString(TEXT("word"));
	EXPECT_FALSE(Upper.EqualTo(Lower));
	EXPECT_TRUE(Upper.EqualToCaseIgnored(Lower));
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText::FromString(TEXT(" \t")).IsEmptyOrWhitespace());
	EXPECT_TRUE(FText::FromName(FName(TEXT("Door_2"))).ToString().Equals(TEXT("Door_2")));
	EXPECT_TRUE(FText::TrimPrecedingAndTrailing(FText::FromString(TEXT("  x "))).ToString().Equals(TEXT("x")));
	EXPECT_TRUE(FText::Join(INVTEXT(", "), TArray<FText>({Upper, Lower})).ToString().Equals(TEXT("Word, word")));
	EXPECT_TRUE(LOCTEXT("K", "loc").ToString().Equals(TEXT("loc")));
	EXPECT_TRUE(INVTEXT("x").IsCultureInvariant());
}

TEST(StringTextTests, LocalisableLiteralsKeepTheirNamespaceAndKey)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Namespace;
		const TCHAR* Key;
		const TCHAR* Display;
	};
	// ToUpper and trimming build new text, so the namespace and key of their source are lost and
	// both read back empty.
	const FCase Cases[] = {
		{NSLOCTEXT("Menu", "Biome.Swamp", "SWAMP"), TEXT("Menu"), TEXT("Biome.Swamp"), TEXT("SWAMP")},
		{LOCTEXT("Local", "here"), TEXT("TextTests"), TEXT("Local"), TEXT("here")},
		{FText::FromString(TEXT("plain")), TEXT(""), TEXT(""), TEXT("plain")},
		{INVTEXT("fixed"), TEXT(""), TEXT(""), TEXT("fixed")},
		{NSLOCTEXT("Menu", "Biome.Swamp", "swamp").ToUpper(), TEXT(""), TEXT(""), TEXT("SWAMP")},
		{FText::TrimPrecedingAndTrailing(NSLOCTEXT("Menu", "Pad", " x ")), TEXT(""), TEXT(""), TEXT("x")},
	};
	for (const FCase& Case : Cases)
	{
		// The checks read a copy, so the namespace and key have to survive copying.
		const FText Copy = Case.Text;
		EXPECT_EQ(FTextInspector::GetNamespace(Copy), Case.Namespace) << Case.Display;
		EXPECT_EQ(FTextInspector::GetKey(Copy), Case.Key) << Case.Display;
		EXPECT_TRUE(Copy.ToString().Equals(Case.Display)) << Case.Display;
	}
	// Identity is not part of equality: two keys with one source string are equal texts.
	EXPECT_TRUE(NSLOCTEXT("A", "One", "same").EqualTo(NSLOCTEXT("B", "Two", "same")));
	// IdenticalTo does not look at the key either: one side has a key, the other none.
	EXPECT_TRUE(NSLOCTEXT("A", "One", "same").IdenticalTo(FText::FromString(TEXT("same"))));
}

TEST(StringTextTests, CopiesShareTheTextAndKeepItWhenTheOriginalIsReassigned)
{
	FText Original = NSLOCTEXT("Interactables", "Prompt.Long", "A PROMPT LONGER THAN A SHORT STRING");
	const FText Copy = Original;
	EXPECT_EQ(&Copy.ToString(), &Original.ToString()) << "a copy reads the same string, it does not make its own";
	// Assignment has to give Original other text, not write into the string it shares with Copy.
	Original = FText::FromString(TEXT("changed"));
	EXPECT_TRUE(Copy.ToString().Equals(TEXT("A PROMPT LONGER THAN A SHORT STRING")));
	EXPECT_EQ(FTextInspector::GetKey(Copy), TEXT("Prompt.Long"));
	EXPECT_TRUE(Original.ToString().Equals(TEXT("changed")));
	FText Moved = MoveTemp(Original);
	EXPECT_TRUE(Moved.ToString().Equals(TEXT("changed")));
	EXPECT_TRUE(FText().ToString().IsEmpty());
}

TEST(StringTextTests, StringFormatFillsNamedAndOrderedArguments)
{
	FStringFormatNamedArguments Named;
	Named.Add(TEXT("action_jump"), FString(TEXT("[A]")));
	Named.Add(TEXT("count"), 3);
	Named.Add(TEXT("ratio"), 0.5);
	// Adding a name again replaces its value, so "[B]" is printed and "[A]" is not.
	Named.Add(TEXT("action_jump"), TEXT("[B]"));
	EXPECT_TRUE(FString::Format(TEXT("Press {action_jump} x{count} ({ratio}) {missing} `{count`}"), Named).Equals(TEXT("Press [B] x3 (0.500000) {missing} {count}")));

	FStringFormatOrderedArguments Ordered;
	Ordered.Add(int64(-7));
	Ordered.Add(uint32(8));
	// Index 2 has no argument and the last brace is never closed; both are copied through
	// unchanged.
	EXPECT_TRUE(FString::Format(TEXT("{1}{0}{2}{"), Ordered).Equals(TEXT("8-7{2}{")));
}

#undef LOCTEXT_NAMESPACE
