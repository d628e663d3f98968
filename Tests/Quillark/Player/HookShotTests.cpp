/*
 * Tests the hook shot on one host: activation, the pull, its early end, invulnerability, replay,
 * target scoring and the on-screen marker. FHookShotTest collects the character's components,
 * FHookShotTargetTest adds scoring from a fixed point and FHookShotMarkerTest adds a HUD. Most
 * pull tests grant the ability, spawn a target, focus it and then request the start, because a
 * start without the level or the focus is refused. UpdateStateBeforeMovement advances the pull
 * alone; Step is used where the world must tick too, as for launches and the trailing
 * invulnerability.
 */
#include "DashTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/HookShotWidget.h"

namespace
{
	constexpr float HookFrame = 1.f / 60.f;

	class FHookShotTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			ASSERT_NE(Player, nullptr);
			HookShot = Player->FindComponentByClass<UHookShotAbilityComponent>();
			Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
			Health = Player->FindComponentByClass<UHealthComponent>();
			ASSERT_NE(HookShot, nullptr);
			ASSERT_NE(Health, nullptr);
			// Sets the movement mode outright, so that a start counts as made from the ground
			// whatever the character was doing after its spawn.
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
		}

		void GrantHookShot(APlayerCharacter* Character, int32 Level)
		{
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = UGameplayAbility_HookShot::StaticClass();
			Info.AbilityLevel = Level;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Character->FindComponentByClass<UPlayerAbilitySystemComponent>(), Info));
		}

		// Takes a world position, so callers add the character's location themselves.
		UHookShotTargetComponent* SpawnTarget(const FVector& Location)
		{
			AHookShotTestTarget* Actor = World->SpawnActor<AHookShotTestTarget>(Location, FRotator::ZeroRotator);
			return Actor != nullptr ? Actor->Target : nullptr;
		}

		// Writes the focus directly and skips scoring, so the target need not be rendered or aimed
		// at. Null clears the focus.
		void Focus(UHookShotTargetComponent* Target)
		{
			UInteractionManagerComponent* Interaction = Player->GetInteractionManager(false);
			ASSERT_NE(Interaction, nullptr);
			Interaction->FocusedInteractable = Target;
		}

		// Movement steps of one frame each until the hook shot ends; returns the seconds it lasted.
		float Run(UHookShotAbilityComponent* Component, int32 MaxSteps = 600)
		{
			int32 Steps = 0;
			// The default cap of 600 steps is 10 s of movement and keeps a pull that never ends
			// from hanging the test. Reaching it leaves the hook shot running, so a caller that
			// needs the end must check for it.
			while (Component->IsHookShotting() && Steps < MaxSteps)
			{
				Component->UpdateStateBeforeMovement(HookFrame);
				++Steps;
			}
			return Steps * HookFrame;
		}

		APlayerTestCharacter* Player = nullptr;
		UHookShotAbilityComponent* HookShot = nullptr;
		UPlayerAbilitySystemComponent* Abilities = nullptr;
		UHealthComponent* Health = nullptr;
	};
}

TEST_F(FHookShotTest, ActivationNeedsTheLevelAndAnAllowedFocusedTarget)
{
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(3000.f, 0.f, 0.f));
	ASSERT_NE(Target, nullptr);
	EXPECT_TRUE(Target->IsActive()) << "a target activates itself";
	Focus(Target);
	EXPECT_FALSE(HookShot->CanActivate()) << "no hook-shot level";
	GrantHookShot(Player, 1);
	EXPECT_EQ(HookShot->GetHookShotLevel(), 1);
	EXPECT_TRUE(HookShot->CanActivate());
	Target->SetHookShotAllowed(false);
	EXPECT_FALSE(HookShot->CanActivate());
	// Allowed again first, so that the missing focus is the only reason left for the refusal.
	Target->SetHookShotAllowed(true);
	Focus(nullptr);
	EXPECT_FALSE(HookShot->CanActivate()) << "nothing in focus on the controlling machine";
	// The start request makes the same demand as CanActivate: without a focused target nothing
	// begins, even with the level granted.
	HookShot->RequestStart(1, false);
	EXPECT_FALSE(HookShot->IsHookShotting());
}

