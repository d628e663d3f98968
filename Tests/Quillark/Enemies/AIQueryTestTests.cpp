// The query tests that filter and score the enemies' candidate points, and the player context:
// each run over a few items as the query system runs it, on a world with the host player.
#include "AINodeTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/WorldCollisionStats.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/AI/EnvQuery/EnvQueryContext_Player.h"
#include "Game/AI/EnvQuery/EnvQueryTest_CharacterVisibility.h"
#include "Game/AI/EnvQuery/EnvQueryTest_CrossesAnotherEnemyPath.h"
#include "Game/AI/EnvQuery/EnvQueryTest_InSameRoom.h"
#include "Game/AI/EnvQuery/EnvQueryTest_InVolume.h"
#include "Game/AI/EnvQuery/EnvQueryTest_NearEnemyOrDestination.h"
#include "Game/AI/EnvQuery/EnvQueryTest_RandomScore.h"
#include "Game/AI/EnvQuery/EnvQueryTest_RelativePitchAngle.h"
#include "Game/AI/EnvQuery/EnvQueryTest_VerticalTrace.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// What a test left on each item: its value (SkippedItemValue where it set none) and whether it
// was filtered out.
struct FTestRun
{
	// Values and Dropped run parallel to the items handed to Run: index 0 is the first location in
	// the list. The sentinel is what tells an item the test passed over from one it scored 0, so
	// check WasSet when a plain 0 would be ambiguous.
	TArray<float> Values;
	TArray<bool> Dropped;
	bool WasSet(int32 Index) const { return Values[Index] != UEnvQueryTypes::SkippedItemValue; }
};

// Holds the host player at (0, 0, 100) and a marker actor at (-1000, 0, 100). The marker serves as
// a query owner that is neither a character nor an enemy, so a test that needs one of those from
// its querier finds nothing.
class FAIQueryTestTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Player = PlaceHost(FVector(0.f, 0.f, 100.f));
		// As the game's pawn profile has it: lines of sight pass through capsules.
		Player->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
		Marker = World->SpawnActor<AAINodeTestMarker>(AAINodeTestMarker::StaticClass(), FTransform(FVector(-1000.f, 0.f, 100.f)));
	}

	void TearDown() override
	{
		// The two contexts keep their lists in static members, which outlive the fixture. They are
		// emptied before the base class takes the world down, so no pointer to an actor of this
		// world is left for the next test.
		UAINodeTestActorsContext::Actors.Reset();
		UAINodeTestPointsContext::Points.Reset();
		FEnemyWorldTest::TearDown();
	}

	template <typename T>
	T* Make()
	{
		return NewObject<T>(World);
	}

	// Builds a query instance by hand and makes one RunTest call on it, with no query manager in
	// between. The results are copied out because the instance dies with the call; a test that has
	// to resume over several frames must therefore keep its own instance.
	FTestRun Run(const UEnvQueryTest& Test, const TArray<FVector>& Items, UObject* Owner)
	{
		FEnvQueryInstance Instance;
		Instance.World = World;
		Instance.Owner = Owner;
		Instance.QueryID = 3;
		for (const FVector& Item : Items)
		{
			Instance.AddItemLocation(Item);
		}
		// The item count and the value array must match the items added above. Starting every
		// value at the sentinel is what lets WasSet work afterwards.
		Instance.NumValidItems = Items.Num();
		Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, Items.Num());
		Test.RunTest(Instance);
		FTestRun Out;
		Out.Values = Instance.ItemValues;
		for (const FEnvQueryItem& Item : Instance.Items)
		{
			Out.Dropped.Add(Item.bIsDiscarded);
		}
		return Out;
	}

	// Points a new visibility test at the player through the static actor list. A test made
	// without this helper keeps its default context, the querier.
	UEnvQueryTest_CharacterVisibility* Visibility()
	{
		UAINodeTestActorsContext::Actors = {Player};
		UEnvQueryTest_CharacterVisibility* Test = Make<UEnvQueryTest_CharacterVisibility>();
		Test->Context = UAINodeTestActorsContext::StaticClass();
		return Test;
	}

	APlayerCharacter* Player = nullptr;
	AActor* Marker = nullptr;
};
} // namespace

