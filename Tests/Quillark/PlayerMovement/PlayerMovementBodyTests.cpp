/*
 * Runs a player character and its movement component in a small world and checks acceleration,
 * speed limits, jumps, falls, path moves, step-ups, ledges and received movement modes. Some tests
 * call one movement function and compare the result with a table; others place the character, tick
 * the world frame by frame and look at where its feet, velocity and mesh offset end up. Tweakables
 * and console variables outlive a test's world, so a test that changes one must set it back.
 */
#include "PlayerMovementTestTypes.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerTweakables.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/GarbageCollection.h"

#include <gtest/gtest.h>

namespace PlayerMovementBodyTestsImpl
{
	// A fixed frame time makes the frame counts below convert to seconds: 60 steps are one second.
	constexpr float StepSeconds = 1.f / 60.f;
}

using PlayerMovementBodyTestsImpl::StepSeconds;

// A world with a floor whose top is Z = 0 from X = -2000 to LedgeX (the ledge) and the player
// character standing on it, moving without a controller.
class FPlayerMovementBodyTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { LoadPlayerMovementTestConfig(); }

	virtual void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlayerMovementBodyMap"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		// The block is given by centre and half size. With the ledge at 400 that is -800 and 1200
		// in X, so it spans -2000 to 400; in Z, -50 and 50 put its top at 0.
		SpawnPlayerMovementTestBlock(World, FVector((LedgeX - 2000.f) * 0.5f, 0.f, -50.f), FVector((LedgeX + 2000.f) * 0.5f, 2000.f, 50.f));
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Player = World->SpawnActor<APlayerMovementTestCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
		ASSERT_NE(Player, nullptr);
		Movement = Player->PlayerMovement();
		ASSERT_NE(Movement, nullptr);
		HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
		Radius = Player->GetCapsuleComponent()->GetScaledCapsuleRadius();
		PlaceAt(FVector(0.f, 0.f, 0.f));
	}

	virtual void TearDown() override
	{
		World->DestroyWorld(false);
		// Every test creates a world of the same name, so the destroyed one is collected before
		// the next SetUp.
		CollectGarbage(RF_NoFlags);
	}

	// Stands the player with its feet at Feet, walking and at rest.
	void PlaceAt(const FVector& Feet)
	{
		// An actor's location is its capsule's centre, hence the half height. The extra 2.15 keeps
		// the capsule just clear of the floor, so FeetZ() is slightly above 0 on flat ground.
		Player->SetActorLocation(Feet + FVector(0.f, 0.f, HalfHeight + 2.15f), false, nullptr, ETeleportType::TeleportPhysics);
		Movement->Velocity = FVector::ZeroVector;
		Movement->SetMovementMode(MOVE_Walking);
		// The ticks let the movement find its floor before the test goes on.
		Step(2);
	}

	void Step(int32 Frames = 1)
	{
		for (int32 Index = 0; Index < Frames; ++Index)
		{
			World->Tick(LEVELTICK_All, StepSeconds);
		}
	}

	void Walk(int32 Frames, const FVector& Input)
	{
		for (int32 Index = 0; Index < Frames; ++Index)
		{
			// A pawn's input is used up by each tick, so it is added again for every frame.
			Player->AddMovementInput(Input);
			Step();
		}
	}

	float FeetZ() const { return Player->GetActorLocation().Z - HalfHeight; }
	float MeshOffsetZ() const { return FPlayerCharacterTestAccess::GetMeshOffset(*Player).Z; }

	static constexpr float LedgeX = 400.f;
	UWorld* World = nullptr;
	APlayerMovementTestCharacter* Player = nullptr;
	UPlayerMovementComponent* Movement = nullptr;
	float HalfHeight = 0.f;
	float Radius = 0.f;
};

