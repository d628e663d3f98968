/*
 * Drives a player's animation instance directly or through mesh pose ticks and checks what it
 * writes: montage effects and early endings, cardinal directions, foot and pelvis offsets, capsule
 * floating height, ground probes, event bindings and notify filtering. The fixture puts the
 * instance on the host character's mesh and registers the character as its owner, which must come
 * before a test relies on the player's state or events. Most tests walk a table of cases on that
 * one instance, so values carry over from case to case unless the loop resets them. Tests of
 * smoothed values either pass a large delta time or pose many frames, so that the value has
 * settled when it is compared.
 */
#include "PlayerAnimTestTypes.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "AbilitySystemComponent.h"
#include "Animation/AnimSequence.h"
#include "Animation/MontageNotifies.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// The mesh gets the native animation class, so there is no animation blueprint here: results
	// are read from the instance's fields and not from bones.
	class FPlayerAnimInstanceTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Character->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
			Anim = Cast<UPlayerAnimInstance>(Character->GetMesh()->GetAnimInstance());
			ASSERT_NE(Anim, nullptr);
			Anim->RegisterOwner(Character, Character->GetAnimationMessagingComponent());
			// 2 s, early ending allowed from 0.5 s.
			Montage = NewObject<UAnimMontage>(Character);
			Montage->SequenceLength = 2.f;
			AddNamedMontageNotify(Montage, TEXT("AllowBlendOut"), 0.5f, 0.f);
		}

		// Starts a montage that holds one effect while it plays, and may end early after its
		// AllowBlendOut notify. Input is compared with a movement threshold of 0.5, while bJump
		// and bAim say whether those actions may end it. The result is the montage's length, or 0
		// when nothing was played.
		float Play(UAnimMontage* InMontage, EThresholdType Input, bool bJump, bool bAim, EGameplayEffectStackType Stack = EGameplayEffectStackType::DefaultStack)
		{
			return Anim->PlayMontageWithGameplayEffect(InMontage, UPlayerAnimTestHoldEffect::StaticClass(), 1.f, 0.f, EMontagePlayReturnType::MontageLength, true, false,
				TEXT("AllowBlendOut"), Input, 0.5f, 0.f, bJump, bAim, false, NAME_None, Stack);
		}

		// Counts every active effect on the character, not just the montage's, so the exact
		// numbers below rely on nothing else applying one.
		int32 Held() const { return Character->GetAbilitySystemComponent()->GetNumActiveGameplayEffects(); }

		APlayerTestCharacter* Character = nullptr;
		UPlayerAnimInstance* Anim = nullptr;
		UAnimMontage* Montage = nullptr;
	};
}

// A null montage stands for a play that fails. It must not replace the montage already tracked, or
// the first one's effect would have nobody left to remove it at the end.
TEST_F(FPlayerAnimInstanceTest, AMontageThatDoesNotPlayAppliesNothingAndKeepsTheTrackedOne)
{
	ASSERT_GT(Play(Montage, EThresholdType::None, false, false), 0.f);
	EXPECT_EQ(Held(), 1);
	EXPECT_EQ(Play(nullptr, EThresholdType::None, false, false), 0.f);
	EXPECT_EQ(Held(), 1) << "nothing more applied, nothing taken off";
	// Enough frames to outlast the montage's 2 s, so its natural end is what removes the effect.
	Step(150);
	EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
	EXPECT_EQ(Held(), 0) << "the tracked montage's end took its effect off";
}

