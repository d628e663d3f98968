// The behaviour base: its runnable test, run state and times, random choice, the controller's use
// and commit entry points, conditions, behaviour data assets and sequences.
#include "EnemyDecisionTestTypes.h"
#include "EnemyWorldTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFireWeapon.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFollowPlayer.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorInactiveHide.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorKeepDistanceFromPlayer.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorMoveToQueryResult.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorSendAnimationRequest.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorStrafeToTarget.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorTurnAtPlayer.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorWander.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with one enemy at the origin, its test controller and a player 1000 units away. The
// behaviours A, B and C and the sequence belong to the controller; tests either drive them
// directly or go through the controller's entry points.
class FEnemyBehaviorTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The class is chosen in the spawn callback because the cast below needs the enemy to own
		// a controller of the test type.
		Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyDecisionTestController::StaticClass(); });
		Controller = Cast<AEnemyDecisionTestController>(Enemy->GetEnemyController());
		// A fatal failure in SetUp keeps the test body from running, so the tests can use
		// Controller without checking it.
		ASSERT_NE(Controller, nullptr);
		Player = PlaceHost(FVector(1000.f, 0.f, 0.f));
	}

	// The tracked target at Distance, as the controller's last target update measured it.
	void TrackAt(float Distance)
	{
		// The target is forced first and the distance written afterwards, so the test's number is
		// the one left in the cache. It need not match the real distance between the two actors.
		ForceTarget(*Controller, Player);
		Controller->CachedTargetValues.DistToTargetActor = Distance;
	}

	// Moves the world clock without ticking anything. Active times and cooldowns are differences
	// against this clock, so a test can place entry and exit at exact times.
	void SetTime(double Seconds) { World->TimeSeconds = Seconds; }

	void Cycle(int32 Times = 1)
	{
		// The world clock is not advanced here; a test that needs time to pass between cycles has
		// to call SetTime.
		for (int32 Index = 0; Index < Times; ++Index)
		{
			Controller->UpdateBehaviorComponents(DeltaSeconds);
		}
	}

	// Sets Marker in the asset's settings through Access, applies the asset to a new behaviour of
	// its class and reads the value back from the behaviour's settings the same way.
	template <typename TAsset, typename TBehavior, typename TSettings, typename TAccess, typename TValue>
	void ExpectAssetCopiesItsSettings(TSettings TAsset::*AssetSettings, TSettings TBehavior::*BehaviorSettings, TAccess Access, TValue Marker)
	{
		TAsset* Asset = NewObject<TAsset>();
		// Access must return a reference, since the marker is assigned through it. The marker has
		// to differ from the setting's default, or the check would pass without a copy.
		Access(Asset->*AssetSettings) = Marker;
		// A shared setting is marked as well, to show that the derived asset still applies the
		// base part.
		Asset->RunSettings.MaxActiveTime = 7.f;
		TBehavior* Behaviour = NewBehaviour<TBehavior>(Controller, Enemy);
		Asset->ApplyToBehavior(Behaviour);
		EXPECT_EQ(Access(Behaviour->*BehaviorSettings), Marker) << *TAsset::StaticClass()->GetName();
		EXPECT_EQ(Behaviour->RunSettings.MaxActiveTime, 7.f) << *TAsset::StaticClass()->GetName();
	}

	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyDecisionTestController* Controller = nullptr;
	APlayerCharacter* Player = nullptr;
};
}

