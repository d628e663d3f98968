#include "AimAssistTestFixture.h"

#include "Game/Aiming/AimAssistData.h"
#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "PlayerTestTypes.h"

using namespace AimAssistTweakables;

// Which targets an update accepts: reach, view angle, speed and the edge margin.
TEST_F(FAimAssistTest, TheUpdateAcceptsOnlyTargetsInReachInViewSlowAndWithinTheEdgeMargin)
{
	struct FCase
	{
		const char* Name;
		FVector Location;
		FVector Velocity;
		float OwnMaxVelocity;
		bool bChosen;
		float Centering;
	};
	const FCase Cases[] = {
		{"on the aim line", FVector(1000.f, 0.f, 200.f), FVector::ZeroVector, 800.f, true, 1.f},
		{"exactly on the edge margin", FVector(1000.f, 160.f, 200.f), FVector::ZeroVector, 800.f, true, 0.f},
		{"just past the edge margin", FVector(1000.f, 161.f, 200.f), FVector::ZeroVector, 800.f, false, 0.f},
		{"beyond the maximum distance", FVector(11500.f, 0.f, 200.f), FVector::ZeroVector, 800.f, false, 0.f},
		{"600 units a second", FVector(1000.f, 0.f, 200.f), FVector(0.f, 600.f, 0.f), 800.f, true, 1.f},
		{"601 units a second, though its own limit allows it", FVector(1000.f, 0.f, 200.f), FVector(0.f, 601.f, 0.f), 5000.f, false, 0.f},
		{"on the aim line but behind the player", FVector(-300.f, 0.f, 200.f), FVector::ZeroVector, 800.f, false, 0.f},
	};
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	for (const FCase& Case : Cases)
	{
		UAimAssistTargetComponent* Target = AddTarget(Case.Location);
		Target->MaxVelocityForAimAssist = Case.OwnMaxVelocity;
		Target->GetOwner()->GetRootComponent()->ComponentVelocity = Case.Velocity;
		Update();
		EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent() == Target, Case.bChosen) << Case.Name;
		EXPECT_NEAR(AimAssist()->GetTargetCentering(), Case.Centering, 1e-4f) << Case.Name;
		RemoveTarget(Target);
	}
}

// A target 86 degrees off the view is rejected even where the aim line passes beside it; 84 is not.
TEST_F(FAimAssistTest, TheViewAngleLimitIs85Degrees)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	TScopedTweakable<float> WideMargin(OverridesTargetEdgeMargin, 512.f);
	TScopedTweakable<float> WideInner(OverridesTargetEdgeMarginInner, 256.f);
	// Yaw and pitch of the direction from the player; the angle is that of the rotation between
	// it and the level view along +X (yaw and pitch of 60 make 82.8 degrees, of 62 85.4).
	struct FCase
	{
		float Yaw;
		float Pitch;
		bool bAccepted;
	};
	const FCase Cases[] = {{84.f, 0.f, true}, {86.f, 0.f, false}, {-84.f, 0.f, true}, {-86.f, 0.f, false}, {0.f, 84.f, true}, {0.f, 86.f, false},
		{60.f, 60.f, true}, {62.f, 62.f, false}, {-60.f, -60.f, true}};
	for (const FCase& Case : Cases)
	{
		const FVector Direction = FRotator(Case.Pitch, Case.Yaw, 0.f).Vector();
		UAimAssistTargetComponent* Target = AddTarget(Character->GetActorLocation() + Direction * 300.f);
		Update();
		EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent() == Target, Case.bAccepted) << Case.Yaw << " " << Case.Pitch;
		RemoveTarget(Target);
	}
}

// With asynchronous sight the choice rests on the last update's traces: one update late.
TEST_F(FAimAssistTest, AsynchronousSightChoosesANewTargetOneUpdateLaterThanSynchronous)
{
	UAimAssistTargetComponent* Target = nullptr;
	{
		TScopedTweakable<bool> Sync(AsyncLosCheck, false);
		Target = AddTarget(FVector(1000.f, 0.f, 200.f));
		Step();
		EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target) << "synchronous: at the first update";
		EXPECT_FALSE(Target->bAsyncTraceRequested);
	}
	RemoveTarget(Target);
	Target = AddTarget(FVector(1000.f, 0.f, 200.f));
	Step();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr) << "no trace answered yet";
	EXPECT_TRUE(Target->bAsyncTraceRequested);
	Step();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target) << "the next update reads the traces";
}