// The movement input stays at zero throughout, which is below the threshold of 0.5: Below is met
// as soon as the notify allows it, AboveOrEqual is not met at all. In the first case the character
// aims, but aiming was not allowed to end the montage, so it plays on.
TEST_F(FPlayerAnimInstanceTest, EndsEarlyOnInputJumpOrAimOnlyOnceTheAllowBlendOutNotifyFired)
{
	struct FCase
	{
		const TCHAR* Name;
		EThresholdType Input;
		bool bJumpEnds;
		bool bAimEnds;
		bool bAiming;
		bool bEndsEarly;
	};
	const FCase Cases[] = {
		{TEXT("input None, no jump or aim: plays to its end"), EThresholdType::None, false, false, true, false},
		{TEXT("input None, aiming ends it"), EThresholdType::None, false, true, true, true},
		{TEXT("no movement intention below the threshold ends it"), EThresholdType::Below, false, false, false, true},
		{TEXT("no movement intention: AboveOrEqual waits"), EThresholdType::AboveOrEqual, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_GT(Play(Montage, Case.Input, Case.bJumpEnds, Case.bAimEnds), 0.f);
		// The aim state is written again before each step, so every frame starts from the state
		// the case asks for, whatever the previous step made of it.
		const auto StepHolding = [&](int32 Frames) {
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				Character->AimState = Case.bAiming ? EAimState::Aiming : EAimState::NONE;
				Step();
			}
		};
		// The first 20 frames must stay short of the notify at 0.5 s and the next 20 must pass it,
		// yet stay short of the montage's 2 s; a different frame time would need other counts.
		StepHolding(20);
		EXPECT_TRUE(Anim->Montage_IsPlaying(Montage)) << "before the notify nothing ends it";
		StepHolding(20);
		EXPECT_EQ(Anim->Montage_IsPlaying(Montage), !Case.bEndsEarly);
		Character->AimState = EAimState::NONE;
		// Lets the montages that were not ended early run out, so each case starts with no effect
		// held. Aiming is cleared first, so it has no part in that ending.
		Step(90);
		EXPECT_EQ(Held(), 0);
	}
}

TEST_F(FPlayerAnimInstanceTest, TheStackTypeDecidesWhetherAClassAnotherHolderAppliedIsAppliedAgain)
{
	struct FCase
	{
		EGameplayEffectStackType Stack;
		int32 HeldWhilePlaying;
		int32 HeldAfterTheMontage;
	};
	// A holder count above 0 keeps the class's effects: the montage's pop after a second
	// application leaves both until the other holder lets go.
	const FCase Cases[] = {{EGameplayEffectStackType::DefaultStack, 2, 2}, {EGameplayEffectStackType::StackButApplyOnce, 1, 1}, {EGameplayEffectStackType::NoStacking, 1, 1}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Stack));
		// The other holder applies the class before the montage does. With DefaultStack the
		// montage then adds a second effect, giving 2; the other two types find the class already
		// applied and leave it at 1.
		FCorvainGameplayEffectHandle Other = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(Character, UPlayerAnimTestHoldEffect::StaticClass(), EGameplayEffectStackType::DefaultStack);
		ASSERT_EQ(Held(), 1);
		ASSERT_GT(Play(Montage, EThresholdType::None, false, false, Case.Stack), 0.f);
		EXPECT_EQ(Held(), Case.HeldWhilePlaying);
		Step(150);
		EXPECT_EQ(Held(), Case.HeldAfterTheMontage) << "the other holder keeps its effect";
		// The last holder lets go, which removes all the class's effects, including the second one
		// that outlived the montage in the DefaultStack case.
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Other);
		EXPECT_EQ(Held(), 0);
	}
}

