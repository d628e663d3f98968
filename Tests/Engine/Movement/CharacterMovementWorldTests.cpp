/*
 * Steps test characters through a world with no network link and checks what the movement
 * component, the jump counter and the input stack leave behind. The walking tests push a character
 * by input, requested moves or step displacements, then compare its location, velocity and
 * movement mode after a number of steps. The input tests possess a character through a controller
 * and send key or axis events, which take effect only when the world steps. Several tests run a
 * table of cases in one world, so a case destroys its character before the next one spawns. The
 * packed mode test needs no world, as it only calls a static function.
 */
#include "MovementTestWorld.h"

#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// Horizontal speed only, so vertical velocity never counts as walking speed.
	float Speed2D(const ACharacter* Character)
	{
		return Character->GetCharacterMovement()->Velocity.Size2D();
	}
}

class FCharacterWalkingTest : public FMovementWorldTest
{
};

// The expected speed is the larger of the scaled walking speed and the analog minimum: a scale of
// 0.5 gives 300 of 600, while 0.1 alone would give 60 and is raised to 200.
struct FAnalogSpeedCase
{
	float InputScale;
	float MinAnalogWalkSpeed;
	float ExpectedSpeed;
};

TEST_F(FCharacterWalkingTest, InputAcceleratesToTheAnalogMaximumAndBrakingStopsIt)
{
	const FAnalogSpeedCase Cases[] = {
		{1.f, 0.f, 600.f},
		{0.5f, 0.f, 300.f},
		// A light push still walks at the minimum analog speed.
		{0.1f, 200.f, 200.f},
	};
	for (const FAnalogSpeedCase& Case : Cases)
	{
		SCOPED_TRACE(Case.InputScale);
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->MinAnalogWalkSpeed = Case.MinAnalogWalkSpeed;
		Step();
		// The speeds below only mean something on the ground, so the test ends here if the
		// character is not walking yet.
		ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
		float PeakSpeed = 0.f;
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			Character->AddMovementInput(FVector(1.f, 0.f, 0.f), Case.InputScale);
			Step();
			// The peak is kept besides the final speed, since an overshoot that settles back
			// within the 90 frames would not show at the end.
			PeakSpeed = FMath::Max(PeakSpeed, Speed2D(Character));
		}
		EXPECT_NEAR(Speed2D(Character), Case.ExpectedSpeed, 0.5f);
		EXPECT_LE(PeakSpeed, Case.ExpectedSpeed + 0.5f);
		// The recorded input is the raw push: it stays 0.1 in the third case although the
		// character walks at 200.
		EXPECT_EQ(Character->GetLastMovementInputVector(), FVector(Case.InputScale, 0.f, 0.f));
		// Without input it brakes to rest and stays there, on the floor.
		EXPECT_TRUE(StepUntil([&] { return Movement->Velocity.IsZero(); }, 60));
		const FVector Rest = Character->GetActorLocation();
		Step(10);
		// Exact equality, without a tolerance: a character at rest must not creep at all over ten
		// steps.
		EXPECT_EQ(Character->GetActorLocation(), Rest);
		EXPECT_NEAR(Rest.Z, StandZ, 0.3f);
		Character->Destroy();
	}
}

TEST_F(FCharacterWalkingTest, WalkingOffALedgeLandsOnceThenWalks)
{
	// A platform 200 high ending at X = 100; the floor below.
	SpawnTestBlock(World, FVector(-400.f, 0.f, 100.f), FVector(500.f, 500.f, 100.f));
	ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, 200.f + StandZ));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	bool bFell = false;
	// The character starts on the ground, so being grounded ends the loop only once a fall has
	// been seen. The frame limit keeps a character that never falls or never lands from looping
	// forever.
	for (int32 Frame = 0; Frame < 120 && !(bFell && Movement->IsMovingOnGround()); ++Frame)
	{
		Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
		Step();
		bFell |= Movement->IsFalling();
	}
	EXPECT_TRUE(bFell);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_EQ(Character->LandedCount, 1);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ, 0.3f);
	// Further steps on the floor would reveal a landing that is reported a second time.
	Step(30);
	EXPECT_EQ(Character->LandedCount, 1);
}

// One block height on either side of the step limit.
struct FStepCase
{
	float StepHeight;
	bool bClimbs;
};

