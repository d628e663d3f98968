/*
 * Checks the character movement component and the slowdown component on real characters in a test
 * world. The movement tests mostly take a character settled on a floor from SpawnStanding, change
 * the component directly and compare its location or limits with values read beforehand. The
 * slowdown tests use a fresh component for each case and look at its entries, its factor and
 * whether it still ticks.
 */
#include "PlayerWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "GameFramework/PlayerController.h"
#include "PlayerTestTypes.h"

namespace
{
	// A character standing on a floor whose top is at Z 0, from X -1000 to FloorEndX.
	class FMovementBaseTest : public FPlayerWorldTest
	{
	protected:
		AMovementBaseTestCharacter* SpawnStanding(float X, float FloorEndX = 1000.f)
		{
			// The arguments are the block's centre and half extents. For a FloorEndX of 60 the
			// centre is -470 and the half length 530, which spans -1000 to 60; in Z, -50 with 50
			// puts the top at 0.
			APlayerTestBlock::Spawn(World, FVector((FloorEndX - 1000.f) * 0.5f, 0.f, -50.f), FVector((FloorEndX + 1000.f) * 0.5f, 1000.f, 50.f));
			AMovementBaseTestCharacter* Character = World->SpawnActor<AMovementBaseTestCharacter>(FVector(X, 0.f, 100.f), FRotator::ZeroRotator);
			// The character is spawned above the floor and needs these steps to land and settle.
			Step(30);
			return Character;
		}

		static UCorvainMovementComponent* Move(AMovementBaseTestCharacter* Character) { return Character->Movement(); }
	};

	struct FSpeedRow
	{
		int32 Modifier;
		float Scale;
	};
}

TEST_F(FMovementBaseTest, TheSpeedModifierScalesMaximumSpeedAndAccelerationByPercent)
{
	AMovementBaseTestCharacter* Character = SpawnStanding(0.f);
	UCorvainMovementComponent* Movement = Move(Character);
	ASSERT_TRUE(Movement->IsMovingOnGround());
	const float WalkSpeed = Movement->MaxWalkSpeed;
	const float Acceleration = Movement->MaxAcceleration;
	// The modifier is a percentage added to 100: 25 gives 1.25, -50 gives 0.5 and -100 stops the
	// character altogether.
	const FSpeedRow Rows[] = {{0, 1.f}, {25, 1.25f}, {-50, 0.5f}, {-100, 0.f}, {100, 2.f}};
	for (const FSpeedRow& Row : Rows)
	{
		// The modifier is applied when the limits are read. MaxWalkSpeed and MaxAcceleration keep
		// their values, so each row starts from the same base.
		Movement->SpeedModifier = Row.Modifier;
		EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), WalkSpeed * Row.Scale) << Row.Modifier;
		EXPECT_FLOAT_EQ(Movement->GetMaxAcceleration(), Acceleration * Row.Scale) << Row.Modifier;
	}
}

TEST_F(FMovementBaseTest, ScalingTheMovementSpeedMultipliesWalkSpeedAndAccelerationEachTime)
{
	UCorvainMovementComponent* Movement = Move(SpawnStanding(0.f));
	const float WalkSpeed = Movement->MaxWalkSpeed;
	const float Acceleration = Movement->MaxAcceleration;
	Movement->ScaleMovementSpeed(0.5f);
	// The factor is written into the stored values, so two calls compound: 0.5 * 0.5 = 0.25.
	Movement->ScaleMovementSpeed(0.5f);
	EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, WalkSpeed * 0.25f);
	EXPECT_FLOAT_EQ(Movement->MaxAcceleration, Acceleration * 0.25f);
}