// Counts the collision queries of one run. A clear first line ends the work after 1 trace, a
// blocked item costs 5, and a top offset of 40 adds a further point to try, which makes 6.
TEST_F(FAIQueryTestTest, CharacterVisibilityStopsAtTheFirstClearLineAndCountsItsTraces)
{
	struct FCase
	{
		const char* Name;
		bool bWall;
		float TopOffset;
		bool bHidden;
		uint64 Traces;
	};
	const FCase Cases[] = {
		{"clear line to the centre", false, 0.f, false, 1},
		{"walled off, no top offset", true, 0.f, true, 5},
		{"walled off, with a top offset", true, 40.f, true, 6},
	};
	const FVector Item(-1000.f, 0.f, 100.f);
	for (const FCase& Case : Cases)
	{
		AActor* Wall = Case.bWall ? SpawnWall(FVector(-500.f, 0.f, 100.f), FVector(10.f, 500.f, 500.f)) : nullptr;
		UEnvQueryTest_CharacterVisibility* Test = Visibility();
		Test->TargetTopHeightOffset.DefaultValue = Case.TopOffset;
		// The counter belongs to the whole process and only the difference matters, so it is read
		// right before the run; anything that traces in between would be counted too.
		const uint64 Before = GetWorldCollisionQueryCount();
		const FTestRun Result = Run(*Test, {Item}, Marker);
		EXPECT_EQ(GetWorldCollisionQueryCount() - Before, Case.Traces) << Case.Name;
		// BoolValue true keeps the items the character is hidden from.
		EXPECT_EQ(Result.Values[0], Case.bHidden ? 1.f : 0.f) << Case.Name;
		// The default filter wants the value to be 1. With a clear line the value is 0 and the
		// item is dropped; behind the wall it is 1 and the item stays.
		EXPECT_EQ(Result.Dropped[0], !Case.bHidden) << Case.Name;
		if (Wall != nullptr)
		{
			// Without this the wall of one case would still stand in the next.
			Wall->Destroy();
		}
	}
}

// Keeps one instance across three RunTest calls, since the place to resume from is stored in the
// instance itself.
TEST_F(FAIQueryTestTest, CharacterVisibilityGoesOnFromTheNextItemWhenTheBudgetIsSpent)
{
	UEnvQueryTest_CharacterVisibility* Test = Visibility();
	FEnvQueryInstance Instance;
	Instance.World = World;
	Instance.Owner = Marker;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Instance.AddItemLocation(FVector(-1000.f, 100.f * Index, 100.f));
	}
	Instance.NumValidItems = 3;
	Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, 3);
	// A budget spent from the start: each frame does its first item only.
	Instance.Clock = [] { return 1.0; };
	// The clock stands at 1.0 and the deadline at 0.0, so time is up at every check. One item must
	// still be done per call, or the query would never end.
	Instance.Deadline = 0.0;
	for (int32 Frame = 1; Frame <= 3; ++Frame)
	{
		Test->RunTest(Instance);
		// After frame 1 the next start is item 1, after frame 2 item 2, and after frame 3 it is 3,
		// one past the last item.
		EXPECT_EQ(Instance.CurrentTestStartingItem, Frame);
		EXPECT_NE(Instance.ItemValues[Frame - 1], UEnvQueryTypes::SkippedItemValue);
		// The guard keeps the look at the next item inside the three values.
		if (Frame < 3)
		{
			EXPECT_EQ(Instance.ItemValues[Frame], UEnvQueryTypes::SkippedItemValue);
		}
	}
}

TEST_F(FAIQueryTestTest, CharacterVisibilityTakesACapsuleScaleNearZeroAsOne)
{
	// A low wall just before the character hides its centre, feet and sides; only a top point
	// high enough (at the full half height) can be seen over it.
	const float HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	const FVector Centre = Player->GetActorLocation();
	// The wall's top is half a half height above the centre. A line from the item to the full top
	// point has risen about 0.94 of a half height when it reaches the wall, and clears it. At
	// scale 0.2 it has risen only about 0.19 and is stopped.
	SpawnWall(FVector(Centre.X - 60.f, 0.f, Centre.Z - HalfHeight), FVector(10.f, 500.f, HalfHeight * 1.5f));
	const FVector Item(Centre.X - 1000.f, 0.f, Centre.Z);
	// The first member is the scale, the second whether the character counts as hidden. Scale 0
	// has to give the same answer as scale 1.
	const TPair<float, bool> Cases[] = {{0.f, false}, {1.f, false}, {0.2f, true}};
	for (const TPair<float, bool>& Case : Cases)
	{
		UEnvQueryTest_CharacterVisibility* Test = Visibility();
		Test->TargetCapsuleScale.DefaultValue = Case.Key;
		EXPECT_EQ(Run(*Test, {Item}, Marker).Values[0], Case.Value ? 1.f : 0.f) << "scale " << Case.Key;
	}
}

