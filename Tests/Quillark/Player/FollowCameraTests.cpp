#include "AimAssistTestFixture.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Curves/CurveFloat.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Camera/PlayerFollowCameraTweakables.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

using namespace PlayerCameraTweakables;

namespace
{
	// Exposes the camera's protected state to the tests.
	class FFollowCameraAccess : public APlayerFollowCamera
	{
	public:
		using APlayerFollowCamera::AutoRotationTime;
	};

	/*
	 * The host's character hovering at (0, 0, 200) looking along +X, filmed by a follow camera that
	 * the controller views through; the camera is driven once a frame as content would drive it.
	 */
	class FFollowCameraTest : public FAimAssistTest
	{
	protected:
		virtual void SetUp() override
		{
			FAimAssistTest::SetUp();
			Camera = SpawnCamera();
			Character->FollowCameraActor = Camera;
			Host->PlayerCameraManager->SetViewTarget(Camera);
			// The tracking point starts at the origin and catches up with the character.
			Frame(120);
		}

		virtual void TearDown() override
		{
			PresetOverride.GetMutable() = -1;
			FAimAssistTest::TearDown();
		}

		APlayerFollowCamera* SpawnCamera()
		{
			APlayerFollowCamera* NewCamera = World->SpawnActorDeferred<APlayerFollowCamera>(APlayerFollowCamera::StaticClass(), FTransform::Identity);
			NewCamera->OwnerPlayer = Character;
			NewCamera->FinishSpawning(FTransform::Identity);
			return NewCamera;
		}

		void Frame(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				Step();
				Camera->DoCameraUpdate(DeltaSeconds);
			}
		}

		AEnemyBase* SpawnEnemy(const FVector& Offset, EAggressionState State)
		{
			if (AEnemyManager::Get(World) == nullptr)
			{
				World->SpawnActor<AEnemyManager>();
			}
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Character->GetActorLocation() + Offset, FRotator::ZeroRotator, FActorSpawnParameters());
			Enemy->SetAggressionStateForTest(State);
			return Enemy;
		}

		APlayerFollowCamera* Camera = nullptr;
	};

	UCurveFloat* ConstantCurve(UObject* Outer, float Value)
	{
		UCurveFloat* Curve = NewObject<UCurveFloat>(Outer);
		Curve->FloatCurve.AddKey(0.f, Value);
		return Curve;
	}
}

TEST_F(FFollowCameraTest, BeginPlayAppliesTheNormalPresetAndTheCameraSeesFromTheBoomEnd)
{
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 0);
	EXPECT_FLOAT_EQ(Camera->CurrentTargetDistance, 600.f);
	EXPECT_TRUE(Camera->CurrentSocketOffset.Equals(FVector(245.f, 144.f, 38.f)));
	EXPECT_FLOAT_EQ(Camera->GetCameraComponent()->FieldOfView, 90.f);
	EXPECT_TRUE(Camera->bIsViewTarget);
	EXPECT_FLOAT_EQ(Camera->TracePercentLast, 1.f);
	// Behind the character and to its side, as the boom with its socket offset puts it.
	EXPECT_LT(Camera->GetActorLocation().X, -100.f);
	EXPECT_TRUE(Host->PlayerCameraManager->GetCameraLocation().Equals(Camera->GetActorLocation()));
	EXPECT_FLOAT_EQ(Character->GetCameraFOV(), 90.f);
}