// The answers find their target even when the list changed between the request and the answer
// (a target ahead of it went away), and a request left unanswered for a frame is no sight.
TEST_F(FAimAssistTest, AsynchronousSightSurvivesAChangedTargetListAndExpiresAfterAFrame)
{
	UAimAssistTargetComponent* Gone = AddTarget(FVector(1000.f, 100.f, 200.f));
	UAimAssistTargetComponent* Kept = AddTarget(FVector(1200.f, 0.f, 200.f));
	Update();
	RemoveTarget(Gone);
	World->RunAsyncCollisionQueries();
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Kept) << "the answer reached the target that moved up the list";

	// Two frames end without an update: the last answers are now too old to use.
	World->RunAsyncCollisionQueries();
	World->RunAsyncCollisionQueries();
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr);
}

// A wall between the view and both the aim point and the target's centre hides it, in both modes.
TEST_F(FAimAssistTest, AWallBetweenTheViewAndTheTargetHidesIt)
{
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 0.f, 200.f));
	APlayerTestBlock::Spawn(World, FVector(500.f, 0.f, 200.f), FVector(20.f, 400.f, 400.f));
	{
		TScopedTweakable<bool> Sync(AsyncLosCheck, false);
		Update();
		EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr);
	}
	Step(3);
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr);
	EXPECT_TRUE(Target->bAsyncTraceRequested);
}

// The score: direction (0.8), distance (0.2) and tracked time (0.5, from 0.5 s to 2 s chosen).
TEST_F(FAimAssistTest, TheCloserCentredAndLongerTrackedTargetWins)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	UAimAssistTargetComponent* Near = AddTarget(FVector(1000.f, 130.f, 200.f));
	UAimAssistTargetComponent* Centred = AddTarget(FVector(3000.f, 0.f, 200.f));
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Centred) << "0.8 for centring outweighs 0.2 for distance";
	Update(1.f);
	EXPECT_NEAR(Centred->TrackedDuration, 1.f, 1e-5f);
	EXPECT_EQ(Near->TrackedDuration, 0.f);
	// The other target becomes better centred; the tracked time keeps the chosen one a while.
	Near->GetOwner()->SetActorLocation(FVector(1000.f, 0.f, 200.f));
	Centred->GetOwner()->SetActorLocation(FVector(3000.f, 90.f, 200.f));
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Centred);
	Centred->GetOwner()->SetActorLocation(FVector(3000.f, 150.f, 200.f));
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Near);
	EXPECT_EQ(Centred->TrackedDuration, 0.f) << "the target that lost the choice starts again";
}

// Registered twice, a target is scored twice; the second evaluation never replaces the first.
TEST_F(FAimAssistTest, ATargetRegisteredTwiceIsEvaluatedTwice)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	ULockOnTargetComponent* Target = AddTarget<ULockOnTargetComponent>(FVector(1000.f, 0.f, 200.f));
	AimAssist()->RegisterAimAssistTarget(Target);
	Update();
	ASSERT_EQ(AimAssist()->GetLockOnCandidates().Num(), 2);
	EXPECT_EQ(AimAssist()->GetLockOnCandidates()[0].Score, AimAssist()->GetLockOnCandidates()[1].Score);
	EXPECT_EQ(AimAssist()->GetMainLockOnTarget(), Target);
	AimAssist()->UnregisterAimAssistTarget(Target);
	EXPECT_FALSE(AimAssist()->GetLiveComponents().Contains(Target)) << "every entry goes";
}

// Lock-on queries by side: a candidate straight ahead is on neither side; the excluded one never comes back.
TEST_F(FAimAssistTest, SecondaryLockOnTargetsAreChosenBySideAndNeverStraightAhead)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	TScopedTweakable<float> WideMargin(OverridesTargetEdgeMargin, 512.f);
	ULockOnTargetComponent* Ahead = AddTarget<ULockOnTargetComponent>(FVector(2000.f, 0.f, 200.f));
	ULockOnTargetComponent* Right = AddTarget<ULockOnTargetComponent>(FVector(2000.f, 300.f, 200.f));
	ULockOnTargetComponent* Left = AddTarget<ULockOnTargetComponent>(FVector(2000.f, -300.f, 200.f));
	Update();
	EXPECT_EQ(AimAssist()->GetBestLockOnTarget(nullptr), Ahead);
	EXPECT_EQ(AimAssist()->GetBestLockOnTarget(Ahead), Right) << "of equal scores the earlier";
	EXPECT_EQ(AimAssist()->GetSecondaryLockOnTarget(true, nullptr), Right);
	EXPECT_EQ(AimAssist()->GetSecondaryLockOnTarget(false, nullptr), Left);
	EXPECT_EQ(AimAssist()->GetSecondaryLockOnTarget(true, Right), nullptr);
}