TEST_F(FHookShotTest, A4500CentimetreHookShotIsExpectedToTake1Point3SecondsAndLandsOnTheTarget)
{
	GrantHookShot(Player, 1);
	const FVector Start = Player->GetActorLocation();
	UHookShotTargetComponent* Target = SpawnTarget(Start + FVector(4500.f, 0.f, 0.f));
	Focus(Target);
	const int32 Jumps = Player->JumpCurrentCount;
	HookShot->RequestStart(1, false);
	ASSERT_TRUE(HookShot->IsHookShotting());
	EXPECT_NEAR(HookShot->GetHookShotDurationApprox(), 1.3f, 1e-4f);
	EXPECT_EQ(Player->JumpCurrentCount, Jumps + 1) << "a hook shot from the ground counts as a jump";
	EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Custom);
	EXPECT_EQ(Player->GetCharacterMovement()->CustomMovementMode, 1);
	EXPECT_TRUE(HookShot->HoldsInvulnerability());

	// The begin phase holds the player in place.
	for (int32 Steps = 0; Steps < 17; ++Steps)
	{
		// 17 steps are 0.283 s, still inside the begin phase, so the phase reads 0 and the player
		// has not moved.
		HookShot->UpdateStateBeforeMovement(HookFrame);
	}
	EXPECT_TRUE(Player->GetActorLocation().Equals(Start, 0.1f));
	EXPECT_FLOAT_EQ(HookShot->GetHookShotPhase(), 0.f);
	// Counts only the time after the 17 steps above. Of the expected 1.3 s about 1.017 s remain,
	// just over the bound of 1 s checked below.
	const float Rest = Run(HookShot);
	EXPECT_FALSE(HookShot->IsHookShotting());
	EXPECT_GT(Rest, 1.f) << "the pull accelerates from rest";
	EXPECT_TRUE(Player->GetActorLocation().Equals(Target->GetComponentLocation(), 0.5f));
	EXPECT_TRUE(Player->GetCharacterMovement()->Velocity.IsNearlyZero()) << "no kept velocity: the player stops at the landing point";
	EXPECT_NE(Player->GetCharacterMovement()->MovementMode, MOVE_Custom);
}

TEST_F(FHookShotTest, ASecondPressEndsThePullOnlyAfterTheMinimumDurationKeepingSeventyPercent)
{
	GrantHookShot(Player, 1);
	// At 6000 cm the pull outlasts the 42 steps of this test, about 0.7 s, so only a press can end
	// it.
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(6000.f, 0.f, 0.f));
	Focus(Target);
	HookShot->RequestStart(1, false);
	ASSERT_TRUE(HookShot->IsHookShotting());
	for (int32 Steps = 0; Steps < 20; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(HookFrame);
	}
	// The press comes after 20 steps, 0.333 s, and is handled in step 21 at 0.35 s, still short of
	// 0.41 s. It is dropped and not kept for later; otherwise the pull would end by itself in the
	// next loop.
	HookShot->InputPressedWhileActive();
	HookShot->UpdateStateBeforeMovement(HookFrame);
	EXPECT_TRUE(HookShot->IsHookShotting()) << "before 0.41 s the request is dropped";
	EXPECT_FALSE(HookShot->WantsToEndHookShot());
	for (int32 Steps = 0; Steps < 20; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(HookFrame);
	}
	// 41 steps, about 0.68 s, have passed: the minimum duration is over and the pull is moving, so
	// the speed read next is not that of the begin phase.
	ASSERT_GT(HookShot->GetHookShotPhase(), 0.f);
	// Read before the step that ends the pull, because the launch is measured against it: a speed
	// of 1000 would leave 700 along X.
	const float Speed = HookShot->GetHookShotSpeed();
	HookShot->InputPressedWhileActive();
	HookShot->UpdateStateBeforeMovement(HookFrame);
	EXPECT_FALSE(HookShot->IsHookShotting());
	// Ending the pull only leaves a launch to be applied; the character's own movement has to tick
	// once before Velocity shows it.
	Step(1);
	const FVector Velocity = Player->GetCharacterMovement()->Velocity;
	EXPECT_NEAR(Velocity.X, Speed * 0.7f, 1.f) << "the launch applies in the next movement step";
	// Level, but for the step's own fall gravity.
	EXPECT_NEAR(Velocity.Z, Player->GetCharacterMovement()->GetGravityZ() * HookFrame, 30.f);
}

