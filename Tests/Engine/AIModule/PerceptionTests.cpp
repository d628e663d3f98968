#include "AITestWorld.h"

#include "EngineUtils.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Sight.h"
#include "Perception/AISense_Sight.h"

#include <limits>

using namespace AITestWorld;

class FPerceptionTest : public FAITestWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAITestWorldTest::SetUp();
		Agent = SpawnAgent(World, AgentSpot);
		ASSERT_NE(PerceptionOf(Agent), nullptr);
	}

	TArray<AActor*> Perceived() const
	{
		TArray<AActor*> Actors;
		PerceptionOf(Agent)->GetCurrentlyPerceivedActors(nullptr, Actors);
		return Actors;
	}
	TArray<AActor*> Known() const
	{
		TArray<AActor*> Actors;
		PerceptionOf(Agent)->GetKnownPerceivedActors(UAISense_Sight::StaticClass(), Actors);
		return Actors;
	}
	void PlacePlayerAt(float Distance) { Players[0]->SetActorLocation(Agent->GetPawnViewLocation() + FVector(0.f, Distance, 0.f)); }

	AAITestAgent* Agent = nullptr;
};

TEST_F(FPerceptionTest, AnAgentSeesAPlayerInViewButNotOneBehindTheWall)
{
	Step(3);
	EXPECT_EQ(Perceived(), TArray<AActor*>({Players[0]}));
	// Nor itself, though its pawn is a sight source like any other.
	EXPECT_FALSE(Perceived().Contains(Agent));
}

// One player moved away step by step: seen within the sight radius, kept out to the lose radius,
// lost beyond it, remembered for MaxAge and then forgotten; once lost, only the sight radius
// brings it back.
TEST_F(FPerceptionTest, SightKeepsAPlayerToTheLoseRadiusAndForgetsItAfterMaxAge)
{
	struct FRow
	{
		float Distance;
		float Seconds;
		bool bPerceived;
		bool bKnown;
	};
	const FRow Rows[] = {
		{29000.f, 0.1f, true, true},
		{39000.f, 0.1f, true, true},
		{41000.f, 0.1f, false, true},
		{41000.f, AAITestPerceivingController::SightMaxAge - 0.5f, false, true},
		{41000.f, 1.f, false, false},
		{35000.f, 0.5f, false, false},
		{29000.f, 0.1f, true, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("%.0f units, %.1f s"), Row.Distance, Row.Seconds));
		PlacePlayerAt(Row.Distance);
		Step(FMath::CeilToInt(Row.Seconds / DeltaSeconds));
		EXPECT_EQ(Perceived().Contains(Players[0]), Row.bPerceived);
		EXPECT_EQ(Known().Contains(Players[0]), Row.bKnown);
	}
}

TEST_F(FPerceptionTest, ViewAngleAndAffiliationDecideWhoIsSeen)
{
	struct FRow
	{
		const TCHAR* What;
		float PeripheralAngle;
		FVector Offset;
		uint8 PlayerTeam;
		bool bSeen;
	};
	const FRow Rows[] = {
		{TEXT("ahead, narrow view"), 45.f, FVector(1000.f, 300.f, 0.f), 0, true},
		{TEXT("beside, narrow view"), 45.f, FVector(0.f, 1000.f, 0.f), 0, false},
		{TEXT("behind, all round"), 180.f, FVector(-1000.f, 0.f, 0.f), 0, true},
		{TEXT("same team"), 180.f, FVector(0.f, 1000.f, 0.f), 1, false},
		{TEXT("no team"), 180.f, FVector(0.f, 1000.f, 0.f), FGenericTeamId::NoTeam, false},
	};
	AAITestPerceivingController* Controller = AITestWorld::ControllerOf(Agent);
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		Controller->SightConfig->PeripheralVisionAngleDegrees = Row.PeripheralAngle;
		Controller->Perception->ConfigureSense(*Controller->SightConfig);
		Controller->Perception->ForgetAll();
		Players[0]->SetGenericTeamId(FGenericTeamId(Row.PlayerTeam));
		Players[0]->SetActorLocation(Agent->GetPawnViewLocation() + Row.Offset);
		Step(3);
		EXPECT_EQ(Perceived().Contains(Players[0]), Row.bSeen);
	}
}