TEST_F(FCharacterWalkingTest, StepsWithinMaxStepHeightAreClimbed)
{
	const FStepCase Cases[] = {{40.f, true}, {60.f, false}};
	for (const FStepCase& Case : Cases)
	{
		SCOPED_TRACE(Case.StepHeight);
		// The centre at X = 500 with a half extent of 300 puts the front face at X = 200. Half the
		// height serves as both centre and half extent, so a step of 40 spans Z from 0 to 40.
		ATestBlock* StepBlock = SpawnTestBlock(World, FVector(500.f, 0.f, Case.StepHeight * 0.5f), FVector(300.f, 500.f, Case.StepHeight * 0.5f));
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		// The cases of 40 and 60 only bracket the limit while it is 45; another default would
		// change what they prove.
		ASSERT_EQ(Character->GetCharacterMovement()->MaxStepHeight, 45.f);
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
			Step();
		}
		const FVector Location = Character->GetActorLocation();
		if (Case.bClimbs)
		{
			EXPECT_GT(Location.X, 200.f);
			EXPECT_NEAR(Location.Z, Case.StepHeight + StandZ, 0.3f);
		}
		else
		{
			// The capsule's radius of 34 stops its centre at 200 - 34 = 166 in front of the face,
			// with one unit of tolerance.
			EXPECT_LT(Location.X, 200.f - 34.f + 1.f);
			EXPECT_NEAR(Location.Z, StandZ, 0.3f);
		}
		EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
		Character->Destroy();
		// The next case puts its block in the same place, so this one has to go along with the
		// character.
		StepBlock->Destroy();
	}
}

// Two different flag settings that must both end in a stop at the edge.
struct FLedgeCase
{
	const TCHAR* Name;
	bool bCanWalkOffLedges;
	bool bWantsToWalkOnLedge;
};

TEST_F(FCharacterWalkingTest, AZeroLedgeMoveStopsAtTheEdgeWithoutFalling)
{
	// The platform's top is at Z = 200 and its edge at X = 100. It serves both cases and is not
	// destroyed between them.
	SpawnTestBlock(World, FVector(-400.f, 0.f, 100.f), FVector(500.f, 500.f, 100.f));
	const FLedgeCase Cases[] = {
		{TEXT("may not walk off"), false, false},
		{TEXT("wants to stay on the ledge"), true, true},
	};
	for (const FLedgeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, 200.f + StandZ));
		UTestCharacterMovement* Movement = Character->GetTestMovement();
		Movement->bCanWalkOffLedges = Case.bCanWalkOffLedges;
		Movement->bWantsToWalkOnLedge = Case.bWantsToWalkOnLedge;
		Movement->bZeroLedgeMove = true;
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
			Step();
			// Checked after each step, because a short fall that ends on the ground again would be
			// invisible after the loop.
			ASSERT_TRUE(Movement->IsMovingOnGround());
		}
		const FVector Location = Character->GetActorLocation();
		// It stops where the rounded bottom of the capsule still rests on the edge.
		EXPECT_LE(Location.X, 100.f + 34.f);
		// The lower bound shows that the character really walked up to the edge and was not
		// stopped early.
		EXPECT_GT(Location.X, 50.f);
		// The centre may sink by less than the radius of 34 as the rounded bottom goes over the
		// edge. Standing on the floor below would put it 200 lower.
		EXPECT_GT(Location.Z, 200.f + StandZ - 34.f);
		EXPECT_LE(Location.Z, 200.f + StandZ + 0.3f);
		Step(30);
		EXPECT_EQ(Character->GetActorLocation(), Location);
		EXPECT_EQ(Character->LandedCount, 0);
		Character->Destroy();
	}
}

TEST_F(FCharacterWalkingTest, ADirectMoveServesOneStepAndStaysOnTheGround)
{
	ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// Without acceleration the requested velocity is taken over within one step, which is why 300
	// can be expected right after it.
	Movement->bRequestedMoveUseAcceleration = false;
	Step();
	// The upward 500 is there to be dropped: on the ground the vertical velocity must stay zero
	// and the character must not leave the floor.
	Movement->RequestDirectMove(FVector(300.f, 0.f, 500.f), false);
	Step();
	EXPECT_NEAR(Movement->Velocity.X, 300.f, 0.01f);
	EXPECT_EQ(Movement->Velocity.Z, 0.f);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ, 0.3f);
	// Not renewed: it brakes.
	Step();
	EXPECT_LT(Movement->Velocity.X, 300.f);
}

