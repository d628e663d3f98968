// The aggression ladder's decay, broadcasts and unconfigured states, and enemy sensing.
#include "EnemyDecisionTestTypes.h"
#include "EnemyWorldTest.h"

#include "Game/Enemies/Behaviors/EnemySensingComponent.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
using S = EAggressionState;

// Binds the recorder before handing the component back and leaves BeginPlay to the caller, so a
// test can act on a component that has not begun play and the change BeginPlay itself makes is
// recorded too. The recorder also holds the component, since a test compares the state seen during
// each broadcast.
UEnemyAggressionComponent* MakeLadder(UAggressionTestRecorder*& OutRecorder)
{
	UEnemyAggressionComponent* Aggression = NewObject<UEnemyAggressionComponent>();
	OutRecorder = NewObject<UAggressionTestRecorder>();
	OutRecorder->Component = Aggression;
	Aggression->OnAggressionStateChanged.AddDynamic(OutRecorder, &UAggressionTestRecorder::OnChanged);
	return Aggression;
}
}

TEST(EnemyAggressionTest, InCombatDecaysToHuntingThenAlertAndListenersStillReadTheOldState)
{
	UAggressionTestRecorder* Recorder = nullptr;
	UEnemyAggressionComponent* Aggression = MakeLadder(Recorder);
	// BeginPlay makes the first recorded change, Inactive to Unaware. That is why the count
	// further down is 2 after a single effective request.
	Aggression->BeginPlay();
	ASSERT_EQ(Aggression->GetAggressionState(), S::EAS_Unaware);
	Aggression->SetAggressionState(S::EAS_InCombat, true);
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_InCombat) << "recorded: straight there";
	Aggression->SetAggressionState(S::EAS_InCombat, false);
	EXPECT_EQ(Recorder->Changes.Num(), 2) << "a state set to itself never broadcasts";

	// 1.5 s is too short for combat to decay. The repeated request passes false, so the timer
	// keeps its 1.5 s and the next 0.51 s makes 2.01 s, enough to drop to Hunting. Had the request
	// restarted the timer, 0.51 s alone would have to do it.
	Aggression->TickComponent(1.5f, LEVELTICK_All, nullptr);
	Aggression->SetAggressionState(S::EAS_InCombat, false);
	EXPECT_EQ(Aggression->GetTimeInAggressionState(), 1.5f) << "without the reset the timer runs on";
	Aggression->TickComponent(0.51f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Hunting);
	// Hunting is timed from its own start: 9.9 s is not enough, and 0.2 s more, 10.1 s in all, is.
	// If the 2.01 s of combat still counted, this tick would already stand at 11.91 s.
	Aggression->TickComponent(9.9f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Hunting);
	Aggression->TickComponent(0.2f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Alert);
	Aggression->TickComponent(100.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Alert) << "alert does not decay";

	// Each pair is the old state and the new one. The loop compares the key with what the
	// component reported during the broadcast, so a listener needs the event's own arguments to
	// learn the new state.
	const TPair<S, S> Expected[] = {{S::EAS_Inactive, S::EAS_Unaware}, {S::EAS_Unaware, S::EAS_InCombat}, {S::EAS_InCombat, S::EAS_Hunting}, {S::EAS_Hunting, S::EAS_Alert}};
	// Fatal on purpose: the loop indexes four entries of both recorded arrays.
	ASSERT_EQ(Recorder->Changes.Num(), 4);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Recorder->Changes[Index], Expected[Index]) << Index;
		EXPECT_EQ(Recorder->StateDuringBroadcast[Index], Expected[Index].Key) << "broadcast before the store: " << Index;
	}
}

TEST(EnemyAggressionTest, AnUnrecordedStateNeverRecursesBeforeBeginPlayOrAfterAnEdit)
{
	UAggressionTestRecorder* Recorder = nullptr;
	UEnemyAggressionComponent* Aggression = MakeLadder(Recorder);
	// Before BeginPlay the lookup is empty: every request is unrecorded.
	Aggression->SetAggressionState(S::EAS_Hunting, true);
	// Stepping up or down has to look for a neighbouring state, and with an empty lookup the
	// search must end by itself and leave the state, the listeners and the active time untouched.
	Aggression->IncreaseAggressionState();
	Aggression->DecreaseAggressionState();
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Inactive);
	EXPECT_TRUE(Recorder->Changes.IsEmpty());
	EXPECT_EQ(Aggression->GetTimeActive(), 0.f);

	Aggression->BeginPlay();
	// A state added to the array after BeginPlay is in the array's ladder but has no record.
	FEnemyAggressionInfo Extra;
	Extra.AggressionState = S::EAS_Alert;
	Aggression->AggressionInfo.Reset();
	// The array now holds this one entry, while the component stands at the Unaware that BeginPlay
	// gave it.
	Aggression->AggressionInfo.Add(Extra);
	Aggression->IncreaseAggressionState();
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Alert) << "lands on the recorded state next above";
	Aggression->SetAggressionState(S::EAS_Inactive, true);
	Aggression->DecreaseAggressionState();
	EXPECT_EQ(Aggression->GetAggressionState(), S::EAS_Inactive) << "nothing below: stays";
}

TEST_F(FEnemyWorldTest, SensingReportsTheNearbyEnemiesAndTheClosestAtMostEveryInterval)
{
	APlayerCharacter* Player = PlaceHost(FVector::ZeroVector);
	UEnemySensingComponent* Sensing = NewObject<UEnemySensingComponent>(Player);
	Sensing->RegisterComponent();
	// The farther enemy is spawned first so that registration order and distance order differ: the
	// list must read Far, Near while the closest is Near. The third, at 2500, lies outside the
	// range and must be missing.
	AEnemyTestEnemy* Far = SpawnEnemy(FVector(1500.f, 0.f, 0.f));
	AEnemyTestEnemy* Near = SpawnEnemy(FVector(0.f, 800.f, 0.f));
	SpawnEnemy(FVector(2500.f, 0.f, 0.f));
	EXPECT_TRUE(Sensing->GetSensedEnemies().IsEmpty()) << "the first interval has not passed";
	Step(16);
	const TArray<AEnemyBase*> Sensed = Sensing->GetSensedEnemies();
	EXPECT_EQ(Sensed, (TArray<AEnemyBase*>{Far, Near})) << "registration order, within 2000";
	EXPECT_EQ(Sensing->GetClosestEnemy(), Near);

	// Near goes out of range right after a refresh. One step later the stored answer still names
	// it; after 15 more the list is rebuilt and Far, at 1500, is the closest left.
	Near->SetActorLocation(FVector(5000.f, 0.f, 0.f));
	Step();
	EXPECT_EQ(Sensing->GetClosestEnemy(), Near) << "within the interval the last answer stands";
	Step(15);
	EXPECT_EQ(Sensing->GetClosestEnemy(), Far);
}
