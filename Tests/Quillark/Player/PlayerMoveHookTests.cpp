/*
 * Calls the character's movement hooks by hand and checks what each one computes: maximum speed,
 * sprint timing, turn factors, packed rotations, move flags and small pushes. The fixture first
 * lands the character on a floor; after that the tests write the input state, call one hook and
 * read the result, with no movement step in between. Sprint tests go through Update and
 * UpdatesUntil, which count time in frames of 1/60 s. Tweakables changed on the way are held by
 * scope guards, so they return to their old values.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "CorvainSaveGame.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "Templates/UnrealTemplate.h"

namespace
{
	constexpr float MoveHookFrame = 1.f / 60.f;

	// The host's own character standing on a floor, its hooks called one by one as the movement
	// would call them.
	class FPlayerMoveHookTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Movement = Character->GetCharacterMovement();
			Attributes = Character->AbilitySystemComponent->GetSet<UPlayerAttributeSet>();
			ASSERT_NE(Attributes, nullptr);
			// Input is disabled so that only the values a test writes drive the character.
			Character->DisableInput(nullptr);
			APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(4000.f, 4000.f, 50.f));
			Character->SetActorLocation(FVector(0.f, 0.f, 100.f));
			Character->SetActorRotation(FRotator::ZeroRotator);
			// The character starts above the block, and these 40 steps let it fall and land. The
			// assertion after them matters because the later checks on walking, friction and floor
			// distance need it on the ground.
			Step(40);
			ASSERT_TRUE(Movement->IsMovingOnGround());
		}

		// The new setting reaches the character through SaveGameModified, so tests can change the
		// sprint input type midway. A failed assertion here leaves only this helper, not the test
		// that called it.
		void SetSprintInput(ESprintInputType Type)
		{
			UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(Character);
			ASSERT_NE(SaveGame, nullptr);
			SaveGame->SprintInputType = Type;
			Character->SaveGameModified(SaveGame);
		}

		// Running on the ground with the stick held, fast enough to sprint.
		void PrimeRunning()
		{
			// The current and the target movement type are set together; the idle cases below
			// change both in the same way.
			Character->bHasGroundMovementInput = true;
			Character->GroundMovementType = EGroundMovementType::Running;
			Character->TargetGroundMovementType = EGroundMovementType::Running;
		}

		// One pre-movement update at 60 Hz with the realised speed of a run.
		void Update(float Speed = 700.f)
		{
			// The speed is written before every update because the sprint check reads it: the
			// default 700 lets a sprint go on, while 100 ends it.
			Character->RealizedVelocity = FVector(Speed, 0.f, 0.f);
			Character->UpdateStateBeforeMovement(MoveHookFrame);
		}

		// Updates until Done holds; the number of updates, or -1 after Max.
		int32 UpdatesUntil(TFunctionRef<bool()> Done, int32 Max = 120)
		{
			// Done is asked only after an update, so the smallest result is 1, even for a
			// condition that already held. The default limit of 120 updates is 2 seconds, and the
			// -1 after it fails the callers' checks for a result above 0.
			for (int32 Count = 1; Count <= Max; ++Count)
			{
				Update();
				if (Done())
				{
					return Count;
				}
			}
			return -1;
		}

		APlayerTestCharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		const UPlayerAttributeSet* Attributes = nullptr;
	};

	// Gives a horizontal vector turned from +X, so with the actor at zero rotation Degrees is also
	// the angle to its facing: 0 is forwards, 180 straight back.
	FVector AtYaw(float Degrees, float Length)
	{
		return FRotator(0.f, Degrees, 0.f).RotateVector(FVector(Length, 0.f, 0.f));
	}
}

TEST_F(FPlayerMoveHookTest, TheMaximumSpeedFollowsCinematicAimingSprintAndTheGroundMovementType)
{
	const float Run = Attributes->GetSmoothedRunMaxSpeed();
	const float Walk = Attributes->GetSmoothedWalkMaxSpeed();
	ASSERT_GT(Run, Walk);
	const float Meta = 1.5f;
	struct FRow
	{
		const TCHAR* Name;
		bool bCinematic;
		bool bAiming;
		FVector Velocity;
		bool bSprinting;
		EGroundMovementType Ground;
		bool bDiscrete;
		bool bAutoPilot;
		float Expected;
	};
	// The rows follow an order of precedence: cinematic mode beats aiming, aiming beats sprinting,
	// and sprinting beats the ground movement type. While aiming, d is the cosine between facing
	// and travel. The speed is full down to d = -1/3 and falls evenly to 0.7 at d = -1, so d =
	// -0.6 gives 0.7 + 0.3 x 0.6 = 0.88. Yaw 109 has d = -0.326, just on the full side. The
	// standing row has a vertical speed of 300, which must not count as travel.
	const FRow Rows[] = {
		{TEXT("cinematic: the run speed alone"), true, true, FVector::ZeroVector, true, EGroundMovementType::Idle, true, false, Run},
		{TEXT("aiming forwards"), false, true, AtYaw(0.f, 500.f), true, EGroundMovementType::Idle, true, false, Run * Meta},
		{TEXT("aiming straight back"), false, true, AtYaw(180.f, 500.f), false, EGroundMovementType::Running, true, false, 0.7f * Run * Meta},
		{TEXT("aiming at d = -0.6"), false, true, AtYaw(FMath::RadiansToDegrees(FMath::Acos(-0.6f)), 500.f), false, EGroundMovementType::Running, true, false,
			(0.7f + 0.3f * 0.6f) * Run * Meta},
		{TEXT("aiming at d just above -1/3"), false, true, AtYaw(109.f, 500.f), false, EGroundMovementType::Running, true, false, Run * Meta},
		{TEXT("aiming while standing"), false, true, FVector(0.5f, 0.5f, 300.f), false, EGroundMovementType::Idle, true, false, Run * Meta},
		{TEXT("sprinting"), false, false, FVector::ZeroVector, true, EGroundMovementType::Walking, true, false, 1500.f * 1.2f * Meta},
		{TEXT("idle"), false, false, FVector::ZeroVector, false, EGroundMovementType::Idle, true, false, 0.f},
		{TEXT("idle under the auto-pilot"), false, false, FVector::ZeroVector, false, EGroundMovementType::Idle, true, true, Run * Meta},
		{TEXT("walking"), false, false, FVector::ZeroVector, false, EGroundMovementType::Walking, true, false, Walk * Meta},
		{TEXT("jogging, discrete speeds"), false, false, FVector::ZeroVector, false, EGroundMovementType::Jogging, true, false, Walk * Meta},
		{TEXT("jogging, smooth speeds"), false, false, FVector::ZeroVector, false, EGroundMovementType::Jogging, false, false, Run * Meta},
		{TEXT("running"), false, false, FVector::ZeroVector, false, EGroundMovementType::Running, true, false, Run * Meta},
	};
	// Neither multiplier is 1, so a factor left out or applied twice changes the result. Sprinting
	// gives 1500 x 1.2 x 1.5 = 2700, while the cinematic row has to come out without either.
	Character->MovementSpeedMetaMultiplier = Meta;
	Character->SprintSpeedMetaMultiplier = 1.2f;
	for (const FRow& Row : Rows)
	{
		// The guards put both tweakables back at the end of each pass, also if the test leaves the
		// loop early.
		TGuardValue<bool> Discrete(PlayerMovementTweakables::DiscreteActive.GetMutable(), Row.bDiscrete);
		TGuardValue<bool> AutoPilot(PlayerTweakables::AiEnabled.GetMutable(), Row.bAutoPilot);
		Character->bCinematicMode = Row.bCinematic;
		Character->AimState = Row.bAiming ? EAimState::Aiming : EAimState::NONE;
		Character->RealizedVelocity = Row.Velocity;
		Character->bIsSprinting = Row.bSprinting;
		Character->GroundMovementType = Row.Ground;
		EXPECT_NEAR(Character->GetCharacterMaxSpeed(), Row.Expected, 0.01f) << Row.Name;
	}
	// These states take precedence over the ground movement type, so they are cleared before the
	// override is checked on plain running: 1234 x 1.5 = 1851.
	Character->bCinematicMode = false;
	Character->AimState = EAimState::NONE;
	Character->bIsSprinting = false;
	{
		TGuardValue<float> RunOverride(PlayerMovementTweakables::OverrideMaxRunSpeed.GetMutable(), 1234.f);
		Character->GroundMovementType = EGroundMovementType::Running;
		EXPECT_NEAR(Character->GetCharacterMaxSpeed(), 1234.f * Meta, 0.01f) << "the override tweakable above 0 wins";
	}
}

TEST_F(FPlayerMoveHookTest, AHeldSprintStartsAfterItsStartUpAndAReleasedOneLastsItsMinimum)
{
	SetSprintInput(ESprintInputType::HoldToSprint);
	PrimeRunning();
	Character->bWantsToSprint = true;
	// At 60 Hz, 0.15 s is 9 updates. The two bounds below accept only that count: 9/60 reaches
	// 0.15, and 8/60 = 0.133 does not. The small tolerance absorbs rounding in the summed frame
	// times.
	const int32 ToStart = UpdatesUntil([&] { return Character->IsSprinting(); });
	ASSERT_GT(ToStart, 0);
	// The first update at which the waiting reached 0.15 s.
	EXPECT_GE(ToStart * MoveHookFrame, 0.15f - 1e-4f);
	EXPECT_LT((ToStart - 1) * MoveHookFrame, 0.15f - 1e-4f);
	// Because this time starts at 0, the updates counted after the release measure the sprint's
	// whole length.
	EXPECT_EQ(FPlayerCharacterTestAccess::GetSprintTime(*Character), 0.f) << "the sprint's own time starts at its start";

	Character->bWantsToSprint = false;
	// The wish is dropped right after the start, so the minimum alone keeps the sprint going: 0.35
	// s is 21 updates, as 20/60 = 0.333 is still short.
	const int32 ToStop = UpdatesUntil([&] { return !Character->IsSprinting(); });
	ASSERT_GT(ToStop, 0);
	EXPECT_GE(ToStop * MoveHookFrame, 0.35f - 1e-4f) << "no earlier than 0.35 s after the start";
	EXPECT_LT((ToStop - 1) * MoveHookFrame, 0.35f - 1e-4f);

	// A press starts at once; losing the wish after the minimum stops at the next update.
	SetSprintInput(ESprintInputType::PressToSprint);
	Character->bWantsToSprint = true;
	EXPECT_EQ(UpdatesUntil([&] { return Character->IsSprinting(); }), 1);
	// Runs the sprint well past its 0.35 s minimum first; otherwise the release would have to wait
	// for it, as in the held case above.
	EXPECT_GT(UpdatesUntil([&] { return FPlayerCharacterTestAccess::GetSprintTime(*Character) > 0.5f; }), 0);
	Character->bWantsToSprint = false;
	EXPECT_EQ(UpdatesUntil([&] { return !Character->IsSprinting(); }), 1);
}

TEST_F(FPlayerMoveHookTest, TheSprintEndsWhenItMayNotGoOnAndIdleEndsTheWish)
{
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Character);
	SetSprintInput(ESprintInputType::PressToSprint);
	PrimeRunning();
	Character->bWantsToSprint = true;
	Update();
	ASSERT_TRUE(Character->IsSprinting());
	// Too slow to sprint: it stops at once, the wish with it.
	Update(100.f);
	// This sprint is only one update old, so its minimum duration does not protect it from a speed
	// that is too low.
	EXPECT_FALSE(Character->IsSprinting());
	EXPECT_FALSE(Character->bWantsToSprint);

	// Idle ground movement drops the wish (told as input) and the sprint ends at its minimum.
	Character->bWantsToSprint = true;
	Update();
	ASSERT_TRUE(Character->IsSprinting());
	// Cleared just before the idle update, so the single false expected below can only come from
	// idle dropping the wish.
	Recorder->SprintInputs.Reset();
	Character->GroundMovementType = EGroundMovementType::Idle;
	Character->TargetGroundMovementType = EGroundMovementType::Idle;
	Update();
	EXPECT_FALSE(Character->bWantsToSprint);
	EXPECT_EQ(Recorder->SprintInputs, TArray<bool>({false}));
	EXPECT_TRUE(Character->IsSprinting()) << "the minimum duration still holds";
	// The minimum only delays the end. With the wish gone, the sprint must still stop within the
	// 120 updates allowed.
	EXPECT_GT(UpdatesUntil([&] { return !Character->IsSprinting(); }), 0);

	// Always-sprint wants it without input, and no input event is told when idle ends it.
	SetSprintInput(ESprintInputType::AlwaysSprint);
	PrimeRunning();
	// The wish is explicitly off, so the sprint that starts on the next update comes from the
	// setting alone.
	Character->bWantsToSprint = false;
	Update();
	EXPECT_TRUE(Character->IsSprinting());
	Recorder->SprintInputs.Reset();
	Character->GroundMovementType = EGroundMovementType::Idle;
	Character->TargetGroundMovementType = EGroundMovementType::Idle;
	Update();
	EXPECT_TRUE(Recorder->SprintInputs.IsEmpty());
}

TEST_F(FPlayerMoveHookTest, TheTurnAngleShapesAccelerationAndFriction)
{
	struct FRow
	{
		float InputYaw;
		float TurnAngle;
		float Acceleration;
		float Friction;
	};
	// Both factors stay at 1 up to 80 degrees, fall evenly to 130 and stay there. 105 is halfway,
	// so acceleration is halfway from 1 to 0.6 = 0.8 and friction halfway from 1 to 0.5 = 0.75.
	// The angle keeps its sign, but the factors depend only on its size.
	const FRow Rows[] = {
		{0.f, 0.f, 1.f, 1.f},
		{80.f, 80.f, 1.f, 1.f},
		{105.f, 105.f, 0.8f, 0.75f},
		{-105.f, -105.f, 0.8f, 0.75f},
		{130.f, 130.f, 0.6f, 0.5f},
		{170.f, 170.f, 0.6f, 0.5f},
	};
	// The base values come from the attributes because the hook overwrites the movement's own.
	// Reading those back would multiply one row's factor into the next.
	const float MaxAcceleration = Attributes->GetSmoothedMaxAcceleration();
	const float Friction = Attributes->GetGroundFriction();
	ASSERT_GT(Friction, 0.f);
	for (const FRow& Row : Rows)
	{
		Character->MovementInputWorldSpace = AtYaw(Row.InputYaw, 1.f);
		// A step that moved the character 100 units along +X.
		Character->PostCharacterMovementUpdate(1.f, Character->GetActorLocation() - FVector(100.f, 0.f, 0.f), FVector::ZeroVector);
		EXPECT_NEAR(FPlayerCharacterTestAccess::GetTurnAngle(*Character), Row.TurnAngle, 1e-3f) << Row.InputYaw;
		EXPECT_NEAR(Movement->MaxAcceleration, Row.Acceleration * MaxAcceleration, 0.01f) << Row.InputYaw;
		EXPECT_NEAR(Movement->GroundFriction, Row.Friction * Friction, 1e-3f) << Row.InputYaw;
	}
	// Without input the angle stays; standing, the target is the actor's rotation.
	Character->MovementInputWorldSpace = FVector::ZeroVector;
	// The old location equals the current one, so there is no travel to measure an angle from; 170
	// is what the last row left.
	Character->PostCharacterMovementUpdate(1.f, Character->GetActorLocation(), FVector::ZeroVector);
	EXPECT_NEAR(FPlayerCharacterTestAccess::GetTurnAngle(*Character), 170.f, 1e-3f);
	EXPECT_EQ(Character->MovementTargetRotation, Character->GetActorRotation());
	// Standing on the floor: its distance comes from the movement's floor.
	EXPECT_TRUE(Character->bIsGrounded);
	EXPECT_GE(Character->GetFloorDistance(), 0.f);
	EXPECT_LT(Character->GetFloorDistance(), 5.f);
}

TEST_F(FPlayerMoveHookTest, RotationsPackToSixteenBitAnglesAndUnpackOnTheHost)
{
	struct FRow
	{
		float Yaw;
		float Pitch;
		uint32 PackedYaw;
		uint32 PackedPitch;
		float AppliedYaw;
	};
	// A full turn maps to 65536 steps: 180 degrees is 32768, 45 is 8192, and -90 is first wrapped
	// to 270, giving 49152. Yaw fills the upper 16 bits and pitch the lower. One step is about
	// 0.0055 degrees, which is why 0.01 is tolerance enough after unpacking.
	const FRow Rows[] = {{180.f, 0.f, 32768u, 0u, 180.f}, {-90.f, 0.f, 49152u, 0u, 270.f}, {90.f, 45.f, 16384u, 8192u, 90.f}};
	for (const FRow& Row : Rows)
	{
		Character->SetActorRotation(FRotator(Row.Pitch, Row.Yaw, 0.f));
		FPlayerCharacterExtMoveData Record;
		Character->StoreExtMoveData(Record);
		EXPECT_EQ(Record.PawnYawPitch >> 16, Row.PackedYaw) << Row.Yaw;
		EXPECT_EQ(Record.PawnYawPitch & 0xFFFFu, Row.PackedPitch) << Row.Pitch;
		// The actor is turned elsewhere first, so the checks cannot pass on the rotation that was
		// just packed. The roll of 30 is not in the record and must come out as 0.
		Character->SetActorRotation(FRotator(0.f, 10.f, 30.f));
		Character->ApplyExtMoveData(Record);
		// The actor may report 270 degrees as -90; ClampAxis brings both into the range from 0 to
		// 360 before they are compared.
		EXPECT_NEAR(FRotator::ClampAxis(Character->GetActorRotation().Yaw), Row.AppliedYaw, 0.01f) << Row.Yaw;
		EXPECT_NEAR(Character->GetActorRotation().Pitch, Row.Pitch, 0.01f);
		EXPECT_EQ(Character->GetActorRotation().Roll, 0.f);
	}
}

TEST_F(FPlayerMoveHookTest, TheHostReadsTheJumpSprintHazardAndHitReactionBits)
{
	using FMove = FSavedMove_PlayerCharacter;
	// The release starts out false, so the first call has to set it. The call with no flags then
	// tells the two kinds of bit apart: sprint and hit reaction follow their bit both ways.
	Character->bReleasedJump = false;
	Character->ApplyMoveFlags(FMove::FLAG_ReleasedJump | FMove::FLAG_WantsToSprint | FMove::FLAG_HitReactionStarted);
	EXPECT_TRUE(Character->bReleasedJump);
	EXPECT_TRUE(Character->bWantsToSprint);
	EXPECT_TRUE(FPlayerCharacterTestAccess::IsHitReactionStarted(*Character));
	Character->ApplyMoveFlags(0);
	EXPECT_TRUE(Character->bReleasedJump) << "0x10000 only ever sets the release";
	EXPECT_FALSE(Character->bWantsToSprint);
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsHitReactionStarted(*Character));

	// Hazard pull: entered once, kept while the bit stays, left with the velocity zeroed.
	Movement->Velocity = FVector(50.f, 0.f, 0.f);
	Character->ApplyMoveFlags(0);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking) << "no bit outside the pull changes nothing";
	EXPECT_EQ(Movement->Velocity, FVector(50.f, 0.f, 0.f));
	// The pending flag serves as a marker here. Entering the pull clears it, so when it is set
	// again and survives the next move with the same bit, the entry did not run twice.
	Character->bIsEnemyGrabStartPending = true;
	Character->ApplyMoveFlags(FMove::FLAG_AffectedByHazard);
	EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
	EXPECT_EQ(Movement->CustomMovementMode, MOVE_HazardPull);
	EXPECT_FALSE(Character->bIsEnemyGrabStartPending);
	Character->bIsEnemyGrabStartPending = true;
	// A speed other than zero shows that a repeated bit leaves the velocity alone, and it gives
	// the exit below something to zero.
	Movement->Velocity = FVector(0.f, 20.f, 0.f);
	Character->ApplyMoveFlags(FMove::FLAG_AffectedByHazard);
	EXPECT_TRUE(Character->bIsEnemyGrabStartPending) << "already pulled: nothing changes";
	EXPECT_EQ(Movement->Velocity, FVector(0.f, 20.f, 0.f));
	Character->ApplyMoveFlags(0);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
}

TEST_F(FPlayerMoveHookTest, ALootBoxBitStartsOnlyAPendingAnimationOnceUntilItEnds)
{
	using FMove = FSavedMove_PlayerCharacter;
	// The animation instance is created by hand so the test can broadcast the end of a montage
	// itself. Its outer is the mesh because the engine requires an animation instance to live
	// inside a skeletal mesh component.
	Character->PlayerAnimInstance = NewObject<UPlayerAnimInstance>(Character->GetMesh());
	Character->ApplyMoveFlags(FMove::FLAG_LootBoxOpenedStarted | FMove::FLAG_DoorUnlockedStarted);
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsLootBoxMontagePlaying(*Character)) << "nothing pending";
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsDoorUnlockMontagePlaying(*Character));

	Character->bLootBoxOpenPending = true;
	Character->bDoorUnlockPending = true;
	Character->ApplyMoveFlags(0);
	EXPECT_TRUE(Character->bLootBoxOpenPending) << "pending until the move that carries the bit";
	Character->ApplyMoveFlags(FMove::FLAG_LootBoxOpenedStarted);
	EXPECT_TRUE(FPlayerCharacterTestAccess::IsLootBoxMontagePlaying(*Character));
	EXPECT_FALSE(Character->bLootBoxOpenPending);
	EXPECT_TRUE(Character->bDoorUnlockPending) << "each animation has its own bit";
	// Another box while the animation plays waits.
	Character->bLootBoxOpenPending = true;
	// The bit alone does not restart a playing animation, and the request is not lost: it stays
	// pending and is picked up by the first move with the bit after the montage has ended.
	Character->ApplyMoveFlags(FMove::FLAG_LootBoxOpenedStarted);
	EXPECT_TRUE(Character->bLootBoxOpenPending);

	Character->PlayerAnimInstance->OnMontageEnded.Broadcast(nullptr, false);
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsLootBoxMontagePlaying(*Character));
	// A handler that stayed bound would be added again with the next box and then react to
	// montages that are not its own.
	EXPECT_FALSE(Character->PlayerAnimInstance->OnMontageEnded.IsBound()) << "the handler removed itself";
	Character->ApplyMoveFlags(FMove::FLAG_LootBoxOpenedStarted);
	EXPECT_TRUE(FPlayerCharacterTestAccess::IsLootBoxMontagePlaying(*Character));
}

TEST_F(FPlayerMoveHookTest, PushesAtOrBelowTheThresholdWaitUntilTheyAddUpToOne)
{
	const FVector Start = Character->GetActorLocation();
	// The push is stored at once, but the actor moves only in the next update, and only if the
	// stored sum is large enough.
	Character->AddPredictedWorldOffset(FVector(1e-4f, 0.f, 0.f));
	Update();
	EXPECT_EQ(Character->GetActorLocation(), Start);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetPendingWorldOffsetToApply(*Character), FVector(1e-4f, 0.f, 0.f)) << "kept, not cleared";
	// The earlier 1e-4 is still stored, so the sum is now (2e-4, 30, 0). It is applied in one go
	// and then cleared, which keeps a push from being applied twice.
	Character->AddPredictedWorldOffset(FVector(1e-4f, 0.f, 0.f));
	Character->AddPredictedWorldOffset(FVector(0.f, 30.f, 0.f));
	Update();
	EXPECT_NEAR(Character->GetActorLocation().Y - Start.Y, 30.f, 0.01f);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetPendingWorldOffsetToApply(*Character), FVector::ZeroVector);

	// Only the controlling machine pushes.
	APlayerTestCharacter* Other = SpawnCharacter(FVector(500.f, 0.f, 100.f));
	ASSERT_NE(Other, nullptr);
	// The push is refused when it is added, so the stored offset is zero without any update. On
	// the host's own character the same call would have stored it.
	Other->AddPredictedWorldOffset(FVector(0.f, 30.f, 0.f));
	EXPECT_EQ(FPlayerCharacterTestAccess::GetPendingWorldOffsetToApply(*Other), FVector::ZeroVector);
}