// Checks that a resting character is woken by each kind of push, and that resting itself causes no
// drift.
TEST_F(FCharacterWalkingTest, ACharacterAtRestStartsForEveryPushAndStaysPutWithoutOne)
{
	enum class EPush
	{
		None,
		Input,
		ForcedAcceleration,
		RequestedMove,
	};
	struct FCase
	{
		const TCHAR* Name;
		EPush Push;
	};
	const FCase Cases[] = {
		{TEXT("no push"), EPush::None},
		{TEXT("input"), EPush::Input},
		{TEXT("forced full acceleration"), EPush::ForcedAcceleration},
		{TEXT("a requested move that accelerates"), EPush::RequestedMove},
	};
	for (const FCase& Case : Cases)
	{
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		// Here a requested move has to speed up from zero instead of setting the velocity at once,
		// so it depends on the character leaving its rest.
		Movement->bRequestedMoveUseAcceleration = true;
		// Leftover velocity would move the character in the case without a push and help it along
		// in the others, so the start waits for a full rest.
		ASSERT_TRUE(StepUntil([&] { return Movement->IsMovingOnGround() && Movement->Velocity.IsZero(); }, 30)) << Case.Name;
		const FVector Rest = Character->GetActorLocation();
		// The push is renewed before each step, as a requested move serves one step only.
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			switch (Case.Push)
			{
			case EPush::Input:
				Character->AddMovementInput(FVector(1.f, 0.f, 0.f), 1.f);
				break;
			case EPush::ForcedAcceleration:
				// No input vector comes with this one, yet the checks below still expect motion
				// along +X.
				Movement->bForceMaxAccel = true;
				break;
			case EPush::RequestedMove:
				Movement->RequestDirectMove(FVector(300.f, 0.f, 0.f), false);
				break;
			case EPush::None:
				break;
			}
			Step();
		}
		if (Case.Push == EPush::None)
		{
			// Without a push the location must match exactly, while the pushed cases only need to
			// pass small thresholds, as their accelerations differ.
			EXPECT_EQ(Character->GetActorLocation(), Rest) << Case.Name;
			EXPECT_TRUE(Movement->Velocity.IsZero()) << Case.Name;
		}
		else
		{
			EXPECT_GT(Movement->Velocity.X, 1.f) << Case.Name;
			EXPECT_GT(Character->GetActorLocation().X, Rest.X + 0.1f) << Case.Name;
		}
		Character->Destroy();
	}
}

// A step displacement moves the character by a distance once, without becoming velocity that would
// carry on into later steps.
TEST_F(FCharacterWalkingTest, AStepDisplacementRidesInTheStepAndIsNoSpeed)
{
	struct FCase
	{
		const TCHAR* Name;
		EMovementMode Mode;
		float StartZ;
		// A wall this far ahead of the capsule's face; 0 for none.
		float WallGap;
		float ExpectedMoveX;
	};
	const FCase Cases[] = {
		{TEXT("walking at rest"), MOVE_Walking, StandZ, 0.f, 50.f},
		{TEXT("walking into a wall: only up to it"), MOVE_Walking, StandZ, 20.f, 20.f},
		{TEXT("falling"), MOVE_Falling, 500.f, 0.f, 50.f},
		{TEXT("flying: a sweep of its own"), MOVE_Flying, 500.f, 0.f, 50.f},
	};
	float WallX = 1000.f;
	for (const FCase& Case : Cases)
	{
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, Case.StartZ));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Step();
		// The mode and the zero velocity are set after the first step, so a speed gained in it, as
		// by falling from 500, does not enter the measurement.
		Movement->SetMovementMode(Case.Mode);
		Movement->Velocity = FVector::ZeroVector;
		if (Case.WallGap > 0.f)
		{
			// Far from the earlier cases' walls.
			WallX += 1000.f;
			Character->SetActorLocation(FVector(WallX, 0.f, Case.StartZ));
			// The wall's near face lies WallGap ahead of the capsule. With WallX = 2000 and a gap
			// of 20 the block's centre is at 2104 and its face at 2054, while the capsule's face
			// is at 2034.
			SpawnTestBlock(World, FVector(WallX + 34.f + Case.WallGap + 50.f, 0.f, 100.f), FVector(50.f, 200.f, 100.f));
		}
		// Read after the move to the wall, or that relocation would count as displacement.
		const FVector Start = Character->GetActorLocation();
		Movement->AddStepDisplacement(FVector(50.f, 0.f, 0.f));
		Step();
		EXPECT_NEAR(Character->GetActorLocation().X - Start.X, Case.ExpectedMoveX, 0.2f) << Case.Name;
		EXPECT_NEAR(Movement->Velocity.X, 0.f, 1e-3f) << Case.Name << ": the character keeps no speed from it";
		EXPECT_TRUE(Movement->GetPendingStepDisplacement().IsZero()) << Case.Name;
		// Only X is compared after the second step, since the falling character goes on moving in
		// Z.
		const FVector After = Character->GetActorLocation();
		Step();
		EXPECT_NEAR(Character->GetActorLocation().X, After.X, 1e-3f) << Case.Name << ": served once";
		Character->Destroy();
	}
}