TEST_F(FHookShotTest, ATargetThatKeepsVelocityLaunchesThePlayerOnArrival)
{
	GrantHookShot(Player, 1);
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(0.f, 2000.f, 0.f));
	// Without this flag the player stops at the landing point, as the 4500 cm test shows.
	Target->bKeepVelocityAtEnd = true;
	Focus(Target);
	HookShot->RequestStart(1, false);
	Run(HookShot);
	Step(1);
	// The target lies along +Y, so the kept velocity shows in Y. The bound only tells a launch
	// from a stop; it does not check the exact speed.
	EXPECT_GT(Player->GetCharacterMovement()->Velocity.Y, 100.f);
}

TEST_F(FHookShotTest, TheStopReportsNotCancelledAndTheAbilityEnds)
{
	GrantHookShot(Player, 1);
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Focus(Target);
	FGameplayAbilitySpec* Spec = Abilities->FindAbilitySpecFromClass(UGameplayAbility_HookShot::StaticClass());
	ASSERT_NE(Spec, nullptr);
	// Starts through the ability system and not through RequestStart, so that there is an active
	// spec whose end can be checked.
	ASSERT_TRUE(Abilities->TryActivateAbility(Spec->Handle));
	EXPECT_TRUE(HookShot->IsHookShotting());
	EXPECT_TRUE(Spec->IsActive());
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	// Only the component is told to stop. The spec going inactive shows that the stop reaches the
	// ability as well.
	HookShot->RequestStop(false, false);
	EXPECT_FALSE(HookShot->IsHookShotting());
	EXPECT_FALSE(Spec->IsActive());
}

TEST_F(FHookShotTest, TheInvulnerabilityOutlastsTheHookShotByItsTrailingTimeAndGoesWithTheComponent)
{
	GrantHookShot(Player, 1);
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Focus(Target);
	// Requests are counted, so the test compares with a starting value: one more while the hook
	// shot holds its request, and the same again once it is given back.
	const int32 Requests = Health->InvulnerabilityRequests;
	HookShot->RequestStart(1, false);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests + 1);
	Run(HookShot);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests + 1) << "0.2 s more after the end";
	// 14 frames are about 0.233 s, just over the trailing 0.2 s. Run calls only the component's
	// update, so the world has to tick here for that time to pass.
	Step(14);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests);

	HookShot->RequestStart(1, false);
	ASSERT_TRUE(HookShot->IsHookShotting());
	HookShot->UpdateStateBeforeMovement(HookFrame);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests + 1);
	// The request must go at once, without the trailing time. A count left raised by a destroyed
	// component would have no owner to lower it, and the character would stay invulnerable.
	HookShot->DestroyComponent();
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests) << "a component destroyed mid-action gives its request back";
	EXPECT_NE(Player->GetCharacterMovement()->MovementMode, MOVE_Custom);
}

TEST_F(FHookShotTest, ATargetDestroyedDuringThePullEndsItAtOnce)
{
	GrantHookShot(Player, 1);
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(3000.f, 0.f, 0.f));
	Focus(Target);
	HookShot->RequestStart(1, false);
	// Half a second in, so the target is lost while the hook shot is running and not at its start.
	for (int32 Steps = 0; Steps < 30; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(HookFrame);
	}
	// The focus is cleared first, so the interaction manager does not go on pointing at a
	// component whose actor is destroyed on the next line.
	Focus(nullptr);
	Target->GetOwner()->Destroy();
	// A single update must notice the lost target and leave the custom movement mode, or the
	// character would stay stuck in it.
	HookShot->UpdateStateBeforeMovement(HookFrame);
	EXPECT_FALSE(HookShot->IsHookShotting());
	EXPECT_NE(Player->GetCharacterMovement()->MovementMode, MOVE_Custom);
}


