#include "PlayerAnimTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Animation/ScriptedPlayerAnimInstance.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/Paths.h"

namespace
{
	// The host's character wearing the content's test biped, animated by the arena players'
	// animation and posed frame by frame through its pose tick.
	class FPlayerAnimGraphTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// Taken once the test project is set: the first test of the process would otherwise pin the
			// working directory's content for every test after it.
			LoadPlayerTestConfig();
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			USkeletalMesh* Biped = LoadObject<USkeletalMesh>(nullptr, TEXT("/Game/Animations/SK_TestBiped.SK_TestBiped"));
			UClass* AnimClass = LoadClass<UScriptedPlayerAnimInstance>(nullptr, TEXT("/Game/Animations/ABP_ArenaPlayer.ABP_ArenaPlayer_C"));
			ASSERT_NE(Biped, nullptr);
			ASSERT_NE(AnimClass, nullptr);
			Character->GetMesh()->SetSkeletalMesh(Biped);
			Character->GetMesh()->SetAnimInstanceClass(AnimClass);
			Anim = Cast<UScriptedPlayerAnimInstance>(Character->GetMesh()->GetAnimInstance());
			ASSERT_NE(Anim, nullptr);
			Anim->RegisterOwner(Character, Character->GetAnimationMessagingComponent());
		}

		virtual void TearDown() override
		{
			FPlayerWorldTest::TearDown();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		FTransform Bone(const TCHAR* Name) const
		{
			const USkeletalMeshComponent* Mesh = Character->GetMesh();
			const int32 Index = Mesh->GetBoneIndex(Name);
			EXPECT_NE(Index, INDEX_NONE) << Name;
			return Index != INDEX_NONE ? Mesh->GetComponentSpaceTransforms()[Index] : FTransform::Identity;
		}

		void Pose(int32 Frames = 1)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				Character->GetMesh()->TickPose(DeltaSeconds, false);
			}
		}

		FString PreviousContentDir;
		APlayerTestCharacter* Character = nullptr;
		UScriptedPlayerAnimInstance* Anim = nullptr;
	};
}

// The biped's reference pose (from its content): the pelvis 95 up, each ankle at (0, -+10, 8)
// and the ball of the foot 12 ahead of and 8 below it; the head 160 up.
TEST_F(FPlayerAnimGraphTest, ThePelvisAndTheAnklesGoWhereTheFootIKSendsThem)
{
	const FVector Mesh = Character->GetMesh()->GetComponentLocation();
	// The left foot on a step up, tilted; the right one over nothing.
	const FVector Tilted = FVector(0.3f, -0.2f, 1.f).GetSafeNormal();
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Anim->LeftFootData.TraceHit = GroundAt(Mesh + FVector(0.f, -10.f, 6.f), nullptr, Tilted);
		Anim->RightFootData.TraceHit = FHitResult(1.f);
		Pose();
		SCOPED_TRACE(Frame);
		const float Body = Anim->FloorCorrectionZ - Anim->PlayerCapsuleFloatingHeight;
		const FFootData& Left = Anim->LeftFootData;
		const FFootData& Right = Anim->RightFootData;
		EXPECT_NEAR(Bone(TEXT("pelvis")).GetTranslation().Z, 95.f + Body + Anim->PelvisOffsetZ, 1e-3f);
		const FTransform LeftAnkle = Bone(TEXT("ankle_l"));
		EXPECT_TRUE(LeftAnkle.GetTranslation().Equals(FVector(0.f, -10.f, 8.f + Body + Left.IKOffset.Z), 1e-3f)) << *LeftAnkle.GetTranslation().ToString();
		EXPECT_TRUE(LeftAnkle.GetRotation().Equals(FRotator(Left.IKOffset.Y, 0.f, Left.IKOffset.X).Quaternion(), 1e-4f));
		// The ball follows its turned ankle.
		const FVector Ball = LeftAnkle.GetTranslation() + FRotator(Left.IKOffset.Y, 0.f, Left.IKOffset.X).RotateVector(FVector(12.f, 0.f, -8.f));
		EXPECT_TRUE(Bone(TEXT("ball_l")).GetTranslation().Equals(Ball, 1e-3f));
		EXPECT_NEAR(Bone(TEXT("ankle_r")).GetTranslation().Z, 8.f + Body + Right.IKOffset.Z, 1e-3f);
	}
	EXPECT_GT(FMath::Abs(Anim->LeftFootData.IKOffset.X), 1.f) << "the tilted step rolls the foot";
	EXPECT_GT(FMath::Abs(Anim->LeftFootData.IKOffset.Y), 1.f) << "and pitches it";
	FTransform Saved;
	ASSERT_TRUE(Anim->GetBoneFromPose(TEXT("PlayerPose"), TEXT("ball_l"), Saved));
	EXPECT_TRUE(Saved.GetTranslation().Equals(Bone(TEXT("ball_l")).GetTranslation(), 1e-3f)) << "saved in component space";
}