// Each case starts from default settings and arranges one reason to pass or fail, so a wrong
// answer points to a single condition. bRunning matters because some limits differ between
// entering and staying.
TEST_F(FEnemyBehaviorTest, TheRunnableTestAppliesEachConditionSettingInTurn)
{
	UEnemyTestBehavior* A = Controller->A;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Arrange;
		bool bRunning;
		bool bExpected;
	};
	UHealthComponent* Health = Enemy->GetHealthComponent();
	// The distance limit is wider for a running behaviour than for entry: 2800 is too far to start
	// but near enough to continue, and 3000.5 is too far for both. The gap stops a behaviour from
	// flickering on and off at one boundary.
	const FCase Cases[] = {
		{TEXT("2800 blocks entry"), [&] { A->ConditionSettings.bUseDistToTarget = true; TrackAt(2800.f); }, false, false},
		{TEXT("2800 keeps a running one"), [&] { A->ConditionSettings.bUseDistToTarget = true; TrackAt(2800.f); }, true, true},
		{TEXT("3000.5 stops a running one"), [&] { A->ConditionSettings.bUseDistToTarget = true; TrackAt(3000.5f); }, true, false},
		{TEXT("no tracked target"), [&] {
			 // A distance condition cannot hold without a target, so forgetting it refuses the
			 // behaviour.
			 A->ConditionSettings.bUseDistToTarget = true;
			 Controller->GetEnemyPerceptionComponent()->ForgetAll();
		 }, false, false},
		{TEXT("exactly half health with min 0.5"), [&] {
			 // The lower health bound is exclusive: a fraction of exactly 0.5 fails a minimum of
			 // 0.5. The upper bound is inclusive, as the next case shows with full health against
			 // a maximum of 1.
			 A->ConditionSettings.bUseHealthRange = true;
			 A->ConditionSettings.HealthRangeMin = 0.5f;
			 Health->ModifyHealth(-Health->GetMaxHealth() * 0.5f);
		 }, false, false},
		{TEXT("full health with max 1"), [&] { A->ConditionSettings.bUseHealthRange = true; }, false, true},
		{TEXT("never visible with a minimum of 0"), [&] { A->ConditionSettings.bUseVisibility = true; }, false, false},
		{TEXT("stunned"), [&] { Health->SetStunState(ECharacterStunState::Stunned); }, false, false},
		{TEXT("stunned, allowed"), [&] {
			 Health->SetStunState(ECharacterStunState::Stunned);
			 A->ConditionSettings.bAllowWhileOwnerStunned = true;
		 }, false, true},
		{TEXT("cooldown 3 after an exit at 10.0, at 12.9"), [&] {
			 // The cooldown is over once the time since the exit reaches it: 12.9 - 10.0 = 2.9 is
			 // still short of 3, while 13.0 - 10.0 = 3.0 in the next cooldown case passes.
			 A->RunSettings.bUsePostExitCooldown = true;
			 A->RunSettings.PostExitCooldown = 3.f;
			 A->LastExitTime = 10.f;
			 SetTime(12.9);
		 }, false, false},
		{TEXT("cooldown 3 after an exit at 10.0, at 13.0"), [&] {
			 A->RunSettings.bUsePostExitCooldown = true;
			 A->RunSettings.PostExitCooldown = 3.f;
			 A->LastExitTime = 10.f;
			 SetTime(13.0);
		 }, false, true},
		{TEXT("the class's own test last"), [&] { A->bRunnable = false; }, false, false},
		{TEXT("Finished"), [&] { A->RunState = EBehaviorRunState::Finished; }, true, false},
	};
	// Read before the loop because the cases lower the health; each round restores this value.
	const float FullHealth = Health->GetMaxHealth();
	for (const FCase& Case : Cases)
	{
		A->ConditionSettings = FEnemyBehaviorConditionSettings();
		A->RunSettings = FEnemyBehaviorRunSettings();
		// Written directly, since SetBehaviorRunState ignores calls on an idle behaviour and the
		// Finished case would otherwise leak into later rounds.
		A->RunState = EBehaviorRunState::Normal;
		A->bRunnable = true;
		Health->ResetMaxHealth(FullHealth);
		Health->SetStunState(ECharacterStunState::None);
		// Tracking is restored before Arrange runs, so that a case can change the distance or
		// forget the target.
		TrackAt(1000.f);
		Case.Arrange();
		// The flag is set by hand to avoid EnterRunning, which would also call the enter hook and
		// record an entry time.
		A->bIsRunning = Case.bRunning;
		EXPECT_EQ(A->IsRunnableMaster(), Case.bExpected) << Case.Name;
		// The stamp is written on refusals too. The UseBehaviour test relies on this to tell
		// whether the runnable test was reached.
		EXPECT_EQ(A->LastEntryRequestTime, static_cast<float>(World->GetTimeSeconds())) << "every test is stamped: " << Case.Name;
		A->bIsRunning = false;
	}
}