TEST_F(FAIQueryTestTest, CharacterVisibilityOfAQuerierThatIsNoCharacterSetsNoValue)
{
	UEnvQueryTest_CharacterVisibility* Test = Make<UEnvQueryTest_CharacterVisibility>();
	// The rest relies on this default: only with the querier as context does the marker become the
	// target to look for.
	ASSERT_EQ(Test->Context, UEnvQueryContext_Querier::StaticClass());
	const FTestRun Result = Run(*Test, {FVector(500.f, 0.f, 100.f), FVector(0.f, 500.f, 100.f)}, Marker);
	EXPECT_FALSE(Result.WasSet(0) || Result.WasSet(1));
	// An item that was given no value is not filtered out either.
	EXPECT_FALSE(Result.Dropped[0] || Result.Dropped[1]);
	EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("Character Visibility"));
}

TEST_F(FAIQueryTestTest, CrossingAnotherEnemysPathFailsTheDefaultMatch)
{
	AEnemyTestEnemy* Querier = SpawnEnemy(FVector(0.f, 2000.f, 100.f));
	SpawnEnemy(FVector(500.f, 2000.f, 100.f));
	UEnvQueryTest_CrossesAnotherEnemyPath* Test = Make<UEnvQueryTest_CrossesAnotherEnemyPath>();
	// The other enemy stands at X 500, right on the straight line from the querier to the first
	// item. The second item lies at a right angle to that line, so the way there leads past
	// nobody.
	const TArray<FVector> Items = {FVector(1000.f, 2000.f, 100.f), FVector(0.f, 3000.f, 100.f)};
	const FTestRun Result = Run(*Test, Items, Querier);
	EXPECT_TRUE(Result.Dropped[0]);
	EXPECT_FALSE(Result.Dropped[1]);
	// A querier that is no enemy crosses nothing.
	const FTestRun NoEnemy = Run(*Test, Items, Marker);
	EXPECT_FALSE(NoEnemy.Dropped[0] || NoEnemy.Dropped[1]);
	EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("require not crossing, prefer not crossing"));
}

TEST_F(FAIQueryTestTest, DistanceFromEnemiesIgnoresTheQuerierAndIsTheLargestFloatWithoutAManager)
{
	AEnemyTestEnemy* Querier = SpawnEnemy(FVector(0.f, 2000.f, 100.f));
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(600.f, 2000.f, 100.f));
	UEnvQueryTest_NearEnemyOrDestination* Test = Make<UEnvQueryTest_NearEnemyOrDestination>();
	// Scoring only, so the raw distance can be read without a filter limit having a say.
	Test->TestPurpose = EEnvTestPurpose::Score;
	// The item lies where the querier was spawned. Were the querier counted, the distance would be
	// near 0 instead of near 600.
	const FVector Item(0.f, 2000.f, 100.f);
	EXPECT_NEAR(Run(*Test, {Item}, Querier).Values[0], FVector::Dist(Item, Other->GetActorLocation()), 1e-2f);
	// Without an owner the value is still set, to the largest float, and not left at the sentinel.
	EXPECT_EQ(Run(*Test, {Item}, nullptr).Values[0], std::numeric_limits<float>::max());
}

TEST_F(FAIQueryTestTest, SameRoomOnAMapThatWasNotGeneratedPassesEveryItem)
{
	UEnvQueryTest_InSameRoom* Test = Make<UEnvQueryTest_InSameRoom>();
	// The two points are 95000 units apart, so no nearness could explain that both pass.
	const FTestRun Result = Run(*Test, {FVector(5000.f, 0.f, 0.f), FVector(-90000.f, 0.f, 0.f)}, Marker);
	EXPECT_EQ(Result.Values[0], 1.f);
	EXPECT_EQ(Result.Values[1], 1.f);
	// Without context actors the test sets nothing.
	EXPECT_FALSE(Run(*Test, {FVector::ZeroVector}, nullptr).WasSet(0));
}

TEST_F(FAIQueryTestTest, InVolumeKeepsThePointsInsideAVolumeOfTheClass)
{
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(3000.f, 0.f, 0.f), FVector(2.f, 2.f, 2.f)));
	UEnvQueryTest_InVolume* Test = Make<UEnvQueryTest_InVolume>();
	// Read before a class is chosen: the name after the colon is then empty.
	EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("Require Inside Volume\nVolume Class: "));
	Test->VolumeClass = ABlockingVolume::StaticClass();
	// The volume is centred at X 3000. The first point is 100 units from the centre and inside,
	// the second 500 units away and outside.
	const FTestRun Result = Run(*Test, {FVector(3100.f, 0.f, 0.f), FVector(3500.f, 0.f, 0.f)}, Marker);
	EXPECT_FALSE(Result.Dropped[0]);
	EXPECT_TRUE(Result.Dropped[1]);
	// Turning the wanted value round changes the wording to "Not"; the class name now appears as
	// well.
	Test->BoolValue.DefaultValue = false;
	EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("Require Not Inside Volume\nVolume Class: BlockingVolume"));
}