TEST_F(FPlayerAnimGraphTest, TheSpineLeansByTheSmoothedAccelerationWithinItsEightDegrees)
{
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	const FRotator Facing = Character->GetActorRotation();
	Movement->Velocity = FVector::ZeroVector;
	Pose(10);
	EXPECT_TRUE(Bone(TEXT("spine_01")).GetRotation().Equals(FQuat::Identity, 1e-4f)) << "standing still: upright";
	struct FCase
	{
		const TCHAR* Name;
		FVector LocalVelocity;
		FRotator Lean;
	};
	// A sudden start asks for far more than the limit: each lean is clamped to 8 degrees.
	const FCase Cases[] = {
		{TEXT("a start forwards pitches it"), FVector(600.f, 0.f, 0.f), FRotator(8.f, 0.f, 0.f)},
		{TEXT("a start sideways rolls it"), FVector(0.f, -600.f, 0.f), FRotator(0.f, 0.f, -8.f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Long enough standing for the last case's lean to have died away.
		Movement->Velocity = FVector::ZeroVector;
		Pose(600);
		Movement->Velocity = Facing.RotateVector(Case.LocalVelocity);
		Pose();
		EXPECT_TRUE(Bone(TEXT("spine_01")).GetRotation().Equals(Case.Lean.Quaternion(), 1e-3f)) << *Bone(TEXT("spine_01")).Rotator().ToString();
		// The head 50 above the leaning spine bone, on the lean.
		const FVector Head = FVector(0.f, 0.f, 95.f + 15.f) + Case.Lean.RotateVector(FVector(0.f, 0.f, 50.f));
		EXPECT_NEAR(Bone(TEXT("head")).GetTranslation().X, Head.X, 1e-2f);
		EXPECT_NEAR(Bone(TEXT("head")).GetTranslation().Y, Head.Y, 1e-2f);
	}
}

// The ghost of a death is kept only when the dead body's head lies on the floor: the floor under
// the capsule, wherever the mesh sits on it.
TEST_F(FPlayerAnimGraphTest, ADeadPlayerLiesOnItsBackWithTheHeadOnTheFloor)
{
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	const FVector Feet = Character->GetMesh()->GetComponentTransform().InverseTransformPosition(
		Capsule->GetComponentLocation() - FVector(0.f, 0.f, Capsule->GetScaledCapsuleHalfHeight()));
	const auto Above = [&](const TCHAR* Name) { return Bone(Name).GetTranslation().Z - Feet.Z; };
	Pose();
	const float Standing = Above(TEXT("head"));
	EXPECT_GT(Standing, 100.f) << "alive: standing";
	Character->CurrentPlayerStatus.bIsAlive = false;
	Pose();
	EXPECT_NEAR(Above(TEXT("pelvis")), Anim->DeathPoseHeight, 1e-2f);
	// The spine still leans a little with the body's motion.
	EXPECT_LT(Above(TEXT("head")), 25.f) << "the head on the floor";
	EXPECT_LT(Above(TEXT("ankle_l")), 25.f) << "the legs down too";
	EXPECT_LT(Bone(TEXT("head")).GetTranslation().X - Bone(TEXT("pelvis")).GetTranslation().X, -60.f) << "on its back: the head behind the pelvis";
	Character->CurrentPlayerStatus.bIsAlive = true;
	Pose();
	EXPECT_NEAR(Above(TEXT("head")), Standing, 1.f) << "alive again: standing";
}
