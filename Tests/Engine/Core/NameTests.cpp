#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(NameTests, EqualityIgnoresCaseAndKeepsFirstSpelling)
{
	const FName First(TEXT("NameTestsMixedCase"));
	const FName Second(TEXT("nametestsmixedcase"));
	EXPECT_EQ(First, Second);
	EXPECT_TRUE(Second.ToString().Equals(TEXT("NameTestsMixedCase")));
	EXPECT_NE(FName(TEXT("NameTestsOther")), First);
	EXPECT_EQ(GetTypeHash(First), GetTypeHash(Second));
	EXPECT_TRUE(First == TEXT("NAMETESTSMIXEDCASE"));
	EXPECT_FALSE(First == TEXT("NameTestsMixedCase_1"));
}

// Only 'A'-'Z' fold, wherever the byte falls in the text: the neighbours of the letters ('@' and
// '`', '[' and '{') and bytes over 127 that differ by the same bit name different texts.
TEST(NameTests, OnlyAsciiLettersFoldAtEveryPosition)
{
	struct FCase
	{
		char Made;
		char Looked;
		bool bSame;
	};
	const FCase Cases[] = {
		{'A', 'a', true}, {'z', 'Z', true}, {'M', 'm', true},
		{'@', '`', false}, {'[', '{', false}, {'^', '~', false}, {'0', 'P', false},
		{char(0xC4), char(0xE4), false}, {char(0xDA), char(0xFA), false},
	};
	for (const FCase& Case : Cases)
	{
		// Positions in the first and second eight bytes and in a short tail.
		for (const int32 Position : {0, 5, 7, 8, 12, 16})
		{
			FString Made = FString::Printf(TEXT("NameTestsFold%02x_%d_"), uint8(Case.Made), Position) + TEXT("xxxx");
			Made[Position] = Case.Made;
			FString Looked = Made;
			Looked[Position] = Case.Looked;
			const FName Name(*Made);
			const FName Found(*Looked, FNAME_Find);
			EXPECT_EQ(Found == Name, Case.bSame) << int32(uint8(Case.Made)) << " at " << Position;
			EXPECT_EQ(Found.IsNone(), !Case.bSame) << int32(uint8(Case.Made)) << " at " << Position;
		}
	}
}

// The last bytes of a text are read as one word ending at its end: a text of every length up to
// three words is found in any case, and one that differs from it in any byte of its last word is
// another text.
TEST(NameTests, EveryByteOfTheLastWordTellsTextsApart)
{
	const FString Letters = TEXT("qZtAilNaMeSxyzWvuRstPonm");
	for (int32 Length = 1; Length <= Letters.Len(); ++Length)
	{
		const FString Made = Letters.Left(Length);
		const FName Name(*Made);
		EXPECT_EQ(FName(*Made.ToLower(), FNAME_Find), Name) << *Made;
		EXPECT_EQ(FName(*Made.ToUpper(), FNAME_Find), Name) << *Made;
		for (int32 Position = FMath::Max(0, Length - 8); Position < Length; ++Position)
		{
			FString Changed = Made;
			Changed[Position] = TEXT('#');
			EXPECT_TRUE(FName(*Changed, FNAME_Find).IsNone()) << *Changed;
		}
	}
}

namespace
{
// Texts that differ only in bytes a case-blind hash may take alike ('@' and '`' differ in the
// letters' case bit alone): Index's bits choose the byte at each of Bits places after Prefix.
FString TwinText(const TCHAR* Prefix, int32 Index, int32 Bits)
{
	FString Text = Prefix;
	for (int32 Bit = 0; Bit < Bits; ++Bit)
	{
		Text += (Index >> Bit) & 1 ? TEXT("`") : TEXT("@");
	}
	return Text;
}

void ExpectTwinsApart(const TCHAR* Prefix, int32 Count, int32 Bits)
{
	TSet<uint32> Indices;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FString Text = TwinText(Prefix, Index, Bits);
		const FName Found(Text, FNAME_Find);
		ASSERT_FALSE(Found.IsNone()) << *Text;
		ASSERT_TRUE(Found.ToString().Equals(Text, ESearchCase::CaseSensitive)) << *Text;
		ASSERT_EQ(FName(Text.ToUpper(), FNAME_Find), Found) << *Text;
		Indices.Add(Found.GetComparisonIndex());
	}
	EXPECT_EQ(Indices.Num(), Count);
}
}