TEST_F(FAIQueryTestTest, RandomScoreOnlyScoresWithValuesFromZeroToOne)
{
	UEnvQueryTest_RandomScore* Test = Make<UEnvQueryTest_RandomScore>();
	EXPECT_EQ(Test->TestPurpose, EEnvTestPurpose::Score);
	// Set to filter on purpose: even so, no item may be dropped below.
	Test->TestPurpose = EEnvTestPurpose::Filter;
	// Four items at the same place, since the score does not depend on where an item lies.
	const FTestRun Result = Run(*Test, TArray<FVector>{FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector}, Marker);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_GE(Result.Values[Index], 0.f);
		EXPECT_LE(Result.Values[Index], 1.f);
		EXPECT_FALSE(Result.Dropped[Index]);
	}
}

TEST_F(FAIQueryTestTest, RelativePitchGivesOneValuePerBaseLocation)
{
	UAINodeTestPointsContext::Points = {FVector(0.f, 0.f, 0.f), FVector(0.f, 0.f, 200.f)};
	UEnvQueryTest_RelativePitchAngle* Test = Make<UEnvQueryTest_RelativePitchAngle>();
	Test->Base = UAINodeTestPointsContext::StaticClass();
	Test->TestPurpose = EEnvTestPurpose::Score;
	// 45 degrees above the first base, level with the second: the average of the two.
	EXPECT_NEAR(Run(*Test, {FVector(200.f, 0.f, 200.f)}, Marker).Values[0], 22.5f, 1e-3f);
	// Each base gives its own pitch, here 45 and 0, and the operator joins them: the smallest is 0
	// where the average was 22.5.
	Test->MultipleContextScoreOp = EEnvTestScoreOperator::MinScore;
	EXPECT_NEAR(Run(*Test, {FVector(200.f, 0.f, 200.f)}, Marker).Values[0], 0.f, 1e-3f);
	EXPECT_EQ(Test->GetDescriptionTitle().ToString(), TEXT("Relative Pitch Angle from AINodeTestPointsContext"));
	// With no base context there is nothing to measure from, so the item keeps the sentinel.
	Test->Base = nullptr;
	EXPECT_FALSE(Run(*Test, {FVector::ZeroVector}, Marker).WasSet(0));
}

TEST_F(FAIQueryTestTest, VerticalTraceHitsTheWorldInTheSignedDirection)
{
	// The top of this floor is at height 0, and the traces start 300 above it.
	SpawnWall(FVector(0.f, 3000.f, -10.f), FVector(500.f, 500.f, 10.f));
	UEnvQueryTest_VerticalTrace* Test = Make<UEnvQueryTest_VerticalTrace>();
	const FVector Above(0.f, 3000.f, 300.f);
	// A cast of -500 ends at -200 and meets the floor. One of -200 ends at 100, short of it, and
	// one of 500 goes up to 800, where nothing stands.
	const TPair<float, bool> Cases[] = {{-500.f, true}, {-200.f, false}, {500.f, false}};
	for (const TPair<float, bool>& Case : Cases)
	{
		Test->CastDistance.DefaultValue = Case.Key;
		EXPECT_EQ(Run(*Test, {Above}, Marker).Values[0], Case.Value ? 1.f : 0.f) << Case.Key;
	}
	// In the texts the sign becomes the word Down or Up, and the number is printed without it.
	Test->CastDistance.DefaultValue = -500.f;
	EXPECT_EQ(Test->GetDescriptionTitle().ToString(), TEXT("Vertical Trace Down 500.000000"));
	Test->CastDistance.DefaultValue = 250.f;
	EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("Vertical Trace Up 250.000000"));
}

TEST_F(FAIQueryTestTest, ThePlayerContextNamesTheFirstPlayerCharacterOrNothing)
{
	FEnvQueryInstance Instance;
	Instance.World = World;
	Instance.Owner = Marker;
	TArray<AActor*> Actors;
	ASSERT_TRUE(Instance.PrepareContext(UEnvQueryContext_Player::StaticClass(), Actors));
	EXPECT_EQ(Actors, TArray<AActor*>{Player});
	Player->Destroy();
	// One frame lets the removal of the player take effect before the context is asked again.
	Step();
	// A query instance remembers the contexts it has prepared, so the second question needs a new
	// instance to be answered afresh.
	FEnvQueryInstance Empty;
	Empty.World = World;
	Empty.Owner = Marker;
	EXPECT_FALSE(Empty.PrepareContext(UEnvQueryContext_Player::StaticClass(), Actors));
}
