// The enemy controller: its behaviour cycle, combat entry, control flags and death, on a test
// controller whose three behaviours count their calls.
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
// Spawns one enemy at the origin that is driven by the test controller. Tests steer it through
// Wanted, Committed and the behaviours' public settings, then read the counters for enters,
// updates and exits.
class FEnemyControllerTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The controller class is set in the spawn callback, because it has to be in place before
		// the enemy is given its controller.
		Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestController::StaticClass(); });
		Controller = Cast<AEnemyTestController>(Enemy->GetEnemyController());
		ASSERT_NE(Controller, nullptr);
	}

	// One behaviour update at 60 frames a second.
	void Cycle(int32 Times = 1)
	{
		for (int32 Index = 0; Index < Times; ++Index)
		{
			// Runs the behaviour update alone, without stepping the world. Tests about elapsed
			// time call Step first, and tests about targets or combat call the controller's Tick
			// instead.
			Controller->UpdateBehaviorComponents(DeltaSeconds);
		}
	}

	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyTestController* Controller = nullptr;
};
}

TEST_F(FEnemyControllerTest, DiscoveryFindsEveryBehaviourUnderTheRootAndLinksItToTheEnemy)
{
	ASSERT_EQ(Controller->GetAllBehaviors().Num(), 3);
	for (UEnemyTestBehavior* Behavior : {Controller->A, Controller->B, Controller->C})
	{
		EXPECT_TRUE(Controller->GetAllBehaviors().Contains(Behavior));
		EXPECT_EQ(Behavior->GetEnemyController(), Controller);
		EXPECT_EQ(Behavior->GetEnemyCharacter(), Enemy);
	}
	EXPECT_EQ(Controller->GetBehaviorByName(TEXT("C")), Controller->C) << "found below another behaviour";
	EXPECT_EQ(Controller->GetBehaviorByName(TEXT("D")), nullptr);
	// Asking for the base class finds a behaviour of a derived class. The check compares classes
	// and not instances, so it does not depend on which of the three is returned.
	EXPECT_EQ(Controller->GetBehaviorByClass(UEnemyBehaviorBase::StaticClass())->GetClass(), UEnemyTestBehavior::StaticClass());
	EXPECT_EQ(Controller->GetBehaviorByClass(nullptr), nullptr);
}

TEST_F(FEnemyControllerTest, UseBehaviourChecksValidityExclusivityConditionsAndTickets)
{
	// Starts as Success so that the first refusal has to write the result itself. A null behaviour
	// then reports the same code as a behaviour whose own condition fails.
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
	EXPECT_FALSE(Controller->UseBehaviour(nullptr, Result, EAttackTicketType::None));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ConditionFailure);

	Controller->B->bRunnable = false;
	EXPECT_FALSE(Controller->UseBehaviour(Controller->B, Result, EAttackTicketType::None));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ConditionFailure);

	// Without a target the enemy gets no attack ticket.
	EXPECT_FALSE(Controller->UseBehaviour(Controller->A, Result, EAttackTicketType::Melee));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::AttackTicketFailure);

	// A has to be started by a selection first, because UseBehaviour lets a running behaviour pass
	// the ticket check that it failed while idle.
	Controller->Wanted = {Controller->A};
	Cycle();
	ASSERT_TRUE(Controller->A->IsRunning());
	EXPECT_TRUE(Controller->UseBehaviour(Controller->A, Result, EAttackTicketType::Melee)) << "a running behaviour needs no new ticket";
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::Success);
	// With A holding exclusivity, C is refused although its own condition holds, while A still
	// passes its own lock.
	ASSERT_TRUE(Controller->RequestBehaviorExclusivity(Controller->A, false));
	EXPECT_FALSE(Controller->UseBehaviour(Controller->C, Result, EAttackTicketType::None));
	EXPECT_EQ(Result, EBehaviorRunAttemptResult::ExclusivityFailure);
	EXPECT_TRUE(Controller->UseBehaviour(Controller->A, Result, EAttackTicketType::None)) << "the holder itself passes";
}

