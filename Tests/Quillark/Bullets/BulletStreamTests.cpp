/*
 * Drives bullet streams through the manager in a real game world and checks what a pattern turns
 * into: where its bullets appear, how many there are, when its events run and when the stream is
 * given back. The fixture builds a pattern, starts a stream from it at the origin facing forward,
 * and the tests step the world before looking at the bullets. A stream pointer belongs to the
 * manager, which takes the stream back once it has nothing left to spawn or carry, so the tests
 * read it before that point. The line-slot test needs no world, because it calls a static
 * function.
 */
#include "BulletWorldTest.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletSpawnerTypeCircle.h"
#include "Game/Bullets/BulletSpawnerTypeLine.h"
#include "Game/Bullets/BulletSpawnerTypeNearbyEnemies.h"
#include "Game/Bullets/BulletSpawnerTypeSingle.h"
#include "Game/Bullets/BulletStreamRequest.h"

class FBulletStreamTest : public FBulletWorldTest
{
protected:
	// The pattern lives in the transient package and is held here by a raw pointer, which does not
	// keep it alive. Rooting protects it from garbage collection, so a test that makes one calls
	// RemoveFromRoot when it is done.
	UBulletPatternType* MakePattern(UClass* Spawner, int32 Count)
	{
		UBulletPatternType* Pattern = NewObject<UBulletPatternType>(GetTransientPackage());
		Pattern->AddToRoot();
		Pattern->BulletSpawner = Spawner;
		Pattern->BulletCount = Count;
		return Pattern;
	}

	// Start only asks for the stream; the tests call Step before they look for bullets. The result
	// is null when the manager refuses the request.
	FBulletStream* Start(UBulletPatternType* Pattern, const FBulletPatternModifier& Modifier = FBulletPatternModifier())
	{
		FBulletStreamRequest Request;
		Request.Pattern = Pattern;
		Request.SpawnData = MakeBullet(10.f);
		return Manager->SpawnBulletStream(Request, FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector, Modifier);
	}
};

TEST_F(FBulletStreamTest, ACircleOfFourPlacesItsBulletsAQuarterTurnApart)
{
	struct FCase
	{
		UClass* Spawner;
		TArray<float> Degrees;
	};
	for (const FCase& Case : {FCase{UBulletSpawnerTypeCircle::StaticClass(), {0.f, 90.f, 180.f, 270.f}},
			 FCase{UBulletTestReverseCircle::StaticClass(), {270.f, 180.f, 90.f, 0.f}}})
	{
		UBulletPatternType* Pattern = MakePattern(Case.Spawner, 4);
		FBulletStream* Stream = Start(Pattern);
		ASSERT_NE(Stream, nullptr);
		Step();
		// A count check that stops the test, because the loop below indexes four entries.
		ASSERT_EQ(Stream->Bullets.Num(), 4) << TCHAR_TO_UTF8(*Case.Spawner->GetName());
		for (int32 Index = 0; Index < 4; ++Index)
		{
			// SpawnLocation is compared rather than the current position, so the slow flight of
			// the bullet during the step does not blur the result.
			const FBulletInstance* Bullet = Stream->Bullets[Index].Bullet.Get();
			EXPECT_EQ(Bullet->OwnerStream, Stream);
			// Around the spawn direction: up is 0 degrees, right is 90.
			const FVector Offset = Bullet->SpawnLocation;
			EXPECT_NEAR(Offset.Size(), 100.f, 1e-2f);
			// Atan2 gives -180 to 180, and adding 360 before the modulo brings that to 0 to 360: a
			// bullet on the left, at -90, becomes 270.
			const float Degrees = FMath::Fmod(FMath::RadiansToDegrees(FMath::Atan2(Offset.Y, Offset.Z)) + 360.f, 360.f);
			// Shifting by half a degree around the modulo keeps rounding near the top from failing
			// the test: 359.995 becomes 360.495, then 0.495, then -0.005, which is close to 0.
			// Without it the difference would be almost 360.
			EXPECT_NEAR(FMath::Fmod(Degrees + 0.5f, 360.f) - 0.5f, Case.Degrees[Index], 0.01f) << TCHAR_TO_UTF8(*Case.Spawner->GetName()) << " bullet " << Index;
		}
		// Matches the bullets through the damage target of 255 that MakeBullet gives them. The
		// stream must not be read after the steps that follow, as it has gone back to the pool.
		Manager->ExpireAllBulletsWithDamageMask(255, true);
		Step(15);
		EXPECT_EQ(Manager->GetActiveStreams().Num(), 0) << "a stream without bullets goes back to the pool";
		Pattern->RemoveFromRoot();
	}
}