// The dash areas split at 45 and 135 degrees, and both limits belong to the sides: 44.9 is
// Forward, 45 and 135 are Right, 135.1 is Backward. These are separate from the 60 and 120 passed
// in the call, which set the aim areas.
TEST_F(FPlayerAnimInstanceTest, TurnsAVelocityIntoADashCardinalAndItsBlendAngles)
{
	struct FCase
	{
		float Yaw;
		ECardinalDirection Direction;
	};
	const FCase Cases[] = {{0.f, ECardinalDirection::Forward}, {44.9f, ECardinalDirection::Forward}, {45.f, ECardinalDirection::Right}, {135.f, ECardinalDirection::Right},
		{135.1f, ECardinalDirection::Backward}, {-90.f, ECardinalDirection::Left}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Yaw);
		float Smoothed = 0.f;
		float RotYaw = 0.f;
		// Both start at 7 to show whether the call wrote them: with the aim flag off and the dash
		// flag on, only Dash may change.
		uint8 Aim = 7;
		uint8 Dash = 7;
		FVector4 AimAngles(1.f, 2.f, 3.f, 4.f);
		FVector4 DashAngles;
		const FVector Velocity = FRotator(0.f, Case.Yaw, 0.f).Vector() * 300.f;
		Anim->UpdateCardinalValues(0.1f, false, true, 0.f, 10.f, 0.f, 0.f, Smoothed, Velocity, FRotator::ZeroRotator, AimAngles, Aim, RotYaw, DashAngles, Dash, 60.f, 120.f);
		EXPECT_EQ(Dash, static_cast<uint8>(Case.Direction));
		EXPECT_EQ(Aim, 7) << "no aim update asked";
		// For Right the forward and backward entries are fixed by the limits, 45 and 135 - 180 =
		// -45. The two side entries follow the yaw: 45 gives -45 and 135 gives 45.
		if (Case.Direction == ECardinalDirection::Right)
		{
			// Right: (F, d, B - 180, d) with d the yaw from the right, -N(90 - Y).
			const float D = Case.Yaw - 90.f;
			EXPECT_NEAR(DashAngles.X, 45.f, 1e-3f);
			EXPECT_NEAR(DashAngles.Y, D, 1e-3f);
			EXPECT_NEAR(DashAngles.Z, -45.f, 1e-3f);
			EXPECT_NEAR(DashAngles.W, D, 1e-3f);
		}
		float Offset = 0.f;
		ECardinalDirection Direction = ECardinalDirection::Forward;
		// The static helper must agree with the instance's update when given the same limits. Its
		// offset is the signed yaw from the forward vector, so a velocity to the left gives -90
		// and not 270.
		UPlayerAnimInstance::WorldVectorAndForwardToCardinal(Velocity, FRotator::ZeroRotator, Offset, Direction, 45.f, 135.f);
		EXPECT_EQ(Direction, Case.Direction);
		EXPECT_NEAR(Offset, Case.Yaw, 1e-3f);
	}
}

// With both flags off the cardinals and the aim angles must keep the caller's values, but the yaw
// smoothing still has to advance. It moves at a constant rate: 60 a second for 0.1 s takes 6 off
// the 10, and adding the offset of 5 to the remaining 4 gives 9.
TEST_F(FPlayerAnimInstanceTest, WithoutAimOrDashTheRootYawStillSmoothsTowardsItsCurve)
{
	float Smoothed = 10.f;
	float RotYaw = 0.f;
	uint8 Aim = 7;
	uint8 Dash = 7;
	FVector4 AimAngles(1.f, 2.f, 3.f, 4.f);
	FVector4 DashAngles(1.f, 2.f, 3.f, 4.f);
	Anim->UpdateCardinalValues(0.1f, false, false, 5.f, 60.f, 0.f, 0.f, Smoothed, FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, AimAngles, Aim, RotYaw, DashAngles, Dash, 60.f, 120.f);
	EXPECT_NEAR(Smoothed, 4.f, 1e-4f) << "10 towards the curve's 0 at 60 a second";
	EXPECT_NEAR(RotYaw, 9.f, 1e-4f) << "the smoothed yaw plus the offset";
	EXPECT_EQ(Aim, 7);
	EXPECT_EQ(Dash, 7);
	EXPECT_EQ(AimAngles, FVector4(1.f, 2.f, 3.f, 4.f));
}

