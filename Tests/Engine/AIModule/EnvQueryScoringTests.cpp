/*
 * Runs environment queries through the query manager and checks which items come back, in what
 * order and with what scores. A test builds a query from a generator and query tests, executes it
 * for Querier, and steps the world until Listener has heard a result. The manager's time budget
 * and clock are replaced where a query has to stretch over several frames. Results pile up in
 * Listener during a test, so code that waits for an answer compares counts instead of looking for
 * a first entry.
 */
#include "AIMoveTestWorld.h"
#include "BehaviorTree/BlackboardData.h"
#include "DataProviders/AIDataProvider_QueryParams.h"
#include "EQSTestTypes.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/EQSParametrizedQueryExecutionRequest.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_Donut.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Distance.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Trace.h"

// Holds the world, the querier and the listener that the query tests share, with helpers to build
// a query and run it to its end.
class FEnvQueryScoringTest : public FAIMoveWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAIMoveWorldTest::SetUp();
		Listener = NewObject<UAITestQueryListener>(World);
		// The fixture's plain pointer does not keep the object alive through garbage collection;
		// rooting it does, until TearDown removes the root.
		Listener->AddToRoot();
		Querier = Spawn(FVector(-1500.f, -1500.f, 0.f));
		Manager = UEnvQueryManager::GetCurrent(World);
	}

	virtual void TearDown() override
	{
		Listener->RemoveFromRoot();
		FAIMoveWorldTest::TearDown();
	}

	// Wraps the generator and tests in a query with a single option, so there is no other option
	// to fall back on when no item survives.
	UEnvQuery* MakeQuery(UEnvQueryGenerator* Generator, const TArray<UEnvQueryTest*>& Tests)
	{
		UEnvQuery* Query = NewObject<UEnvQuery>(World);
		UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
		Option->Generator = Generator;
		Option->Tests = Tests;
		Query->Options.Add(Option);
		return Query;
	}

	// PointsAlongX(5, 100) gives X 0, 100, 200, 300 and 400, with Y and Z at zero.
	UAITestGenerator* PointsAlongX(int32 Count, float Step)
	{
		UAITestGenerator* Generator = NewObject<UAITestGenerator>(World);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Generator->Points.Add(FVector(Index * Step, 0.f, 0.f));
		}
		return Generator;
	}

	// Runs the query to its answer (or MaxFrames) and gives the last result heard.
	TSharedPtr<FEnvQueryResult> RunToAnswer(UEnvQuery* Query, EEnvQueryRunMode::Type Mode = EEnvQueryRunMode::AllMatching, int32* OutFrames = nullptr)
	{
		// Counted before Execute, so that an answer given during that call is noticed too and
		// leaves the frame count at zero.
		const int32 Before = Listener->Results.Num();
		FEnvQueryRequest(Query, Querier).Execute(Mode, Listener, &UAITestQueryListener::OnQueryFinished);
		int32 Frames = 0;
		while (Listener->Results.Num() == Before && Frames < 1000)
		{
			Step();
			++Frames;
		}
		if (OutFrames != nullptr)
		{
			*OutFrames = Frames;
		}
		// Null when the frame limit ran out first, so callers check the pointer before reading the
		// result.
		return Listener->Results.Num() > Before ? Listener->Results.Last() : nullptr;
	}

	// Keeps the order of the result, which lets one array comparison check both the surviving
	// items and their ranking.
	static TArray<float> Xs(const FEnvQueryResult& Result)
	{
		TArray<float> Out;
		for (int32 Index = 0; Index < Result.Items.Num(); ++Index)
		{
			Out.Add(Result.GetItemAsLocation(Index).X);
		}
		return Out;
	}

	UAITestQueryListener* Listener = nullptr;
	AAITestCharacter* Querier = nullptr;
	UEnvQueryManager* Manager = nullptr;
};