// Without targets the update clears its choice, and says so once.
TEST_F(FAimAssistTest, WithoutTargetsTheChoiceClearsAndTheChangeIsReportedOnce)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 0.f, 200.f));
	Update();
	RemoveTarget(Target);
	Update();
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr);
	EXPECT_EQ(AimAssist()->GetTargetCentering(), 0.f);
	EXPECT_TRUE(AimAssist()->GetLockOnCandidates().IsEmpty());
	EXPECT_TRUE(AimAssist()->DidAimAssistTargetChange());
	Update();
	EXPECT_FALSE(AimAssist()->DidAimAssistTargetChange());
}

// Divisors of zero (equal margins, tracking start at its stop, a zero frame) give the edge-case
// answers and no NaN.
TEST_F(FAimAssistTest, ZeroDivisorsGiveStepsNotNaN)
{
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	TScopedTweakable<float> Inner(OverridesTargetEdgeMarginInner, 120.f);
	TScopedTweakable<float> Edge(OverridesTargetEdgeMargin, 120.f);
	TScopedTweakable<float> Start(TrackingStart, 1.f);
	TScopedTweakable<float> Stop(TrackingStop, 1.f);
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 60.f, 200.f));
	Update(0.f);
	EXPECT_EQ(AimAssist()->GetTargetCentering(), 1.f) << "inside equal margins";
	Target->GetOwner()->SetActorLocation(FVector(1000.f, 120.f, 200.f));
	Update(0.f);
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target);
	EXPECT_EQ(AimAssist()->GetTargetCentering(), 0.f) << "on equal margins";
	const FRotator Turn = AimAssist()->ApplyAimAssist(0.f, Character);
	EXPECT_FALSE(Turn.ContainsNaN());
	EXPECT_FALSE(FMath::IsNaN(AimAssist()->GetCurrentFriction()));
}

// A missing asset means no assist, whatever the targets.
TEST_F(FAimAssistTest, WithoutAnAssetNothingIsAppliedAndAutoHitFails)
{
	UAimAssistComponent* Bare = NewObject<UAimAssistComponent>(Controller());
	Bare->RegisterComponent();
	Bare->RegisterAimAssistTarget(AddTarget(FVector(1000.f, 100.f, 200.f)));
	TScopedTweakable<bool> Sync(AsyncLosCheck, false);
	Bare->UpdateAimAssistTargets(DeltaSeconds, Character);
	ASSERT_NE(Bare->GetAimAssistTargetComponent(), nullptr);
	Character->AimInputRotation = FVector2D(1.f, 0.f);
	EXPECT_EQ(Bare->ApplyAimAssist(DeltaSeconds, Character), FRotator::ZeroRotator);
	FRotator Rotation;
	FVector Location;
	EXPECT_FALSE(Bare->GetAutoHitData(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator, Character, Rotation, Location));
}

TEST_F(FAimAssistTest, StrengthTakesItsAssetOnlyWhenThereIsOne)
{
	EXPECT_EQ(AimAssist()->GetAimAssistStrength(), ESettingStrengthType::High);
	AimAssist()->SetAimAssistStrength(ESettingStrengthType::Low);
	EXPECT_EQ(AimAssist()->GetAimAssistStrength(), ESettingStrengthType::High) << "no Low asset";
	AimAssist()->AimAssistDataLow = NewObject<UAimAssistData>(Controller());
	AimAssist()->AimAssistDataLow->MagnetismStrengthIdle = 0.3f;
	AimAssist()->SetAimAssistStrength(ESettingStrengthType::Low);
	EXPECT_EQ(AimAssist()->GetAimAssistData(), AimAssist()->AimAssistDataLow);
	EXPECT_FLOAT_EQ(AimAssist()->GetCurrentMagnetismStrength(), 0.3f);
}