// The yaw offset is subtracted before the area is chosen: a yaw of 100 alone is Right, but with an
// offset of 60 it becomes 40 and so Forward. Backward angles are measured from behind, 170 - 180 =
// -10. Right gives 60, 100 - 90 = 10, 120 - 180 = -60 and 10 again. In the second case the twist
// value of 20 brings a yaw of 50 down to 40.
TEST_F(FPlayerAnimInstanceTest, AimCardinalsFollowTheAreaAnglesAndTheTwistReduction)
{
	struct FCase
	{
		float Yaw;
		float YawOffset;
		float TwistForwardBack;
		ECardinalDirection Direction;
		FVector4 Angles;
	};
	// F = 60, B = 120: Forward (d, -30, d, 30), Backward (d, 30, d, -30).
	const FCase Cases[] = {
		{20.f, 0.f, 0.f, ECardinalDirection::Forward, FVector4(20.f, -30.f, 20.f, 30.f)},
		{50.f, 0.f, 20.f, ECardinalDirection::Forward, FVector4(40.f, -30.f, 40.f, 30.f)},
		{170.f, 0.f, 0.f, ECardinalDirection::Backward, FVector4(-10.f, 30.f, -10.f, -30.f)},
		{100.f, 0.f, 0.f, ECardinalDirection::Right, FVector4(60.f, 10.f, -60.f, 10.f)},
		{100.f, 60.f, 0.f, ECardinalDirection::Forward, FVector4(40.f, -30.f, 40.f, 30.f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Yaw);
		float Smoothed = 0.f;
		float RotYaw = 0.f;
		uint8 Aim = 7;
		uint8 Dash = 7;
		FVector4 Angles;
		FVector4 DashAngles;
		const FVector Velocity = FRotator(0.f, Case.Yaw, 0.f).Vector() * 300.f;
		Anim->UpdateCardinalValues(0.1f, true, false, Case.YawOffset, 10.f, Case.TwistForwardBack, 0.f, Smoothed, Velocity, FRotator::ZeroRotator, Angles, Aim, RotYaw, DashAngles, Dash,
			60.f, 120.f);
		EXPECT_EQ(Aim, static_cast<uint8>(Case.Direction));
		for (int32 Component = 0; Component < 4; ++Component)
		{
			EXPECT_NEAR(Angles[Component], Case.Angles[Component], 1e-3f) << Component;
		}
	}
}

// One call with a delta time of a second: every interpolation reaches its target, so a foot's
// offset is its clamped target and the limits are the ones the Part gives for the case.
TEST_F(FPlayerAnimInstanceTest, EachFootFollowsTheGroundWithinTheLimitsOfStandingWalkingAndRunning)
{
	const FVector Mesh = Character->GetMesh()->GetComponentLocation();
	const FVector Forward = Character->GetActorRotation().Vector();
	// The ground height at which a foot needs no offset. Each case's Height is added to it, so a
	// height of -8 should come out as an offset of -8 when no limit applies.
	const float Reference = Mesh.Z - Anim->PlayerCapsuleFloatingHeight + Anim->FloorCorrectionZ;
	// The stair case recognises its ground by this actor's tag; the other hits carry no actor.
	AActor* Stairs = World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	Stairs->Tags.Add(TEXT("Stairs"));
	// The floor's plane rises 0.2 for each unit forward, through the floor hit below the mesh.
	FHitResult Floor = GroundAt(Mesh + FVector(0.f, 0.f, -5.f));
	Floor.ImpactNormal = FVector(-Forward.X * 0.2f, -Forward.Y * 0.2f, 1.f).GetSafeNormal();
	struct FCase
	{
		const TCHAR* Name;
		bool bMoving;
		bool bRunning;
		float Pelvis;
		bool bHit;
		float Along;
		float Height;
		bool bStairs;
		float ExpectedZ;
	};
	// The limits move with the pelvis. Walking with the pelvis at 2 allows nothing below -0.5 +
	// 2.01 = 1.51, so ground at -30 still gives 1.51; running allows down to -8.99. Upwards, a
	// foot behind with the pelvis at 3 stops at 20 - 3.01 = 16.99, while one ahead may reach 40.
	// On the stairs the step's height of 12 is ignored for the floor's plane, -5 + 0.2 * 10 = -3.
	const FCase Cases[] = {
		{TEXT("standing, nothing found: (0, 0, 0)"), false, false, 0.f, false, 10.f, 0.f, false, 0.f},
		{TEXT("walking, nothing found: still not below the lower limit"), true, false, 5.f, false, 10.f, 0.f, false, -0.5f + 5.f + 0.01f},
		{TEXT("standing on a dip"), false, false, 0.f, true, 10.f, -8.f, false, -8.f},
		{TEXT("walking: the lower limit -0.5 + pelvis + 0.01"), true, false, 2.f, true, 10.f, -30.f, false, -0.5f + 2.f + 0.01f},
		{TEXT("running: the lower limit -11 + pelvis + 0.01"), true, true, 2.f, true, 10.f, -30.f, false, -11.f + 2.f + 0.01f},
		{TEXT("a foot behind rises at most 20 - (pelvis + 0.01)"), true, true, 3.f, true, -10.f, 35.f, false, 20.f - (3.f + 0.01f)},
		{TEXT("a foot ahead rises to the moving upper limit 40"), true, true, 3.f, true, 10.f, 45.f, false, 40.f},
		{TEXT("a stair step under a running player: the floor's plane"), true, true, 0.f, true, 10.f, 12.f, true, -5.f + 0.2f * 10.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Fresh foot data keeps one case's offset from becoming the start of the next one's
		// interpolation.
		Anim->LeftFootData = FFootData();
		Anim->RightFootData = FFootData();
		Anim->PelvisOffsetZ = Case.Pelvis;
		const FVector Socket = Mesh + Forward * Case.Along;
		// The socket's position along the character's forward direction decides bInFront, and with
		// it which upper limit applies; level with the mesh counts as in front.
		Anim->LeftFootData.SockectLocation = Socket;
		Anim->LeftFootData.TraceHit = Case.bHit ? GroundAt(FVector(Socket.X, Socket.Y, Reference + Case.Height), Case.bStairs ? Stairs : nullptr) : FHitResult(1.f);
		FPlayerCharacterTestAccess::SetFloorBelow(*Character, 2.f, Floor);
		Anim->UpdateFootIKData(Character, 1.f, Case.bMoving, Case.bRunning);
		EXPECT_NEAR(Anim->LeftFootData.IKOffset.Z, Case.ExpectedZ, 1e-2f);
		// X is the foot's roll. The floor's slope runs along the forward direction, so not even
		// the stair case may roll the foot.
		EXPECT_NEAR(Anim->LeftFootData.IKOffset.X, 0.f, 1e-4f);
		EXPECT_EQ(Anim->LeftFootData.bInFront, Case.Along >= 0.f);
		// The limits act on the offset and not on its target: in the walking case without a hit
		// the offset is lifted to 4.51 while the target stays zero.
		if (!Case.bHit)
		{
			EXPECT_EQ(Anim->LeftFootData.TargetOffset, FVector::ZeroVector) << "not clamped by the limits";
		}
	}
}

// The pelvis drops to the lower foot so that this leg can reach the ground, but is not raised when
// both feet are above the reference: heights of 4 and 6 give 0.
TEST_F(FPlayerAnimInstanceTest, StandingStillThePelvisTakesTheLowerNegativeFootHeight)
{
	const FVector Mesh = Character->GetMesh()->GetComponentLocation();
	const float Reference = Mesh.Z - Anim->PlayerCapsuleFloatingHeight + Anim->FloorCorrectionZ;
	struct FCase
	{
		float Left;
		float Right;
		float Pelvis;
	};
	const FCase Cases[] = {{-8.f, -3.f, -8.f}, {-2.f, -6.f, -6.f}, {4.f, 6.f, 0.f}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Left);
		// Only the feet are reset. The pelvis offset carries over, so the last case also checks
		// that it comes back from -6 to 0.
		Anim->LeftFootData = FFootData();
		Anim->RightFootData = FFootData();
		Anim->LeftFootData.TraceHit = GroundAt(FVector(Mesh.X, Mesh.Y, Reference + Case.Left));
		Anim->RightFootData.TraceHit = GroundAt(FVector(Mesh.X, Mesh.Y, Reference + Case.Right));
		Anim->UpdateFootIKData(Character, 1.f, false, false);
		EXPECT_NEAR(Anim->PelvisOffsetZ, Case.Pelvis, 1e-3f);
	}
}

// The floor distance is kept within the engine's 1.9 to 2.4: 2.1 passes unchanged and 0.5 becomes
// 1.9. In the air the distance is ignored and 2.4 is used. The cinematic case is in the air too,
// which shows that the cinematic takes precedence.
TEST_F(FPlayerAnimInstanceTest, TheCapsuleFloatsByTheFloorDistanceOnTheGroundTheMostInTheAirAndNotInACinematic)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bGrounded;
		bool bCinematic;
		float FloorDistance;
		float Expected;
	};
	const FCase Cases[] = {
		{TEXT("grounded: the floor distance"), true, false, 2.1f, 2.1f},
		{TEXT("grounded, too near: the least floor distance"), true, false, 0.5f, UCharacterMovementComponent::MIN_FLOOR_DIST},
		{TEXT("in the air: the most"), false, false, 0.5f, UCharacterMovementComponent::MAX_FLOOR_DIST},
		{TEXT("in a cinematic: none"), false, true, 2.1f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The height starts from the previous case's value, so 60 poses give it time to settle.
		// The inputs are set again for each one, before the pose tick that reads them.
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Character->bIsGrounded = Case.bGrounded;
			Character->bCinematicMode = Case.bCinematic;
			FPlayerCharacterTestAccess::SetFloorBelow(*Character, Case.FloorDistance, FHitResult(1.f));
			Character->GetMesh()->TickPose(DeltaSeconds, false);
		}
		EXPECT_NEAR(Anim->PlayerCapsuleFloatingHeight, Case.Expected, 1e-4f);
	}
	Character->bCinematicMode = false;
}