// Two reasons to refuse are arranged together, the behaviour's own answer and a destroyed enemy.
// The pass shows that KeepRunning returns before either is looked at.
TEST_F(FEnemyBehaviorTest, KeepRunningPassesWithoutAnyTestEvenForADyingEnemy)
{
	UEnemyTestBehavior* A = Controller->A;
	A->bRunnable = false;
	A->bIsRunning = true;
	A->RunState = EBehaviorRunState::KeepRunning;
	Enemy->Destroy();
	EXPECT_TRUE(A->IsRunnableMaster());
	A->bIsRunning = false;
}

TEST_F(FEnemyBehaviorTest, CustomConditionsAreSkippedWhenNullOrWhileRunningIfAskedAndNegationNeedsOwners)
{
	UEnemyTestBehavior* A = Controller->A;
	UDecisionTestCondition* Refuses = NewObject<UDecisionTestCondition>(A);
	Refuses->bAnswer = false;
	// The null entry comes first, so the single call on Refuses shows that the loop steps over
	// null and goes on to the next condition.
	A->ConditionSettings.CustomConditions = {nullptr, Refuses};
	EXPECT_FALSE(A->IsRunnableMaster());
	EXPECT_EQ(Refuses->Calls, 1);

	// The condition still answers false, so a pass with the call count unchanged means that it was
	// not evaluated at all.
	Refuses->bSkipIfBehaviorRunning = true;
	A->bIsRunning = true;
	EXPECT_TRUE(A->IsRunnableMaster()) << "skipped while running";
	EXPECT_EQ(Refuses->Calls, 1);
	A->bIsRunning = false;

	// Negation turns the false answer into true only when both enemy and controller are given. If
	// a missing owner were treated as an ordinary false answer, negation would turn it into a
	// pass.
	Refuses->bNegate = true;
	EXPECT_TRUE(Refuses->Evaluate(Enemy, Controller, A));
	EXPECT_FALSE(Refuses->Evaluate(Enemy, nullptr, A)) << "a negated condition is still false without its owners";
	EXPECT_FALSE(Refuses->Evaluate(nullptr, Controller, A));
}

// Follows one behaviour from idle through entry to exit. Entered at 4.0 and read at 5.5, it has
// been active for 1.5 seconds; while idle the active time reads -1, which is why an idle behaviour
// does not exceed even a maximum of 0.
TEST_F(FEnemyBehaviorTest, RunStateTimesAndCooldownFollowEntryAndExit)
{
	UEnemyTestBehavior* A = Controller->A;
	EXPECT_EQ(A->GetActiveTime(), -1.f);
	A->RunSettings.bUseMaxActiveTime = true;
	EXPECT_FALSE(A->HasExceededMaxActiveTime()) << "idle, with a maximum of 0";
	A->SetBehaviorRunState(EBehaviorRunState::Finished);
	EXPECT_EQ(A->GetBehaviorRunState(), EBehaviorRunState::Normal) << "ignored while idle";

	SetTime(4.0);
	A->EnterRunning();
	EXPECT_EQ(A->Enters, 1);
	SetTime(5.5);
	EXPECT_FLOAT_EQ(A->GetActiveTime(), 1.5f);
	// 1.5 seconds exceed this maximum of 1, while the limit of 5 passed to
	// GetHasExceededMaxActiveTime is used in its place and is not exceeded.
	A->RunSettings.MaxActiveTime = 1.f;
	EXPECT_TRUE(A->HasExceededMaxActiveTime());
	EXPECT_FALSE(A->GetHasExceededMaxActiveTime(5.f));

	int32 Exited = 0;
	A->OnExit = [&] { ++Exited; };
	// Put into a state other than Normal first, so the check after the exit proves that leaving
	// resets it.
	A->SetBehaviorRunState(EBehaviorRunState::KeepRunning);
	A->ExitRunning();
	EXPECT_EQ(Exited, 1);
	EXPECT_FALSE(A->IsRunning());
	EXPECT_EQ(A->GetBehaviorRunState(), EBehaviorRunState::Normal);
	EXPECT_FLOAT_EQ(A->LastExitTime, 5.5f);
	EXPECT_TRUE(Controller->GetRunningBehaviors().IsEmpty()) << "the controller's sets are not the behaviour's";
}