// Slots count from 0 at the left end. With five bullets InsideOut takes the middle slot 2, then
// one right, one left, two right, two left. An even count has no middle, so four bullets start at
// the left one of the inner pair: 1, 2, 0, 3.
TEST(BulletSpawnerTypeLine, InsideOutStartsInTheMiddleAndAlternates)
{
	struct FCase
	{
		EBulletSpawnerTypeLineMode Mode;
		int32 Count;
		TArray<int32> Slots;
	};
	const FCase Cases[] = {
		{EBulletSpawnerTypeLineMode::InsideOut, 5, {2, 3, 1, 4, 0}},
		{EBulletSpawnerTypeLineMode::InsideOut, 4, {1, 2, 0, 3}},
		{EBulletSpawnerTypeLineMode::OutsideIn, 5, {0, 4, 1, 3, 2}},
		{EBulletSpawnerTypeLineMode::RightToLeft, 3, {2, 1, 0}},
		{EBulletSpawnerTypeLineMode::LeftToRight, 3, {0, 1, 2}},
	};
	for (const FCase& Case : Cases)
	{
		for (int32 Index = 0; Index < Case.Count; ++Index)
		{
			EXPECT_EQ(UBulletSpawnerTypeLine::GetSlot(Case.Mode, Index, Case.Count), Case.Slots[Index])
				<< static_cast<int32>(Case.Mode) << " of " << Case.Count << ", bullet " << Index;
		}
	}
}

TEST_F(FBulletStreamTest, ALineOfOneIsAPlainBullet)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeLine::StaticClass(), 1);
	FBulletStream* Stream = Start(Pattern);
	Step();
	ASSERT_EQ(Stream->Bullets.Num(), 1);
	// Compared exactly: a lone bullet must sit on the origin given to the stream, with no sideways
	// offset at all.
	EXPECT_EQ(Stream->Bullets[0].Bullet.Get()->SpawnLocation, FVector::ZeroVector);
	Pattern->RemoveFromRoot();
}

TEST_F(FBulletStreamTest, TheHundredAndTwentyNinthStreamIsRefused)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeSingle::StaticClass(), 1);
	// No step is taken between the starts, so no stream can finish and free its place while the
	// limit is being filled.
	for (int32 Index = 0; Index < ABulletManager::MaxStreams; ++Index)
	{
		ASSERT_NE(Start(Pattern), nullptr) << Index;
	}
	EXPECT_EQ(Start(Pattern), nullptr);
	Pattern->RemoveFromRoot();
}

TEST_F(FBulletStreamTest, AModifierCannotMakeCountsNegative)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeSingle::StaticClass(), 3);
	FBulletPatternModifier Modifier;
	// Each negative value outweighs what the pattern holds. The pattern's 3 bullets with a
	// modifier of -5 must give a count of 0, never a negative one that later loops or timers would
	// have to cope with.
	Modifier.BulletCount = -5;
	Modifier.BulletDelay = -1.f;
	Modifier.BulletSpawnerRepeatCount = -2;
	FBulletStream* Stream = Start(Pattern, Modifier);
	// The clamped values are read straight after the start, because a stream with no bullets to
	// spawn is gone again within the two steps below.
	EXPECT_EQ(Stream->BulletCount, 0);
	EXPECT_EQ(Stream->BulletDelay, 0.f);
	EXPECT_EQ(Stream->SpawnerRepeatCount, 0);
	Step(2);
	EXPECT_EQ(Manager->GetActiveBullets().Num(), 0);
	EXPECT_EQ(Manager->GetActiveStreams().Num(), 0);
	Pattern->RemoveFromRoot();
}