TEST_F(FPlayerAnimInstanceTest, AProbeResultThatIsNotReadyIsDroppedAndTheLastHitsStay)
{
	const FHitResult Old = GroundAt(FVector(1.f, 2.f, 3.f));
	// A point the probe would not find by itself, so any change to it shows that a new result was
	// taken.
	Anim->LeftFootData.TraceHit = Old;
	Anim->SecondaryUpdate(DeltaSeconds);
	// Read in the frame that asked: too early.
	Character->GetMesh()->TickPose(DeltaSeconds, false);
	EXPECT_EQ(Anim->LeftFootData.TraceHit.ImpactPoint, Old.ImpactPoint);
	// Asked, run at the end of the frame, read at the next pre-update.
	Anim->SecondaryUpdate(DeltaSeconds);
	// Runs the requested sweeps at once, without stepping the world. The first request was
	// dropped, which is why a second one had to be made before this.
	World->RunAsyncCollisionQueries();
	Character->GetMesh()->TickPose(DeltaSeconds, false);
	EXPECT_NE(Anim->LeftFootData.TraceHit.ImpactPoint, Old.ImpactPoint) << "a sweep read in the next frame replaces the hit";
}

// The fixture has already registered the owner, so this is a second registration: it must cope
// with the bindings that exist and leave them in place.
TEST_F(FPlayerAnimInstanceTest, RelaysThePlayersEventsOnceAndFollowsTheMainGunsReloadMinigame)
{
	Anim->RegisterOwner(Character, Character->GetAnimationMessagingComponent());
	EXPECT_TRUE(Character->OnItemCollected.IsAlreadyBound(Anim, &UPlayerAnimInstance::ItemCollected));
	EXPECT_TRUE(Character->OnPlayerLanded.IsAlreadyBound(Anim, &UPlayerAnimInstance::PlayerLanded));
	EXPECT_TRUE(Character->OnWeaponFired.IsAlreadyBound(Anim, &UPlayerAnimInstance::WeaponFired));
	EXPECT_TRUE(Character->OnImmobilizedStateChanged.IsAlreadyBound(Anim, &UPlayerAnimInstance::ImmobilizingHazardStateChanged));
	EXPECT_TRUE(Character->GetAbilitySystemComponent()->AbilityActivatedCallbacks.IsBoundToObject(Anim));

	APlayerGun* First = World->SpawnActor<APlayerTestGun>();
	APlayerGun* Second = World->SpawnActor<APlayerTestGun>();
	// The event passes the new gun first and the old one second. The first broadcast has no old
	// gun, so null must be accepted there; the second names the gun whose reload event has to be
	// released.
	Character->OnMainWeaponChanged.Broadcast(First, nullptr);
	Character->OnMainWeaponChanged.Broadcast(Second, First);
	EXPECT_FALSE(First->OnReloadMinigameSuccess.IsBound()) << "the old main gun lets go";
	EXPECT_TRUE(Second->OnReloadMinigameSuccess.IsBound()) << "the new one is heard";
}