TEST_F(FHookShotTest, TheHostStartsNothingForATargetItsCharacterCouldNotUse)
{
	// A second character, so the requests are judged by what this one has been granted and not by
	// the host player's own abilities or focus.
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(0.f, 500.f, 0.f));
	UHookShotAbilityComponent* RemoteHookShot = Remote->FindComponentByClass<UHookShotAbilityComponent>();
	UHookShotTargetComponent* Near = SpawnTarget(Remote->GetActorLocation() + FVector(3000.f, 0.f, 0.f));
	UHookShotTargetComponent* Far = SpawnTarget(Remote->GetActorLocation() + FVector(20000.f, 0.f, 0.f));
	const int32 Requests = Remote->FindComponentByClass<UHealthComponent>()->InvulnerabilityRequests;

	RemoteHookShot->ServerBeginHookShot_Implementation(Near);
	EXPECT_FALSE(RemoteHookShot->IsHookShotting()) << "no hook-shot ability granted";
	GrantHookShot(Remote, 1);
	RemoteHookShot->ServerBeginHookShot_Implementation(Far);
	EXPECT_FALSE(RemoteHookShot->IsHookShotting()) << "20,000 cm away";
	// A null target is refused like the others and must not crash the host.
	RemoteHookShot->ServerBeginHookShot_Implementation(nullptr);
	EXPECT_FALSE(RemoteHookShot->IsHookShotting());
	Near->SetHookShotAllowed(false);
	RemoteHookShot->ServerBeginHookShot_Implementation(Near);
	EXPECT_FALSE(RemoteHookShot->IsHookShotting()) << "not allowed";
	// Allowed again before the level is raised, so that the level alone explains the next refusal.
	Near->SetHookShotAllowed(true);
	Near->RequiredHookShotLevel = 2;
	RemoteHookShot->ServerBeginHookShot_Implementation(Near);
	EXPECT_FALSE(RemoteHookShot->IsHookShotting()) << "above the granted level";
	// One comparison covers all five refused requests: a leak in any of them would leave the count
	// above its starting value.
	EXPECT_EQ(Remote->FindComponentByClass<UHealthComponent>()->InvulnerabilityRequests, Requests);
	EXPECT_NE(Remote->GetCharacterMovement()->MovementMode, MOVE_Custom);

	// Back to the granted level, so the request below depends on the distance alone. The limit is
	// inclusive: 7300 cm is accepted.
	Near->RequiredHookShotLevel = 1;
	Near->SetWorldLocation(Remote->GetActorLocation() + FVector(7300.f, 0.f, 0.f));
	RemoteHookShot->ServerBeginHookShot_Implementation(Near);
	EXPECT_TRUE(RemoteHookShot->IsHookShotting()) << "exactly 7300 cm is in reach";
	RemoteHookShot->ServerBeginHookShot_Implementation(Far);
	EXPECT_EQ(RemoteHookShot->GetActiveHookShotTargetComponent(), Near) << "none while one runs";
}