class FCharacterJumpTest : public FMovementWorldTest
{
protected:
	// The highest the capsule centre rises above its start during one jump.
	float JumpApex(ATestCharacter* Character, int32 HoldFrames)
	{
		const float StartZ = Character->GetActorLocation().Z;
		float MaxZ = StartZ;
		Character->Jump();
		for (int32 Frame = 0; Frame < 120; ++Frame)
		{
			// The release comes before the step of frame HoldFrames, so a value of 1 holds the
			// jump for exactly one step.
			if (Frame == HoldFrames)
			{
				Character->StopJumping();
			}
			Step();
			MaxZ = FMath::Max(MaxZ, Character->GetActorLocation().Z);
			// The first three frames are not tested for ground contact, so the loop cannot take
			// the start of the jump for its landing. Without a landing it ends after 120 frames
			// with the highest point so far.
			if (Frame > 2 && Character->GetCharacterMovement()->IsMovingOnGround())
			{
				break;
			}
		}
		return MaxZ - StartZ;
	}
};

// The apex follows from V * V / (2 * G): a jump velocity of 420 would give 176400 / 1960 = 90.
TEST_F(FCharacterJumpTest, AJumpPeaksAtVSquaredOverTwoGAndAHeldJumpHigher)
{
	ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
	Step(2);
	const float V = Character->GetCharacterMovement()->JumpZVelocity;
	// Has to equal the gravity the world applies, because the expected apex is computed from it.
	const float G = 980.f;
	EXPECT_NEAR(JumpApex(Character, 1), V * V / (2.f * G), 0.5f);
	// JumpApex normally returns on the step that lands, so the landing and the reset of the jump
	// count must already be visible here.
	EXPECT_EQ(Character->LandedCount, 1);
	EXPECT_EQ(Character->JumpCurrentCount, 0);

	// Holding for 0.2 seconds would add about V * 0.2 to the apex. The check asks for V * 0.15,
	// which leaves room for the length of the frames.
	Character->JumpMaxHoldTime = 0.2f;
	Step(2);
	const float HeldApex = JumpApex(Character, 30);
	// The held part keeps rising at the jump speed for the hold time.
	EXPECT_GT(HeldApex, V * V / (2.f * G) + V * 0.15f);
	EXPECT_EQ(Character->LandedCount, 2);
}

TEST_F(FCharacterJumpTest, JumpCountLimitsJumpsUntilLanding)
{
	ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Step(2);
	Character->Jump();
	Step(10);
	ASSERT_TRUE(Movement->IsFalling());
	const float RisingZ = Movement->Velocity.Z;
	// One jump allowed: a second press in the air does nothing.
	Character->Jump();
	Step();
	// Gravity alone lowers the rising speed, whereas a second jump would have set it back up to
	// the jump velocity.
	EXPECT_LT(Movement->Velocity.Z, RisingZ);
	EXPECT_EQ(Character->JumpCurrentCount, 1);
	ASSERT_TRUE(StepUntil([&] { return Movement->IsMovingOnGround(); }));
	EXPECT_EQ(Character->JumpCurrentCount, 0);
	// The landing has returned the count to zero, so the same call that did nothing in the air
	// works again.
	Character->Jump();
	Step();
	EXPECT_TRUE(Movement->IsFalling());
}