// Members that fail their runnable test are filtered out before the draw; an empty list, or one
// with nothing runnable, gives null.
TEST_F(FEnemyBehaviorTest, RandomChoiceTakesOnlyRunnableMembersAndTheTopDrawPicksTheLast)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	UEnemyTestBehavior* C = Controller->C;
	EXPECT_EQ(UEnemyBehaviorBase::ChooseRandomRunnableBehavior({}), nullptr);
	A->bRunnable = false;
	B->bRunnable = false;
	EXPECT_EQ(UEnemyBehaviorBase::ChooseRandomRunnableBehavior({A, B}), nullptr);
	// A single draw could land on C by luck even without filtering, so the choice is repeated.
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		EXPECT_EQ(UEnemyBehaviorBase::ChooseRandomRunnableBehavior({A, B, C}), C) << "the only runnable one";
	}
	A->bRunnable = true;
	B->bRunnable = true;
	// A draw at the top of the range can scale to index 3 for three members, one past the end.
	// Expecting C checks that the index is held to 2.
	FMath::RandInit(30091); // the next draw is 32767
	EXPECT_EQ(UEnemyBehaviorBase::ChooseRandomRunnableBehavior({A, B, C}), C);
	TArray<UEnemyBehaviorBase*> Many;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// The list alternates between two behaviours, B at even and A at odd indices, so the last
		// entry, 39, is A. Repeated members stay separate entries.
		Many.Add(Index % 2 ? static_cast<UEnemyBehaviorBase*>(A) : B);
	}
	// The choice above used up the prepared draw, so the generator is seeded again.
	FMath::RandInit(30091);
	EXPECT_EQ(UEnemyBehaviorBase::ChooseRandomRunnableBehavior(Many), Many.Last()) << "beyond the 32 held on the stack";
}

