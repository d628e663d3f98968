// The tentacle state machine: timers, phases and the return to the default, damage and
// aggression, the enter and leave sounds, the effects' parameters; on one host enemy with one
// tentacle effect, and on a host and client pair for the multicast.
#include "EnemyTentacleTestTypes.h"
#include "EnemyWorldTest.h"

#include "AkComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "KZWParticleComponent.h"
#include "Net/NetPairTest.h"

#include <gtest/gtest.h>

namespace
{
using EState = ETentacleState;
// Length of one hand-driven tick, in seconds. Passed straight to TickTentacleState, 60 of them
// make 1 s and 121 make about 2.017 s, just past a 2 s timer.
constexpr float TentacleFrame = 1.f / 60.f;

// Spawns one enemy per test and gives its tentacles a single effect, so what the state machine
// pushes out can be read back from that effect's parameters.
class FEnemyTentacleTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Enemy = Cast<AEnemyTestTentacleEnemy>(SpawnEnemy(FVector(500.f, 0.f, 100.f), nullptr, AEnemyTestTentacleEnemy::StaticClass()));
		// A fatal failure here ends SetUp and keeps the test body from running, so neither goes on
		// to use a null enemy.
		ASSERT_NE(Enemy, nullptr);
		Tentacles = Enemy->Tentacles;
		Effect = NewObject<UKZWParticleComponent>(Enemy);
		Effect->RegisterComponent();
		Tentacles->AddTentacleParticle(Effect);
	}

	// A parameter that was never written reads as INT32_MIN here and as -1 below. No check expects
	// those values, so a missing parameter fails instead of passing for a state or phase of 0.
	int32 IntParameter(const TCHAR* Name) const { return Effect->FindParameter(Name) != nullptr ? Effect->FindParameter(Name)->Int : INT32_MIN; }
	float FloatParameter(const TCHAR* Name) const { return Effect->FindParameter(Name) != nullptr ? Effect->FindParameter(Name)->GetFloat() : -1.f; }
	// Fires the health component's delegate directly with a default damage event, so a test sees
	// the reaction of whoever listens without staging real damage.
	void Hit() { Enemy->GetHealthComponent()->OnDamageTaken.Broadcast(Enemy, FCorvainDamageEvent()); }

	AEnemyTestTentacleEnemy* Enemy = nullptr;
	UEnemyTestTentacleComponent* Tentacles = nullptr;
	UKZWParticleComponent* Effect = nullptr;
};
}

TEST_F(FEnemyTentacleTest, ATimedStateShowsItsPhaseAndReturnsToTheDefaultButDeathStays)
{
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Spawning) << "play starts spawning";
	Step(40);
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Passive) << "after 0.5 s";

	struct FCase
	{
		EState State;
		float ExpectedPhase;
	};
	// Passive and Alarmed are expected to stay at phase 0 even with a timer running. The other two
	// show the elapsed share: 60 ticks of 1/60 s out of 2 s give 0.5.
	const FCase Cases[] = {{EState::Passive, 0.f}, {EState::Alarmed, 0.f}, {EState::AttackPrep, 0.5f}, {EState::Staggered, 0.5f}};
	for (const FCase& Case : Cases)
	{
		Tentacles->SetTentacleState(Case.State, 3, 2.f);
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Tentacles->TickTentacleState(TentacleFrame);
		}
		EXPECT_NEAR(Tentacles->GetStatePhase(), Case.ExpectedPhase, 1e-3f) << static_cast<int32>(Case.State);
		EXPECT_NEAR(FloatParameter(TEXT("state_phase")), Case.ExpectedPhase, 1e-3f);
		EXPECT_EQ(IntParameter(TEXT("state")), static_cast<int32>(Case.State));
		EXPECT_EQ(IntParameter(TEXT("state_id")), 3);
		// Together with the 60 ticks above this makes 121, one more than 2 s needs, so rounding in
		// the summed frame times can't leave the timer just short of its end.
		for (int32 Frame = 0; Frame < 61; ++Frame)
		{
			Tentacles->TickTentacleState(TentacleFrame);
		}
		EXPECT_EQ(Tentacles->GetTentacleState(), EState::Passive) << "back to the default after 2 s";
		EXPECT_EQ(Tentacles->GetTentacleStateId(), 0);
	}
	EXPECT_FLOAT_EQ(FloatParameter(TEXT("timescale")), 1.f);

	// The 120 ticks cover 2 s, four times the duration given, so a death state that obeyed its
	// timer would have ended long before the check.
	Tentacles->SetTentacleState(EState::Death, 0, 0.5f);
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Tentacles->TickTentacleState(TentacleFrame);
	}
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Death) << "death never runs out";

	// Open-ended states (a negative duration) never time out; an expired one does at once.
	Tentacles->SetTentacleState(EState::Hiding, 0, -1.f);
	// Getting to Hiding also shows that death only ignores its timer: an explicit SetTentacleState
	// still moves the tentacles out of it.
	Step(60);
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Hiding);
	Tentacles->SetTentacleState(EState::Attacking, 0, 0.f);
	Step();
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Passive);
}