TEST_F(FEnemyControllerTest, ReselectionStartsStopsAndKeepsBehavioursByTheirRunState)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;

	// Nothing wanted: every update re-selects, whatever the timer.
	Cycle(3);
	// As long as nothing runs, the selection timer is not waited for, so three updates make three
	// selections.
	EXPECT_EQ(Controller->Selections, 3);

	Controller->Wanted = {A, B};
	Cycle();
	EXPECT_TRUE(A->IsRunning() && B->IsRunning());
	EXPECT_EQ(A->Enters, 1);
	// Entering and the first update happen in the same cycle.
	EXPECT_EQ(A->Updates, 1);
	const int32 Selections = Controller->Selections;
	Cycle();
	// One cycle adds about 0.017 s, well short of the 0.1 s between selections while something is
	// running.
	EXPECT_EQ(Controller->Selections, Selections) << "the 0.1 s timer holds the next selection back";

	// A re-selection that still wants A neither stops nor restarts it; B (Normal) goes, a
	// KeepRunning C would have stayed.
	A->RunState = EBehaviorRunState::KeepRunning;
	Controller->Wanted = {};
	// Asks for a selection at the next update, which would otherwise wait for the timer because A
	// and B are running.
	Controller->RequestBehaviorSelection();
	Cycle();
	EXPECT_TRUE(A->IsRunning()) << "KeepRunning survives a selection that does not want it";
	EXPECT_FALSE(B->IsRunning());
	EXPECT_EQ(B->Exits, 1);
	EXPECT_EQ(A->Enters, 1);

	// Finished ends it even when the same selection asks for it; the next selection starts it again.
	A->RunState = EBehaviorRunState::Finished;
	Controller->Wanted = {A};
	Controller->RequestBehaviorSelection();
	Cycle();
	EXPECT_FALSE(A->IsRunning());
	// The finished state is used up by the stop and falls back to Normal. Without that, the
	// restart below would be ended again by the following selection.
	EXPECT_EQ(A->RunState, EBehaviorRunState::Normal);
	EXPECT_EQ(A->Exits, 1);
	// No request is needed here: A was the last one running, so this update selects by itself and
	// enters A a second time.
	Cycle();
	EXPECT_TRUE(A->IsRunning());
	EXPECT_EQ(A->Enters, 2);
}

TEST_F(FEnemyControllerTest, AMaxActiveTimeAndAPostExitCooldownLimitABehaviour)
{
	UEnemyTestBehavior* A = Controller->A;
	A->RunSettings.bUseMaxActiveTime = true;
	A->RunSettings.MaxActiveTime = 0.5f;
	Controller->Wanted = {A};
	Cycle();
	ASSERT_TRUE(A->IsRunning());
	// 40 frames at 60 a second are about 0.67 s, past the 0.5 s limit.
	Step(40);
	Controller->RequestBehaviorSelection();
	Cycle();
	EXPECT_EQ(A->Exits, 1) << "past its time it is stopped";
	EXPECT_EQ(A->Enters, 2) << "and, requested again in the same selection, started again";

	// The cooldown is switched on after the first exit, so it first applies to the next one. The
	// second 0.67 s run again exceeds 0.5 s, but now the 10 s cooldown keeps the same selection
	// from restarting A.
	A->RunSettings.bUsePostExitCooldown = true;
	A->RunSettings.PostExitCooldown = 10.f;
	Step(40);
	Controller->RequestBehaviorSelection();
	Cycle();
	EXPECT_FALSE(A->IsRunning()) << "within its cooldown it stays idle";
	EXPECT_EQ(A->Enters, 2);
}

TEST_F(FEnemyControllerTest, ACommittedBehaviourHoldsTheSelectionUntilItExits)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	Controller->Wanted = {A, B};
	// The test controller commits to A during its selection, so the commitment exists after the
	// first cycle and not before.
	Controller->Committed = A;
	Cycle();
	ASSERT_EQ(Controller->GetCommittedBehavior(), A);
	const int32 Selections = Controller->Selections;
	// Even an explicit request is held back by the commitment: five updates later the selection
	// count has not moved.
	Controller->RequestBehaviorSelection();
	Cycle(5);
	EXPECT_EQ(Controller->Selections, Selections);

	// Conditions of running behaviours are still checked while selection is held, so a commitment
	// to A does not keep B alive.
	B->bRunnable = false;
	Cycle();
	EXPECT_FALSE(B->IsRunning()) << "a failing condition still stops it while committed";

	// Stopping the committed behaviour also clears the commitment. B has already stopped, so
	// nothing runs and the next update may select at once.
	Controller->ForceStopBehaviour(A);
	EXPECT_EQ(Controller->GetCommittedBehavior(), nullptr);
	Cycle();
	EXPECT_EQ(Controller->Selections, Selections + 1) << "nothing runs: the next update selects";
}

