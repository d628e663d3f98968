#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Animation/AnimMontage.h"
#include "Animation/MontageNotifies.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGeometryUtil.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/MotionWarpData.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/CapturedLog.h"
#include "PlayerTestTypes.h"
#include "Private/MapFileLoader.h"

namespace
{
	// The host's character on a floor (top at 0) before two ledges whose faces stand at X=100:
	// 60 high north of Y=0, 120 high south of it.
	class FPlayerVaultTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World,
				TEXT("[Box Floor]\nLocation=(X=0,Y=0,Z=-50)\nExtent=(X=5000,Y=5000,Z=50)\n")
				TEXT("[Box Low]\nLocation=(X=300,Y=300,Z=30)\nExtent=(X=200,Y=200,Z=30)\n")
				TEXT("[Box High]\nLocation=(X=300,Y=-300,Z=60)\nExtent=(X=200,Y=200,Z=60)\n"),
				TEXT("VaultTest")));
			Movement = Character->GetCharacterMovement();
			HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
			// The mesh at the feet, where a player class of the content puts it: the vault's height
			// is measured from there.
			Character->MeshInitialTransform.SetLocation(FVector(0.f, 0.f, -HalfHeight));
			Character->GetMesh()->SetRelativeTransform(Character->MeshInitialTransform);
		}

		// Stands (or, falling at VelZ, hangs) with its feet at FeetZ, 5 units before a ledge's face,
		// pushing towards it.
		void FaceLedge(float Y, float FeetZ, bool bFalling, float VelZ = 0.f)
		{
			Character->SetActorLocation(FVector(100.f - Character->GetCapsuleComponent()->GetScaledCapsuleRadius() - 5.f, Y, FeetZ + HalfHeight));
			Movement->SetMovementMode(bFalling ? MOVE_Falling : MOVE_Walking);
			Movement->Velocity = FVector(300.f, 0.f, VelZ);
			Character->MovementInputWorldSpace = FVector(1.f, 0.f, 0.f);
		}

		UMotionWarpData* MakeWarp(float Seconds)
		{
			UMotionWarpData* Warp = NewObject<UMotionWarpData>(Character);
			FMotionWarpPoint& Point = Warp->MotionWarpPoints.AddDefaulted_GetRef();
			Point.PointTime = Seconds;
			return Warp;
		}

		APlayerTestCharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		float HalfHeight = 0.f;
	};
}

// The warp a vault takes: by the ledge's height unless it comes in a hard fall.
TEST_F(FPlayerVaultTest, TheWarpIsChosenByTheLedgesHeightUnlessTheFallIsHard)
{
	Character->WarpDataVault1m = MakeWarp(0.3f);
	Character->WarpDataVault1mAndHalf = MakeWarp(0.4f);
	Character->WarpDataVault2m = MakeWarp(0.5f);
	Character->WarpDataVaultHardFall = MakeWarp(0.6f);
	const struct
	{
		float Height;
		float RealizedVelZ;
		UMotionWarpData* Expected;
	} Cases[] = {
		{120.f, -2500.f, Character->WarpDataVaultHardFall},
		{120.f, -2300.f, Character->WarpDataVaultHardFall},
		{120.f, -1000.f, Character->WarpDataVault1mAndHalf},
		{60.f, -1000.f, Character->WarpDataVault1m},
		{100.f, 0.f, Character->WarpDataVault1mAndHalf},
		{150.f, 0.f, Character->WarpDataVault2m},
	};
	for (const auto& Case : Cases)
	{
		const FVector Start = Character->GetActorLocation();
		Character->StartLedgeVault(Start, Start + FVector(40.f, 0.f, Case.Height), 0.f, Case.Height, Case.RealizedVelZ, false);
		EXPECT_EQ(Character->VaultMotionWarpData, Case.Expected) << Case.Height << " at " << Case.RealizedVelZ;
		EXPECT_TRUE(Character->IsVaulting());
		Character->StopLedgeVault();
		EXPECT_FALSE(Character->IsVaulting());
		EXPECT_FALSE(Character->bMotionWarpActive) << "its warp stops with it";
	}
}