TEST_F(FMovementBaseTest, DirectDisplacementsAboveTheThresholdMoveTheCharacterAlongTheFloor)
{
	AMovementBaseTestCharacter* Character = SpawnStanding(0.f);
	UCorvainMovementComponent* Movement = Move(Character);
	ASSERT_TRUE(Movement->IsMovingOnGround());
	const FVector Start = Character->GetActorLocation();
	// The threshold holds for each component, not for the length. This vector is about 0.00017
	// long but no component exceeds 0.0001, so it is ignored; the shorter one below passes with
	// 0.00011 in X.
	Movement->ApplyDirectMovementVelocity(FVector(0.0001f, -0.0001f, 0.0001f));
	EXPECT_EQ(Character->GetActorLocation(), Start);
	Movement->ApplyDirectMovementVelocity(FVector(0.00011f, 0.f, 0.f));
	EXPECT_GT(Character->GetActorLocation().X, Start.X);
	// The displacement is the move itself, whatever the frame time.
	Movement->ApplyDirectMovementVelocity(FVector(50.f, 0.f, 0.f));
	EXPECT_NEAR(Character->GetActorLocation().X, Start.X + 50.f, 0.01f);
	EXPECT_NEAR(Character->GetActorLocation().Z, Start.Z, 0.01f);
	EXPECT_TRUE(Movement->IsMovingOnGround());
	// A non-finite push is refused.
	const FVector Before = Character->GetActorLocation();
	Movement->ApplyDirectMovementVelocity(FVector(NAN, 0.f, 0.f));
	// A NaN location would compare unequal even to itself, so this also shows that none got in.
	EXPECT_EQ(Character->GetActorLocation(), Before);
}

TEST_F(FMovementBaseTest, APushOverALedgeIsUndoneUnlessTheCharacterMayWalkOffLedges)
{
	for (const bool bMayWalkOff : {false, true})
	{
		SCOPED_TRACE(bMayWalkOff);
		// The floor ends at X 60, so the push of 300 from X 0 would end 240 past the edge.
		AMovementBaseTestCharacter* Character = SpawnStanding(0.f, 60.f);
		UCorvainMovementComponent* Movement = Move(Character);
		ASSERT_TRUE(Movement->IsMovingOnGround());
		Movement->bCanWalkOffLedges = bMayWalkOff;
		const FVector Start = Character->GetActorLocation();
		Movement->ApplyDirectMovementVelocity(FVector(300.f, 0.f, 0.f));
		if (bMayWalkOff)
		{
			EXPECT_NEAR(Character->GetActorLocation().X, Start.X + 300.f, 0.01f);
		}
		else
		{
			// The comparison is exact: the old location is put back, not approached. The floor
			// result must fit it again as well.
			EXPECT_EQ(Character->GetActorLocation(), Start);
			EXPECT_TRUE(Movement->CurrentFloor.IsWalkableFloor());
		}
		// Removed so that the next round's character does not spawn where this one stands.
		Character->Destroy();
	}
}

TEST_F(FMovementBaseTest, AFallingCharacterIsSweptAndStopsAtAWall)
{
	// The wall's near face is at X 150 and its far face at 250. It reaches from Z 500 to 1500, so
	// the character is still beside it after falling for a step.
	APlayerTestBlock::Spawn(World, FVector(200.f, 0.f, 1000.f), FVector(50.f, 500.f, 500.f));
	AMovementBaseTestCharacter* Character = World->SpawnActor<AMovementBaseTestCharacter>(FVector(0.f, 0.f, 1000.f), FRotator::ZeroRotator);
	Step();
	UCorvainMovementComponent* Movement = Move(Character);
	ASSERT_TRUE(Movement->IsFalling());
	const FVector Start = Character->GetActorLocation();
	// Unswept, 500 would put the character beyond the wall. Swept, the capsule's centre has to
	// stop a radius short of 150, with 0.5 allowed for the contact gap.
	Movement->ApplyDirectMovementVelocity(FVector(500.f, 0.f, 0.f));
	const float Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
	EXPECT_GT(Character->GetActorLocation().X, Start.X + 50.f);
	EXPECT_LE(Character->GetActorLocation().X, 150.f - Radius + 0.5f);
	EXPECT_NEAR(Character->GetActorLocation().Y, Start.Y, 0.01f);
}

