/*
 * Loads small sequence assets from text and checks the movie scene each one gives: its marks,
 * rates and playback range. LoadSequence wraps a test's property lines into an object text and
 * hands it to the content loader, which gives either a sequence to read and play or null with a
 * complaint in the log. The last test needs no asset and works through conversions between frame
 * rates on bare numbers.
 */
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "Logging/CapturedLog.h"
#include "Misc/FrameRate.h"
#include "Misc/QualifiedFrameTime.h"
#include "MovieScene.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	ULevelSequence* LoadSequence(const FString& Name, const FString& Lines)
	{
		const FString Text = TEXT("Begin Object Class=/Script/LevelSequence.LevelSequence\n") + Lines + TEXT("End Object\n");
		return Cast<ULevelSequence>(UE::CoreUObject::Private::LoadContentAssetFromText(
			ULevelSequence::StaticClass(), TEXT("/Game/MovieSceneTest/") + Name, Name, Text, Name + TEXT(".asset")));
	}

	TArray<int32> MarkedTicks(UMovieScene* Scene)
	{
		TArray<int32> Ticks;
		for (const FMovieSceneMarkedFrame& Mark : Scene->GetMarkedFrames())
		{
			Ticks.Add(Mark.FrameNumber.Value);
		}
		return Ticks;
	}
}

TEST(MovieScene, ASequenceFileGivesItsMarksDisplayRateAndRangeInFrames)
{
	ULevelSequence* Sequence = LoadSequence(TEXT("Marked"), TEXT("FrameRate=30\nEndTime=3\nDisplayRate=60\nMarks=4800, 2400\n"));
	ASSERT_NE(Sequence, nullptr);
	UMovieScene* Scene = Sequence->GetMovieScene();
	ASSERT_NE(Scene, nullptr);
	EXPECT_EQ(Scene->GetTickResolution(), FFrameRate(24000, 1));
	EXPECT_EQ(Scene->GetDisplayRate(), FFrameRate(60, 1));
	EXPECT_EQ(MarkedTicks(Scene), (TArray<int32>{4800, 2400})) << "marks keep the file's order";
	// The range is kept in ticks, whatever the frame and display rates: 3 s * 24000 = 72000.
	EXPECT_EQ(Scene->GetPlaybackEnd().Value, 72000);

	ULevelSequencePlayer* Player = NewObject<ULevelSequencePlayer>(GetTransientPackage());
	Player->Initialize(Sequence);
	// The player counts in display frames, so 3 s * 60 = 180.
	EXPECT_EQ(Player->GetFrameDuration(), 180);
	Player->Play();
	Player->Update(1.25f);
	const FQualifiedFrameTime Now = Player->GetCurrentTime();
	EXPECT_EQ(Now.Rate, FFrameRate(60, 1));
	// 1.25 s * 60 = 75 display frames, which are 75 * 24000 / 60 = 30000 ticks below.
	EXPECT_EQ(Now.Time.GetFrame().Value, 75);
	EXPECT_NEAR(Now.AsSeconds(), 1.25, 1e-6);
	EXPECT_EQ(Now.ConvertTo(Scene->GetTickResolution()).GetFrame().Value, 30000);

	// Without a display rate the sequence counts in its frame rate; without marks it has none.
	ULevelSequence* Plain = LoadSequence(TEXT("Plain"), TEXT("FrameRate=30\nStartTime=1\nEndTime=2.5\n"));
	ASSERT_NE(Plain, nullptr);
	EXPECT_EQ(Plain->GetMovieScene()->GetDisplayRate(), FFrameRate(30, 1));
	EXPECT_TRUE(Plain->GetMovieScene()->GetMarkedFrames().IsEmpty());
	Player->Initialize(Plain);
	// The length of the range, not its end: (2.5 - 1) * 30 = 45.
	EXPECT_EQ(Player->GetFrameDuration(), 45);
	// Comes last because the raw local pointers do not keep their objects alive through a
	// collection.
	CollectGarbage(RF_NoFlags);
}

TEST(MovieScene, AMarkThatIsNoWholeNonNegativeNumberRefusesTheLine)
{
	struct FCase
	{
		const TCHAR* Marks;
		const char* Reason;
	};
	// The first two rows also pin the file and line, the others the reason alone.
	const FCase Cases[] = {
		{TEXT("2400,-5"), "Bad.asset:3: the value of Marks does not parse: the mark -5 is negative"},
		{TEXT("2400,abc"), "Bad.asset:3: the value of Marks does not parse: the mark \"abc\" is not a whole number of ticks"},
		{TEXT("12.5"), "the mark \"12.5\" is not a whole number of ticks"},
		{TEXT("2400,,4800"), "the mark \"\" is not a whole number of ticks"},
		{TEXT("99999999999"), "the mark 99999999999 is past the last tick"},
	};
	for (const FCase& Case : Cases)
	{
		// A new capture for each case keeps the count of 1 free of earlier refusals.
		FCapturedLog Log(TEXT("LogContentAsset"));
		EXPECT_EQ(LoadSequence(TEXT("Bad"), FString::Printf(TEXT("FrameRate=30\nMarks=%s\n"), Case.Marks)), nullptr) << Case.Marks;
		EXPECT_EQ(Log.CountLinesWith(Case.Reason), 1) << Case.Marks;
	}
}

TEST(FrameRate, ConvertsBetweenRatesWithoutDrift)
{
	struct FCase
	{
		int32 Frame;
		FFrameRate From;
		FFrameRate To;
		int32 ExpectedFrame;
		float ExpectedSubFrame;
	};
	// A tick is 1/400 of a 60 Hz frame, so 4810 gives 12.025, and -1 gives -0.0025, held as frame
	// -1 plus 0.9975 because the subframe never goes negative here. The 30000/1001 row is 1001 *
	// 1001 * 24000 / 30000 = 801600.8. Two billion would overflow 32 bits if multiplied by a rate,
	// and a source rate of 0 answers 0.
	const FCase Cases[] = {
		{2400, FFrameRate(24000, 1), FFrameRate(60, 1), 6, 0.f},
		{4810, FFrameRate(24000, 1), FFrameRate(60, 1), 12, 0.025f},
		{-1, FFrameRate(24000, 1), FFrameRate(60, 1), -1, 0.9975f},
		{1001, FFrameRate(30000, 1001), FFrameRate(24000, 1), 801600, 0.8f},
		{2000000000, FFrameRate(24000, 1), FFrameRate(24000, 1), 2000000000, 0.f},
		{5, FFrameRate(0, 1), FFrameRate(60, 1), 0, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		const FFrameTime Time = FFrameRate::TransformTime(FFrameTime(FFrameNumber(Case.Frame)), Case.From, Case.To);
		EXPECT_EQ(Time.GetFrame().Value, Case.ExpectedFrame) << Case.Frame;
		EXPECT_NEAR(Time.GetSubFrame(), Case.ExpectedSubFrame, 1e-4f) << Case.Frame;
	}
	// -0.01 * 60 = -0.6, which cutting off the fraction would turn into 0.
	EXPECT_EQ(FFrameRate(60, 1).AsFrameNumber(-0.01).Value, -1) << "times before 0 round down too";
}