// UseBehaviour checks exclusivity, then the conditions, then the attack ticket, and Result names
// the step that refused. Asking for the ticket last keeps a behaviour that could not run from
// queueing for one.
TEST_F(FEnemyBehaviorTest, UseBehaviourTestsExclusivityFirstAndTheTicketLast)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	AEnemyManager* Manager_ = Manager();
	FEnemyAttackTicketGroupSettings Melee;
	Manager_->AttackTicketManager.PerTypeSettings.Add(EAttackTicketType::Melee, Melee);
	TrackAt(500.f);
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;

	// B holds the slot of their type: A is refused before its runnable test stamps anything.
	B->bIsRunning = true;
	ASSERT_TRUE(Controller->RequestBehaviorExclusivity(B, false));
	// A marker that no real stamp can equal; finding it unchanged proves that the runnable test
	// was not reached.
	A->LastEntryRequestTime = -7.f;
	EXPECT_FALSE(Controller->UseBehaviour(A, Result, EAttackTicketType::Melee));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ExclusivityFailure);
	EXPECT_EQ(A->LastEntryRequestTime, -7.f);
	// Frees the slot so that the next attempt gets past exclusivity and fails on its condition.
	Controller->RemoveBehaviorExclusivity(B);
	B->bIsRunning = false;

	A->bRunnable = false;
	EXPECT_FALSE(Controller->UseBehaviour(A, Result, EAttackTicketType::Melee));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ConditionFailure);
	EXPECT_TRUE(Manager_->AttackTicketManager.GetTicketRequests().IsEmpty()) << "no ticket asked before the conditions pass";

	A->bRunnable = true;
	// The first attempt fails but leaves a request behind, which the manager can answer in its
	// next ticket update.
	EXPECT_FALSE(Controller->UseBehaviour(A, Result, EAttackTicketType::Melee));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::AttackTicketFailure);
	EXPECT_EQ(Manager_->AttackTicketManager.GetTicketRequests().Num(), 1);

	// The update works off the pending request. The list being empty after the next UseBehaviour
	// shows that a running behaviour adds no new one.
	Manager_->AttackTicketManager.UpdateTickets();
	A->bIsRunning = true;
	EXPECT_TRUE(Controller->UseBehaviour(A, Result, EAttackTicketType::Melee)) << "running: no ticket needed";
	EXPECT_TRUE(Manager_->AttackTicketManager.GetTicketRequests().IsEmpty());
	EXPECT_TRUE(Controller->UseBehaviour(A, Result, EAttackTicketType::Melee));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::Success);
	A->bIsRunning = false;
}

// A commitment holds until the committed behaviour exits: committing to the same one again
// succeeds, another is refused, and null fails as a condition. The exit callback is what clears
// the commitment.
TEST_F(FEnemyBehaviorTest, CommittingIsOneAtATimeAndBindsItsExitOnce)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
	EXPECT_FALSE(Controller->UseAndCommitToBehavior(nullptr, Result, EAttackTicketType::None));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ConditionFailure);

	ASSERT_TRUE(Controller->UseAndCommitToBehavior(A, Result, EAttackTicketType::None));
	// The repeat must not bind the exit callback a second time; the IsBound check at the end would
	// reveal a leftover binding.
	ASSERT_TRUE(Controller->UseAndCommitToBehavior(A, Result, EAttackTicketType::None));
	EXPECT_EQ(Controller->GetCommittedBehavior(), A);
	EXPECT_FALSE(Controller->UseAndCommitToBehavior(B, Result, EAttackTicketType::None)) << "another is committed";
	EXPECT_EQ(Controller->GetCommittedBehavior(), A);

	// The controller's update has to bring A into the running state, because the commitment is
	// released by its exit and an idle behaviour has none.
	Cycle();
	ASSERT_TRUE(A->IsRunning());
	Controller->ForceStopBehaviour(A);
	EXPECT_EQ(Controller->GetCommittedBehavior(), nullptr);
	EXPECT_FALSE(A->OnBehaviorExited.IsBound()) << "bound once, so one exit unbinds it";
}

TEST_F(FEnemyBehaviorTest, ABehaviourAssetCopiesTheSharedSettings)
{
	UDataAsset_EnemyBehaviorBase* Asset = NewObject<UDataAsset_EnemyBehaviorBase>();
	Asset->ConditionSettings.bUseDistToTarget = true;
	Asset->ConditionSettings.EnterMaxDistToTarget = 1200.f;
	// The condition object is passed on by pointer, so the asset and the behaviour refer to the
	// same instance. State kept in a condition is therefore common to the behaviours the asset is
	// applied to.
	Asset->ConditionSettings.CustomConditions = {NewObject<UDecisionTestCondition>(Asset)};
	Asset->RunSettings.bUsePostExitCooldown = true;
	Asset->RunSettings.PostExitCooldown = 2.f;
	Asset->ApplyToBehavior(Controller->A);
	EXPECT_TRUE(Controller->A->ConditionSettings.bUseDistToTarget);
	EXPECT_EQ(Controller->A->ConditionSettings.EnterMaxDistToTarget, 1200.f);
	EXPECT_EQ(Controller->A->ConditionSettings.CustomConditions, Asset->ConditionSettings.CustomConditions) << "shared, not copied";
	EXPECT_EQ(Controller->A->RunSettings.PostExitCooldown, 2.f);
	// Applying to null must simply return; the test passes by getting past this call.
	Asset->ApplyToBehavior(nullptr);
}