// With full acceleration any real deflection gives the maximum along its direction: 0.2 counts
// like 1, while 5e-5 counts as none. Without it the input scales the maximum, and 3 is limited to
// 1.
TEST_F(FPlayerMovementBodyTest, FullAccelerationIgnoresStickDeflection)
{
	const float MaxAccel = Movement->GetMaxAcceleration();
	struct FCase
	{
		bool bFull;
		FVector Input;
		FVector Expected;
	};
	const FCase Cases[] = {
		{true, FVector(0.2f, 0.f, 0.f), FVector(MaxAccel, 0.f, 0.f)},
		{true, FVector(1.f, 0.f, 0.f), FVector(MaxAccel, 0.f, 0.f)},
		{true, FVector(0.f, 0.6f, 0.8f), FVector(0.f, 0.6f, 0.8f) * MaxAccel},
		{true, FVector(5e-5f, 0.f, 0.f), FVector::ZeroVector},
		{false, FVector(0.2f, 0.f, 0.f), FVector(0.2f * MaxAccel, 0.f, 0.f)},
		{false, FVector(3.f, 0.f, 0.f), FVector(MaxAccel, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Movement->SetApplyFullAcceleration(Case.bFull);
		const FVector Result = Movement->ScaleInputAcceleration(Case.Input);
		EXPECT_TRUE(Result.Equals(Case.Expected, 1e-2f)) << *Case.Input.ToString() << " full " << Case.bFull << " gives " << *Result.ToString();
	}
}

// A modifier of 50 adds half: falling gives 600 * 1.5 = 900, flying 400 * 1.5 = 600, swimming 200
// * 1.5 = 300. The walking modes stay at a plain 600, and falling starts from the walking speed.
TEST_F(FPlayerMovementBodyTest, OnlyWalkingModesAskThePlayerForItsSpeed)
{
	// The game movement's speed modifier shows which side answered: the player's speed has none.
	Movement->SpeedModifier = 50;
	Movement->MaxWalkSpeed = 600.f;
	Movement->MaxFlySpeed = 400.f;
	Movement->MaxSwimSpeed = 200.f;
	const struct
	{
		EMovementMode Mode;
		float Expected;
	} Cases[] = {{MOVE_Walking, 600.f}, {MOVE_NavWalking, 600.f}, {MOVE_Falling, 900.f}, {MOVE_Flying, 600.f}, {MOVE_Swimming, 300.f}};
	for (const auto& Case : Cases)
	{
		Movement->SetMovementMode(Case.Mode);
		EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), Case.Expected) << static_cast<int32>(Case.Mode);
	}
}

// A boost of 0.5 turns 500 into 750. From 700 it would give 1050, but the cap is 600 * 1.5 = 900.
// A speed already above the cap, such as 1000, is neither raised nor cut.
TEST_F(FPlayerMovementBodyTest, JumpBoostScalesHorizontalSpeedUpToItsCap)
{
	Player->bEngineJumpRules = true;
	Movement->MaxWalkSpeed = 600.f;
	const struct
	{
		float Boost;
		float Speed;
		float Expected;
	} Cases[] = {{0.5f, 500.f, 750.f}, {0.5f, 700.f, 900.f}, {0.5f, 1000.f, 1000.f}, {0.5f, 0.f, 0.f}, {0.f, 500.f, 500.f}};
	for (const auto& Case : Cases)
	{
		// The guard restores the tweakable at the end of each pass, also when an assertion leaves
		// the test early.
		TGuardValue<float> Boost(PlayerMovementTweakables::JumpForwardBoost.GetMutable(), Case.Boost);
		// The previous jump left the player in the air, so each case starts from the ground again.
		PlaceAt(FVector::ZeroVector);
		Movement->Velocity = FVector(0.f, Case.Speed, 0.f);
		ASSERT_TRUE(Movement->DoJump(false));
		EXPECT_NEAR(Movement->Velocity.Size2D(), Case.Expected, 0.01f) << Case.Boost << " at " << Case.Speed;
		EXPECT_NEAR(Movement->Velocity.X, 0.f, 1e-3f);
		EXPECT_GT(Movement->Velocity.Z, 0.f);
	}
}