// A thousand texts that may all hash alike and probe the same run of slots: each is a name of
// its own, found again with its spelling and in any case of its letters.
TEST(NameTests, TextsThatDifferOnlyInTheCaseBitOfNonLettersStayApart)
{
	constexpr int32 Bits = 10;
	for (int32 Index = 0; Index < (1 << Bits); ++Index)
	{
		const FName Made(TwinText(TEXT("NameTestsTwin"), Index, Bits));
	}
	ExpectTwinsApart(TEXT("NameTestsTwin"), 1 << Bits, Bits);
	EXPECT_TRUE(FName(TwinText(TEXT("NameTestsTwin"), 0, Bits - 1), FNAME_Find).IsNone());
	EXPECT_TRUE(FName(TwinText(TEXT("NameTestsTwin"), 0, Bits + 1), FNAME_Find).IsNone());
}

// Threads adding different names into the same run of slots at once: one that found a slot
// empty without the lock must look again once another name went in, or it takes that name's slot.
TEST(NameTests, NamesAddedAtOnceIntoOneRunOfSlotsAreAllKept)
{
	constexpr int32 NumThreads = 8;
	constexpr int32 Bits = 9;
	std::vector<std::thread> Threads;
	for (int32 T = 0; T < NumThreads; ++T)
	{
		Threads.emplace_back([T]() {
			for (int32 Index = T; Index < (1 << Bits); Index += NumThreads)
			{
				const FName Made(TwinText(TEXT("NameTestsRacingTwin"), Index, Bits));
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	ExpectTwinsApart(TEXT("NameTestsRacingTwin"), 1 << Bits, Bits);
}

TEST(NameTests, TrailingNumberIsPartOfTheName)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Plain;
		int32 InternalNumber;
	};
	const FCase Cases[] = {
		{TEXT("Door_3"), TEXT("Door"), 4},
		{TEXT("Door_0"), TEXT("Door"), 1},
		{TEXT("Door_03"), TEXT("Door_03"), 0},
		{TEXT("Door3"), TEXT("Door3"), 0},
		{TEXT("Door_"), TEXT("Door_"), 0},
		{TEXT("Door_2147483646"), TEXT("Door"), 2147483647},
		{TEXT("Door_2147483647"), TEXT("Door_2147483647"), 0},
		{TEXT("Door_12345678901"), TEXT("Door_12345678901"), 0},
		{TEXT("A_B_12"), TEXT("A_B"), 13},
	};
	for (const FCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_TRUE(Name.GetPlainNameString().Equals(Case.Plain)) << Case.Text;
		EXPECT_EQ(Name.GetNumber(), Case.InternalNumber) << Case.Text;
		EXPECT_TRUE(Name.ToString().Equals(Case.Text)) << Case.Text;
	}
	EXPECT_NE(FName(TEXT("Door_3")), FName(TEXT("Door_4")));
	EXPECT_NE(FName(TEXT("Door_3")), FName(TEXT("Door")));
	EXPECT_NE(FName(TEXT("Door_3")), FName(TEXT("Door_03")));
	EXPECT_EQ(FName(TEXT("door_3")), FName(TEXT("DOOR_3")));
	EXPECT_EQ(FName(FName(TEXT("Door")), 4), FName(TEXT("Door_3")));
	EXPECT_EQ(FName(TEXT("Door"), 4), FName(TEXT("Door_3")));
}

TEST(NameTests, EmptyAndNone)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(TEXT("none")).IsNone());
	EXPECT_EQ(FName(TEXT("None")), NAME_None);
	EXPECT_TRUE(FName(NAME_None).ToString().Equals(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("None_1")).IsNone());
	EXPECT_TRUE(FName().IsValid());
	EXPECT_TRUE(FName() == TEXT(""));
}

TEST(NameTests, FindDoesNotAdd)
{
	EXPECT_TRUE(FName(TEXT("NameTestsNeverMade"), FNAME_Find).IsNone());
	EXPECT_TRUE(FName(TEXT("NameTestsNeverMade"), FNAME_Find).IsNone());
	const FName Made(TEXT("NameTestsMadeOnce"));
	EXPECT_EQ(FName(TEXT("NAMETESTSMADEONCE"), FNAME_Find), Made);
	// The number needs no entry of its own.
	EXPECT_EQ(FName(TEXT("NameTestsMadeOnce_7"), FNAME_Find).GetNumber(), 8);
}

