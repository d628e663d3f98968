/*
 * Checks when an environment query answers and whom it tells. A test builds a query around a set
 * of points, executes it with a bound listener, steps the world and counts the results that
 * listener has gathered. Answers come on a later frame, so nothing can be expected before
 * stepping. The fixture's listener lives from SetUp to TearDown and is shared by the queries of a
 * test.
 */
#include "AIMoveTestWorld.h"

#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"

class FEnvQueryTest : public FAIMoveWorldTest
{
protected:
	UEnvQuery* MakeQuery(const TArray<FVector>& Points, bool bWithGenerator = true)
	{
		UEnvQuery* Query = NewObject<UEnvQuery>(World);
		UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
		// Leaving the generator out and giving one with no points are two separate ways to end up
		// without items; AQueryWithoutItemsFails runs both.
		if (bWithGenerator)
		{
			UAITestGenerator* Generator = NewObject<UAITestGenerator>(Option);
			Generator->Points = Points;
			Option->Generator = Generator;
		}
		Query->Options.Add(Option);
		return Query;
	}

	UAITestQueryListener* Listener = nullptr;

	// Rooted: nothing reflected holds the listener, and a test that collects garbage would free it.
	virtual void SetUp() override
	{
		// The base fixture goes first because World is the listener's outer.
		FAIMoveWorldTest::SetUp();
		Listener = NewObject<UAITestQueryListener>(World);
		Listener->AddToRoot();
	}

	virtual void TearDown() override
	{
		Listener->RemoveFromRoot();
		FAIMoveWorldTest::TearDown();
	}
};

TEST_F(FEnvQueryTest, AQueryAnswersOnALaterFrame)
{
	AAITestCharacter* Querier = Spawn(FVector(-1000.f, 0.f, 0.f));
	const FVector Point(100.f, 200.f, 0.f);
	const int32 Id = FEnvQueryRequest(MakeQuery({Point, FVector(5.f, 5.f, 5.f)}), Querier).Execute(EEnvQueryRunMode::SingleResult, Listener, &UAITestQueryListener::OnQueryFinished);
	ASSERT_NE(Id, INDEX_NONE);
	EXPECT_EQ(Listener->Results.Num(), 0);
	// The frame it was asked in ends without an answer.
	Step();
	EXPECT_EQ(Listener->Results.Num(), 0);
	Step();
	ASSERT_EQ(Listener->Results.Num(), 1);
	EXPECT_TRUE(Listener->Results[0]->IsSuccessful());
	EXPECT_EQ(Listener->Results[0]->QueryID, Id);
	ASSERT_EQ(Listener->Results[0]->Items.Num(), 1);
	EXPECT_EQ(Listener->Results[0]->GetItemAsLocation(0), Point);
	// Three more frames show that an answered query does not call back again.
	Step(3);
	EXPECT_EQ(Listener->Results.Num(), 1);
}

TEST_F(FEnvQueryTest, AQueryWithoutItemsFails)
{
	AAITestCharacter* Querier = Spawn(FVector(-1000.f, 0.f, 0.f));
	FEnvQueryRequest(MakeQuery({}, false), Querier).Execute(EEnvQueryRunMode::SingleResult, Listener, &UAITestQueryListener::OnQueryFinished);
	FEnvQueryRequest(MakeQuery({}), Querier).Execute(EEnvQueryRunMode::AllMatching, Listener, &UAITestQueryListener::OnQueryFinished);
	Step(2);
	// Failure is reported through the same callback as success, in both run modes, so two results
	// must arrive.
	ASSERT_EQ(Listener->Results.Num(), 2);
	for (const TSharedPtr<FEnvQueryResult>& Result : Listener->Results)
	{
		EXPECT_EQ(Result->Status, EEnvQueryStatus::Failed);
		EXPECT_EQ(Result->Items.Num(), 0);
	}
}

TEST_F(FEnvQueryTest, AnAbortedQueryOrAGoneListenerHearsNothing)
{
	AAITestCharacter* Querier = Spawn(FVector(-1000.f, 0.f, 0.f));
	UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(World);
	const int32 Aborted = FEnvQueryRequest(MakeQuery({FVector::ZeroVector}), Querier).Execute(EEnvQueryRunMode::SingleResult, Listener, &UAITestQueryListener::OnQueryFinished);
	EXPECT_TRUE(Manager->AbortQuery(Aborted));
	// The first abort used the id up, so a second one has nothing to find.
	EXPECT_FALSE(Manager->AbortQuery(Aborted));

	UAITestQueryListener* Gone = NewObject<UAITestQueryListener>(World);
	FEnvQueryRequest(MakeQuery({FVector::ZeroVector}), Querier).Execute(EEnvQueryRunMode::SingleResult, Gone, &UAITestQueryListener::OnQueryFinished);
	// The object is collected while its query is still pending, so the callback's target is gone
	// by the time an answer is due. The rooted Listener survives the same collection.
	Gone->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Step(3);
	EXPECT_EQ(Listener->Results.Num(), 0);
	// The query with the dead listener must also be retired, not left running.
	EXPECT_EQ(Manager->GetNumRunningQueries(), 0);
}