TEST_F(FPlayerMovementBodyTest, TerminalVelocityCapsOnlyTheFallKeepingHorizontalSpeed)
{
	const float Terminal = Player->GetTerminalVelocity();
	ASSERT_GT(Terminal, 0.f);
	const FVector Gravity(0.f, 0.f, -980.f);
	// The fall starts 100 beyond the limit and comes back exactly at it, with X and Y untouched.
	const FVector Result = Movement->NewFallVelocity(FVector(300.f, -200.f, -Terminal - 100.f), Gravity, StepSeconds);
	EXPECT_TRUE(Result.Equals(FVector(300.f, -200.f, -Terminal), 1e-2f)) << *Result.ToString();
	const FVector Slow = Movement->NewFallVelocity(FVector(300.f, 0.f, 0.f), Gravity, StepSeconds);
	EXPECT_TRUE(Slow.Equals(FVector(300.f, 0.f, -980.f * StepSeconds), 1e-3f));
	// A step of no time returns the velocity unchanged.
	EXPECT_EQ(Movement->NewFallVelocity(FVector(1.f, 2.f, 3.f), Gravity, 0.f), FVector(1.f, 2.f, 3.f));
}

// The move is flattened but keeps its length: (30, 40, 120) is 130 long and 50 along the ground,
// so X and Y grow by 130 / 50 = 2.6 to 78 and 104. A purely vertical move has no ground direction
// and becomes zero.
TEST_F(FPlayerMovementBodyTest, AutoPilotPathMovesRunAlongTheGroundAtTheirFullLength)
{
	TGuardValue<bool> AutoPilot(PlayerTweakables::AiEnabled.GetMutable(), true);
	const struct
	{
		FVector Input;
		FVector Expected;
	} Cases[] = {{FVector(30.f, 40.f, 120.f), FVector(78.f, 104.f, 0.f)}, {FVector(0.f, 0.f, 100.f), FVector::ZeroVector}, {FVector(3.f, 4.f, 0.f), FVector(3.f, 4.f, 0.f)}};
	for (const auto& Case : Cases)
	{
		Movement->RequestPathMove(Case.Input);
		EXPECT_TRUE(Player->MovementInputWorldSpace.Equals(Case.Expected, 1e-3f)) << *Player->MovementInputWorldSpace.ToString();
	}
}

TEST_F(FPlayerMovementBodyTest, AStepUpOffsetsTheMeshBackAndTheOffsetReturnsAtItsSpeed)
{
	// Against the face of a 30-unit step, stepping right onto its top.
	constexpr float StepX = 200.f;
	SpawnPlayerMovementTestBlock(World, FVector(StepX + 100.f, 0.f, 15.f), FVector(100.f, 400.f, 15.f));
	// Leaves a gap of 2 in front of the step, so the sweep of 20 below is sure to hit its face and
	// fill Hit for StepUp.
	PlaceAt(FVector(StepX - Radius - 2.f, 0.f, 0.f));
	const float MeshBaseZ = Player->GetMesh()->GetRelativeLocation().Z;
	const float StartFeet = FeetZ();
	FHitResult Hit(1.f);
	Movement->SafeMoveUpdatedComponent(FVector(20.f, 0.f, 0.f), Player->GetActorQuat(), true, Hit);
	ASSERT_TRUE(Hit.IsValidBlockingHit());
	ASSERT_TRUE(Movement->CanStepUp(Hit));
	FStepDownResult StepDown;
	ASSERT_TRUE(Movement->StepUp(FVector(0.f, 0.f, -1.f), FVector(60.f, 0.f, 0.f), Hit, &StepDown));
	const float Climbed = FeetZ() - StartFeet;
	EXPECT_NEAR(Climbed, 30.f, 2.5f);
	// The mesh stays where it was and follows the capsule up.
	EXPECT_NEAR(MeshOffsetZ(), -Climbed, 0.01f);
	EXPECT_NEAR(Player->GetMesh()->GetRelativeLocation().Z - MeshBaseZ, -Climbed, 0.01f);
	// StepUp was called outside a movement update, so the floor it found has to be stored by hand
	// before the world ticks on.
	Movement->CurrentFloor = StepDown.FloorResult;
	int32 Frames = 0;
	// The frame limit ends the loop should the offset never return to zero.
	while (MeshOffsetZ() < 0.f && Frames < 60)
	{
		Step();
		++Frames;
	}
	// 30 units at 220 cm/s: about 0.14 s.
	EXPECT_NEAR(Frames * StepSeconds, Climbed / 220.f, 1.5f * StepSeconds);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetMeshOffset(*Player), FVector::ZeroVector);
	EXPECT_NEAR(Player->GetMesh()->GetRelativeLocation().Z, MeshBaseZ, 0.01f);

	// With the additive switch two quick steps add up, within the vertical limit of 55.
	Player->SetRelativeMeshOffset(FVector(0.f, 0.f, -30.f), false, 220.f, true, true);
	// Two steps of 30 would add up to 60; the limit holds the offset at 55.
	Player->SetRelativeMeshOffset(FVector(0.f, 0.f, -30.f), false, 220.f, true, true);
	EXPECT_FLOAT_EQ(MeshOffsetZ(), -55.f);
	// A floor correction that lifts the capsule adds nothing.
	Player->ResetMeshOffset();
	// A floor this close makes AdjustFloorHeight raise the capsule, which must not show up as a
	// mesh offset.
	Movement->CurrentFloor.FloorDist = 0.5f;
	Movement->AdjustFloorHeight();
	EXPECT_EQ(FPlayerCharacterTestAccess::GetMeshOffset(*Player), FVector::ZeroVector);
}