TEST_F(FFollowCameraTest, TheControlRotationIsNormalisedAndItsPitchClamped)
{
	struct FCase
	{
		FRotator Control;
		FRotator Applied;
	};
	const FCase Cases[] = {
		{FRotator(89.f, 0.f, 0.f), FRotator(85.f, 0.f, 0.f)},
		{FRotator(-89.f, 0.f, 0.f), FRotator(-85.f, 0.f, 0.f)},
		{FRotator(10.f, 270.f, 30.f), FRotator(10.f, -90.f, 0.f)},
		{FRotator(355.f, 45.f, 0.f), FRotator(-5.f, 45.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Host->SetControlRotation(Case.Control);
		Camera->DoCameraUpdate(DeltaSeconds);
		EXPECT_TRUE(Camera->AppliedControlRotation.Equals(Case.Applied, 1e-3f)) << *Case.Control.ToString();
		EXPECT_TRUE(Camera->GetActorRotation().Equals(Case.Applied, 1e-3f)) << *Case.Control.ToString();
	}
}

// A wall across the boom stops the camera exactly where the sphere touches it; once the wall has
// gone the boom eases back out at the zoom-out speed, or at once at speed 0.
TEST_F(FFollowCameraTest, AWallShortensTheBoomAtOnceAndItsRemovalEasesItBack)
{
	const FVector Open = Camera->GetActorLocation();
	const float WallX = Open.X * 0.5f;
	APlayerTestBlock* Wall = APlayerTestBlock::Spawn(World, FVector(WallX, 0.f, 200.f), FVector(10.f, 2000.f, 2000.f));
	Frame();
	EXPECT_NEAR(Camera->GetActorLocation().X, WallX + 10.f + Camera->CurrentTraceRadius, 0.1f);
	const float Blocked = Camera->TracePercentLast;
	EXPECT_LT(Blocked, 0.75f);

	Wall->Destroy();
	Frame();
	EXPECT_NEAR(Camera->TracePercentLast, Blocked + (1.f - Blocked) * DeltaSeconds * CollisionZoomOutSpeed.Get(), 1e-4f);
	EXPECT_GT(Camera->GetActorLocation().X, Open.X);
	{
		TScopedTweakable<float> Instant(CollisionZoomOutSpeed, 0.f);
		Frame();
	}
	EXPECT_FLOAT_EQ(Camera->TracePercentLast, 1.f);
	EXPECT_TRUE(Camera->GetActorLocation().Equals(Open, 1.f)) << *Camera->GetActorLocation().ToString() << " " << *Open.ToString();
}

TEST_F(FFollowCameraTest, WithoutAnOwnerTheCameraKeepsItsRotationAndTrackingPoint)
{
	Camera->OwnerPlayer = nullptr;
	const FRotator Rotation = Camera->AppliedControlRotation;
	const FVector Tracking = Camera->TrackingLocation;
	Host->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->AppliedControlRotation, Rotation);
	EXPECT_EQ(Camera->TrackingLocation, Tracking);
	EXPECT_FALSE(Camera->bIsViewTarget);
}

// The state machine: a shot blends to the firefight preset, three seconds after it back to
// normal; a jump returns at once; sprint leaves with its own speed.
TEST_F(FFollowCameraTest, CameraStatesPickTheirPresetsAndBlendSpeeds)
{
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	Character->SetWantsToFire(true);
	for (int32 Frames = 0; Frames < 60 && !Character->IsCurrentlyFiring(); ++Frames)
	{
		Frame();
	}
	ASSERT_TRUE(Character->IsCurrentlyFiring());
	Frame();
	EXPECT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Firefight);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 3);
	EXPECT_FLOAT_EQ(Camera->GetSettingsInterpSpeed(), 8.f);
	EXPECT_FALSE(Camera->IsSettingsInterpConstant());
	Character->SetWantsToFire(false);
	Frame(40);
	ASSERT_FALSE(Character->IsCurrentlyFiring());
	// Preset 3 is preset 0 without the vertical-speed tilt, blended to exponentially.
	EXPECT_LT(Camera->CurrentMaxVelocityZTilt, 0.1f);
	EXPECT_GT(Camera->CurrentMaxVelocityZTilt, 0.f);
	const float LastFight = Camera->CameraStateInfo.LastFightTime;
	while (World->GetTimeSeconds() - LastFight < PresetNormalReturnTime.Get() - 0.05)
	{
		Frame();
		ASSERT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Firefight);
	}
	Frame(5);
	EXPECT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Normal);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 0);
	EXPECT_FLOAT_EQ(Camera->GetSettingsInterpSpeed(), 0.5f);

	Camera->ChangeCameraState(ECameraState::State_Firefight, -1.f);
	Camera->CameraStateInfo.LastFightTime = static_cast<float>(World->GetTimeSeconds());
	Frame();
	ASSERT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Firefight);
	Character->CurrentPlayerStatus.bJumpStarted = true;
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Normal) << "a jump ends the firefight at once";

	Character->bIsSprinting = true;
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Sprint);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 4);
	Character->bIsSprinting = false;
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->CameraStateInfo.CurrentState, ECameraState::State_Normal);
	EXPECT_FLOAT_EQ(Camera->GetSettingsInterpSpeed(), 1.f);
}

// A blend ends once no value moves any more; a preset chosen without a blend applies at once.
TEST_F(FFollowCameraTest, PresetBlendsSettleAndInstantSwitchesCopyThePreset)
{
	Camera->ChangeToViewPoint(5, 10.f, true);
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 5);
	EXPECT_FALSE(Camera->CurrentSocketOffset.Equals(FVector(-500.f, 0.f, 30.f)));
	for (int32 Frames = 0; Frames < 20000 && Camera->GetSettingsInterpSpeed() > 0.f; ++Frames)
	{
		Camera->DoCameraUpdate(DeltaSeconds);
	}
	EXPECT_FLOAT_EQ(Camera->GetSettingsInterpSpeed(), -1.f);
	EXPECT_TRUE(Camera->CurrentSocketOffset.Equals(FVector(-500.f, 0.f, 30.f), 1e-3f));

	Camera->ChangeToViewPoint(0, 0.f, false);
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_TRUE(Camera->CurrentSocketOffset.Equals(FVector(245.f, 144.f, 38.f)));
}