// HandleNotify returns true when it swallows a notify. The montage plays one of the two sequences,
// so the other stands for locomotion running underneath it.
TEST_F(FPlayerAnimInstanceTest, InACinematicASequencesNotifyRunsOnlyWhileAnActiveMontagePlaysThatSequence)
{
	UAnimSequence* Played = NewObject<UAnimSequence>(Character);
	Played->SequenceLength = 2.f;
	UAnimSequence* Locomotion = NewObject<UAnimSequence>(Character);
	Locomotion->SequenceLength = 1.f;
	UAnimMontage* Cinematic = NewObject<UAnimMontage>(Character);
	Cinematic->SequenceLength = 2.f;
	// The segment is what ties the sequence to the montage; it goes into the slot a new montage
	// already has.
	FAnimSegment& Segment = Cinematic->SlotAnimTracks[0].AnimTrack.AnimSegments.AddDefaulted_GetRef();
	Segment.AnimReference = Played;
	Segment.AnimEndTime = 2.f;
	// The notify's outer object tells which asset it belongs to, so each one is created inside its
	// own sequence or montage.
	const auto NotifyOf = [](UObject* Outer) {
		FAnimNotifyEvent Event;
		Event.Notify = NewObject<UAnimNotify_PlayMontageNotify>(Outer);
		return Event;
	};
	const FAnimNotifyEvent OfPlayed = NotifyOf(Played);
	const FAnimNotifyEvent OfLocomotion = NotifyOf(Locomotion);
	const FAnimNotifyEvent OfMontage = NotifyOf(Cinematic);
	// This event has a name but no notify object, hence no owning asset to check, and it must run.
	FAnimNotifyEvent ByName;
	ByName.NotifyName = TEXT("Footstep");
	ASSERT_GT(Anim->Montage_Play(Cinematic), 0.f);
	// Blended in, so that a stop leaves it blending out.
	Step(30);
	struct FCase
	{
		const TCHAR* Name;
		bool bCinematic;
		bool bFilter;
		const FAnimNotifyEvent* Event;
		bool bSwallowed;
	};
	const FCase Cases[] = {
		{TEXT("out of a cinematic every notify runs"), false, true, &OfLocomotion, false},
		{TEXT("the played sequence's notify runs"), true, true, &OfPlayed, false},
		{TEXT("another sequence's notify is swallowed"), true, true, &OfLocomotion, true},
		{TEXT("the montage's own notify runs"), true, true, &OfMontage, false},
		{TEXT("a notify by name alone runs"), true, true, &ByName, false},
		{TEXT("with the switch off every notify runs"), true, false, &OfLocomotion, false},
	};
	// A reference to the shared setting itself, so writing to it changes it for the whole process;
	// the saved value has to be put back at the end.
	bool& Filter = PlayerTweakables::AnimInCinematicFireOnlyMontageNotifiers.GetMutable();
	const bool bSaved = Filter;
	for (const FCase& Case : Cases)
	{
		Character->bCinematicMode = Case.bCinematic;
		Filter = Case.bFilter;
		EXPECT_EQ(Anim->HandleNotify(*Case.Event), Case.bSwallowed) << Case.Name;
	}
	// The last case left the filter off, so it is switched on again for the check below.
	Filter = true;
	Character->bCinematicMode = true;
	// The half second of blending out keeps the montage in the playing list although it is no
	// longer active. The same notify that ran in the table is therefore swallowed now.
	Anim->Montage_Stop(0.5f, Cinematic);
	ASSERT_TRUE(Anim->IsAnyMontagePlaying()) << "still blending out";
	EXPECT_TRUE(Anim->HandleNotify(OfPlayed)) << "a montage blending out plays nothing any more";
	Filter = bSaved;
	Character->bCinematicMode = false;
}