TEST_F(FMovementBaseTest, MovementModesMatchOnlyWithTheirCustomMode)
{
	UCorvainMovementComponent* Movement = Move(SpawnStanding(0.f));
	EXPECT_TRUE(Movement->InMovementMode(MOVE_Walking, 0));
	EXPECT_FALSE(Movement->InMovementMode(MOVE_Walking, 1));
	Movement->SetMovementMode(MOVE_Custom, 2);
	EXPECT_TRUE(Movement->InMovementMode(MOVE_Custom, 2));
	EXPECT_FALSE(Movement->InMovementMode(MOVE_Custom, 0));
	// Standalone, the character is the authority: its stamp is the newest client move, none yet.
	EXPECT_EQ(Movement->GetNetworkTimestamp(), 0.f);
}

TEST_F(FMovementBaseTest, CustomModeZeroHoldsTheCharacterOnItsPredictableLocationOneAndTwoLeaveIt)
{
	AMovementBaseTestCharacter* Character = SpawnStanding(0.f);
	// Possession makes the character locally controlled, which the assertion below confirms before
	// the modes are tried.
	Host->Possess(Character);
	UCountingCorvainMovementComponent* Movement = Cast<UCountingCorvainMovementComponent>(Move(Character));
	ASSERT_TRUE(Character->IsLocallyControlled());

	Movement->SetMovementMode(MOVE_Custom, 0);
	// The target is 20 above the floor, so staying there for a second step also shows that the
	// character does not fall.
	const FVector Target = Character->GetActorLocation() + FVector(40.f, -30.f, 20.f);
	Character->SetClientSidePredictableLocation(Target);
	Step();
	EXPECT_TRUE(Character->GetActorLocation().Equals(Target, 0.01f));
	Step();
	EXPECT_TRUE(Character->GetActorLocation().Equals(Target, 0.01f));

	// Leaving the mode forgets the location.
	Movement->SetMovementMode(MOVE_Custom, 1);
	EXPECT_TRUE(Character->GetClientSidePredictableLocation().IsZero());
	for (const uint8 Mode : {uint8(1), uint8(2)})
	{
		Movement->SetMovementMode(MOVE_Custom, Mode);
		// Set after the mode, since leaving mode 0 clears the location. It lies 100 away, so a
		// mode that followed it would visibly move the character off Target.
		Character->SetClientSidePredictableLocation(Target + FVector(100.f, 0.f, 0.f));
		const int32 Calls = Movement->SecondaryCalls;
		Step();
		EXPECT_TRUE(Character->GetActorLocation().Equals(Target, 0.01f)) << Mode;
		// Only mode 1 reaches the counted call; mode 2 leaves the count as it was.
		EXPECT_EQ(Movement->SecondaryCalls > Calls, Mode == 1) << Mode;
	}
}

TEST_F(FMovementBaseTest, ThePostPhysicsTickIsSwitchedWithTheComponentsTick)
{
	UCorvainMovementComponent* Movement = Move(SpawnStanding(0.f));
	// Switched on first so that the checks after switching off see a real change.
	Movement->SetComponentTickEnabled(true);
	EXPECT_TRUE(Movement->PostPhysicsTickFunction.IsTickFunctionEnabled());
	Movement->SetComponentTickEnabled(false);
	EXPECT_FALSE(Movement->PostPhysicsTickFunction.IsTickFunctionEnabled());
	EXPECT_FALSE(Movement->IsComponentTickEnabled());
}

namespace
{
	// Each call spawns another character, so its component starts without entries from earlier
	// rows.
	USlowdownComponent* NewSlowdown(UWorld* World)
	{
		return World->SpawnActor<AMovementBaseTestCharacter>(FVector(0.f, 0.f, 5000.f), FRotator::ZeroRotator)->GetSlowdownComponent();
	}
}