// Each ground behaviour's asset copies its own settings struct whole; given a behaviour of another
// class it copies only the shared condition and run settings.
TEST_F(FEnemyBehaviorTest, GroundBehaviourAssetsCopyTheirSettingsOntoBehavioursOfTheirClass)
{
	// Turns a member pointer into an accessor for the helper. The explicit reference return type
	// is needed: a plain auto would return a copy, and the marker would never reach the settings.
	auto Field = [](auto Member) { return [Member](auto& Settings) -> auto& { return Settings.*Member; }; };
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorFireWeapon::BehaviorSettings, &UBehaviorFireWeapon::BehaviorSettings,
		Field(&FBehaviorFireWeaponSettings::WeaponIndex), 2);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorTurnAtPlayer::BehaviorSettings, &UBehaviorTurnAtPlayer::BehaviorSettings,
		Field(&FBehaviorTurnAtPlayerSettings::TurningSpeed), 45.f);
	// Priority sits inside the nested Request struct, which a single member pointer cannot reach,
	// so this accessor is written out.
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorSendAnimationRequest::BehaviorSettings,
		&UBehaviorSendAnimationRequest::BehaviorSettings, [](FBehaviorSendAnimationRequestSettings& Settings) -> int32& { return Settings.Request.Priority; }, 5);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorFollowPlayer::BehaviorSettings, &UBehaviorFollowPlayer::BehaviorSettings,
		Field(&FBehaviorFollowPlayerSettings::FollowingSpeed), 320.f);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorKeepDistanceFromPlayer::BehaviorSettings,
		&UBehaviorKeepDistanceFromPlayer::BehaviorSettings, Field(&FBehaviorKeepDistanceFromPlayerSettings::MaxPreferredDistance), 900.f);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorMoveToQueryResult::BehaviorSettings,
		&UBehaviorMoveToQueryResult::BehaviorSettings, Field(&FBehaviorMoveToQueryResultSettings::MovementSpeed), 250.f);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorWander::BehaviorSettings, &UBehaviorWander::BehaviorSettings,
		Field(&FBehaviorWanderSettings::MaxDist), 600.f);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorStrafeToTarget::Settings, &UBehaviorStrafeToTarget::Settings,
		Field(&FBehaviorStrafeToTargetSettings::MinStrafeDistance), 150.f);
	ExpectAssetCopiesItsSettings(&UDataAsset_BehaviorInactiveHide::BehaviorSettings, &UBehaviorInactiveHide::BehaviorSettings,
		Field(&FBehaviorInactiveHideSettings::bIsInvisibleDuringHiding), true);

	UDataAsset_BehaviorWander* Wander = NewObject<UDataAsset_BehaviorWander>();
	Wander->BehaviorSettings.MaxDist = 600.f;
	Wander->RunSettings.PostExitCooldown = 3.f;
	UBehaviorTurnAtPlayer* Turn = NewBehaviour<UBehaviorTurnAtPlayer>(Controller, Enemy);
	// Taken from the fresh behaviour before applying, so the check compares against whatever the
	// default is.
	const float TurningSpeed = Turn->BehaviorSettings.TurningSpeed;
	Wander->ApplyToBehavior(Turn);
	EXPECT_EQ(Turn->RunSettings.PostExitCooldown, 3.f);
	EXPECT_EQ(Turn->BehaviorSettings.TurningSpeed, TurningSpeed) << "another class's settings untouched";
}