TEST_F(FPlayerMovementBodyTest, AReleasedStickStopsAtTheLedgeOncePushingOnFalls)
{
	ULedgeMoveRecorder* Recorder = NewObject<ULedgeMoveRecorder>();
	Movement->OnLedgeMove.AddDynamic(Recorder, &ULedgeMoveRecorder::Record);
	PlaceAt(FVector(LedgeX - 300.f, 0.f, 0.f));
	// Runs until 12 units before the edge, with two seconds as the limit.
	for (int32 Index = 0; Index < 120 && Player->GetActorLocation().X < LedgeX - 12.f; ++Index)
	{
		Walk(1, FVector(1.f, 0.f, 0.f));
	}
	ASSERT_TRUE(Movement->IsMovingOnGround());
	// The player must still be fast here, or it would stop before the ledge had any part in it.
	ASSERT_GT(Movement->Velocity.X, 300.f);
	// Released while running at the edge: it brakes into the ledge and stops there.
	Step(60);
	EXPECT_TRUE(Movement->IsMovingOnGround());
	EXPECT_LE(Player->GetActorLocation().X, LedgeX + 1.f);
	EXPECT_TRUE(Movement->Velocity.IsNearlyZero());
	// The ledge was reported once, with a zero move: the answer that stops the player. Pushing
	// over the edge afterwards adds no further report.
	ASSERT_EQ(Recorder->Deltas.Num(), 1);
	EXPECT_EQ(Recorder->Deltas[0], FVector::ZeroVector);
	// Pushing on over the edge: it falls.
	Walk(30, FVector(1.f, 0.f, 0.f));
	EXPECT_TRUE(Movement->IsFalling() || FeetZ() < -10.f);
	EXPECT_EQ(Recorder->Deltas.Num(), 1);
	// A zero move asks nothing and tells nobody.
	EXPECT_EQ(Movement->GetLedgeMove(Player->GetActorLocation(), FVector::ZeroVector, FVector(0.f, 0.f, -1.f), Movement->CurrentFloor, Movement->CurrentFloor), FVector::ZeroVector);
	EXPECT_EQ(Recorder->Deltas.Num(), 1);
}