// The agent walks round a player that stands still, with nothing else changed between the
// updates: each update sees from where the agent's eyes are then, not from where they were when
// its senses were last configured.
TEST_F(FPerceptionTest, AListenerThatMovesSeesFromWhereItIsNow)
{
	struct FRow
	{
		const TCHAR* What;
		FVector FromPlayer;
		bool bSeen;
	};
	const FRow Rows[] = {
		{TEXT("beside"), FVector(0.f, -1000.f, 0.f), false},
		{TEXT("behind it, facing it"), FVector(-3000.f, -1000.f, 0.f), true},
		{TEXT("beside again"), FVector(0.f, -1000.f, 0.f), false},
		{TEXT("behind it again"), FVector(-3000.f, -1000.f, 0.f), true},
	};
	AAITestPerceivingController* Controller = AITestWorld::ControllerOf(Agent);
	Controller->SightConfig->PeripheralVisionAngleDegrees = 45.f;
	Controller->Perception->ConfigureSense(*Controller->SightConfig);
	const FVector PlayerSpot = Agent->GetPawnViewLocation() + FVector(0.f, 1000.f, 0.f);
	Players[0]->SetActorLocation(PlayerSpot);
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		Agent->SetActorLocation(Agent->GetActorLocation() + (PlayerSpot + Row.FromPlayer - Agent->GetPawnViewLocation()));
		Step(3);
		EXPECT_EQ(Perceived().Contains(Players[0]), Row.bSeen);
	}
}

TEST_F(FPerceptionTest, ForgetAllEmptiesTheSetAndSightOffPerceivesNothing)
{
	UAIPerceptionComponent* Perception = PerceptionOf(Agent);
	Step(3);
	ASSERT_EQ(Perceived().Num(), 1);

	Perception->ForgetAll();
	EXPECT_TRUE(Perceived().IsEmpty());
	EXPECT_TRUE(Known().IsEmpty());
	// What is still in view is seen again.
	Step(3);
	EXPECT_EQ(Perceived().Num(), 1);

	Perception->SetSenseEnabled(UAISense_Sight::StaticClass(), false);
	EXPECT_TRUE(Known().IsEmpty());
	Step(30);
	EXPECT_TRUE(Perceived().IsEmpty());
	Perception->SetSenseEnabled(UAISense_Sight::StaticClass(), true);
	Step(3);
	EXPECT_EQ(Perceived().Num(), 1);
}

TEST_F(FPerceptionTest, ASourceDestroyedWhileSeenLeavesAtTheNextUpdate)
{
	Step(3);
	ASSERT_EQ(Perceived(), TArray<AActor*>({Players[0]}));
	Players[0]->Destroy();
	Step();
	EXPECT_TRUE(Perceived().IsEmpty());
	EXPECT_TRUE(Known().IsEmpty());
}

// The first listener's handler destroys a player that the second one knows, in the update in
// which both first see a third: the second forgets the destroyed player before it takes in the
// new one, so the new one takes its place in the order of what it perceives.
TEST_F(FPerceptionTest, AnActorDestroyedByAnEarlierListenersHandlerIsForgottenInTheSameUpdate)
{
	AAITestAgent* Second = SpawnAgent(World, AgentSpot + FVector(0.f, -200.f, 0.f));
	AAITestPlayer* Third = SpawnPlayer(World, HiddenSpot);
	Players[1]->SetActorLocation(OpenSpot + FVector(300.f, 0.f, 0.f));
	Step(3);
	TArray<AActor*> Before;
	PerceptionOf(Second)->GetCurrentlyPerceivedActors(nullptr, Before);
	ASSERT_EQ(Before, TArray<AActor*>({Players[0], Players[1]}));

	UAITestPerceptionListener* Destroyer = NewObject<UAITestPerceptionListener>(Agent);
	Destroyer->DestroyOnSighting = Players[0];
	PerceptionOf(Agent)->OnTargetPerceptionUpdated.AddDynamic(Destroyer, &UAITestPerceptionListener::OnTargetPerceptionUpdated);
	ASSERT_LT(PerceptionOf(Agent)->GetListenerId(), PerceptionOf(Second)->GetListenerId());
	Third->SetActorLocation(OpenSpot + FVector(600.f, 0.f, 0.f));
	Step();
	TArray<AActor*> After;
	PerceptionOf(Second)->GetCurrentlyPerceivedActors(nullptr, After);
	EXPECT_EQ(After, TArray<AActor*>({Third, Players[1]}));
}