TEST_F(FEnvQueryScoringTest, FloatTestsFilterAndScoreByPurposeFilterEquationAndClamp)
{
	using namespace EEnvTestPurpose;
	using namespace EEnvTestFilterType;
	struct FCase
	{
		EEnvTestPurpose::Type Purpose;
		EEnvTestFilterType::Type Filter;
		float Min, Max;
		EEnvTestScoreEquation::Type Equation;
		// The sign turns the ranking round and the size drops out of the final scores: -2 with
		// Linear expects the same scores as InverseLinear with 1.
		float Factor;
		EEnvQueryTestClamping::Type ClampMin;
		// Best score first. The filter-only cases expect a score of 1 for the items that stay, in
		// generator order.
		TArray<float> ExpectedXs;
		// With Square, X 300 out of a highest 400 is 0.75, and 0.75 squared gives 0.5625. With
		// Range 100 to 300, X 200 lies halfway and scores 0.5.
		TArray<float> ExpectedScores;
	};
	// Items at X 0, 100, 200, 300, 400; the test's value is X.
	const FCase Cases[] = {
		{FilterAndScore, Range, 100.f, 300.f, EEnvTestScoreEquation::Linear, 1.f, EEnvQueryTestClamping::None, {300.f, 200.f, 100.f}, {1.f, 0.5f, 0.f}},
		{Filter, Minimum, 250.f, 0.f, EEnvTestScoreEquation::Linear, 1.f, EEnvQueryTestClamping::None, {300.f, 400.f}, {1.f, 1.f}},
		{Filter, Maximum, 0.f, 100.f, EEnvTestScoreEquation::Linear, 1.f, EEnvQueryTestClamping::None, {0.f, 100.f}, {1.f, 1.f}},
		{Score, Range, 0.f, 0.f, EEnvTestScoreEquation::InverseLinear, 1.f, EEnvQueryTestClamping::None, {0.f, 100.f, 200.f, 300.f, 400.f}, {1.f, 0.75f, 0.5f, 0.25f, 0.f}},
		{Score, Range, 0.f, 0.f, EEnvTestScoreEquation::Linear, -2.f, EEnvQueryTestClamping::None, {0.f, 100.f, 200.f, 300.f, 400.f}, {1.f, 0.75f, 0.5f, 0.25f, 0.f}},
		{Score, Range, 0.f, 0.f, EEnvTestScoreEquation::Square, 1.f, EEnvQueryTestClamping::None, {400.f, 300.f, 200.f, 100.f, 0.f}, {1.f, 0.5625f, 0.25f, 0.0625f, 0.f}},
		// Values below the clamp all score as the clamp: ties keep the generator's order.
		{Score, Range, 0.f, 0.f, EEnvTestScoreEquation::Linear, 1.f, EEnvQueryTestClamping::SpecifiedValue, {400.f, 300.f, 0.f, 100.f, 200.f}, {1.f, 0.5f, 0.f, 0.f, 0.f}},
	};
	for (const FCase& Case : Cases)
	{
		UEQSTestValueX* Test = NewObject<UEQSTestValueX>(World);
		Test->TestPurpose = Case.Purpose;
		Test->FilterType = Case.Filter;
		Test->FloatValueMin.DefaultValue = Case.Min;
		Test->FloatValueMax.DefaultValue = Case.Max;
		Test->ScoringEquation = Case.Equation;
		Test->ScoringFactor.DefaultValue = Case.Factor;
		Test->ClampMinType = Case.ClampMin;
		// Set for each case but used only where ClampMinType is SpecifiedValue. There X 0, 100 and
		// 200 all count as 200 and score 0, while 300 gives (300 - 200) / (400 - 200) = 0.5.
		Test->ScoreClampMin.DefaultValue = 200.f;
		TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(PointsAlongX(5, 100.f), {Test}));
		ASSERT_TRUE(Result.IsValid() && Result->IsSuccessful());
		EXPECT_EQ(Xs(*Result), Case.ExpectedXs);
		// Bounded by both arrays, so a wrong number of items is reported by the comparison above
		// and not by a read past the end.
		for (int32 Index = 0; Index < Case.ExpectedScores.Num() && Index < Result->Items.Num(); ++Index)
		{
			EXPECT_NEAR(Result->GetItemScore(Index), Case.ExpectedScores[Index], 1e-5f) << Index;
		}
	}
}