class FPawnInputTest : public FMovementWorldTest
{
};

TEST_F(FPawnInputTest, IgnoreMoveInputIsCountedAndDropsInput)
{
	APlayerController* PC = nullptr;
	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	// Requests are counted, not switched: two calls with true and one with false leave one, so
	// input is still ignored.
	PC->SetIgnoreMoveInput(true);
	PC->SetIgnoreMoveInput(true);
	PC->SetIgnoreMoveInput(false);
	Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
	EXPECT_TRUE(Character->IsMoveInputIgnored());
	EXPECT_TRUE(Character->GetPendingMovementInputVector().IsZero());
	// Forced input passes anyway.
	Character->AddMovementInput(FVector(0.f, 1.f, 0.f), 1.f, true);
	EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector(0.f, 1.f, 0.f));
	PC->SetIgnoreMoveInput(false);
	EXPECT_FALSE(Character->IsMoveInputIgnored());
	Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
	// Pending input adds up until a step consumes it. No step runs in this test, so the forced (0,
	// 1, 0) is still there and the sum is (1, 1, 0).
	EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector(1.f, 1.f, 0.f));
	// A release too many does not count ahead.
	PC->SetIgnoreMoveInput(false);
	// Had the extra release taken the count to minus one, this call would only bring it back to
	// zero and input would pass.
	PC->SetIgnoreMoveInput(true);
	EXPECT_TRUE(Character->IsMoveInputIgnored());

	// Look input is counted in the same way: 2 - 1 leaves it ignored and the next release frees
	// it.
	PC->SetIgnoreLookInput(true);
	PC->SetIgnoreLookInput(true);
	PC->SetIgnoreLookInput(false);
	EXPECT_TRUE(PC->IsLookInputIgnored());
	PC->SetIgnoreLookInput(false);
	EXPECT_FALSE(PC->IsLookInputIgnored());
}

TEST_F(FPawnInputTest, ABoundAxisReadsItsKeyEachFrameAndZeroAfterRelease)
{
	APlayerController* PC = nullptr;
	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	ASSERT_NE(Character->InputComponent, nullptr);
	Step();
	// Drops the values recorded by the step before, so the list below holds one entry for each
	// later step.
	Character->ForwardValues.Reset();
	PC->InputKey(FKey(TEXT("W")), IE_Pressed, 1.f, false);
	Step(3);
	PC->InputKey(FKey(TEXT("W")), IE_Released, 0.f, false);
	Step(2);
	// S is bound with scale -1.
	PC->InputKey(FKey(TEXT("S")), IE_Pressed, 1.f, false);
	Step();
	// Three steps with W down give 1, two after its release give 0, and one with S down gives -1.
	// The zeros show that the binding is called even while no key is down.
	EXPECT_EQ(Character->ForwardValues, (TArray<float>{1.f, 1.f, 1.f, 0.f, 0.f, -1.f}));
	EXPECT_EQ(Character->GetInputAxisValue(TEXT("MoveForward")), -1.f);

	// Without input enabled the pawn's bindings are left out of the stack.
	Character->DisableInput(PC);
	// S is still down here, so an empty list means the binding was not called at all, not that it
	// read zero.
	Character->ForwardValues.Reset();
	Step();
	EXPECT_TRUE(Character->ForwardValues.IsEmpty());
}

TEST_F(FPawnInputTest, LookInputTurnsTheControlRotationOnceAFrameUnlessIgnored)
{
	APlayerController* PC = nullptr;
	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	Step();
	const float StartYaw = PC->GetControlRotation().Yaw;
	// A single sample of 2 turns the view by 2 times the yaw scale; at a scale of 2.5 that would
	// be 5 degrees.
	PC->InputAxis(FKey(TEXT("MouseX")), 2.f, DeltaSeconds, 1, false);
	Step();
	// Scaled by the yaw input scale; the character turns with its controller.
	EXPECT_NEAR(FRotator::NormalizeAxis(PC->GetControlRotation().Yaw - StartYaw), 2.f * PC->InputYawScale, 1e-3f);
	EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw - StartYaw), 2.f * PC->InputYawScale, 1e-3f);
	const float TurnedYaw = PC->GetControlRotation().Yaw;
	// The same sample is sent again, so the unchanged yaw can only come from the ignored look
	// input.
	PC->SetIgnoreLookInput(true);
	PC->InputAxis(FKey(TEXT("MouseX")), 2.f, DeltaSeconds, 1, false);
	Step();
	EXPECT_NEAR(PC->GetControlRotation().Yaw, TurnedYaw, 1e-3f);
}

