/*
 * Tests the stack of time dilations held by a component on the game state, which sets the
 * TimeDilation of the world settings. Entries are pushed, updated and popped by id, either on the
 * component or through the blueprint library, which starts from a world. Live entries of a track
 * multiply, and they age on real time, not on the slowed time of the world. The fixture builds the
 * game state and its manager before each test, so a test starts with an empty stack and a world at
 * normal speed.
 */
#include "Support/PresentationTestWorld.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/WorldSettings.h"
#include "TimeDilationManagerComponent.h"
#include "ZRNGameBlueprintLibrary.h"

class FTimeDilationStackTest : public FPresentationWorldTest
{
protected:
	virtual void SetUp() override
	{
		FPresentationWorldTest::SetUp();
		AGameStateBase* GameState = World->SpawnActor<AGameStateBase>();
		// Library calls are given only a world, so the game state that carries the manager has to
		// be the world's own.
		World->SetGameState(GameState);
		Manager = AddComponent<UTimeDilationManagerComponent>(GameState);
	}

	static FTransientTimeDilation WorldDilation(float Dilation, float In, float Hold, float Out)
	{
		FTransientTimeDilation Entry;
		// The track decides what an entry slows: the same values under another track name leave
		// the world's speed alone.
		Entry.Track = FTransientTimeDilation::WorldTrackName;
		Entry.Dilation = Dilation;
		Entry.BlendInTime = In;
		Entry.HoldTime = Hold;
		Entry.BlendOutTime = Out;
		return Entry;
	}

	// Reads what has reached the world settings rather than asking the manager, so a speed that is
	// worked out but not passed on fails the test.
	float WorldSpeed() const { return World->GetWorldSettings()->TimeDilation; }

	UTimeDilationManagerComponent* Manager = nullptr;
};

TEST_F(FTimeDilationStackTest, TwoPushesAndOnePopLeaveTheOtherInForce)
{
	const int32 Half = UZRNGameBlueprintLibrary::PushTimeDilation(World, WorldDilation(0.5f, 0.f, 10.f, 0.f));
	const int32 Quarter = UZRNGameBlueprintLibrary::PushTimeDilation(World, WorldDilation(0.25f, 0.f, 10.f, 0.f));
	// -1 is what the library returns when there is no manager to push to.
	ASSERT_NE(Half, -1);
	ASSERT_NE(Half, Quarter);
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.5f * 0.25f) << "live entries multiply";

	// The older entry is popped while the newer one stays, so the speed goes from 0.125 to 0.25
	// and not back to 1: pops go by id, not by order.
	EXPECT_TRUE(UZRNGameBlueprintLibrary::PopTimeDilation(World, Half));
	EXPECT_FALSE(UZRNGameBlueprintLibrary::HasTimeDilation(World, Half));
	EXPECT_TRUE(UZRNGameBlueprintLibrary::HasTimeDilation(World, Quarter));
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.25f);

	EXPECT_FALSE(Manager->PopTimeDilation(Half)) << "a popped id is gone";
	EXPECT_FALSE(Manager->PopTimeDilation(12345)) << "an id never pushed";
	EXPECT_TRUE(Manager->PopTimeDilation(Quarter));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	EXPECT_EQ(Manager->GetNumTimeDilations(), 0);
}

TEST_F(FTimeDilationStackTest, AnEntryBlendsInHoldsBlendsOutAndRunsOutOnRealTime)
{
	// In 0.25 s, hold 0.25 s, out 0.5 s: gone after 1 s of real time, though the world runs slower.
	const int32 Id = Manager->PushTimeDilation(WorldDilation(0.5f, 0.25f, 0.25f, 0.5f));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f) << "nothing yet at the start of the blend-in";
	// 0.125 and its multiples are exact in a float, so the entry ends on the very step that
	// reaches 1 s. At this first step the blend is half done: 1 + (0.5 - 1) * 0.5 = 0.75.
	Step(0.125f);
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.75f) << "half-way in";
	Step(0.125f, 3);
	// 0.5 s in: the hold has just ended and the blend-out is at its start, so the full 0.5 still
	// applies.
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.5f) << "held";
	Step(0.125f, 2);
	// 0.75 s in, which is 0.25 s into the 0.5 s blend-out: 0.5 + (1 - 0.5) * 0.5 = 0.75.
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.75f) << "half-way out";
	Step(0.125f);
	EXPECT_TRUE(Manager->HasTimeDilation(Id)) << "0.875 s in";
	Step(0.125f);
	EXPECT_FALSE(Manager->HasTimeDilation(Id)) << "run out after blend-in + hold + blend-out";
	EXPECT_FALSE(Manager->PopTimeDilation(Id));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
}