TEST_F(FEnvQueryScoringTest, BooleanMatchesAndMultipleContextOperatorsDecideWhichItemsStay)
{
	struct FCase
	{
		bool bBoolTest;
		// Read by the boolean cases only, just as FilterOp matters only to the float ones.
		bool bWanted;
		// X 100 is 100 from one context and 300 from the other, so it stays under AnyPass and goes
		// under AllPass. X 200 is 200 from both and fails either way.
		EEnvTestFilterOperator::Type FilterOp;
		TArray<float> ExpectedXs;
	};
	// The float test measures each item's X distance to 0 and to 400 and keeps those up to 100.
	const FCase Cases[] = {
		{true, true, EEnvTestFilterOperator::AllPass, {0.f, 200.f, 400.f}},
		{true, false, EEnvTestFilterOperator::AllPass, {100.f, 300.f}},
		{false, true, EEnvTestFilterOperator::AnyPass, {0.f, 100.f, 300.f, 400.f}},
		{false, true, EEnvTestFilterOperator::AllPass, {}},
	};
	for (const FCase& Case : Cases)
	{
		UEnvQueryTest* Test = nullptr;
		if (Case.bBoolTest)
		{
			UEQSTestEvenX* Even = NewObject<UEQSTestEvenX>(World);
			Even->BoolValue.DefaultValue = Case.bWanted;
			Test = Even;
		}
		else
		{
			UEQSTestValueX* Near = NewObject<UEQSTestValueX>(World);
			Near->Contexts = {0.f, 400.f};
			Near->TestPurpose = EEnvTestPurpose::Filter;
			Near->FilterType = EEnvTestFilterType::Maximum;
			Near->FloatValueMax.DefaultValue = 100.f;
			Near->MultipleContextFilterOp = Case.FilterOp;
			Test = Near;
		}
		Test->TestPurpose = EEnvTestPurpose::Filter;
		TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(PointsAlongX(5, 100.f), {Test}));
		ASSERT_TRUE(Result.IsValid());
		if (Case.ExpectedXs.IsEmpty())
		{
			// A query left without items ends as Failed, so the empty case is checked by its
			// status.
			EXPECT_EQ(Result->Status, EEnvQueryStatus::Failed);
			continue;
		}
		EXPECT_EQ(Xs(*Result), Case.ExpectedXs);
	}
}

TEST_F(FEnvQueryScoringTest, AQueryResumedAcrossFramesScoresAsOneUnboundedRun)
{
	// Builds a fresh but identical query for each run, so the two results can be compared item by
	// item.
	auto MakeBigQuery = [this] {
		UEQSTestValueX* Along = NewObject<UEQSTestValueX>(World);
		Along->TestPurpose = EEnvTestPurpose::Score;
		UEnvQueryTest_Distance* Distance = NewObject<UEnvQueryTest_Distance>(World);
		Distance->TestPurpose = EEnvTestPurpose::FilterAndScore;
		Distance->FilterType = EEnvTestFilterType::Maximum;
		// Far enough to filter nothing out: the items lie less than 7000 from the querier, so all
		// 500 go through both tests.
		Distance->FloatValueMax.DefaultValue = 40000.f;
		Distance->ScoringFactor.DefaultValue = -0.5f;
		UAITestGenerator* Generator = PointsAlongX(500, 10.f);
		for (int32 Index = 0; Index < Generator->Points.Num(); ++Index)
		{
			// 37 and 500 share no factor, so the 500 items get 500 different Y values in a
			// scattered but repeatable order.
			Generator->Points[Index].Y = float((Index * 37) % 500);
		}
		return MakeQuery(Generator, {Along, Distance});
	};
	// A negative budget means no time limit, which gives the reference result.
	Manager->SetMaxAllowedTestingTime(-1.0);
	int32 UnboundedFrames = 0;
	TSharedPtr<FEnvQueryResult> Unbounded = RunToAnswer(MakeBigQuery(), EEnvQueryRunMode::AllMatching, &UnboundedFrames);
	ASSERT_TRUE(Unbounded.IsValid() && Unbounded->IsSuccessful());
	EXPECT_EQ(UnboundedFrames, 2);

	// Each reading of the clock takes a microsecond: a 50 µs budget covers about 50 items a frame.
	double Now = 0.0;
	Manager->SetClock([&Now] { return Now += 1e-6; });
	Manager->SetMaxAllowedTestingTime(50e-6);
	int32 BoundedFrames = 0;
	TSharedPtr<FEnvQueryResult> Bounded = RunToAnswer(MakeBigQuery(), EEnvQueryRunMode::AllMatching, &BoundedFrames);
	ASSERT_TRUE(Bounded.IsValid() && Bounded->IsSuccessful());
	// Two tests over 500 items make 1000 item checks, about 20 frames at 50 a frame; 15 leaves
	// some margin.
	EXPECT_GT(BoundedFrames, 15);
	// Fatal on a mismatch, because the loop below uses one index for both results.
	ASSERT_EQ(Bounded->Items.Num(), Unbounded->Items.Num());
	for (int32 Index = 0; Index < Bounded->Items.Num(); ++Index)
	{
		ASSERT_EQ(Bounded->GetItemAsLocation(Index), Unbounded->GetItemAsLocation(Index)) << Index;
		ASSERT_FLOAT_EQ(Bounded->GetItemScore(Index), Unbounded->GetItemScore(Index)) << Index;
	}
	// Drops the lambda, which refers to the local Now, before that variable goes out of scope.
	Manager->SetClock(nullptr);
}