// A tentacle left alone settles into its default with one multicast, not one every tick.
TEST_F(FEnemyTentacleTest, ATentacleLeftAloneMulticastsItsDefaultOnce)
{
	const int32 AtStart = Tentacles->Multicasts;
	EXPECT_EQ(AtStart, 1) << "the spawning state";
	Step(600);
	// The one multicast allowed here is the change from spawning to the default. One sent per tick
	// would add hundreds over these 600 steps.
	EXPECT_LE(Tentacles->Multicasts - AtStart, 1);
	const int32 Settled = Tentacles->Multicasts;
	Tentacles->SetDefaultTentacleState(EState::Alarmed, 2);
	Step();
	EXPECT_EQ(Tentacles->Multicasts, Settled + 1) << "a changed default is taken once";
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::Alarmed);
	Step(120);
	EXPECT_EQ(Tentacles->Multicasts, Settled + 1);
}

TEST_F(FEnemyTentacleTest, DamageShowsExceptInDeathAndAttacksAndAggressionPicksTheDefault)
{
	Step(40);
	// A value set by the test, so the duration read back below must have come from this property.
	Tentacles->DamageStateDuration = 0.7f;
	Hit();
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::TakingDamage);
	EXPECT_FLOAT_EQ(Tentacles->GetTentacleStateDuration(), 0.7f);
	for (EState Quiet : {EState::Staggered, EState::AttackPrep, EState::Attacking, EState::Death})
	{
		// The negative duration leaves the state open-ended, so only the hit could change it.
		Tentacles->SetTentacleState(Quiet, 0, -1.f);
		Hit();
		EXPECT_EQ(Tentacles->GetTentacleState(), Quiet);
	}
	// With this flag set, a hit interrupts even Staggered, which kept its state in the loop above.
	Tentacles->bAlwaysSendHitReactionState = true;
	Tentacles->SetTentacleState(EState::Staggered, 0, -1.f);
	Hit();
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::TakingDamage);

	// Aggression changes the default only. TakingDamage is still current and no tick runs in
	// between, so the new default isn't taken up yet.
	Tentacles->OnAggressionStateChanged(EAggressionState::EAS_Unaware, EAggressionState::EAS_Alert);
	EXPECT_EQ(Tentacles->GetDefaultTentacleState(), EState::Alarmed);
	EXPECT_EQ(Tentacles->GetTentacleState(), EState::TakingDamage) << "the current state waits for its timer";
	Tentacles->OnAggressionStateChanged(EAggressionState::EAS_Alert, EAggressionState::EAS_Unaware);
	EXPECT_EQ(Tentacles->GetDefaultTentacleState(), EState::Passive);
}