TEST_F(FPerceptionTest, TheEventsTellFirstSightingAndLossOnce)
{
	UAITestPerceptionListener* Listener = NewObject<UAITestPerceptionListener>(Agent);
	UAIPerceptionComponent* Perception = PerceptionOf(Agent);
	Perception->OnTargetPerceptionUpdated.AddDynamic(Listener, &UAITestPerceptionListener::OnTargetPerceptionUpdated);
	Perception->OnPerceptionUpdated.AddDynamic(Listener, &UAITestPerceptionListener::OnPerceptionUpdated);

	Step(10);
	PlacePlayerAt(50000.f);
	Step(10);

	ASSERT_EQ(Listener->TargetEvents.Num(), 2);
	EXPECT_EQ(Listener->TargetEvents[0], (TPair<AActor*, bool>(Players[0], true)));
	EXPECT_EQ(Listener->TargetEvents[1], (TPair<AActor*, bool>(Players[0], false)));
	ASSERT_EQ(Listener->UpdateEvents.Num(), 2);
	EXPECT_EQ(Listener->UpdateEvents[0], TArray<AActor*>({Players[0]}));
}

// Many agents share the frame's traces: none spends more than the budget, and all see in the end.
TEST_F(FAITestWorldTest, SightSpendsAtMostItsTraceBudgetAFrame)
{
	const TArray<AAITestAgent*> Agents = SpawnAgents(10, FVector(-1800.f, 1200.f, 0.f), FVector(300.f, 0.f, 0.f));
	Step();
	UAISense_Sight* Sight = Cast<UAISense_Sight>(UAIPerceptionSystem::GetCurrent(World)->GetSense(FAISenseID::FromSenseClass(UAISense_Sight::StaticClass())));
	ASSERT_NE(Sight, nullptr);
	int32 MostTraces = 0;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Step();
		MostTraces = FMath::Max(MostTraces, Sight->GetTracesLastUpdate());
	}
	EXPECT_EQ(MostTraces, Sight->MaxTracesPerTick);
	for (const AAITestAgent* Each : Agents)
	{
		TArray<AActor*> Actors;
		PerceptionOf(Each)->GetCurrentlyPerceivedActors(nullptr, Actors);
		EXPECT_TRUE(Actors.Contains(Players[0]));
	}
}

TEST(FAIStimulusTest, AgesNeverGoNegativeAndOnlyALostStimulusExpires)
{
	const FAISenseID Sight = FAISenseID::FromSenseClass(UAISense_Sight::StaticClass());
	FAIStimulus Seen(Sight, 1.f, FVector::ZeroVector, FVector::ZeroVector, true);
	Seen.SetExpirationAge(1.f);
	EXPECT_TRUE(Seen.AgeStimulus(-5.f));
	EXPECT_EQ(Seen.Age, 0.f);
	EXPECT_TRUE(Seen.AgeStimulus(2.f));
	Seen.MarkNoLongerSensed();
	EXPECT_FALSE(Seen.AgeStimulus(0.f));
	EXPECT_FALSE(Seen.AgeStimulus(std::numeric_limits<float>::quiet_NaN()));
	EXPECT_EQ(Seen.Age, 2.f);
}
