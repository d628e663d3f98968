// The helper library's text: rich-text lines in a span, the type-writer reveal, the hysteresis
// switch and the unsigned decimal.
#include "CorvainHelperLibrary.h"

#include <gtest/gtest.h>

TEST(FHelperTextTest, EveryLineIsWrappedAndInlineElementsStayOutside)
{
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// An inline element closes the open span, is copied as it is and lets the text after it open a
	// new one. A line break ends a span as well, so a trailing break leaves an empty span behind
	// it. An element without its end runs to the end of the input.
	const FCase Cases[] = {
		{TEXT("Press <img id=Jump/> now"), TEXT("<Hint>Press </><img id=Jump/><Hint> now</>")},
		{TEXT("first\n"), TEXT("<Hint>first</>\n<Hint></>")},
		{TEXT("a\n\nb"), TEXT("<Hint>a</>\n<Hint></>\n<Hint>b</>")},
		{TEXT("cut <img id=Jump"), TEXT("<Hint>cut </><img id=Jump<Hint></>")},
		{TEXT(""), TEXT("<Hint></>")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainHelperLibrary::TagTextLines(FText::FromString(Case.Input), TEXT("Hint")).ToString(), Case.Expected) << Case.Input;
	}
}

TEST(FHelperTextTest, TheTypeWriterShowsTheFirstCharactersAndHidesTheRestInPlace)
{
	struct FCase
	{
		const TCHAR* Input;
		int32 Limit;
		const TCHAR* Expected;
	};
	// The limit counts text characters and not markup. At 3 the characters a, b and c are shown,
	// the open style is closed and d goes into the hiding span. Text that is hidden entirely loses
	// its own styles and inline elements, and a negative limit acts like 0.
	const FCase Cases[] = {
		{TEXT("ab<b>cd</>"), 3, TEXT("ab<b>c</><H>d</>")},
		{TEXT("ab<b>cd</>"), 2, TEXT("ab<H>cd</>")},
		{TEXT("ab<b>cd</>"), 0, TEXT("<H>abcd</>")},
		{TEXT("ab<b>cd</>"), -3, TEXT("<H>abcd</>")},
		{TEXT("ab<b>cd</>"), 99, TEXT("ab<b>cd</>")},
		// One count across lines; CR LF line ends come out as LF.
		{TEXT("abc\r\nde\r\nf"), 4, TEXT("abc\nd<H>e</>\n<H>f</>")},
		{TEXT("abc\r\n\r\nf"), 99, TEXT("abc\n\nf")},
		// A cut after an inline element closes it as a span.
		{TEXT("a<img/>bc"), 1, TEXT("a<H>bc</>")},
		{TEXT("a<img/>bc"), 2, TEXT("a<img/>b</><H>c</>")},
	};
	for (const FCase& Case : Cases)
	{
		// The output holds old text, which shows that the call replaces it.
		FString Output = TEXT("left over");
		UCorvainHelperLibrary::TextWriterHelper(Case.Input, TEXT("H"), Case.Limit, Output);
		EXPECT_EQ(Output, Case.Expected) << Case.Input << " at " << Case.Limit;
	}
}

TEST(FHelperTextTest, TheStatusSwitchesWithHysteresis)
{
	struct FStep
	{
		float Value;
		bool bStatus;
		bool bChanged;
	};
	// Thresholds (0.3, 0.4) from off.
	const FStep Steps[] = {
		{0.35f, false, false},
		{0.4f, true, true},
		{0.35f, true, false},
		{0.3f, false, true},
		{0.5f, true, true},
		{NAN, false, true},
		{NAN, false, false},
	};
	// The status is carried from step to step, so their order matters: 0.35 leaves it off at first
	// and on after 0.4. Both thresholds switch when met exactly.
	bool bStatus = false;
	for (const FStep& Step : Steps)
	{
		EXPECT_EQ(UCorvainHelperLibrary::HasStatusChanged(bStatus, Step.Value, FVector2D(0.3f, 0.4f)), Step.bChanged) << Step.Value;
		EXPECT_EQ(bStatus, Step.bStatus) << Step.Value;
	}
}

TEST(FHelperTextTest, A64BitValueIsPrintedUnsigned)
{
	// All 64 bits of -1 are set, which read as unsigned is 2^64 - 1.
	EXPECT_EQ(UCorvainHelperLibrary::Integer64ToString(-1), TEXT("18446744073709551615"));
	EXPECT_EQ(UCorvainHelperLibrary::Integer64ToString(0), TEXT("0"));
	EXPECT_EQ(UCorvainHelperLibrary::Integer64ToString(1234567890123), TEXT("1234567890123"));
	EXPECT_EQ(UCorvainHelperLibrary::GetLocalRole(nullptr), ROLE_None);
}