// The override forces a preset at once and keeps it through state changes; a view-point action
// sets it for every follow camera.
TEST_F(FFollowCameraTest, TheOverrideAndTheViewPointActionsForceAPresetOnEveryCamera)
{
	PresetOverride.GetMutable() = 2;
	Camera->ChangeCameraState(ECameraState::State_Firefight, -1.f);
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 2);
	EXPECT_LE(Camera->GetSettingsInterpSpeed(), 0.f);
	EXPECT_FLOAT_EQ(Camera->CurrentTraceStartLocation.Z, 70.f) << "preset 2 inherits preset 0's start, instantly";
	PresetOverride.GetMutable() = -1;

	APlayerFollowCamera* Other = SpawnCamera();
	Camera->NotifyInitDone();
	ASSERT_NE(Camera->InputComponent, nullptr);
	bool bPressed = false;
	for (int32 Index = 0; Index < Camera->InputComponent->GetNumActionBindings(); ++Index)
	{
		FInputActionBinding& Binding = Camera->InputComponent->GetActionBinding(Index);
		if (Binding.ActionName == FName(TEXT("ViewPoint3")) && Binding.KeyEvent == IE_Pressed)
		{
			Binding.ActionDelegate.Execute();
			bPressed = true;
		}
	}
	ASSERT_TRUE(bPressed);
	EXPECT_EQ(PresetOverride.Get(), 3);
	Camera->DoCameraUpdate(DeltaSeconds);
	Other->DoCameraUpdate(DeltaSeconds);
	EXPECT_EQ(Camera->GetCurrentlyActiveTweakableSet(), 3);
	EXPECT_EQ(Other->GetCurrentlyActiveTweakableSet(), 3);
}

TEST_F(FFollowCameraTest, AnOverrideFlagTakesEffectOnlyAfterARebuild)
{
	TScopedTweakable<bool> OwnDistance(Presets[1].TargetDistanceOverride, true);
	Camera->ChangeToViewPoint(1, 0.f, false);
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_FLOAT_EQ(Camera->CurrentTargetDistance, 600.f) << "the table still points at preset 0's distance";
	PresetOverridesChanged.GetMutable() = true;
	Camera->ChangeToViewPoint(0, 0.f, false);
	Camera->DoCameraUpdate(DeltaSeconds);
	Camera->ChangeToViewPoint(1, 0.f, false);
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_FALSE(PresetOverridesChanged.Get());
	EXPECT_FLOAT_EQ(Camera->CurrentTargetDistance, 150.f);
}