TEST_F(FEnemyTentacleTest, SoundsPlayOnEnteringOrLeavingAGroupNotWithinIt)
{
	FTentacleStateAudioEntry Attack;
	// This entry matches its two states under whatever id they carry, while the Hiding entry below
	// matches only id 2.
	Attack.States = {EState::AttackPrep, EState::Attacking};
	Attack.OnEnterAudio = SoundNamed(TEXT("Attack_Enter"));
	Attack.OnLeaveAudio = SoundNamed(TEXT("Attack_Leave"));
	FTentacleStateAudioEntry Hiding;
	Hiding.StatesWithIds = {{EState::Hiding, 2}};
	Hiding.OnEnterAudio = SoundNamed(TEXT("Hide_Enter"));
	Tentacles->StateAudio = {Attack, Hiding};
	// Drops what was recorded up to here, so the list compared at the end holds only sounds from
	// the calls below.
	Enemy->GetSoundsComponent()->ClearRecording();

	// Going from AttackPrep 0 to AttackPrep 5 to Attacking stays inside the Attack group, so only
	// the first call posts a sound. Hiding 1 leaves that group but doesn't match the Hiding entry,
	// Passive matches neither, and Hiding 2 finally enters.
	Tentacles->SetTentacleState(EState::AttackPrep, 0, -1.f);
	Tentacles->SetTentacleState(EState::AttackPrep, 5, 3.f);
	EXPECT_EQ(Tentacles->GetTentacleStateId(), 5) << "the same state with a new id";
	EXPECT_FLOAT_EQ(Tentacles->GetTentacleStateTimer(), 3.f);
	Tentacles->SetTentacleState(EState::Attacking, 0, -1.f);
	Tentacles->SetTentacleState(EState::Hiding, 1, -1.f);
	Tentacles->SetTentacleState(EState::Passive, 0, -1.f);
	Tentacles->SetTentacleState(EState::Hiding, 2, -1.f);
	EXPECT_EQ(Posted(Enemy), (TArray<FString>{TEXT("Attack_Enter"), TEXT("Attack_Leave"), TEXT("Hide_Enter")}));
}

namespace
{
// Runs a host and a client on the same map with the test game mode, so multicasts cross a
// connection.
class FEnemyTentacleCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		InOptions.MapName = TEXT("Enemies");
		InOptions.GameModeClass = AEnemyTestGameMode::StaticClass();
	}
};
}

TEST_F(FEnemyTentacleCoopTest, AHostStateReachesTheClientOnceWithItsPhaseAndBadStatesAreRefused)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AEnemyTestTentacleEnemy* Enemy = ServerWorld->SpawnActor<AEnemyTestTentacleEnemy>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
	AEnemyTestTentacleEnemy* Copy = ReplicateToClient<AEnemyTestTentacleEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	// Gives the spawning state time to run out, so its end isn't counted among the multicasts
	// compared with Before.
	AdvanceTime(1.f);
	UEnemyTestTentacleComponent* Client = Copy->Tentacles;
	const int32 Before = Client->Multicasts;

	Enemy->Tentacles->SetTentacleState(ETentacleState::AttackPrep, 4, 2.f);
	Step(2);
	EXPECT_EQ(Client->Multicasts, Before + 1);
	EXPECT_EQ(Client->GetTentacleState(), ETentacleState::AttackPrep);
	EXPECT_EQ(Client->GetTentacleStateId(), 4);
	AdvanceTime(1.f);
	// 1 s of 2 s gives 0.5. The tolerance of 0.05 equals 0.1 s, room for the two steps taken
	// before and for the trip to the client. The multicast count stays the same, so the client
	// advances the phase by its own ticks.
	EXPECT_NEAR(Client->GetStatePhase(), 0.5f, 0.05f);
	EXPECT_EQ(Client->Multicasts, Before + 1);

	Client->SetTentacleState(ETentacleState::Hiding, 0, -1.f);
	EXPECT_EQ(Client->GetTentacleState(), ETentacleState::AttackPrep) << "a client sets nothing itself";

	// What arrives from a peer is checked: a state past the last, a duration that is no number.
	Client->MulticastSetTentacleState_Implementation(static_cast<ETentacleState>(42), 1, 1.f);
	// The unknown state falls back to Passive at phase 0 and is not stored as it came.
	EXPECT_EQ(Client->GetTentacleState(), ETentacleState::Passive);
	EXPECT_EQ(Client->GetStatePhase(), 0.f);
	Client->MulticastSetTentacleState_Implementation(ETentacleState::Attacking, 1, std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(Client->GetTentacleState(), ETentacleState::Passive);
	// A NaN duration must not reach the timer, where comparisons with it are false. The component
	// ends up with a negative, open-ended duration instead.
	EXPECT_LT(Client->GetTentacleStateDuration(), 0.f);
}