// With input towards the wall the falling player is lifted onto the ledge; with the same velocity
// but no input it drops to the floor.
TEST_F(FPlayerMovementBodyTest, AFallingPlayerPushingAtALowLedgeIsSteppedOntoIt)
{
	// A ledge whose top is 40 above the falling player's feet, just ahead of it.
	constexpr float WallX = 100.f;
	constexpr float TopZ = 100.f;
	SpawnPlayerMovementTestBlock(World, FVector(WallX + 150.f, 0.f, TopZ * 0.5f), FVector(150.f, 400.f, TopZ * 0.5f));
	for (const bool bPush : {true, false})
	{
		// The feet start at 60, below the top at 100, and the capsule is 4 units short of the
		// wall.
		Player->SetActorLocation(FVector(WallX - Radius - 4.f, 0.f, TopZ - 40.f + HalfHeight), false, nullptr, ETeleportType::TeleportPhysics);
		Player->ResetMeshOffset();
		Movement->SetMovementMode(MOVE_Falling);
		Movement->Velocity = FVector(300.f, 0.f, -50.f);
		bool bOnTop = false;
		float OffsetZ = 0.f;
		for (int32 Index = 0; Index < 60 && !bOnTop; ++Index)
		{
			if (bPush)
			{
				Player->AddMovementInput(FVector(1.f, 0.f, 0.f));
			}
			Step();
			bOnTop = Movement->IsMovingOnGround() && FeetZ() > TopZ - 5.f;
			// Taken in the first frame on top, as the offset shrinks from then on.
			OffsetZ = bOnTop ? MeshOffsetZ() : OffsetZ;
		}
		if (bPush)
		{
			ASSERT_TRUE(bOnTop) << "feet at " << FeetZ();
			EXPECT_GT(Player->GetActorLocation().X, WallX);
			// The mesh stays below and follows at 150 cm/s.
			EXPECT_LT(OffsetZ, -30.f);
		}
		else
		{
			// One more second of falling, to show that the player does not get up late.
			Step(60);
			EXPECT_FALSE(bOnTop);
			EXPECT_LT(FeetZ(), TopZ - 30.f);
		}
	}
}

// With 1, a falling player ignores received walking modes but accepts swimming. With 2, a walking
// player keeps its mode unless its local simulation has authority or it has no mode yet. With 0
// the received mode applies.
TEST_F(FPlayerMovementBodyTest, TheMovementModeDisablerDecidesWhichReceivedModesApply)
{
	const struct
	{
		int32 Disabler;
		EMovementMode Current;
		bool bLocalAuthority;
		EMovementMode Received;
		EMovementMode Expected;
	} Cases[] = {
		{1, MOVE_Falling, false, MOVE_Walking, MOVE_Falling},
		{1, MOVE_Falling, false, MOVE_NavWalking, MOVE_Falling},
		{1, MOVE_Falling, false, MOVE_Swimming, MOVE_Swimming},
		{1, MOVE_Walking, false, MOVE_Falling, MOVE_Falling},
		{2, MOVE_Walking, false, MOVE_Falling, MOVE_Walking},
		{2, MOVE_Walking, true, MOVE_Falling, MOVE_Falling},
		{2, MOVE_None, false, MOVE_Falling, MOVE_Falling},
		{0, MOVE_Falling, false, MOVE_Walking, MOVE_Walking},
	};
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Player.NetworkMovementModeDisabler"));
	ASSERT_NE(Variable, nullptr);
	for (const auto& Case : Cases)
	{
		Variable->Set(Case.Disabler);
		// Each case sets its starting mode itself, since the one before may have changed it.
		Movement->SetMovementMode(Case.Current);
		Movement->bLocalSimulationIsAuthorative = Case.bLocalAuthority;
		Movement->ApplyNetworkMovementMode(static_cast<uint8>(Case.Received));
		EXPECT_EQ(Movement->MovementMode, Case.Expected) << Case.Disabler << " " << static_cast<int32>(Case.Current) << " <- " << static_cast<int32>(Case.Received);
	}
	// The console variable is shared by the whole process and would keep the last case's 0 for
	// later tests.
	Variable->Set(1);
	Movement->bLocalSimulationIsAuthorative = false;
}