TEST_F(FTimeDilationStackTest, TheWorldSpeedStaysWithinTheGlobalLimitsAndNonsenseChangesNothing)
{
	const AWorldSettings* Settings = World->GetWorldSettings();
	const int32 Stop = Manager->PushTimeDilation(WorldDilation(-2.f, 0.f, 1.f, 0.f));
	// A dilation below 0 counts as 0, and the world's own minimum then raises the result.
	EXPECT_FLOAT_EQ(WorldSpeed(), Settings->MinGlobalTimeDilation);
	// Popped before the next push, since a live entry at 0 would multiply that one down to 0 as
	// well.
	Manager->PopTimeDilation(Stop);
	Manager->PushTimeDilation(WorldDilation(101.f, 0.f, 1.f, 0.f));
	EXPECT_FLOAT_EQ(WorldSpeed(), Settings->MaxGlobalTimeDilation);
	Step(0.1f, 10);
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);

	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const int32 Broken = Manager->PushTimeDilation(WorldDilation(NaN, NaN, NaN, NaN));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f) << "a dilation that is not a number is no change";
	// With blend-in, hold and blend-out all counted as 0, the entry has no length, so a single
	// step of any size ends it.
	Step(0.1f);
	EXPECT_FALSE(Manager->HasTimeDilation(Broken)) << "bad times count as 0: gone on the next tick";

	// Another track leaves the world alone.
	FTransientTimeDilation Other = WorldDilation(0.5f, 0.f, 1.f, 0.f);
	Other.Track = TEXT("Enemies");
	Manager->PushTimeDilation(Other);
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	EXPECT_FLOAT_EQ(Manager->GetTrackTimeDilation(TEXT("Enemies")), 0.5f);
}

TEST_F(FTimeDilationStackTest, AManagerThatGoesAwayGivesTheWorldItsSpeedBack)
{
	Manager->PushTimeDilation(WorldDilation(0.5f, 0.f, 10.f, 0.f));
	// Makes sure the world is really slowed first; otherwise the speed of 1 after the component is
	// destroyed would prove nothing.
	ASSERT_FLOAT_EQ(WorldSpeed(), 0.5f);
	Manager->DestroyComponent();
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	World->SetGameState(nullptr);
	// With no manager to reach, the library reports failure through its return value: -1 for a
	// push, false for a pop or a query. A null world object gives false too.
	EXPECT_EQ(UZRNGameBlueprintLibrary::PushTimeDilation(World, WorldDilation(0.5f, 0.f, 1.f, 0.f)), -1);
	EXPECT_FALSE(UZRNGameBlueprintLibrary::PopTimeDilation(World, 0));
	EXPECT_FALSE(UZRNGameBlueprintLibrary::HasTimeDilation(nullptr, 0));
}

