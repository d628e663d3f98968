/*
 * Steps a small world frame by frame and checks jump speed, rise, jump count and landing against
 * ballistic arithmetic. The fixture drops the character onto a floor, and a test then requests a
 * jump, through the character or through the jump ability, and calls Step; the request turns into
 * velocity and a jump count in that step. Movement state carries over from one phase to the next,
 * so a test lands again before it starts a fresh jump. Speed checks after a single step include
 * that step's gravity.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Player/CorvainPlayerController.h"

#include "Game/Abilities/GameplayAbility_Jump.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerRelayTestTypes.h"
#include "PlayerTestTypes.h"

namespace
{
	// Has to equal the time one Step() advances, because the speed checks add gravity times this
	// value for each step taken.
	constexpr float JumpFrame = 1.f / 60.f;

	// The host's character with the player attribute set, above a floor whose top is at Z 0.
	class FPlayerJumpTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// GetSet hands out a const set; the cast lets tests set attribute values directly.
			Attributes = const_cast<UPlayerAttributeSet*>(Character->AbilitySystemComponent->GetSet<UPlayerAttributeSet>());
			ASSERT_NE(Attributes, nullptr);
			Movement = Character->GetCharacterMovement();
			// Well above the 4500 units/s used for the hard landing, so the limit doesn't cut that
			// speed.
			Movement->TerminalVelocity = 20000.f;
		}

		// The block's centre is at Z -50 with a half height of 50, which puts its top at 0. The
		// character is dropped from Z 100 in falling mode so that a real landing takes place; 40
		// frames are about 0.67 s, more than the drop needs. A failed ASSERT here leaves only this
		// helper, not the calling test.
		void StandOnFloor()
		{
			APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
			Character->SetActorLocation(FVector(0.f, 0.f, 100.f));
			Movement->SetMovementMode(MOVE_Falling);
			Step(40);
			ASSERT_TRUE(Movement->IsMovingOnGround());
		}

		// Stands on the floor, then falls with no floor below for Frames frames, as after walking off an edge.
		void FallFor(int32 Frames)
		{
			// Repeated calls of this helper share one floor block.
			if (!bFloorSpawned)
			{
				StandOnFloor();
				bFloorSpawned = true;
			}
			// Landing first clears what the previous phase left behind: the fall duration is back
			// at 0 and the jumps are available again.
			Character->SetActorLocation(FVector(0.f, 0.f, 100.f));
			Movement->Velocity = FVector::ZeroVector;
			Movement->SetMovementMode(MOVE_Falling);
			Step(40);
			ASSERT_TRUE(Movement->IsMovingOnGround());
			ASSERT_EQ(Character->FallDuration, 0.f);
			// The movement mode is left alone here. The character is still in ground movement when
			// the next step finds no floor, so the fall begins by losing the ground and not by a
			// forced mode change. At this height the floor is out of reach for the frames the
			// tests use.
			Character->SetActorLocation(FVector(0.f, 0.f, 50000.f));
			Movement->Velocity = FVector::ZeroVector;
			Step(Frames);
			ASSERT_TRUE(Movement->IsFalling());
		}

		UMetaModifierComponent* AddMetaModifier(bool bEnableDoubleJump, float LandingBounceFactor)
		{
			UMetaModifierComponent* MetaModifier = NewObject<UMetaModifierComponent>(Character);
			MetaModifier->CodeName = TEXT("TestModifier");
			MetaModifier->bEnableDoubleJump = bEnableDoubleJump;
			MetaModifier->LandingBounceFactor = LandingBounceFactor;
			MetaModifier->RegisterComponent();
			// The modifier's values are set before this call, since the connection applies them to
			// the character at once: JumpMaxCount is already 2 when the helper returns.
			Character->GetMetaModifierConnection()->AddMetaModifier(MetaModifier);
			return MetaModifier;
		}

		// The highest rise above Start until the character falls again (at most Frames frames).
		float HighestRise(float StartZ, int32 Frames)
		{
			// Starting at 0 means a character that only sinks below StartZ gives 0, not a negative
			// rise.
			float Highest = 0.f;
			// IsFalling is also true on the way up, so the loop ends at the landing or when Frames
			// are used up, not at the apex.
			for (int32 Index = 0; Index < Frames && Movement->IsFalling(); ++Index)
			{
				Step();
				Highest = FMath::Max(Highest, Character->GetActorLocation().Z - StartZ);
			}
			return Highest;
		}

		APlayerTestCharacter* Character = nullptr;
		UPlayerAttributeSet* Attributes = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		bool bFloorSpawned = false;
	};
}

TEST_F(FPlayerJumpTest, TheJumpSpeedReachesTheFullHeightInTheFullTimeAndIsZeroWithoutAHeight)
{
	// 430 units in 0.5 s under 3.3 × 980 units/s².
	EXPECT_NEAR(Character->GetJumpZVelocity(), 860.f + 0.5f * 3.3f * 980.f * 0.5f, 0.1f);
	// The scale applies to height and time alike, so a scale of 0 would divide zero height by zero
	// time. Zero and negative scales must give a speed of 0 instead.
	for (const float Scale : {0.f, -1.f})
	{
		Attributes->InitJumpHeightScale(Scale);
		EXPECT_EQ(Character->GetJumpZVelocity(), 0.f) << Scale;
	}
	// 215 / 0.25 = 860, plus 0.5 × 3234 × 0.25 = 404.25, gives about 1264 units/s. The full jump
	// works out at 860 + 808.5 = 1668.5.
	Attributes->InitJumpHeightScale(0.5f);
	// Half the height (215) in half the time (0.25 s).
	EXPECT_NEAR(Character->GetJumpZVelocity(), 215.f / 0.25f + 0.5f * 3.3f * 980.f * 0.25f, 0.1f);

	// The tweakables are shared and not part of the character, so each one changed here is set
	// back before the test ends.
	PlayerMovementTweakables::JumpNewActive.GetMutable() = false;
	EXPECT_EQ(Character->GetJumpZVelocity(), 1350.f) << "the old model takes the attribute";
	PlayerMovementTweakables::JumpNewActive.GetMutable() = true;
	PlayerMovementTweakables::JumpDebugOverrideJumpVelocity.GetMutable() = 500.f;
	EXPECT_EQ(Character->GetJumpZVelocity(), 500.f);
	// A negative value switches the override off again.
	PlayerMovementTweakables::JumpDebugOverrideJumpVelocity.GetMutable() = -1.f;
}

TEST_F(FPlayerJumpTest, WithinTheGracePeriodAFallStillHasItsFirstJumpAfterItOnlyTheAirJump)
{
	// 6 frames of 1/60 s are 0.1 s, still inside the grace period.
	FallFor(6);
	ASSERT_NEAR(Character->FallDuration, 0.1f, 1e-4f);
	Character->RequestJump();
	Step();
	EXPECT_EQ(Character->JumpCurrentCount, 1);
	// The step that launches the jump also applies one frame of gravity: about 1668.5 - 3234 / 60
	// = 1614.6 units/s.
	EXPECT_NEAR(Movement->Velocity.Z, Character->GetJumpZVelocity() + Movement->GetGravityZ() * JumpFrame, 1.f) << "a full first jump";

	// 12 frames are 0.2 s, past the grace period. The fall has used the only jump, so the request
	// launches nothing and the count stays 0.
	FallFor(12);
	Character->RequestJump();
	Step();
	EXPECT_EQ(Character->JumpCurrentCount, 0) << "one jump, used up by the fall";
	EXPECT_LT(Movement->Velocity.Z, 0.f);

	AddMetaModifier(true, 1.f);
	ASSERT_EQ(Character->JumpMaxCount, 2);
	FallFor(12);
	Character->RequestJump();
	Step();
	EXPECT_EQ(Character->JumpCurrentCount, 2) << "the fall took the first, the air jump the second";
	EXPECT_GT(Movement->Velocity.Z, 0.f);
}

TEST_F(FPlayerJumpTest, ATapRisesToTheShortHeightAndAHoldToTheFullHeight)
{
	StandOnFloor();
	const float StartZ = Character->GetActorLocation().Z;
	Character->RequestJump();
	// A tap of 6 frames, or 0.1 s, released long before the apex.
	Step(6);
	Character->RequestJumpStop();
	const float TapRise = HighestRise(StartZ, 120);
	EXPECT_GE(TapRise, 270.f - 0.5f);
	// The rise lands between the short height of 270 and 330, clearly under the full 430.
	EXPECT_LT(TapRise, 330.f);
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsShortJumpGravityActive(*Character)) << "ended at the apex";
	Step(120);
	ASSERT_TRUE(Movement->IsMovingOnGround());

	Character->RequestJump();
	// 30 frames are the full 0.5 s of the jump. The apex follows at 1668.5 / 3234 = 0.516 s, so
	// letting go now costs almost no height.
	Step(30);
	Character->RequestJumpStop();
	const float HoldRise = HighestRise(StartZ, 120);
	// The tolerance is a tenth of one frame's travel plus 2 units: 1668.5 / 60 × 0.1 + 2 = about
	// 4.8.
	EXPECT_NEAR(HoldRise, 430.f, Character->GetJumpZVelocity() * JumpFrame * 0.1f + 2.f);
}

TEST_F(FPlayerJumpTest, AHeldFirstJumpIsAsHighWithADoubleJumpLeftAndTheSecondTakesANewPress)
{
	StandOnFloor();
	AddMetaModifier(true, 1.f);
	ASSERT_EQ(Character->JumpMaxCount, 2);
	const float StartZ = Character->GetActorLocation().Z;
	const float Gravity = 3.3f * 980.f;
	// Held past the apex (0.52 s): the held frames launch nothing again.
	Character->RequestJump();
	Step();
	// With the step before it this makes 45 frames, or 0.75 s. That is past the apex at 0.516 s
	// but before the landing, so the character is still in the air for the second jump.
	const float HeldRise = HighestRise(StartZ, 44);
	EXPECT_NEAR(HeldRise, 430.f, Character->GetJumpZVelocity() * JumpFrame * 0.1f + 2.f) << "the first jump's height with a second jump left";
	EXPECT_EQ(Character->JumpCurrentCount, 1);
	ASSERT_TRUE(Movement->IsFalling());
	EXPECT_LT(Movement->Velocity.Z, 0.f) << "falling again with the button still held";

	// A new press in the fall: the second jump, at its own speed.
	const float SecondStartZ = Character->GetActorLocation().Z;
	// The button has been held since the first jump, so it must be let go before the request
	// counts as a new press.
	Character->RequestJumpStop();
	Character->RequestJump();
	Step();
	EXPECT_EQ(Character->JumpCurrentCount, 2);
	EXPECT_NEAR(Movement->Velocity.Z, Character->DoubleJumpZVelocity - Gravity * JumpFrame, 1.f);
	const float SecondRise = HighestRise(SecondStartZ, 120);
	// Height from launch speed alone, v² / 2g. The tolerance is one frame of travel plus 2 units.
	EXPECT_NEAR(SecondRise, FMath::Square(Character->DoubleJumpZVelocity) / (2.f * Gravity), Character->DoubleJumpZVelocity * JumpFrame + 2.f)
		<< "the second jump's height";
}

TEST_F(FPlayerJumpTest, TheDoubleJumpFollowsTheMetaModifiers)
{
	EXPECT_EQ(Character->JumpMaxCount, 1);
	UMetaModifierComponent* MetaModifier = AddMetaModifier(true, 1.f);
	EXPECT_TRUE(Character->HasDoubleJump());
	EXPECT_EQ(Character->JumpMaxCount, 2);
	// Removing the modifier lowers the jump count at once, with no step in between.
	Character->GetMetaModifierConnection()->RemoveMetaModifier(MetaModifier);
	EXPECT_FALSE(Character->HasDoubleJump());
	EXPECT_EQ(Character->JumpMaxCount, 1);
}

TEST_F(FPlayerJumpTest, AHardLandingLowersTheGunUnlessAMetaModifierBounces)
{
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>();
	Recorder->Watch(Character);
	UPlayerRelayTestAnimInstance::ImplementEvents();
	// An animation instance needs a skeletal mesh component as its outer, so the character's mesh
	// is passed.
	UPlayerRelayTestAnimInstance* Anim = NewObject<UPlayerRelayTestAnimInstance>(Character->GetMesh());
	Character->PlayerAnimInstance = Anim;
	StandOnFloor();
	const FVector Ground = Character->GetActorLocation();
	// The pass without a bounce has to come first, because the modifier added in the second pass
	// stays on the character.
	for (const bool bBounce : {false, true})
	{
		if (bBounce)
		{
			AddMetaModifier(false, 0.5f);
		}
		Character->AimState = EAimState::Aiming;
		// 30 units above the ground. At 4500 units/s a frame covers 75 units, so the landing falls
		// within the single step below.
		Character->SetActorLocation(Ground + FVector(0.f, 0.f, 30.f));
		Movement->SetMovementMode(MOVE_Falling);
		Movement->Velocity = FVector(0.f, 0.f, -4500.f);
		Step();
		ASSERT_TRUE(Movement->IsMovingOnGround()) << bBounce;
		ASSERT_FALSE(Recorder->Landings.IsEmpty());
		EXPECT_EQ(Recorder->Landings.Last(), !bBounce);
		// The landing step's own gravity is in the landing velocity.
		EXPECT_NEAR(FPlayerCharacterTestAccess::GetLandingVelocity(*Character).Z, -4500.f + Movement->GetGravityZ() * JumpFrame, 1.f);
		EXPECT_EQ(Character->AimState, bBounce ? EAimState::Aiming : EAimState::NONE);
	}
	// A soft landing is never hard.
	Character->SetActorLocation(Ground + FVector(0.f, 0.f, 30.f));
	Movement->SetMovementMode(MOVE_Falling);
	// 50 units a frame still covers the gap of 30, so this landing also takes one step, but under
	// the hard-landing speed of 4000.
	Movement->Velocity = FVector(0.f, 0.f, -3000.f);
	Step();
	EXPECT_FALSE(Recorder->Landings.Last());
	// The animation heard the one hard landing, with how far past the threshold it came down.
	ASSERT_EQ(Anim->HardLandings.Num(), 1);
	// The value is the landing speed divided by 4000: (4500 + 53.9) / 4000 = about 1.138. The
	// bounced landing must not add a second entry.
	EXPECT_NEAR(Anim->HardLandings[0], (4500.f - Movement->GetGravityZ() * JumpFrame) / 4000.f, 1e-3f);
}

TEST_F(FPlayerJumpTest, ADashEndingInTheAirLeavesOnlyTheSecondJump)
{
	for (const bool bDoubleJump : {false, true})
	{
		SCOPED_TRACE(bDoubleJump);
		Character->JumpMaxCount = bDoubleJump ? 2 : 1;
		StandOnFloor();
		// A held dash, lifted off the floor mid-dash and ended in the air.
		UDashAbilityComponent* Dash = Character->DashAbilityComponent;
		Dash->BasicSettings = NewObject<UDashSettingsData>(GetTransientPackage());
		Dash->Start(1, 0.f, true);
		// Lifted far enough that the character can't reach the floor again in the few steps that
		// follow.
		Character->SetActorLocation(Character->GetActorLocation() + FVector(0.f, 0.f, 3000.f));
		Step();
		ASSERT_TRUE(Movement->IsFalling());
		ASSERT_TRUE(Dash->IsDashing());
		Dash->Finish(false, false);
		// The dash's end speed is set at the next step.
		Step();
		// No jump was made, yet one is counted: ending the dash in the air uses up the first jump.
		// With a maximum of 1 nothing is left; with 2 the next request is the double jump.
		EXPECT_EQ(Character->JumpCurrentCount, 1);
		Character->RequestJump();
		Step();
		if (bDoubleJump)
		{
			EXPECT_EQ(Character->JumpCurrentCount, 2);
			EXPECT_TRUE(Character->CurrentPlayerStatus.bDoubleJumpStarted);
			EXPECT_NEAR(Movement->Velocity.Z, Character->DoubleJumpZVelocity + Movement->GetGravityZ() * JumpFrame, 1.f);
		}
		else
		{
			EXPECT_EQ(Character->JumpCurrentCount, 1);
			EXPECT_LT(Movement->Velocity.Z, 0.f);
		}
	}
}

TEST_F(FPlayerJumpTest, TheJumpAbilityJumpsWhenActivatedAndItsEndCancelsTheJump)
{
	StandOnFloor();
	UAbilitySystemComponent* Abilities = Character->AbilitySystemComponent;
	const FGameplayAbilitySpecHandle Handle = Abilities->GiveAbility(FGameplayAbilitySpec(UGameplayAbility_Jump::StaticClass()));
	ASSERT_TRUE(Abilities->TryActivateAbility(Handle));
	// Activation only presses the jump. The launch and the count come with the next step.
	EXPECT_TRUE(Character->bPressedJump);
	Step();
	EXPECT_EQ(Character->JumpCurrentCount, 1);
	EXPECT_GT(Movement->Velocity.Z, 0.f);
	Abilities->CancelAbilityHandle(Handle);
	EXPECT_FALSE(Character->bPressedJump) << "the held jump ends with the ability";
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsShortJumpGravityActive(*Character));
}

// A cancel that arrives while the ability is inside a scoped operation waits for its end, then
// cancels with the request's arguments; an ability gone by then does nothing.
TEST_F(FPlayerJumpTest, ACancelDuringTheAbilitysScopeLockWaitsForTheLocksRelease)
{
	StandOnFloor();
	UAbilitySystemComponent* Abilities = Character->AbilitySystemComponent;
	const FGameplayAbilitySpecHandle Handle = Abilities->GiveAbility(FGameplayAbilitySpec(UGameplayAbility_Jump::StaticClass()));
	// The pass that destroys the instance has to be last, since it leaves the ability active and
	// its instance unusable for another activation.
	for (const bool bDestroyedMeanwhile : {false, true})
	{
		SCOPED_TRACE(bDestroyedMeanwhile ? "destroyed meanwhile" : "still there");
		ASSERT_TRUE(Abilities->TryActivateAbility(Handle));
		FGameplayAbilitySpec* Spec = Abilities->FindAbilitySpecFromHandle(Handle);
		UGameplayAbility* Jump = Spec->Instance;
		ASSERT_NE(Jump, nullptr);
		// Stands in for a scoped operation: while the lock count is above zero, a cancel is held
		// back.
		Jump->IncrementListLock();
		Abilities->CancelAbilityHandle(Handle);
		EXPECT_TRUE(Spec->IsActive()) << "not while locked";
		EXPECT_TRUE(Character->bPressedJump);
		if (bDestroyedMeanwhile)
		{
			// The waiting cancel then finds its instance gone, so spec and jump button stay as
			// they were.
			Jump->MarkAsGarbage();
		}
		// Brings the lock count back to zero, which is when the waiting cancel runs.
		Jump->DecrementListLock();
		EXPECT_EQ(Spec->IsActive(), bDestroyedMeanwhile);
		EXPECT_EQ(Character->bPressedJump, bDestroyedMeanwhile);
	}
}

TEST_F(FPlayerJumpTest, TheJumpAbilityEndsOnLandingAndThePlayerCanInteractAgain)
{
	StandOnFloor();
	// The jump as the player's input gives it: an input-bound ability keeps interactions away while it runs.
	FGameplayAbilitySpec Spec(UGameplayAbility_Jump::StaticClass());
	// An ability spec is unbound by default, with an InputID of -1; 0 makes it input-bound.
	Spec.InputID = 0;
	UAbilitySystemComponent* Abilities = Character->AbilitySystemComponent;
	const FGameplayAbilitySpecHandle Handle = Abilities->GiveAbility(Spec);
	AActor* Owner = World->SpawnActor<AActor>(Character->GetActorLocation() + FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Owner, nullptr);
	UInteractableSphereComponent* Interactable = NewObject<UInteractableSphereComponent>(Owner);
	Owner->SetRootComponent(Interactable);
	Interactable->RegisterComponent();
	const auto WantsFocus = [&] { return IInteractable::Execute_WantsFocus(Interactable, Cast<ACorvainPlayerController>(Character->GetController())); };
	const auto IsJumpActive = [&] { return Abilities->FindAbilitySpecFromHandle(Handle)->IsActive(); };
	ASSERT_NE(Cast<ACorvainPlayerController>(Character->GetController()), nullptr);
	ASSERT_TRUE(WantsFocus());

	// The second round shows that the first landing left the ability ready to be activated again.
	for (int32 Jump = 0; Jump < 2; ++Jump)
	{
		ASSERT_TRUE(Abilities->TryActivateAbility(Handle)) << "jump " << Jump;
		Step(5);
		ASSERT_TRUE(Movement->IsFalling()) << "jump " << Jump;
		EXPECT_TRUE(IsJumpActive()) << "the ability covers the jump in the air";
		EXPECT_FALSE(WantsFocus()) << "no interaction while the jump runs";
		// At most 300 frames, or 5 s, so a character that never lands fails the check below and
		// doesn't hang the test.
		for (int32 Frame = 0; Frame < 300 && !Movement->IsMovingOnGround(); ++Frame)
		{
			Step();
		}
		ASSERT_TRUE(Movement->IsMovingOnGround()) << "jump " << Jump;
		// Checked with no further step, so the ability has to end in the same step as the landing.
		EXPECT_FALSE(IsJumpActive()) << "the landing ends the jump " << Jump;
		EXPECT_TRUE(WantsFocus()) << "after landing the player can interact again, jump " << Jump;
		Step();
	}
}