TEST_F(FEnvQueryScoringTest, AQueryWhoseOwnerDiesMidRunEndsWithOwnerLost)
{
	double Now = 0.0;
	Manager->SetClock([&Now] { return Now += 1e-6; });
	// About 20 items a frame, so 500 items need some 25 frames and the query is still running
	// after the three steps below.
	Manager->SetMaxAllowedTestingTime(20e-6);
	UEQSTestValueX* Along = NewObject<UEQSTestValueX>(World);
	FEnvQueryRequest(MakeQuery(PointsAlongX(500, 10.f), {Along}), Querier).Execute(EEnvQueryRunMode::SingleResult, Listener, &UAITestQueryListener::OnQueryFinished);
	Step(3);
	ASSERT_EQ(Listener->Results.Num(), 0);
	Querier->Destroy();
	Step();
	// Losing the owner still produces an answer: the listener hears exactly one result, and the
	// manager no longer counts the query as running.
	ASSERT_EQ(Listener->Results.Num(), 1);
	EXPECT_EQ(Listener->Results[0]->Status, EEnvQueryStatus::OwnerLost);
	EXPECT_EQ(Manager->GetNumRunningQueries(), 0);
	Manager->SetClock(nullptr);
}

class FEnvQueryDonutTest : public FEnvQueryScoringTest
{
protected:
	// Without projection the points stay where the generator put them, so counts and radii do not
	// depend on the floor or the navigation data.
	UEnvQueryGenerator_Donut* NewDonut(EEnvQueryTrace::Type Trace = EEnvQueryTrace::None)
	{
		UEnvQueryGenerator_Donut* Donut = NewObject<UEnvQueryGenerator_Donut>(World);
		Donut->ProjectionData.TraceMode = Trace;
		return Donut;
	}
};

TEST_F(FEnvQueryDonutTest, RingsAndArcsGiveTheirPointsAndBadSettingsOrContextsGiveNone)
{
	struct FCase
	{
		float ArcAngle;
		bool bDefineArc;
		float Inner, Outer;
		int32 Rings;
		// Three rings of eight points give 24, and the 90 degree arc keeps three points on each
		// ring, giving 9. An inner radius of zero, or one larger than the outer, gives no items
		// and a failed query.
		int32 ExpectedItems;
	};
	const FCase Cases[] = {
		{360.f, false, 300.f, 1000.f, 3, 24},
		// Facing the querier's yaw (0): the sections at 0 and ±45 degrees.
		{90.f, true, 300.f, 1000.f, 3, 9},
		{360.f, false, 300.f, 300.f, 1, 8},
		{360.f, false, 0.f, 1000.f, 3, 0},
		{360.f, false, 1200.f, 1000.f, 3, 0},
	};
	for (const FCase& Case : Cases)
	{
		UEnvQueryGenerator_Donut* Donut = NewDonut();
		Donut->ArcAngle.DefaultValue = Case.ArcAngle;
		Donut->bDefineArc = Case.bDefineArc;
		Donut->ArcDirection.DirMode = EEnvDirection::Rotation;
		Donut->InnerRadius.DefaultValue = Case.Inner;
		Donut->OuterRadius.DefaultValue = Case.Outer;
		Donut->NumberOfRings.DefaultValue = Case.Rings;
		TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(Donut, {}));
		ASSERT_TRUE(Result.IsValid());
		EXPECT_EQ(Result->Items.Num(), Case.ExpectedItems);
		EXPECT_EQ(Result->IsSuccessful(), Case.ExpectedItems > 0);
		for (int32 Index = 0; Index < Result->Items.Num(); ++Index)
		{
			const float Distance = FVector::Dist2D(Result->GetItemAsLocation(Index), Querier->GetActorLocation());
			// Three rings from 300 to 1000 are evenly spaced, with the middle one at (300 + 1000)
			// / 2 = 650. The single-ring case has only the 300.
			EXPECT_TRUE(FMath::IsNearlyEqual(Distance, 300.f, 0.1f) || FMath::IsNearlyEqual(Distance, 650.f, 0.1f) || FMath::IsNearlyEqual(Distance, 1000.f, 0.1f)) << Distance;
		}
	}

	// A centre that is not a number has to end in a failed query, not in items at invalid
	// locations.
	UEQSTestPointsContext::Points = {FVector(NAN, 0.f, 0.f)};
	UEnvQueryGenerator_Donut* AroundNothing = NewDonut();
	AroundNothing->Center = UEQSTestPointsContext::StaticClass();
	TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(AroundNothing, {}));
	ASSERT_TRUE(Result.IsValid());
	EXPECT_EQ(Result->Status, EEnvQueryStatus::Failed);
	EXPECT_EQ(Result->Items.Num(), 0);
}