TEST_F(FBulletStreamTest, RepeatsAndTimedEventsRunOnTheStreamsBullets)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeSingle::StaticClass(), 2);
	// Bullets 0.05 seconds apart and a turn at 0.1 seconds all fit into the 30 frames, half a
	// second, that the test steps.
	Pattern->BulletDelay = 0.05f;
	Pattern->BulletSpawnerRepeatCount = 1;
	FBulletPatternEvent Turn;
	Turn.EventType = EBulletPatternEventType::ChangeDirection;
	Turn.Time = 0.1f;
	Turn.TargetDirection = FVector(0.f, 1.f, 0.f);
	// The sorted list is filled directly because PostLoad, which builds it from the authored
	// events, is not called in this test.
	Pattern->SortedBulletEvents.Add(Turn);
	FBulletStream* Stream = Start(Pattern);
	Step(30);
	// Two bullets a repeat, the pattern run twice.
	ASSERT_EQ(Stream->Bullets.Num(), 4);
	for (const FBulletStream::FStreamBullet& Entry : Stream->Bullets)
	{
		EXPECT_TRUE(Entry.Bullet.Get()->Direction.Equals(FVector(0.f, 1.f, 0.f), 1e-3f));
		// NextEvent is an index kept for each bullet: 1 means that the single event at index 0 has
		// been played and nothing is left.
		EXPECT_EQ(Entry.NextEvent, 1);
	}
	EXPECT_FALSE(Stream->bSpawning);
	Pattern->RemoveFromRoot();
}

TEST_F(FBulletStreamTest, ANearbyEnemiesStreamKeepsItsOwnSpawnerAndWithoutEnemiesSpawnsNothing)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeNearbyEnemies::StaticClass(), 3);
	FBulletStream* Stream = Start(Pattern);
	Step();
	EXPECT_TRUE(Stream->bOwnsSpawner);
	// The class default object is shared by all users of the class, so a spawner that belongs to
	// one stream has to be a separate instance.
	EXPECT_FALSE(Stream->Spawner->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Manager->GetActiveBullets().Num(), 0);
	// The world holds no characters, so the stream never gets a bullet and is released after a few
	// more frames.
	Step(3);
	EXPECT_EQ(Manager->GetActiveStreams().Num(), 0);
	Pattern->RemoveFromRoot();
}

TEST_F(FBulletStreamTest, ALoadedPatternPlaysItsEventsInTimeOrder)
{
	UBulletPatternType* Pattern = MakePattern(UBulletSpawnerTypeSingle::StaticClass(), 1);
	auto MakeEvent = [](float Time, float Duration, const FVector& Direction) {
		FBulletPatternEvent Event;
		Event.EventType = EBulletPatternEventType::ChangeDirection;
		Event.Time = Time;
		Event.Duration = Duration;
		Event.TargetDirection = Direction;
		return Event;
	};
	// Written out of order, with two at one time and one that is not a number.
	Pattern->BulletEvents = {MakeEvent(0.2f, 0.f, FVector(0.f, 0.f, 1.f)), MakeEvent(0.1f, 0.f, FVector(0.f, 1.f, 0.f)),
		MakeEvent(NAN, 0.f, FVector(-1.f, 0.f, 0.f)), MakeEvent(0.2f, 0.f, FVector(0.f, -1.f, 0.f))};
	Pattern->PatternEvents = {MakeEvent(0.4f, 0.1f, FVector::ForwardVector), MakeEvent(0.3f, INFINITY, FVector::ForwardVector)};
	// PostLoad drops the events whose time or duration is not finite and sorts the rest. The four
	// bullet events become 0.1, 0.2 (up) and 0.2 (left). Of the two pattern events the one at 0.4
	// lasting 0.1 stays, which makes the duration 0.5.
	Pattern->PostLoad();
	ASSERT_EQ(Pattern->SortedBulletEvents.Num(), 3);
	EXPECT_FLOAT_EQ(Pattern->SortedBulletEvents[0].Time, 0.1f);
	EXPECT_EQ(Pattern->SortedBulletEvents[1].TargetDirection, FVector(0.f, 0.f, 1.f)) << "equal times keep the asset's order";
	EXPECT_EQ(Pattern->SortedBulletEvents[2].TargetDirection, FVector(0.f, -1.f, 0.f));
	EXPECT_FLOAT_EQ(Pattern->BulletEventDuration, 0.2f);
	ASSERT_EQ(Pattern->SortedPatternEvents.Num(), 1);
	EXPECT_FLOAT_EQ(Pattern->PatternEventDuration, 0.5f) << "the latest event's end, not its start";

	FBulletStream* Stream = Start(Pattern);
	// Twenty frames are a third of a second, past the last bullet event at 0.2. Both events of
	// that time have then run in list order, so the left turn overrides the upward one.
	Step(20);
	ASSERT_EQ(Stream->Bullets.Num(), 1);
	EXPECT_EQ(Stream->Bullets[0].NextEvent, 3);
	EXPECT_TRUE(Stream->Bullets[0].Bullet.Get()->Direction.Equals(FVector(0.f, -1.f, 0.f), 1e-3f)) << "the last event of the latest time wins";
	Pattern->RemoveFromRoot();
}