TEST_F(FHookShotTest, ASavedMoveRestoresTheHookShotForAReplay)
{
	GrantHookShot(Player, 1);
	UHookShotTargetComponent* Target = SpawnTarget(Player->GetActorLocation() + FVector(3000.f, 0.f, 0.f));
	Focus(Target);
	HookShot->RequestStart(1, false);
	for (int32 Steps = 0; Steps < 30; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(HookFrame);
	}
	FHookShotMoveState Move;
	HookShot->StoreMoveState(Move);
	// Masks out the one bit under test, so other state flags stored with the move do not matter.
	EXPECT_EQ(Move.StateFlags & FHookShotMoveState::IsHookShottingBit, FHookShotMoveState::IsHookShottingBit);
	EXPECT_EQ(Move.Target.Get(), Target);
	const float Speed = HookShot->GetHookShotSpeed();

	// Puts the live state aside. A replay may then overwrite it with older moves, and
	// RestoreStateAfterReplay brings it back at the end.
	HookShot->PrepareStateBeforeReplay();
	// A move state left at its defaults stands for a move without a hook shot, so applying it ends
	// the running one.
	FHookShotMoveState Empty;
	HookShot->ApplyMoveState(Empty);
	EXPECT_FALSE(HookShot->IsHookShotting());
	HookShot->ApplyMoveState(Move);
	EXPECT_TRUE(HookShot->IsHookShotting());
	EXPECT_FLOAT_EQ(HookShot->GetHookShotSpeed(), Speed);
	EXPECT_EQ(HookShot->GetActiveHookShotTargetComponent(), Target);
	// Cleared once more before the restore. Otherwise the checks below would pass on the state
	// left by the move applied above, even if the restore did nothing.
	HookShot->ApplyMoveState(Empty);
	HookShot->RestoreStateAfterReplay();
	EXPECT_TRUE(HookShot->IsHookShotting());
	EXPECT_EQ(HookShot->GetActiveHookShotTargetComponent(), Target);
}

// ---- Targets and their score

#include "Engine/ActorRenderTime.h"
#include "Game/Components/HookShotTweakables.h"

namespace
{
	// Scores targets from a fixed point with the hook shot granted at level 1, and puts the
	// line-of-sight setting back after each test.
	class FHookShotTargetTest : public FHookShotTest
	{
	protected:
		void SetUp() override
		{
			FHookShotTest::SetUp();
			bSavedLos = HookShotTweakables::UsesLosCheck.Get();
			GrantHookShot(Player, 1);
			// Kept as a fixed point, so that target distances are exact and do not follow the
			// character if it moves.
			From = Player->GetActorLocation();
		}

		void TearDown() override
		{
			// The setting is global and outlives the fixture, so a test that switches it off must
			// not leave it off for the next one.
			HookShotTweakables::UsesLosCheck.GetMutable() = bSavedLos;
			FHookShotTest::TearDown();
		}

		// A target Distance ahead along +X, rendered just now, facing the player's approach.
		UHookShotTargetComponent* RenderedTarget(float Distance)
		{
			UHookShotTargetComponent* Target = SpawnTarget(From + FVector(Distance, 0.f, 0.f));
			// A target whose actor was not rendered lately counts as hidden, so the render time is
			// set by hand.
			ActorRenderTime::SetLastRenderTime(Target->GetOwner(), World->GetTimeSeconds());
			return Target;
		}

		float Score(UHookShotTargetComponent* Target, const FVector& ViewDirection, EHookShotTargetStatus& Status)
		{
			// Both positions passed are From, which leaves ViewDirection as the only thing that
			// changes the angle between two calls on one target.
			return Target->ScoreFor(Player, From, From, ViewDirection, Status);
		}

		FVector From = FVector::ZeroVector;
		bool bSavedLos = true;
	};
}