TEST_F(FEnemyControllerTest, StopsFromInsideUpdatesAndExitListenersAreSafe)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	UEnemyTestBehavior* C = Controller->C;
	Controller->Wanted = {A, B, C};
	Cycle();
	ASSERT_EQ(Controller->GetRunningBehaviors().Num(), 3);

	// Whoever updates first stops the other two: they are not updated after their stop.
	for (UEnemyTestBehavior* Behavior : {A, B, C})
	{
		// The callbacks are symmetric because the update order is not assumed. Whichever behaviour
		// comes first stops the two others while the controller is still in the middle of its
		// update pass.
		Behavior->OnUpdate = [this, Behavior] {
			for (UEnemyTestBehavior* Other : {Controller->A, Controller->B, Controller->C})
			{
				if (Other != Behavior)
				{
					Controller->ForceStopBehaviourIfRunning(Other);
				}
			}
		};
	}
	const int32 UpdatesBefore = A->Updates + B->Updates + C->Updates;
	Cycle();
	// One update in total means that the pass skipped the two behaviours stopped during it. A sum
	// of three would mean that it went on with stale entries.
	EXPECT_EQ(A->Updates + B->Updates + C->Updates, UpdatesBefore + 1);
	EXPECT_EQ(Controller->GetRunningBehaviors().Num(), 1);
	for (UEnemyTestBehavior* Behavior : {A, B, C})
	{
		// Cleared before the next cycle, or the first behaviour updated would stop the others
		// again and the count of three below would fail.
		Behavior->OnUpdate = nullptr;
	}

	// Exiting all while each exit stops the others: every behaviour exits exactly once.
	Controller->RequestBehaviorSelection();
	Cycle();
	ASSERT_EQ(Controller->GetRunningBehaviors().Num(), 3);
	const int32 ExitsBefore = A->Exits + B->Exits + C->Exits;
	for (UEnemyTestBehavior* Behavior : {A, B, C})
	{
		Behavior->OnExit = [this] {
			for (UEnemyTestBehavior* Other : {Controller->A, Controller->B, Controller->C})
			{
				// Unlike the update callback, this one does not leave out the behaviour that is
				// exiting. It must therefore no longer count as running when its listener is
				// called, or it would exit a second time.
				Controller->ForceStopBehaviourIfRunning(Other);
			}
		};
	}
	Controller->ExitAllBehaviors();
	// Three exits for three behaviours: the nested stops and the outer loop together reach each
	// one once.
	EXPECT_EQ(A->Exits + B->Exits + C->Exits, ExitsBefore + 3);
	EXPECT_TRUE(Controller->GetRunningBehaviors().IsEmpty());
	EXPECT_EQ(Controller->GetExclusiveBehaviorForType(EEnemyBehaviorType::Primary), nullptr);
}

TEST_F(FEnemyControllerTest, StoppingAnIdleBehaviourStillExitsItAndExclusivityFollowsTheRunningOnes)
{
	UEnemyTestBehavior* A = Controller->A;
	UEnemyTestBehavior* B = Controller->B;
	Controller->ForceStopBehaviour(A);
	// ForceStopBehaviour does not ask whether the behaviour runs, so callers that must not trigger
	// an extra exit use the IfRunning variant, which leaves the count at 1 below.
	EXPECT_EQ(A->Exits, 1) << "idle, yet exited";
	Controller->ForceStopBehaviourIfRunning(A);
	EXPECT_EQ(A->Exits, 1);

	EXPECT_FALSE(Controller->RequestBehaviorExclusivity(A, false)) << "not running";
	// The result does not tell whether a lock was released: any of the outcomes for a valid
	// behaviour that held nothing still reads as success, and null is what gives false here.
	EXPECT_TRUE(Controller->RemoveBehaviorExclusivity(A)) << "true although it held nothing";
	EXPECT_FALSE(Controller->RemoveBehaviorExclusivity(nullptr));

	Controller->Wanted = {A, B};
	Cycle();
	ASSERT_TRUE(Controller->RequestBehaviorExclusivity(A, false));
	EXPECT_FALSE(Controller->RequestBehaviorExclusivity(B, false));
	// The second argument lets B take the lock from A. With false, the same request was refused on
	// the line before.
	EXPECT_TRUE(Controller->RequestBehaviorExclusivity(B, true));
	EXPECT_EQ(Controller->GetExclusiveBehaviorForType(EEnemyBehaviorType::Primary), B);
	// Stopping the holder empties the slot; exclusivity does not return to A, which held it
	// earlier.
	Controller->ForceStopBehaviour(B);
	EXPECT_EQ(Controller->GetExclusiveBehaviorForType(EEnemyBehaviorType::Primary), nullptr);
}