TEST_F(FPawnInputTest, AJumpKeyJumpsThePossessedCharacter)
{
	APlayerController* PC = nullptr;
	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	Step(2);
	// The key goes the whole way from the controller through the pawn's binding to the jump, with
	// no direct call to Jump.
	PC->InputKey(FKey(TEXT("SpaceBar")), IE_Pressed, 1.f, false);
	Step(3);
	EXPECT_TRUE(Character->GetCharacterMovement()->IsFalling());
	EXPECT_GT(Character->GetActorLocation().Z, StandZ + 10.f);
}

// An actor other than the pawn takes a controller's input on an input component of its own,
// pushed onto the controller's stack while input is enabled for it.
TEST_F(FPawnInputTest, AnActorWithInputEnabledHearsTheControllersActionsUntilDisabled)
{
	APlayerController* PC = nullptr;
	SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	AActor* Listener = World->SpawnActor<AActor>();
	Listener->EnableInput(PC);
	// Enabling a second time must not push the component twice, or one press would be heard twice.
	Listener->EnableInput(PC);
	ASSERT_NE(Listener->InputComponent, nullptr);
	EXPECT_TRUE(Listener->IsInputEnabledFor(PC));
	int32 Presses = 0;
	FInputActionBinding Binding;
	Binding.ActionName = TEXT("Jump");
	Binding.KeyEvent = IE_Pressed;
	// Not consumed, so the pawn below still jumps.
	Binding.bConsumeInput = false;
	Binding.ActionDelegate.BindLambda([&Presses]() { ++Presses; });
	Listener->InputComponent->AddActionBinding(MoveTemp(Binding));
	Step();
	PC->InputKey(FKey(TEXT("SpaceBar")), IE_Pressed, 1.f, false);
	Step();
	// The release makes the key's next press a fresh one, so the last check does not pass merely
	// because the key was still down.
	PC->InputKey(FKey(TEXT("SpaceBar")), IE_Released, 0.f, false);
	Step();
	EXPECT_EQ(Presses, 1) << "enabled twice, heard once";

	// One call undoes both enables: unlike the ignore requests, enabling is not counted.
	Listener->DisableInput(PC);
	EXPECT_FALSE(Listener->IsInputEnabledFor(PC));
	PC->InputKey(FKey(TEXT("SpaceBar")), IE_Pressed, 1.f, false);
	Step();
	EXPECT_EQ(Presses, 1);
}

// A key bound by itself fires on its event with exactly the chord's modifiers down: a held
// modifier the chord does not name keeps it quiet, either key of a pair counts.
TEST_F(FPawnInputTest, AKeyBindingFiresOnlyWithItsChordsModifiers)
{
	APlayerController* PC = nullptr;
	SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	AActor* Listener = World->SpawnActor<AActor>();
	Listener->EnableInput(PC);
	ASSERT_NE(Listener->InputComponent, nullptr);
	int32 Plain = 0;
	int32 Shifted = 0;
	FInputKeyBinding PlainBinding;
	PlainBinding.Chord = FInputChord(FKey(TEXT("F1")));
	PlainBinding.KeyDelegate.BindLambda([&Plain]() { ++Plain; });
	Listener->InputComponent->KeyBindings.Add(MoveTemp(PlainBinding));
	FInputKeyBinding ShiftBinding;
	// The second argument asks for shift, so the two bindings share a key and differ in modifier
	// and event.
	ShiftBinding.Chord = FInputChord(FKey(TEXT("F1")), true);
	ShiftBinding.KeyEvent = IE_Released;
	ShiftBinding.KeyDelegate.BindLambda([&Shifted]() { ++Shifted; });
	Listener->InputComponent->KeyBindings.Add(MoveTemp(ShiftBinding));
	// A step follows each event, so press and release are handled in separate frames. Modifiers
	// pressed before a tap stay down through both.
	const auto Tap = [&](const TCHAR* Key) {
		PC->InputKey(FKey(Key), IE_Pressed, 1.f, false);
		Step();
		PC->InputKey(FKey(Key), IE_Released, 0.f, false);
		Step();
	};
	Tap(TEXT("F1"));
	EXPECT_EQ(Plain, 1);
	EXPECT_EQ(Shifted, 0) << "released without shift";
	// No step runs before the tap, so the shift and the F1 press arrive in the same frame and the
	// modifier must already count there.
	PC->InputKey(FKey(TEXT("RightShift")), IE_Pressed, 1.f, false);
	Tap(TEXT("F1"));
	EXPECT_EQ(Plain, 1) << "a modifier the chord does not name";
	EXPECT_EQ(Shifted, 1) << "either shift key";
	PC->InputKey(FKey(TEXT("RightShift")), IE_Released, 0.f, false);
	PC->InputKey(FKey(TEXT("LeftControl")), IE_Pressed, 1.f, false);
	Tap(TEXT("F1"));
	// Control is named by neither chord, so neither the press nor the release of F1 may fire.
	EXPECT_EQ(Plain, 1);
	EXPECT_EQ(Shifted, 1);
	PC->InputKey(FKey(TEXT("LeftControl")), IE_Released, 0.f, false);
	Tap(TEXT("F2"));
	EXPECT_EQ(Plain, 1) << "another key";
}