TEST_F(FHookShotTargetTest, ATargetAtExactly7300CentimetresIsUsableAndALittleFartherOnlyVisible)
{
	EHookShotTargetStatus Status;
	UHookShotTargetComponent* AtReach = RenderedTarget(7300.f);
	const float Score7300 = Score(AtReach, FVector(1.f, 0.f, 0.f), Status);
	EXPECT_EQ(Status, EHookShotTargetStatus::Usable);
	// The score is one over the distance, raised by the angle off the aim centre. Here that is 1 /
	// 7300, about 0.000137, which is why the tolerance is as small as 1e-8.
	EXPECT_NEAR(Score7300, 1.f / 7300.f, 1e-8f) << "straight ahead the distance is not inflated";
	EXPECT_LE(AtReach->GetLastTraceCount(), 2);
	UHookShotTargetComponent* Beyond = RenderedTarget(7310.f);
	// 10 cm past the limit the target loses its score but not its place on screen: it is reported
	// as visible and not as hidden.
	EXPECT_EQ(Score(Beyond, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Visible);
}

TEST_F(FHookShotTargetTest, OutsideTheAimConeATargetShowsUsableButCannotTakeTheFocus)
{
	EHookShotTargetStatus Status;
	UHookShotTargetComponent* Target = RenderedTarget(3000.f);
	// 25 degrees lies outside the aim cone and the 19 degrees used below lies inside. Status and
	// score part here: the target is still usable, yet gets no candidate score.
	const FVector Off25 = FRotator(0.f, 25.f, 0.f).Vector();
	EXPECT_EQ(Score(Target, Off25, Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Usable);
	const float Near = Score(Target, FRotator(0.f, 2.f, 0.f).Vector(), Status);
	const float Edge = Score(Target, FRotator(0.f, 19.f, 0.f).Vector(), Status);
	EXPECT_GT(Near, Edge) << "nearer the aim centre scores higher";
	// 0.95 is 19 degrees as a share of a 20 degree cone. (0.95 - 0.1) / 0.9 is 0.944 and half of
	// that is 0.472, so 3000 cm count as about 4417 cm. By the same formula 2 degrees is a share
	// of 0.1 and adds nothing.
	EXPECT_NEAR(1.f / Edge, 3000.f * (1.f + 0.5f * (0.95f - 0.1f) / 0.9f), 5.f);
}

TEST_F(FHookShotTargetTest, AnActorNotRenderedFor0Point4SecondsHidesItsTarget)
{
	EHookShotTargetStatus Status;
	UHookShotTargetComponent* Target = RenderedTarget(3000.f);
	// The ages of 0.5 s here and 0.3 s below lie on either side of the 0.4 s limit.
	ActorRenderTime::SetLastRenderTime(Target->GetOwner(), World->GetTimeSeconds() - 0.5);
	EXPECT_EQ(Score(Target, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Hidden);
	ActorRenderTime::SetLastRenderTime(Target->GetOwner(), World->GetTimeSeconds() - 0.3);
	Score(Target, FVector(1.f, 0.f, 0.f), Status);
	EXPECT_EQ(Status, EHookShotTargetStatus::Usable);
}

TEST_F(FHookShotTargetTest, TheApproachTestAndTheLevelGateRejectTheTarget)
{
	EHookShotTargetStatus Status;
	UHookShotTargetComponent* Target = RenderedTarget(3000.f);
	// Facing the player (forward -X): 1 - (-1) = 2, times 180 is 360 > 160.
	Target->SetWorldRotation(FRotator(0.f, 180.f, 0.f));
	EXPECT_EQ(Score(Target, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Hidden);
	// About 82 degrees off: (1 - 0.139) * 180 = 155 < 160.
	Target->SetWorldRotation(FRotator(0.f, 82.f, 0.f));
	// Called for the status alone; the returned score is not needed.
	Score(Target, FVector(1.f, 0.f, 0.f), Status);
	EXPECT_EQ(Status, EHookShotTargetStatus::Usable);
	// The rotation accepted just above stays in place, so the required level, now above the
	// granted 1, is the only reason for the rejection.
	Target->RequiredHookShotLevel = 2;
	EXPECT_EQ(Score(Target, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Hidden);
}

TEST_F(FHookShotTargetTest, AnObstacleOnTheObstructionChannelLeavesTheTargetVisibleButNotUsable)
{
	// With the line-of-sight trace off, the wall can be found only by the obstruction trace, and
	// the trace count below must be exactly 1. TearDown restores the setting.
	HookShotTweakables::UsesLosCheck.GetMutable() = false;
	EHookShotTargetStatus Status;
	UHookShotTargetComponent* Target = RenderedTarget(3000.f);
	// Stands halfway to the target across the straight line from From, so the trace along +X must
	// meet it.
	APlayerTestBlock* Wall = APlayerTestBlock::Spawn(World, From + FVector(1500.f, 0.f, 0.f), FVector(50.f, 500.f, 500.f));
	ASSERT_NE(Wall, nullptr);
	EXPECT_EQ(Score(Target, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore);
	EXPECT_EQ(Status, EHookShotTargetStatus::Visible);
	EXPECT_EQ(Target->GetLastTraceCount(), 1) << "the line-of-sight trace is off";
}

namespace
{
	// Adds what a marker needs: the host's controller, a HUD and a main widget in it. Calc goes
	// through the controller and creates the marker, while the inherited Score judges the target
	// alone.
	class FHookShotMarkerTest : public FHookShotTargetTest
	{
	protected:
		void SetUp() override
		{
			FHookShotTargetTest::SetUp();
			Controller = Cast<ACorvainPlayerController>(Host);
			ASSERT_NE(Controller, nullptr);
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			// The main widget is created by hand, because a HUD without one gives a target no
			// marker and so no score.
			HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
		}

		UHookShotTargetComponent* MarkedTarget(float Distance)
		{
			UHookShotTargetComponent* Target = RenderedTarget(Distance);
			// The marker class is what separates this target from a plain RenderedTarget, which
			// has none set here.
			Target->HookShotWidgetClass = UHookShotWidget::StaticClass();
			return Target;
		}

		// As the interaction manager scores it each frame.
		float Calc(UHookShotTargetComponent* Target, const FVector& ViewDirection = FVector(1.f, 0.f, 0.f))
		{
			return Target->CalcScore(Controller, From, From, ViewDirection, 0.f);
		}

		ACorvainPlayerController* Controller = nullptr;
		ACorvainHUD* HUD = nullptr;
	};
}

TEST_F(FHookShotMarkerTest, WithoutItsMarkerATargetNeverScores)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bWidgetClass;
		bool bHUDWidget;
	};
	const FCase Cases[] = {
		{TEXT("no marker class"), false, true},
		{TEXT("a HUD without its main widget"), true, false},
	};
	for (const FCase& Case : Cases)
	{
		// A new target for each case, so that no marker or marker class is carried over from the
		// case before.
		UHookShotTargetComponent* Target = MarkedTarget(3000.f);
		if (!Case.bWidgetClass)
		{
			Target->HookShotWidgetClass = nullptr;
		}
		// Set in both cases, not only when it is missing, so each case starts from a known HUD.
		HUD->HUDWidget = Case.bHUDWidget ? NewObject<UGameHUDWidget>(HUD) : nullptr;
		EXPECT_EQ(Calc(Target), IInteractable::NoCandidateScore) << Case.Name;
		EXPECT_EQ(Target->HookShotAdornmentWidget, nullptr) << Case.Name;
		EHookShotTargetStatus Status;
		// Score bypasses the marker. Its valid result shows that the missing marker alone made
		// Calc return no score.
		EXPECT_GT(Score(Target, FVector(1.f, 0.f, 0.f), Status), IInteractable::NoCandidateScore) << Case.Name << ": the target itself is usable";
	}
	// The HUD is made whole again, so that the two refusals below come from the controller that is
	// passed in.
	HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
	APlayerController* Remote = World->SpawnActor<APlayerController>();
	UHookShotTargetComponent* Target = MarkedTarget(3000.f);
	EXPECT_FALSE(Target->TrySetupAdornmentWidget(Remote)) << "a controller without its own HUD";
	EXPECT_FALSE(Target->TrySetupAdornmentWidget(nullptr));
}

TEST_F(FHookShotMarkerTest, TheMarkerFollowsTheTargetsStatusAndAnActorNotRenderedFor0Point4SecondsHidesIt)
{
	UHookShotTargetComponent* Target = MarkedTarget(3000.f);
	// This first scoring also creates the marker that the next lines read; before it the target
	// has none.
	EXPECT_NEAR(Calc(Target), 1.f / 3000.f, 1e-8f);
	UHookShotWidget* Marker = Target->HookShotAdornmentWidget;
	ASSERT_NE(Marker, nullptr);
	EXPECT_EQ(Marker->HookShotTarget, Target);
	EXPECT_EQ(Marker->TargetActor, Target->GetOwner());
	EXPECT_TRUE(Marker->ManualTargetPoint) << "the target aims it, not the adornment manager";
	EXPECT_EQ(Marker->TargetPoint, Target->GetInteractLocation());
	EXPECT_TRUE(Marker->IsAdornmentVisible());
	EXPECT_EQ(Marker->InRange, 1);

	ActorRenderTime::SetLastRenderTime(Target->GetOwner(), World->GetTimeSeconds() - 0.5);
	Calc(Target);
	EXPECT_FALSE(Marker->IsAdornmentVisible()) << "not rendered for 0.5 s";
	// Rendered again before the reach changes, so that the marker is judged by the distance alone.
	ActorRenderTime::SetLastRenderTime(Target->GetOwner(), World->GetTimeSeconds());
	// Shortens the reach instead of moving the target: at 3000 cm with a limit of 2000 cm it is
	// seen but cannot be used, and InRange turns from 1 to -1.
	Target->MaxDistance = 2000.f;
	Calc(Target);
	EXPECT_TRUE(Marker->IsAdornmentVisible());
	EXPECT_EQ(Marker->InRange, -1) << "seen but out of reach";
	// Scoring runs again and again, so it must reuse the marker it has; a new one at each call
	// would pile up widgets.
	Calc(Target);
	EXPECT_EQ(Target->HookShotAdornmentWidget, Marker) << "one marker a target";
}

TEST_F(FHookShotMarkerTest, TheMarkerHearsTheFocusAndGoesWithTheTarget)
{
	UHookShotTargetComponent* Target = MarkedTarget(3000.f);
	Calc(Target);
	UHookShotWidget* Marker = Target->HookShotAdornmentWidget;
	ASSERT_NE(Marker, nullptr);
	TArray<FString> Heard;
	UClass* MarkerClass = UHookShotWidget::StaticClass();
	for (const TCHAR* Event : {TEXT("OnInteractableGainFocus"), TEXT("OnInteractableLoseFocus")})
	{
		// The override takes the place of the script event and records its name. It sits on the
		// class, not on this one marker, and holds a reference to the local array Heard.
		MarkerClass->SetScriptOverride(Event, [&Heard, Event](UObject*, void*) { Heard.Add(Event); });
	}
	IInteractable::Execute_GainFocus(Target, Controller);
	IInteractable::Execute_LoseFocus(Target, Controller);
	// Both overrides must be cleared before Heard goes out of scope; a later event on any marker
	// would otherwise write to a dead array.
	MarkerClass->ClearScriptOverride(TEXT("OnInteractableGainFocus"));
	MarkerClass->ClearScriptOverride(TEXT("OnInteractableLoseFocus"));
	// Compares the whole array, so the order counts and an event heard twice would fail the test.
	EXPECT_EQ(Heard, TArray<FString>({TEXT("OnInteractableGainFocus"), TEXT("OnInteractableLoseFocus")}));

	IInteractable::Execute_BecomeUninteractable(Target, Controller);
	EXPECT_EQ(Target->HookShotAdornmentWidget, nullptr);
	const UActorAdornmentManagerComponent* Adornments = Target->GetOwner()->FindComponentByClass<UActorAdornmentManagerComponent>();
	ASSERT_NE(Adornments, nullptr);
	// The target's pointer and the adornment manager's list must both let go of the marker; a
	// widget left in the list would remain with the actor.
	EXPECT_EQ(Adornments->GetWidgets().Num(), 0);
	IInteractable::Execute_BecomeInteractable(Target, Controller);
	EXPECT_NE(Target->HookShotAdornmentWidget, nullptr) << "made again when it becomes interactable";
	// Deactivating the component must clean up as fully as BecomeUninteractable does, here with
	// the marker made again just above.
	Target->Deactivate();
	EXPECT_EQ(Target->HookShotAdornmentWidget, nullptr);
	EXPECT_EQ(Adornments->GetWidgets().Num(), 0);
}