namespace
{
// Builds a stage that finds its behaviour by name on the controller and, unless told otherwise,
// moves to the next stage when that behaviour finishes.
FSequenceBehavior Stage(const TCHAR* Name, EBehaviorSequenceConditionalAction OnFinished = EBehaviorSequenceConditionalAction::AdvanceSequence)
{
	FSequenceBehavior Result;
	Result.BehaviorName = Name;
	Result.ActionOnFinished.Action = OnFinished;
	return Result;
}
}

// The sequence enters, updates and exits its stage behaviours itself. The stage index goes from 0
// to 1, then to 2 when the last stage advances; 2 equals the number of stages, which marks the
// sequence as finished.
TEST_F(FEnemyBehaviorTest, ASequenceRunsItsStagesInTurnAndTheLastAdvanceFinishesIt)
{
	UDecisionTestSequence* Sequence = Controller->Sequence;
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	Sequence->BehaviorSequence = {Stage(TEXT("A")), Stage(TEXT("B"))};
	Sequence->EnterRunning();
	ASSERT_EQ(Sequence->GetCurrentSequenceStage(), 0);
	EXPECT_TRUE(A->IsRunning());
	EXPECT_FALSE(Controller->GetRunningBehaviors().Contains(A)) << "a stage is the sequence's, not the controller's";

	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(A->Updates, 1);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 0) << "still active";
	A->RunState = EBehaviorRunState::KeepRunning;
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(Sequence->GetBehaviorRunState(), EBehaviorRunState::KeepRunning) << "takes over the stage's run state";

	// One update handles the whole change: A is exited, the index moves on and B is entered,
	// without an idle cycle between them.
	A->RunState = EBehaviorRunState::Finished;
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 1);
	EXPECT_FALSE(A->IsRunning());
	EXPECT_EQ(A->Exits, 1);
	EXPECT_TRUE(B->IsRunning());

	B->RunState = EBehaviorRunState::Finished;
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 2) << "advancing past the last stage";
	EXPECT_EQ(Sequence->GetBehaviorRunState(), EBehaviorRunState::Finished);
	// The exit also leaves the current stage and resets the index to -1. B ends with exactly one
	// exit, so it is not exited twice along the way.
	Sequence->ExitRunning();
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), -1);
	EXPECT_EQ(B->Exits, 1);
}

// A stage's time limit is acted on in the sequence's update, not by the clock alone. Entered at
// 1.0 with a maximum of 1, the stage has been active for 1.5 seconds at 2.5, yet it keeps running
// until Update handles it.
TEST_F(FEnemyBehaviorTest, AStageOverItsMaxTimeRunsUntilTheSequenceLeavesIt)
{
	UDecisionTestSequence* Sequence = Controller->Sequence;
	UEnemyTestBehavior* A = Controller->A;
	Sequence->BehaviorSequence = {Stage(TEXT("A"), EBehaviorSequenceConditionalAction::SetSequenceStage)};
	// The target lies past the only stage. The jump is still carried out, the index becomes 5, and
	// the sequence counts as finished.
	Sequence->BehaviorSequence[0].ActionOnFinished.ActionTarget = 5;
	Sequence->BehaviorSequence[0].bBlockSequenceUntilFinished = true;
	A->RunSettings.bUseMaxActiveTime = true;
	A->RunSettings.MaxActiveTime = 1.f;
	SetTime(1.0);
	Sequence->EnterRunning();
	SetTime(2.5);
	EXPECT_TRUE(A->IsRunning()) << "past its time, still the running stage";
	Sequence->Update(DeltaSeconds);
	EXPECT_FALSE(A->IsRunning()) << "the finishing action moved on";
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 5);
	EXPECT_EQ(Sequence->GetBehaviorRunState(), EBehaviorRunState::Finished);
	Sequence->ExitRunning();
}