// Without a warp the capsule is on the ledge at once, movement held, while the mesh slides up
// after it; the vault ends after 0.45 s. A jump stops a vault.
TEST_F(FPlayerVaultTest, WithoutAWarpTheCapsuleIsUpAtOnceTheMeshSlidesAfterItAndAJumpStopsAVault)
{
	FaceLedge(-300.f, 0.f, true, -1000.f);
	const FVector Start = Character->GetActorLocation();
	const FVector Target = Start + FVector(45.f, 0.f, 120.f);
	Character->StartLedgeVault(Start, Target, 0.f, 120.f, -1000.f, false);
	EXPECT_TRUE(Character->GetActorLocation().Equals(Target));
	EXPECT_TRUE(Movement->Velocity.IsZero());
	EXPECT_TRUE(EnumHasAnyFlags(Character->GetControlFlags(), ECharacterControlFlags::DisableMovement));
	const float MeshBelow = FPlayerCharacterTestAccess::GetMeshOffset(*Character).Z;
	EXPECT_LT(MeshBelow, -50.f) << "the mesh still where the character was (within the offset's limit)";
	int32 Frames = 0;
	while (Character->IsVaulting() && Frames < 60)
	{
		Character->UpdateMeshOffset(1.f / 60.f);
		Character->UpdateLedgeVault(1.f / 60.f);
		++Frames;
		if (Frames == 3)
		{
			EXPECT_GT(FPlayerCharacterTestAccess::GetMeshOffset(*Character).Z, MeshBelow) << "sliding up";
		}
	}
	EXPECT_EQ(Frames, 27) << "0.45 s";
	EXPECT_FALSE(EnumHasAnyFlags(Character->GetControlFlags(), ECharacterControlFlags::DisableMovement));

	Character->WarpDataVault1mAndHalf = MakeWarp(0.4f);
	Character->StartLedgeVault(Start, Target, 0.f, 120.f, -1000.f, false);
	ASSERT_TRUE(Character->IsVaulting());
	Character->OnJumped();
	EXPECT_FALSE(Character->IsVaulting());
}

// The search finds a ledge only while falling (ground vaulting is off by default), within the
// heights a vault climbs, and the vault puts the capsule on top of it.
TEST_F(FPlayerVaultTest, WalkingIntoALedgeDoesNotVaultFallingAgainstItDoes)
{
	FCapturedLog Log(TEXT("LogPlayerVault"));
	FaceLedge(300.f, 0.f, false);
	Character->CheckLedgeVault();
	EXPECT_FALSE(Character->IsVaulting()) << "walking";
	PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = true;
	Character->CheckLedgeVault();
	PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = false;
	EXPECT_TRUE(Character->IsVaulting()) << "walking, ground vaulting on";
	Character->StopLedgeVault();

	FaceLedge(300.f, 0.f, true, -1000.f);
	Character->CheckLedgeVault();
	ASSERT_TRUE(Character->IsVaulting()) << "falling";
	EXPECT_NEAR(Character->GetActorLocation().Z - HalfHeight, 60.f, 2.f) << "feet on the ledge";
	EXPECT_GT(Character->GetActorLocation().X, 100.f) << "past its face";
	EXPECT_EQ(Log.CountLinesWith("Player vaulted 60 (no warp)"), 1);
	Character->StopLedgeVault();

	// Too high for a vault from the ground even when it is on; out of reach from further away.
	PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = true;
	FaceLedge(-300.f, 0.f, false);
	Character->CheckLedgeVault();
	EXPECT_FALSE(Character->IsVaulting()) << "120 from the ground";
	PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = false;
	FaceLedge(300.f, 0.f, true, -1000.f);
	Character->SetActorLocation(Character->GetActorLocation() - FVector(60.f, 0.f, 0.f));
	Character->CheckLedgeVault();
	EXPECT_FALSE(Character->IsVaulting()) << "too far from the face";
}