// One byte and the mode, custom mode and ground mode it must unpack to.
struct FPackedModeCase
{
	EMovementMode Mode;
	uint8 CustomMode;
	EMovementMode GroundMode;
	uint8 Packed;
};

TEST(FPackedMovementModeTest, ModesPackBelowSixteenAndCustomModesAboveAndNoModeIsRefused)
{
	// Below 16 the low three bits are the mode and the 8 bit says that the ground mode is nav
	// walking: 3 | 8 = 11 is falling with that ground mode. From 16 on the rest is the custom
	// mode, so 21 is custom mode 5.
	const FPackedModeCase Cases[] = {
		{MOVE_Walking, 0, MOVE_Walking, 1},
		{MOVE_Falling, 0, MOVE_Walking, 3},
		{MOVE_Falling, 0, MOVE_NavWalking, 3 | 8},
		{MOVE_Custom, 0, MOVE_Walking, 16},
		{MOVE_Custom, 5, MOVE_Walking, 21},
	};
	for (const FPackedModeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Packed);
		TEnumAsByte<EMovementMode> Mode(MOVE_None);
		TEnumAsByte<EMovementMode> GroundMode(MOVE_None);
		// Starts at a value that no case expects, so an output left unwritten fails the
		// comparison.
		uint8 CustomMode = 255;
		ASSERT_TRUE(UCharacterMovementComponent::UnpackNetworkMovementMode(Case.Packed, Mode, CustomMode, GroundMode));
		EXPECT_EQ(Mode, Case.Mode);
		EXPECT_EQ(CustomMode, Case.CustomMode);
		EXPECT_EQ(GroundMode, Case.GroundMode);
	}
	// Both have 7 in the low three bits, which names no mode; 15 is the same with the 8 bit set.
	for (const uint8 NoMode : {uint8(7), uint8(15)})
	{
		TEnumAsByte<EMovementMode> Mode(MOVE_None);
		TEnumAsByte<EMovementMode> GroundMode(MOVE_None);
		uint8 CustomMode = 0;
		EXPECT_FALSE(UCharacterMovementComponent::UnpackNetworkMovementMode(NoMode, Mode, CustomMode, GroundMode));
	}
}

TEST_F(FCharacterWalkingTest, AReceivedModeThatUnpacksToNoModeIsIgnored)
{
	ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Step();
	// The refused byte must leave the current mode alone instead of resetting it.
	Movement->ApplyNetworkMovementMode(7);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	// 16 + 2 unpacks to custom mode 2, which shows that the call does apply a valid byte and that
	// the 7 was ignored for its value.
	Movement->ApplyNetworkMovementMode(16 + 2);
	EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
	EXPECT_EQ(Movement->CustomMovementMode, 2);
	// A walking character packs to what it unpacks from.
	Movement->SetMovementMode(MOVE_Walking);
	EXPECT_EQ(Movement->PackNetworkMovementMode(), 1);
}