TEST_F(FEnemyControllerTest, CombatIsEnteredWithinTheEnterDistanceAndKeptWithinTheExitDistance)
{
	// The enemy stands at the origin, so the distance compared in the table below is 1000.
	APlayerCharacter* Player = PlaceHost(FVector(1000.f, 0.f, 0.f));
	UEnemyAggressionComponent* Aggression = Controller->GetEnemyAggressionComponent();
	UCorvainEnemyPerceptionComponent* Perception = Controller->GetEnemyPerceptionComponent();
	// Forced aggro on a player in plain view: the tracking pass also records the sighting, which
	// lets the distance rules decide once the forcing is lifted below. The sight line runs from
	// inside one capsule to the centre of the other, so both ignore visibility as pawns do in the game.
	Enemy->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	Player->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	// With an enter distance of 0 the distance rule cannot let the enemy in, so the combat
	// asserted below comes from the forced target.
	Controller->CombatEnterDistance = 0.f;
	ForceTarget(*Controller, Player);
	// A first-seen time of -1 stands for a target not seen yet. Without a recorded sighting, the
	// unforced rows below would not be testing distance.
	ASSERT_NE(Perception->GetInfoAboutTarget(Player).TimeFirstSeen, -1.f);
	ASSERT_TRUE(Controller->IsInCombat()) << "a forced target needs no distance check";

	// One row of the combat table: the distances and switches set before a single controller
	// update, and the state expected after it.
	struct FCase
	{
		const TCHAR* Name;
		float EnterDistance;
		float ExitDistance;
		bool bAlreadyInCombat;
		bool bCanEnter;
		bool bForced;
		bool bRequirePath;
		EAggressionState After;
	};
	constexpr EAggressionState Combat = EAggressionState::EAS_InCombat;
	constexpr EAggressionState Unaware = EAggressionState::EAS_Unaware;
	// The distance that should not count is often set to the opposite extreme, so reading the
	// wrong one changes the result. At exactly 1000 the enter check fails, so the comparison is
	// strict: 1000 is below 1001 but not below 1000. Beyond the exit distance the row still
	// expects combat, since one update does not end it.
	const FCase Cases[] = {
		{TEXT("within the enter distance"), 1001.f, 0.f, false, true, false, false, Combat},
		{TEXT("at the enter distance"), 1000.f, 1e9f, false, true, false, false, Unaware},
		{TEXT("in combat: the exit distance counts"), 0.f, 1001.f, true, true, false, false, Combat},
		{TEXT("in combat, beyond the exit distance"), 1e9f, 999.f, true, true, false, false, Combat},
		{TEXT("refused by CanEnterCombat"), 1e9f, 1e9f, false, false, false, false, Unaware},
		{TEXT("forced aggro ignores the distance"), 0.f, 0.f, false, true, true, false, Combat},
		{TEXT("no path when one is required: hunting"), 1e9f, 1e9f, false, true, false, true, EAggressionState::EAS_Hunting},
	};
	for (const FCase& Case : Cases)
	{
		// Each row starts from a set state, so no result carries over from the row before.
		Aggression->SetAggressionState(Case.bAlreadyInCombat ? Combat : Unaware, true);
		Controller->CombatEnterDistance = Case.EnterDistance;
		Controller->CombatExitDistance = Case.ExitDistance;
		Controller->bCanEnterCombat = Case.bCanEnter;
		Controller->bRequirePathForCombat = Case.bRequirePath;
		// A null target with a duration of 0 lifts the forcing left by an earlier call, including
		// the one made before the table.
		Perception->ForceAggroForTarget(Case.bForced ? Player : nullptr, Case.bForced ? 10.f : 0.f);
		// Calling Tick directly runs one controller update without letting the world advance the
		// aggression component, so decay does not blur the result.
		Controller->Tick(DeltaSeconds);
		EXPECT_EQ(Aggression->GetAggressionState(), Case.After) << Case.Name;
		// The target is kept even where combat is refused; the rules decide the state and not whom
		// the enemy looks at.
		EXPECT_EQ(Enemy->GetCurrentTarget(), Player) << Case.Name;
	}
	// The last row left this on, and it would turn combat into hunting without any decay.
	Controller->bRequirePathForCombat = false;
	// "beyond the exit distance" stays in combat only until the component's decay ends it.
	Aggression->SetAggressionState(EAggressionState::EAS_InCombat, true);
	Controller->CombatEnterDistance = 10.f;
	Controller->CombatExitDistance = 10.f;
	// 130 frames are about 2.17 s. The player at 1000 is outside both distances of 10, so nothing
	// renews the combat state and its decay runs out.
	Step(130);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_Hunting);
	EXPECT_EQ(Enemy->GetAggressionState(), EAggressionState::EAS_Hunting) << "the enemy hears of every change";
}