// Named switches hold every track at normal speed until the last name lets go; entries keep
// ageing meanwhile.
TEST_F(FTimeDilationStackTest, DilationSwitchedOffUnderNamesWaitsForTheLastName)
{
	// "Enemies" is slowed by a set speed and the world by two entries, 0.5 * 0.5 = 0.25, so the
	// switch is checked against both ways of slowing a track.
	Manager->SetTrackTimeDilation(TEXT("Enemies"), 0.5f);
	Manager->PushTimeDilation(WorldDilation(0.5f, 0.f, 10.f, 0.f));
	const int32 Short = Manager->PushTimeDilation(WorldDilation(0.5f, 0.f, 0.2f, 0.f));
	ASSERT_FLOAT_EQ(WorldSpeed(), 0.25f);
	struct FCase
	{
		const TCHAR* Name;
		FName Switch;
		bool bDisabled;
		bool bExpectOff;
		float ExpectedWorld;
	};
	// The cases run in order on one manager and build on each other. After the third, "Cinematic"
	// and "PhotoMode" both hold; the fifth releases "Cinematic", and "PhotoMode" alone keeps
	// dilation off until the last case. Moving a case changes what the later ones should expect.
	const FCase Cases[] = {
		{TEXT("a none name does nothing"), NAME_None, true, false, 0.25f},
		{TEXT("the cinematic switches it off"), TEXT("Cinematic"), true, true, 1.f},
		{TEXT("a second reason"), TEXT("PhotoMode"), true, true, 1.f},
		{TEXT("twice under one name is once"), TEXT("Cinematic"), true, true, 1.f},
		{TEXT("one name lets go, the other still holds"), TEXT("Cinematic"), false, true, 1.f},
		{TEXT("letting go of a name never held"), TEXT("Unknown"), false, true, 1.f},
		{TEXT("the last name lets go: the short entry ran out meanwhile"), TEXT("PhotoMode"), false, false, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Manager->SetTimeDilationDisabled(Case.Switch, Case.bDisabled);
		EXPECT_EQ(Manager->IsTimeDilationDisabled(), Case.bExpectOff);
		EXPECT_FLOAT_EQ(WorldSpeed(), Case.ExpectedWorld);
		EXPECT_FLOAT_EQ(Manager->GetTrackTimeDilation(TEXT("Enemies")), Case.bExpectOff ? 1.f : 0.5f) << "every track";
		// Stepping comes after the checks, so the first case still sees both world entries at
		// 0.25. By the last case only the 10 s entry is left, which gives 0.5; the seven steps of
		// 0.2 s come to 1.4 s, well within its hold.
		Step(0.1f, 2);
	}
	EXPECT_FALSE(Manager->HasTimeDilation(Short));
}

// An entry's speed is the one it names, reached over its blend-in: 0.3 slows the track to 30 %,
// 2 doubles it; a negative hold keeps it there until it is popped.
TEST_F(FTimeDilationStackTest, AnEntryRunsItsTrackAtTheSpeedItNamesAndANegativeHoldWaitsForThePop)
{
	struct FCase
	{
		const TCHAR* Name;
		FTransientTimeDilation Entry;
		float Elapsed;
		float Expected;
	};
	// Half of the 0.33 s blend-in is 0.165 s, where the speed is 1 + (0.3 - 1) * 0.5 = 0.65.
	const FTransientTimeDilation Fall = WorldDilation(0.3f, 0.33f, -1.f, 0.1f);
	const FCase Cases[] = {
		{TEXT("a slow motion's start"), Fall, 0.f, 1.f},
		{TEXT("half-way in"), Fall, 0.165f, 0.65f},
		{TEXT("blended in"), Fall, 0.33f, 0.3f},
		{TEXT("a minute later, still held"), Fall, 60.f, 0.3f},
		{TEXT("a double speed"), WorldDilation(2.f, 0.f, 1.f, 0.f), 0.5f, 2.f},
		{TEXT("a speed below 0"), WorldDilation(-1.f, 0.f, 1.f, 0.f), 0.5f, 0.f},
		{TEXT("normal speed"), WorldDilation(1.f, 0.f, 1.f, 0.f), 0.5f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		// The entry is asked directly, with no manager or ticking involved. That is why -1 gives
		// exactly 0 here: the minimum of the world settings is not applied to a single entry.
		EXPECT_NEAR(Case.Entry.GetFactorAt(Case.Elapsed), Case.Expected, 1e-5f) << Case.Name;
	}

	const int32 Id = Manager->PushTimeDilation(Fall);
	// 120 steps of 0.5 s make 60 s. Had the hold of -1 counted as 0, the entry would have been
	// gone after 0.33 + 0.1 = 0.43 s.
	Step(0.5f, 120);
	EXPECT_TRUE(Manager->HasTimeDilation(Id)) << "held for a minute of real time";
	EXPECT_NEAR(WorldSpeed(), 0.3f, 1e-5f);
	EXPECT_TRUE(Manager->PopTimeDilation(Id));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
}

TEST_F(FTimeDilationStackTest, AnUpdateChangesALiveEntrysSpeedAndNothingElse)
{
	// Live but without effect, as its speed is 1; the negative hold keeps it from running out
	// between the updates.
	const int32 Id = Manager->PushTimeDilation(WorldDilation(1.f, 0.f, -1.f, 0.f));
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	EXPECT_TRUE(Manager->UpdateTimeDilation(Id, 0.5f));
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.5f) << "the world takes the new speed at once";
	EXPECT_FLOAT_EQ(Manager->GetTrackTimeDilation(FTransientTimeDilation::WorldTrackName), 0.5f);
	Step(10.f);
	EXPECT_TRUE(Manager->HasTimeDilation(Id)) << "held until popped";
	EXPECT_TRUE(Manager->UpdateTimeDilation(Id, 2.f));
	// The new speed replaces the old one. If the update had pushed a second entry, the two would
	// multiply to 0.5 * 2 = 1.
	EXPECT_FLOAT_EQ(WorldSpeed(), 2.f);
	EXPECT_EQ(Manager->GetNumTimeDilations(), 1);

	EXPECT_TRUE(Manager->PopTimeDilation(Id));
	EXPECT_FALSE(Manager->UpdateTimeDilation(Id, 0.25f)) << "a popped id";
	EXPECT_FALSE(Manager->UpdateTimeDilation(12345, 0.25f)) << "an id never pushed";
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
}