TEST_F(FEnvQueryDonutTest, TheArcBisectorFollowsItsDirectionAndLimitsTheAllowedAngles)
{
	UEnvQueryGenerator_Donut* Donut = NewDonut();
	struct FCase
	{
		// The range is the full width of the arc, half on each side of the bisector: 10 lies
		// within 45 of 0, and 50 does not. -170 and 170 are only 20 apart across the half turn, so
		// a range of 60 allows them. With bConstrain false the angle does not matter.
		float TestDeg, BisectDeg, RangeDeg;
		bool bConstrain;
		bool bAllowed;
	};
	const FCase Cases[] = {
		{10.f, 0.f, 90.f, true, true},
		{50.f, 0.f, 90.f, true, false},
		{-170.f, 170.f, 60.f, true, true},
		{180.f, 0.f, 90.f, false, true},
	};
	for (const FCase& Case : Cases)
	{
		// The tested angle is passed in radians, the bisector and range in degrees.
		EXPECT_EQ(Donut->IsAngleAllowed(FMath::DegreesToRadians(Case.TestDeg), Case.BisectDeg, Case.RangeDeg, Case.bConstrain), Case.bAllowed) << Case.TestDeg;
	}

	// Two points: the line from the querier towards (x, y + 1000) points along +Y.
	UEQSTestPointsContext::Points = {Querier->GetActorLocation() + FVector(0.f, 1000.f, 0.f)};
	Donut->bDefineArc = true;
	Donut->ArcDirection.DirMode = EEnvDirection::TwoPoints;
	Donut->ArcDirection.LineTo = UEQSTestPointsContext::StaticClass();
	// Ring points are 45 degrees apart, so an arc of 10 keeps only the one on the bisector.
	Donut->ArcAngle.DefaultValue = 10.f;
	Donut->NumberOfRings.DefaultValue = 1;
	TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(Donut, {}));
	ASSERT_TRUE(Result.IsValid() && Result->Items.Num() == 1);
	// A single ring sits at the inner radius, 300 here, so the whole distance shows up along +Y.
	EXPECT_NEAR(Result->GetItemAsLocation(0).Y - Querier->GetActorLocation().Y, 300.f, 0.1f);
}

TEST_F(FEnvQueryDonutTest, ProjectedPointsLandOnTheNavigationDataOrTheGround)
{
	for (const EEnvQueryTrace::Type Mode : {EEnvQueryTrace::Navigation, EEnvQueryTrace::Geometry})
	{
		UEnvQueryGenerator_Donut* Donut = NewDonut(Mode);
		Donut->ProjectionData.PostProjectionVerticalOffset = 5.f;
		// The outer ring runs off the 40 m floor on the querier's side: those points land nowhere.
		Donut->InnerRadius.DefaultValue = 300.f;
		Donut->OuterRadius.DefaultValue = 2500.f;
		Donut->NumberOfRings.DefaultValue = 2;
		TSharedPtr<FEnvQueryResult> Result = RunToAnswer(MakeQuery(Donut, {}));
		ASSERT_TRUE(Result.IsValid() && Result->IsSuccessful());
		// The inner ring keeps its 8 points. Of the outer ring only those at 0, 45 and 90 degrees
		// stay on the floor, for example (1000, -1500) at 0 degrees, which makes 11.
		EXPECT_EQ(Result->Items.Num(), 11);
		for (int32 Index = 0; Index < Result->Items.Num(); ++Index)
		{
			EXPECT_NEAR(Result->GetItemAsLocation(Index).Z, 5.f, 30.f) << int32(Mode);
		}
	}
}