// Needs no world: the component is created alone, and BeginPlay and its ticks are called by hand,
// so the times are exact.
TEST(EnemyAggressionComponentTest, UnconfiguredStatesLandOneRungAwayAndDecayFollowsTheTable)
{
	UEnemyAggressionComponent* Aggression = NewObject<UEnemyAggressionComponent>();
	// Removing the hunting entry leaves a gap in the ladder, which the requests and decays below
	// have to step over.
	Aggression->AggressionInfo.RemoveAll([](const FEnemyAggressionInfo& Info) { return Info.AggressionState == EAggressionState::EAS_Hunting; });
	Aggression->BeginPlay();
	ASSERT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_Unaware);

	Aggression->SetAggressionState(EAggressionState::EAS_Hunting, true);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_Alert) << "one configured rung up";
	// The same request gives a different result because the starting point has changed: from
	// Alert, the next configured state above is InCombat_NoTicket, past the missing one.
	Aggression->SetAggressionState(EAggressionState::EAS_Hunting, true);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_InCombat_NoTicket);

	Aggression->SetAggressionState(EAggressionState::EAS_InCombat, true);
	Aggression->TickComponent(1.5f, LEVELTICK_All, nullptr);
	// Without this restart, the two ticks of 1.5 s would add up to 3 s, more than the 2.5 s that
	// end the state below.
	Aggression->SetAggressionState(EAggressionState::EAS_InCombat, true);
	EXPECT_EQ(Aggression->GetTimeInAggressionState(), 0.f) << "setting it again restarts the decay";
	Aggression->TickComponent(1.5f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_InCombat);
	// 1.5 + 1 = 2.5 s since the restart, which is enough to decay.
	Aggression->TickComponent(1.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_InCombat_NoTicket)
		<< "in combat decays to hunting, which is not configured: one rung down";
	// The timer began again with the new state, and a single long tick moves one rung down instead
	// of running on to Unaware.
	Aggression->TickComponent(2.5f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Aggression->GetAggressionState(), EAggressionState::EAS_Alert);
}

TEST_F(FEnemyControllerTest, DeathExitsTheBehavioursForgetsTheTargetAndCalmsTheEnemy)
{
	APlayerCharacter* Player = PlaceHost(FVector(500.f, 0.f, 0.f));
	ForceTarget(*Controller, Player);
	Controller->Wanted = {Controller->A, Controller->B};
	// The full Tick is used because this test needs both the combat decision and the behaviour
	// selection.
	Controller->Tick(DeltaSeconds);
	ASSERT_TRUE(Controller->IsInCombat());
	ASSERT_EQ(Controller->GetRunningBehaviors().Num(), 2);

	// The checks follow without a step in between, so the controller has to react to the death
	// within this call.
	Enemy->GetHealthComponent()->Die();
	EXPECT_TRUE(Controller->GetRunningBehaviors().IsEmpty());
	EXPECT_EQ(Controller->A->Exits, 1);
	EXPECT_EQ(Controller->GetAggressionState(), EAggressionState::EAS_Unaware);
	EXPECT_EQ(Controller->GetTargetCharacter(true), nullptr);
}