// A search that found nothing is not asked again while the question and the world near the
// character stay the same; a ledge that appears there, or a step to where one is, is found at once.
TEST_F(FPlayerVaultTest, ALedgeThatAppearsWhereTheSearchFoundNoneIsFoundAtOnce)
{
	const struct
	{
		const TCHAR* Name;
		const TCHAR* NewBox;
		bool bVaults;
	} Cases[] = {
		{TEXT("nothing changed"), nullptr, false},
		{TEXT("a body far away"), TEXT("[Box Far]\nLocation=(X=3000,Y=3000,Z=30)\nExtent=(X=50,Y=50,Z=30)\n"), false},
		{TEXT("a ledge in front"), TEXT("[Box New]\nLocation=(X=300,Y=1500,Z=30)\nExtent=(X=200,Y=200,Z=30)\n"), true},
	};
	for (const auto& Case : Cases)
	{
		FaceLedge(1500.f, 0.f, true, -1000.f);
		Character->CheckLedgeVault();
		Character->CheckLedgeVault();
		ASSERT_FALSE(Character->IsVaulting()) << Case.Name << ": open floor";
		if (Case.NewBox != nullptr)
		{
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, Case.NewBox, TEXT("VaultTest")));
		}
		FaceLedge(1500.f, 0.f, true, -1000.f);
		Character->CheckLedgeVault();
		EXPECT_EQ(Character->IsVaulting(), Case.bVaults) << Case.Name;
		Character->StopLedgeVault();
	}
	// The same open floor, but the character has stepped to the 60 ledge's face: a new question.
	FaceLedge(1500.f, 0.f, true, -1000.f);
	Character->CheckLedgeVault();
	FaceLedge(300.f, 0.f, true, -1000.f);
	Character->CheckLedgeVault();
	EXPECT_TRUE(Character->IsVaulting()) << "moved to a ledge";
}

// A warp carries the mesh from where the character was to the capsule on the ledge along its
// points, applies a point's effects while heading for it and ends on time, the mesh back home.
TEST_F(FPlayerVaultTest, AWarpCarriesTheMeshAlongItsPointsAndEndsOnTime)
{
	UMotionWarpData* Warp = MakeWarp(0.2f);
	Warp->MotionWarpPoints[0].PointTransform.SetTranslation(FVector(-20.f, 0.f, 0.f));
	FMotionWarpPoint& Last = Warp->MotionWarpPoints.AddDefaulted_GetRef();
	Last.PointTime = 0.4f;
	Character->WarpDataVault1m = Warp;
	FaceLedge(300.f, 0.f, true, -1000.f);
	const FVector Start = Character->GetActorLocation();
	const FVector Target = Start + FVector(45.f, 0.f, 60.f);
	const FVector MeshStart = Character->GetMesh()->GetComponentLocation();
	Character->StartLedgeVault(Start, Target, 0.f, 60.f, -1000.f, false);
	EXPECT_TRUE(Character->bMotionWarpActive);
	EXPECT_TRUE(Character->GetActorLocation().Equals(Target));
	EXPECT_TRUE(Character->GetMesh()->GetComponentLocation().Equals(MeshStart, 0.5f)) << "the mesh stays where it was";
	float PreviousZ = MeshStart.Z;
	for (int32 Frame = 0; Frame < 24 && Character->bMotionWarpActive; ++Frame)
	{
		Character->Tick(1.f / 60.f);
		ASSERT_GE(Character->GetMesh()->GetComponentLocation().Z, PreviousZ - 0.01f) << "frame " << Frame;
		PreviousZ = Character->GetMesh()->GetComponentLocation().Z;
	}
	EXPECT_FALSE(Character->bMotionWarpActive) << "0.4 s";
	EXPECT_FALSE(Character->IsVaulting()) << "the vault ends with its warp";
	EXPECT_TRUE(Character->GetMesh()->GetRelativeTransform().Equals(Character->MeshInitialTransform));
}