TEST(NameTests, LexicalAndFastOrdering)
{
	TArray<FName> Names = {FName(TEXT("NameTestsZeta")), FName(TEXT("nameTestsAlpha_2")), FName(TEXT("NameTestsAlpha_10")), FName(TEXT("NameTestsbeta"))};
	Names.Sort(FNameLexicalLess());
	EXPECT_TRUE(Names[0].ToString().Equals(TEXT("nameTestsAlpha_2")));
	EXPECT_TRUE(Names[1].ToString().Equals(TEXT("nameTestsAlpha_10")));
	EXPECT_TRUE(Names[2].ToString().Equals(TEXT("NameTestsbeta")));
	EXPECT_EQ(Names[0].Compare(Names[0]), 0);
	EXPECT_TRUE(FName(TEXT("a")).FastLess(FName(TEXT("a_0"))) || FName(TEXT("a_0")).FastLess(FName(TEXT("a"))));
}

TEST(NameTests, ConcurrentCreationYieldsOneEntryPerName)
{
	constexpr int32 NumThreads = 8;
	constexpr int32 NumNames = 200;
	std::vector<TArray<FName>> PerThread(NumThreads);
	std::vector<std::thread> Threads;
	for (int32 T = 0; T < NumThreads; ++T)
	{
		Threads.emplace_back([T, &PerThread]() {
			for (int32 I = 0; I < NumNames; ++I)
			{
				PerThread[T].Add(FName(*FString::Printf(TEXT("NameTestsThreaded%d"), I)));
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (int32 T = 1; T < NumThreads; ++T)
	{
		for (int32 I = 0; I < NumNames; ++I)
		{
			ASSERT_EQ(PerThread[T][I], PerThread[0][I]);
		}
	}
}

// Lookups take no lock: a name one thread made is found, with its text, on the others, also
// while the table grows beneath them (it starts with room for 32,768 names); a name not made
// yet is not found, or found as itself, never as the name that filled its slot meanwhile.
TEST(NameTests, NamesMadeOnOneThreadAreFoundOnOthersWhileTheTableGrows)
{
	constexpr int32 NumNames = 40000;
	constexpr int32 NumReaders = 3;
	const auto TextOf = [](int32 Index) { return FString::Printf(TEXT("NameTestsPublished%d_x"), Index); };
	std::atomic<int32> Published{0};
	std::atomic<int32> Mismatches{0};
	std::thread Writer([&]() {
		for (int32 Index = 0; Index < NumNames; ++Index)
		{
			const FName Made(TextOf(Index));
			Published.store(Index + 1, std::memory_order_release);
		}
	});
	std::vector<std::thread> Readers;
	for (int32 Reader = 0; Reader < NumReaders; ++Reader)
	{
		Readers.emplace_back([&]() {
			// Ends when the writer has published every name.
			for (int32 Checked = 0; Checked < NumNames;)
			{
				for (const int32 Ready = Published.load(std::memory_order_acquire); Checked < Ready; ++Checked)
				{
					const FString Text = TextOf(Checked);
					const FName Found(Text, FNAME_Find);
					if (Found.IsNone() || !Found.ToString().Equals(Text, ESearchCase::CaseSensitive))
					{
						++Mismatches;
					}
				}
				const FString Ahead = TextOf(Checked + 1);
				const FName NotYet(Ahead, FNAME_Find);
				if (!NotYet.IsNone() && !NotYet.ToString().Equals(Ahead, ESearchCase::CaseSensitive))
				{
					++Mismatches;
				}
			}
		});
	}
	Writer.join();
	for (std::thread& Reader : Readers)
	{
		Reader.join();
	}
	EXPECT_EQ(Mismatches.load(), 0);
}

// Far more names than the table starts with room for, and some longer than any ordinary name:
// each is found again, in any case, with the spelling it was first made with.
TEST(NameTests, NamesStayFoundAsTheTableGrows)
{
	constexpr int32 NumNames = 40000;
	TArray<FName> Names;
	for (int32 I = 0; I < NumNames; ++I)
	{
		Names.Add(FName(*FString::Printf(TEXT("NameTestsGrowth%dX"), I)));
	}
	const FString Long = FString::ChrN(300, TEXT('q')) + TEXT("Tail");
	const FName LongName(*Long);
	for (int32 I = 0; I < NumNames; ++I)
	{
		const FName Again(*FString::Printf(TEXT("NAMETESTSGROWTH%dx"), I), FNAME_Find);
		ASSERT_EQ(Again, Names[I]) << I;
		ASSERT_TRUE(Again.ToString().Equals(FString::Printf(TEXT("NameTestsGrowth%dX"), I), ESearchCase::CaseSensitive)) << I;
	}
	EXPECT_EQ(FName(*Long.ToUpper(), FNAME_Find), LongName);
	EXPECT_TRUE(LongName.ToString().Equals(Long, ESearchCase::CaseSensitive));
	EXPECT_TRUE(FName(*(Long + TEXT("!")), FNAME_Find).IsNone());
}