TEST_F(FEnemyControllerTest, ControlFlagsJoinBehaviourAndAnimationLocksAndMovementHonoursThem)
{
	// The two flags come in through separate entry points, and the second must not overwrite the
	// first. Their union is 5, the value that both the controller and the enemy report.
	Controller->SetControlFlags(static_cast<uint8>(ECharacterControlFlags::DisableWeaponUsage));
	Controller->OnAnimationControlFlagsSet(ECharacterControlFlags::DisableMovement);
	EXPECT_EQ(Controller->GetControlFlags(), 5);
	EXPECT_EQ(Enemy->GetControlFlags(), static_cast<ECharacterControlFlags>(5)) << "told to the enemy";
	// DisableMovAndRot covers two flags of which movement alone is set, so a caller that needs
	// both must test them one by one, as the next check shows for rotation.
	EXPECT_TRUE(Controller->HasControlFlags(ECharacterControlFlags::DisableMovAndRot)) << "any bit counts";
	EXPECT_FALSE(Controller->HasControlFlags(ECharacterControlFlags::DisableRotation));

	FAIMoveRequest Request(FVector(300.f, 0.f, 0.f));
	// The refusal is immediate and carries no valid move id, so there is no move for a caller to
	// wait on.
	EXPECT_EQ(Controller->MoveTo(Request).Code, EPathFollowingRequestResult::Failed) << "movement locked";
	EXPECT_FALSE(Controller->MoveTo(Request).MoveId.IsValid());
}

// Interrupting stops the move and the behaviours and drops every animation request, the running
// one too.
TEST_F(FEnemyControllerTest, InterruptingStopsMovementBehavioursAndAnimationRequests)
{
	// An animation that answers the request with a long montage, which keeps it running.
	AEnemyTestEnemy* Animated = SpawnEnemy(FVector(0.f, 500.f, 0.f), [](AEnemyTestEnemy* New) {
		New->AIControllerClass = AEnemyTestController::StaticClass();
		// The montage needs an animation instance to play on, so the class is set in the same
		// spawn callback as the controller.
		New->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
	});
	AEnemyTestController* AnimatedController = Cast<AEnemyTestController>(Animated->GetEnemyController());
	ASSERT_NE(AnimatedController, nullptr);
	const FAnimationRequestDescriptor Request = MakeLongMontageRequest(*Animated);
	UAnimationMessagingComponent* Messaging = Animated->GetAnimationMessagingComponent();
	ASSERT_TRUE(Messaging->AddAnimationRequestFromDescriptor(Animated, Request, false));
	// Adding a request only queues it; this tick makes it active. The second request is added
	// after that, so one is running and one is waiting when the interruption comes.
	Messaging->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
	ASSERT_TRUE(Messaging->HasActiveRequest());
	ASSERT_TRUE(Messaging->AddAnimationRequestFromDescriptor(Animated, Request, false)) << "a second one waits";
	AnimatedController->Wanted = {AnimatedController->A};
	AnimatedController->UpdateBehaviorComponents(DeltaSeconds);
	ASSERT_TRUE(AnimatedController->A->IsRunning());

	AnimatedController->InterruptEnemyActions();
	EXPECT_FALSE(AnimatedController->A->IsRunning());
	// This tick would start a request still in the queue, so checking after it covers the waiting
	// one as well as the running one.
	Messaging->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Messaging->HasActiveRequest()) << "neither the running nor the waiting request is left";
}

// The full update hands the rotation component's locomotion target to the enemy's animation
// data, and losing its enemy ends the controller.
TEST_F(FEnemyControllerTest, TheStatusCopyCarriesTheLocomotionRotationAndUnpossessionEndsTheController)
{
	// Without rotation requests the locomotion target is the enemy's own facing.
	Enemy->SetActorRotation(FRotator(0.f, 37.f, 0.f));
	Controller->Tick(DeltaSeconds);
	const FRotator Locomotion = Controller->GetEnemyRotationComponent()->LocomotionTargetRootRotation;
	ASSERT_FALSE(Locomotion.IsNearlyZero());
	EXPECT_EQ(Enemy->GetLocomotionData().TargetLocomotionInfo.Rotation, Locomotion);

	Controller->UnPossess();
	// A destroyed actor stays in memory until garbage collection, so the pointer can still be
	// asked here. The enemy itself remains, with no controller.
	EXPECT_TRUE(Controller->IsActorBeingDestroyed());
	EXPECT_EQ(Enemy->GetController(), nullptr);
}