// A warp's montage is the player's effect montage: it comes in at once, the warp keeps its clock,
// and movement input ends both early, but only once its "AllowBlendOut" notify has fired.
TEST_F(FPlayerVaultTest, AWarpsMontageComesInAtOnceAndInputEndsItOnlyAfterItAllowsIt)
{
	Character->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
	UPlayerAnimInstance* Anim = Cast<UPlayerAnimInstance>(Character->GetMesh()->GetAnimInstance());
	ASSERT_NE(Anim, nullptr);
	Anim->RegisterOwner(Character, Character->GetAnimationMessagingComponent());
	Character->PlayerAnimInstance = Anim;
	UAnimMontage* Montage = NewObject<UAnimMontage>(Character);
	Montage->SequenceLength = 1.f;
	Montage->BlendInTime = 0.5f;
	AddNamedMontageNotify(Montage, TEXT("AllowBlendOut"), 0.5f, 0.f);
	UMotionWarpData* Warp = MakeWarp(1.f);
	Warp->AnimMontage = Montage;
	Warp->AnimMontagePlayRate = 1.f;
	Warp->bUseMontageTiming = true;
	Character->WarpDataVault1m = Warp;
	for (const bool bInput : {false, true})
	{
		SCOPED_TRACE(bInput ? "pushing on" : "letting go");
		FaceLedge(300.f, 0.f, true, -1000.f);
		const FVector Start = Character->GetActorLocation();
		Character->StartLedgeVault(Start, Start + FVector(45.f, 0.f, 60.f), 0.f, 60.f, -1000.f, false);
		// The character and its animation a frame at a time, the movement input held or let go.
		const auto StepPushing = [&](int32 Frames) {
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				Character->MovementInputWorldSpace = bInput ? FVector(1.f, 0.f, 0.f) : FVector::ZeroVector;
				Anim->UpdateAnimation(1.f / 60.f);
				Anim->DispatchQueuedAnimEvents();
				Character->Tick(1.f / 60.f);
			}
		};
		ASSERT_TRUE(Character->bMotionWarpActive);
		StepPushing(1);
		const FAnimMontageInstance* Instance = Anim->GetActiveInstanceForMontage(Montage);
		ASSERT_NE(Instance, nullptr);
		EXPECT_FLOAT_EQ(Instance->GetWeight(), 1.f) << "not the montage's own half-second blend-in";
		StepPushing(23);
		EXPECT_TRUE(Character->bMotionWarpActive) << "0.4 s: the notify has not fired";
		StepPushing(12);
		EXPECT_EQ(Character->bMotionWarpActive, !bInput) << "0.6 s";
		Step(30);
		EXPECT_FALSE(Character->bMotionWarpActive) << "past the montage's end";
		EXPECT_FALSE(Character->IsVaulting());
	}
}

// The slopes of the floor along and across a facing.
TEST(FGeometryUtilTest, SlopeAnglesAreThoseOfTheFloorAlongAndAcrossTheFacing)
{
	const FVector Normal = FVector(-FMath::Sin(FMath::DegreesToRadians(20.f)), 0.f, FMath::Cos(FMath::DegreesToRadians(20.f)));
	const FRotator Ahead = UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Normal, FRotator(0.f, 0.f, 0.f));
	EXPECT_NEAR(Ahead.Pitch, 20.f, 1e-3f) << "uphill ahead";
	EXPECT_NEAR(Ahead.Roll, 0.f, 1e-3f);
	const FRotator Sideways = UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Normal, FRotator(0.f, 90.f, 0.f));
	EXPECT_NEAR(Sideways.Pitch, 0.f, 1e-3f);
	EXPECT_NEAR(Sideways.Roll, -20.f, 1e-3f) << "facing +Y, the ground rises to the left";
	EXPECT_NEAR(UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Normal, FRotator(0.f, 180.f, 0.f)).Pitch, -20.f, 1e-3f) << "downhill";
	const FRotator Along = UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Normal, FRotator(20.f, 0.f, 0.f));
	EXPECT_NEAR(Along.Pitch, 0.f, 1e-2f) << "a facing pitched along the slope: measured from its own axes";
	EXPECT_EQ(Along.Yaw, 0.f);
	EXPECT_EQ(UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(FVector::UpVector, FRotator(0.f, 37.f, 0.f)), FRotator::ZeroRotator) << "level ground";
}