TEST_F(FMovementBaseTest, NearlyEqualSlowdownsShareOneEntry)
{
	struct FRow
	{
		bool bIncrease;
		float SecondValue;
		int32 Entries;
		float FirstTime;
	};
	// Each row starts from 0.5 for 2 s. Adding 0.52 for 1 s joins that entry and keeps the longer
	// 2 s, while 0.56 is too far off and gets its own. Increasing adds the times, 2 + 1 = 3, and
	// does so for 0.53 too. The first value stays 0.5 throughout.
	const FRow Rows[] = {
		{false, 0.52f, 1, 2.f},
		{false, 0.56f, 2, 2.f},
		{true, 0.5f, 1, 3.f},
		{true, 0.53f, 1, 3.f},
	};
	for (const FRow& Row : Rows)
	{
		USlowdownComponent* Slowdown = NewSlowdown(World);
		Slowdown->AddSlowdown(0.5f, 2.f);
		if (Row.bIncrease)
		{
			Slowdown->IncreaseSlowdownTime(Row.SecondValue, 1.f);
		}
		else
		{
			Slowdown->AddSlowdown(Row.SecondValue, 1.f);
		}
		ASSERT_EQ(Slowdown->GetActiveSlowdowns().Num(), Row.Entries) << Row.SecondValue;
		EXPECT_FLOAT_EQ(Slowdown->GetActiveSlowdowns()[0].Value, 0.5f);
		EXPECT_FLOAT_EQ(Slowdown->GetActiveSlowdowns()[0].TimeRemaining, Row.FirstTime);
		Step();
		// The factor is worked out in the tick, hence the step. With 0.5 and 0.56 both active, the
		// lower one counts.
		EXPECT_FLOAT_EQ(Slowdown->GetSlowdownFactor(), 0.5f) << Row.SecondValue;
	}
}

TEST_F(FMovementBaseTest, ASlowdownShowsFromTheNextTickAndTheComponentSleepsWhenTheLastEnds)
{
	USlowdownComponent* Slowdown = NewSlowdown(World);
	// With no slowdown to run, the component's first tick switches its ticking off.
	Step();
	EXPECT_FALSE(Slowdown->IsComponentTickEnabled());
	Slowdown->AddSlowdown(0.25f, 0.5f);
	Slowdown->AddSlowdown(0.75f, 1.f);
	EXPECT_TRUE(Slowdown->IsComponentTickEnabled());
	EXPECT_EQ(Slowdown->GetSlowdownFactor(), 1.f);

	// Ticked by hand to control the time exactly. Afterwards 0.25 s remain for the first entry and
	// 0.75 s for the second, and the lower value gives the factor.
	Slowdown->TickComponent(0.25f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Slowdown->GetSlowdownFactor(), 0.25f);
	// Exactly 0 left: removed, and not counted in that tick; the order of the rest is kept.
	Slowdown->AddSlowdown(0.5f, 0.75f);
	// The 0.25 entry reaches 0 and goes, leaving 0.5 s each for 0.75 and 0.5. The times are exact
	// binary fractions, so no rounding keeps an entry alive.
	Slowdown->TickComponent(0.25f, LEVELTICK_All, nullptr);
	ASSERT_EQ(Slowdown->GetActiveSlowdowns().Num(), 2);
	EXPECT_EQ(Slowdown->GetActiveSlowdowns()[0].Value, 0.75f);
	EXPECT_EQ(Slowdown->GetActiveSlowdowns()[1].Value, 0.5f);
	EXPECT_EQ(Slowdown->GetSlowdownFactor(), 0.5f);

	// Both remaining entries have 0.5 s left, so this one tick ends them together and the factor
	// returns to 1.
	Slowdown->TickComponent(0.5f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Slowdown->GetSlowdownFactor(), 1.f);
	EXPECT_TRUE(Slowdown->GetActiveSlowdowns().IsEmpty());
	EXPECT_FALSE(Slowdown->IsComponentTickEnabled());
}