TEST_F(FEnvQueryScoringTest, DataProvidersReadTheQueryParametersTheyAreBoundTo)
{
	UEnvQueryGenerator_Donut* Donut = NewObject<UEnvQueryGenerator_Donut>(World);
	Donut->ProjectionData.TraceMode = EEnvQueryTrace::None;
	Donut->NumberOfRings.DefaultValue = 1;
	UAIDataProvider_QueryParams* Param = NewObject<UAIDataProvider_QueryParams>(Donut);
	Param->ParamName = TEXT("Radius");
	Donut->InnerRadius.DataBinding = Param;
	// Names the provider's property that supplies the value.
	Donut->InnerRadius.DataField = TEXT("FloatValue");
	// A bound value describes its source, while an unbound one prints its default.
	EXPECT_EQ(Donut->InnerRadius.ToString(), TEXT("QueryParam.Radius"));
	EXPECT_EQ(Donut->OuterRadius.ToString(), TEXT("1000.0"));
	EXPECT_EQ(Donut->NumberOfRings.ToString(), TEXT("1"));

	// The request supplies 500 under the name the provider looks up. With one ring, the item's
	// distance shows directly which radius was used.
	FEnvQueryRequest(MakeQuery(Donut, {}), Querier).SetFloatParam(TEXT("Radius"), 500.f).Execute(EEnvQueryRunMode::SingleResult, Listener, &UAITestQueryListener::OnQueryFinished);
	Step(2);
	ASSERT_EQ(Listener->Results.Num(), 1);
	ASSERT_TRUE(Listener->Results[0]->IsSuccessful());
	EXPECT_NEAR(FVector::Dist2D(Listener->Results[0]->GetItemAsLocation(0), Querier->GetActorLocation()), 500.f, 0.1f);
}

TEST_F(FEnvQueryScoringTest, AParametrizedRequestRunsOnlyOnceInitialisedAndAnAbortedOneNeverAnswers)
{
	FEQSParametrizedQueryExecutionRequest Request;
	Request.QueryTemplate = MakeQuery(PointsAlongX(3, 100.f), {});
	Request.RunMode = EEnvQueryRunMode::AllMatching;
	FQueryFinishedSignature Finished = FQueryFinishedSignature::CreateUObject(Listener, &UAITestQueryListener::OnQueryFinished);
	// Before initialisation no query starts, and the invalid ID is the only sign of it.
	EXPECT_EQ(Request.Execute(*Querier, nullptr, Finished), INDEX_NONE);

	Request.InitForOwnerAndBlackboard(*Querier, nullptr);
	const int32 Answered = Request.Execute(*Querier, nullptr, Finished);
	// The same request can be executed again; each call starts a query with its own ID, so one can
	// be aborted without touching the other.
	const int32 Aborted = Request.Execute(*Querier, nullptr, Finished);
	EXPECT_GE(Answered, 0);
	EXPECT_GE(Aborted, 0);
	EXPECT_TRUE(Manager->AbortQuery(Aborted));
	Step(3);
	// One result after three steps, carrying the ID of the first query, shows that the aborted one
	// stayed silent. With no tests, the three generated points all come back.
	ASSERT_EQ(Listener->Results.Num(), 1);
	EXPECT_EQ(Listener->Results[0]->QueryID, Answered);
	EXPECT_EQ(Listener->Results[0]->Items.Num(), 3);
}

TEST_F(FEnvQueryScoringTest, TestsDescribeTheirParametersAndContexts)
{
	UEnvQueryTest_Distance* Distance = NewObject<UEnvQueryTest_Distance>(World);
	Distance->FilterType = EEnvTestFilterType::Minimum;
	Distance->FloatValueMin.DefaultValue = 300.f;
	// Only the filter was set here, so the scoring half of the text comes from the defaults.
	EXPECT_EQ(Distance->DescribeFloatTestParams().ToString(), TEXT("filter: at least 300.0; score: linear x1.0"));
	EXPECT_EQ(Distance->GetDescriptionTitle().ToString(), TEXT("Distance: to Querier"));
	UEnvQueryTest_Trace* Trace = NewObject<UEnvQueryTest_Trace>(World);
	Trace->BoolValue.DefaultValue = false;
	// A wanted value of false puts "not" into both the filter and the score part.
	EXPECT_EQ(Trace->DescribeBoolTestParams(TEXT("hit")).ToString(), TEXT("require not hit, prefer not hit"));
	EXPECT_EQ(UEnvQueryTypes::DescribeContext(nullptr).ToString(), TEXT("None"));
}