// Hostile enemies pull the boom out and widen the view by their weight: one each, half again
// straight behind the facing; nothing for enemies that are not hunting.
TEST_F(FFollowCameraTest, ThreatFramingWeighsHostileEnemiesAndClampsItsBlend)
{
	struct FCase
	{
		const char* Name;
		TArray<TPair<FVector, EAggressionState>> Enemies;
		float Weight;
		float Alpha;
	};
	const FCase Cases[] = {
		{"two hunting ahead", {{FVector(500.f, 100.f, 0.f), EAggressionState::EAS_Hunting}, {FVector(500.f, -100.f, 0.f), EAggressionState::EAS_Hunting}}, 2.f, 1.f / 9.f},
		{"one in combat behind", {{FVector(-500.f, 0.f, 0.f), EAggressionState::EAS_InCombat}}, 1.5f, 0.5f / 9.f},
		{"inactive, unaware and alert",
			{{FVector(300.f, 0.f, 0.f), EAggressionState::EAS_Inactive}, {FVector(0.f, 300.f, 0.f), EAggressionState::EAS_Unaware},
				{FVector(-300.f, 0.f, 0.f), EAggressionState::EAS_Alert}},
			0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		TArray<AEnemyBase*> Spawned;
		for (const auto& Enemy : Case.Enemies)
		{
			Spawned.Add(SpawnEnemy(Enemy.Key, Enemy.Value));
		}
		// Settled on the weight: the blend then shows as one frame's pull from the preset's values.
		Camera->CurrentEnemiesAroundThreatWeight = Case.Weight;
		Camera->CurrentTargetDistance = 600.f;
		Camera->CurrentFOV = 90.f;
		Camera->DoCameraUpdate(DeltaSeconds);
		EXPECT_NEAR(Camera->CurrentEnemiesAroundThreatWeight, Case.Weight, 1e-4f) << Case.Name;
		EXPECT_NEAR(Camera->CurrentTargetDistance, 600.f + 160.f * Case.Alpha, 1e-2f) << Case.Name;
		EXPECT_NEAR(Camera->CurrentFOV, 90.f + 5.f * Case.Alpha, 1e-3f) << Case.Name;
		for (AEnemyBase* Enemy : Spawned)
		{
			Enemy->Destroy();
		}
	}
}

// Past the maximum weight the blend is full, never more: twenty hunters pull the boom to the
// preset's length plus the offset and hold it there instead of swinging round it.
TEST_F(FFollowCameraTest, ManyHuntersSettleTheBoomInsteadOfOvershooting)
{
	for (int32 Index = 0; Index < 20; ++Index)
	{
		SpawnEnemy(FVector(600.f, -500.f + 50.f * Index, 0.f), EAggressionState::EAS_Hunting);
	}
	Camera->CurrentEnemiesAroundThreatWeight = 12.f;
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_NEAR(Camera->CurrentTargetDistance, 760.f, 1e-3f) << "a weight past the maximum blends fully, not past it";
	for (int32 Frames = 0; Frames < 600; ++Frames)
	{
		Camera->DoCameraUpdate(DeltaSeconds);
		ASSERT_NEAR(Camera->CurrentTargetDistance, 760.f, 1e-3f) << Frames;
		ASSERT_NEAR(Camera->CurrentFOV, 95.f, 1e-3f) << Frames;
	}
	EXPECT_NEAR(Camera->CurrentEnemiesAroundThreatWeight, 20.f, 1e-2f);
}

TEST_F(FFollowCameraTest, EqualThreatWeightsGiveTheFullBlendAndNoNaN)
{
	TScopedTweakable<float> Max(EnemiesAroundMaxWeight, 1.f);
	SpawnEnemy(FVector(500.f, 0.f, 0.f), EAggressionState::EAS_Hunting);
	SpawnEnemy(FVector(500.f, 50.f, 0.f), EAggressionState::EAS_Hunting);
	Camera->CurrentEnemiesAroundThreatWeight = 2.f;
	Camera->DoCameraUpdate(DeltaSeconds);
	EXPECT_NEAR(Camera->CurrentTargetDistance, 760.f, 1e-3f);
	Camera->DoCameraUpdate(0.f);
	EXPECT_FALSE(Camera->GetActorLocation().ContainsNaN());
	EXPECT_FALSE(Camera->AppliedControlRotation.ContainsNaN());
}

// Auto-rotation turns the view only while the player moves without steering or firing, by a
// step that its cap bounds: the default cap 0 never turns. A new direction costs a frame.
TEST_F(FFollowCameraTest, AutoRotationTurnsOnlyWithinItsCapWhileMovingFreely)
{
	Camera->AutoRotationRateCurve = ConstantCurve(Camera, 1.f);
	Camera->AutoRotationSpeedSmooth = 1.f;
	struct FCase
	{
		const char* Name;
		float Cap;
		bool bMoving;
		bool bMovingCamera;
		bool bTurns;
	};
	const FCase Cases[] = {
		{"default cap", 0.f, true, false, false},
		{"capped at 5", 5.f, true, false, true},
		{"standing still", 5.f, false, false, false},
		{"steering the camera", 5.f, true, true, false},
	};
	for (const FCase& Case : Cases)
	{
		Camera->AutoRotationSpeedCap = Case.Cap;
		Controller()->bIsMovingCamera = Case.bMovingCamera;
		Character->AddMovementInput(FVector(1.f, 0.f, 0.f), Case.bMoving ? 1.f : 0.f);
		Character->ConsumeMovementInputVector();
		Host->RotationInput = FRotator::ZeroRotator;
		Camera->DoCameraUpdate(DeltaSeconds);
		const float FirstFrame = Host->RotationInput.Yaw;
		Camera->DoCameraUpdate(DeltaSeconds);
		EXPECT_EQ(Host->RotationInput.Yaw != 0.f, Case.bTurns) << Case.Name;
		if (Case.bTurns)
		{
			EXPECT_EQ(FirstFrame, 0.f) << "the first step has no direction to agree with";
		}
		else
		{
			EXPECT_TRUE(Case.Cap == 0.f || Camera->*(&FFollowCameraAccess::AutoRotationTime) == 0.f) << Case.Name;
		}
	}
}