// Groups are tried in list order, and a group acts only when its conditions hold and its action
// can be carried out. A jump to a stage whose behaviour is busy or cannot be found is refused, and
// the current stage goes on.
TEST_F(FEnemyBehaviorTest, BranchingGroupsFireInOrderAndStagesOnlyEnterWhenFree)
{
	UDecisionTestSequence* Sequence = Controller->Sequence;
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	Sequence->BehaviorSequence = {Stage(TEXT("A")), Stage(TEXT("B")), Stage(TEXT("Nobody"))};
	// Placed first with an action that would end the sequence, so a sequence still alive after the
	// update proves that a failed group does nothing.
	FSequenceBehaviorConditionGroup Refused;
	UDecisionTestCondition* No = NewObject<UDecisionTestCondition>(Sequence);
	No->bAnswer = false;
	Refused.Conditions = {No};
	Refused.Action.Action = EBehaviorSequenceConditionalAction::EndSequence;
	// A group without conditions has nothing that can fail, so it holds on the first update.
	FSequenceBehaviorConditionGroup Empty;
	Empty.Action.Action = EBehaviorSequenceConditionalAction::SetSequenceStage;
	Empty.Action.ActionTarget = 1;
	Sequence->BehaviorSequence[0].BranchingConditions = {Refused, Empty};

	B->bIsRunning = true; // running elsewhere
	Sequence->EnterRunning();
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(No->Calls, 1);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 0) << "B runs elsewhere: the jump is refused";
	EXPECT_NE(Sequence->GetBehaviorRunState(), EBehaviorRunState::Finished);
	B->bIsRunning = false;
	// The refused jump was not dropped: the groups are tested again on each update, so it succeeds
	// as soon as B is free.
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 1) << "an empty group fires at once";
	EXPECT_FALSE(A->IsRunning());

	FSequenceBranchingAction ToMissing;
	ToMissing.Action = EBehaviorSequenceConditionalAction::SetSequenceStage;
	ToMissing.ActionTarget = 2;
	EXPECT_FALSE(Sequence->TryExecuteBranchingAction(ToMissing)) << "a stage nobody can find";
	// Unlike TryExecuteBranchingAction, this does not test the target first. It leaves B, finds no
	// behaviour to enter and finishes the sequence instead of staying on a stage with nothing to
	// run.
	Sequence->SetSequenceStage(2);
	EXPECT_FALSE(B->IsRunning());
	EXPECT_EQ(Sequence->GetBehaviorRunState(), EBehaviorRunState::Finished) << "entering it ends the sequence";
	Sequence->ExitRunning();
}

// When a stage ends, the sequence checks its own conditions before taking the finishing action.
// Without a target the distance condition fails, so the sequence finishes at stage 0 and B is not
// entered.
TEST_F(FEnemyBehaviorTest, ASequenceThatFailsItsOwnTestWhenAStageEndsFinishes)
{
	UDecisionTestSequence* Sequence = Controller->Sequence;
	UEnemyTestBehavior* A = Controller->A;
	Sequence->BehaviorSequence = {Stage(TEXT("A")), Stage(TEXT("B"))};
	Sequence->EnterRunning();
	// Set only after entering, so the sequence starts normally and the condition first matters
	// when the stage ends.
	Sequence->ConditionSettings.bUseDistToTarget = true;
	Controller->GetEnemyPerceptionComponent()->ForgetAll();
	A->RunState = EBehaviorRunState::Finished;
	Sequence->Update(DeltaSeconds);
	EXPECT_EQ(Sequence->GetCurrentSequenceStage(), 0) << "no finishing action";
	EXPECT_EQ(Sequence->GetBehaviorRunState(), EBehaviorRunState::Finished);
	// Leaving the sequence must also leave its current stage, or A would stay marked as running
	// with nobody updating it.
	Sequence->ExitRunning();
	EXPECT_FALSE(A->IsRunning());
}
