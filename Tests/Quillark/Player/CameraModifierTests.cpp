#include "AimAssistTestFixture.h"
#include "CameraModifierTestTypes.h"

#include "CorvainSaveGame.h"
#include "Game/Camera/Modifiers/CameraModifier_AltFireMode.h"
#include "Game/Camera/Modifiers/CameraModifier_Death.h"
#include "Game/Camera/Modifiers/CameraModifier_Downed.h"
#include "Game/Camera/Modifiers/CameraModifier_HookShot.h"
#include "Game/Camera/Modifiers/CameraModifier_LockOn.h"
#include "Game/Camera/Modifiers/CameraModifier_NearbyLedges.h"
#include "Game/Camera/Modifiers/CameraModifier_PlayerLanding.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "World/AltFireTestAccess.h"
#include "CameraUtil.h"
#include "ZRNPlayerCameraManager.h"

namespace
{
	// The player world with an in-house camera manager of its own filming the host's character.
	class FCameraModifierTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Camera = World->SpawnActor<AZRNPlayerCameraManager>();
			Camera->InitializeFor(Host);
			Camera->SetViewTarget(Character);
		}

		template <class T>
		T* Add() { return Cast<T>(Camera->AddNewCameraModifier(T::StaticClass())); }

		void SetControllerUsed(bool bController)
		{
			UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
			ASSERT_NE(SaveGame, nullptr);
			SaveGame->bIsControllerUsed = bController;
			SaveGame->bGamepadAltFireInTrigger = true;
			SaveGame->ToggleAltFire = false;
			SaveGame->OnSaveGameModified.Broadcast(SaveGame);
		}

		APlayerTestCharacter* Character = nullptr;
		AZRNPlayerCameraManager* Camera = nullptr;
	};
}

// The alternate-fire camera blends in over 0.15 s; on its own button it blends out over 0.5 s
// eased 1 - (1 - a)^3, on the trigger over 0.25 s linearly. On the way out the field of view
// (offset -5 at full blend, through the base's smooth step) shows which.
TEST_F(FCameraModifierTest, TheAltFireCameraBlendsOutByTheStyleOfItsButton)
{
	UCameraModifier_AltFireMode* Modifier = Add<UCameraModifier_AltFireMode>();
	UAltFireComponent* AltFire = Character->FindComponentByClass<UAltFireComponent>();
	ASSERT_NE(Modifier, nullptr);
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	ASSERT_NE(Character->GetSelectedGun(), nullptr);
	Character->GetSelectedGun()->TraitCount = 1;
	const auto SmoothStep = [](float A) { return A * A * (3.f - 2.f * A); };
	struct FRow
	{
		const TCHAR* What;
		bool bController;
		float OutTime;
		int32 OutFrames;
		float OutAlpha;
		float OutFOV;
	};
	const FRow Rows[] = {
		{TEXT("on its own button"), false, 0.5f, 15, 0.5f, 90.f - 5.f * SmoothStep(1.f - 0.5f * 0.5f * 0.5f)},
		{TEXT("on the aim trigger"), true, 0.25f, 6, 0.6f, 90.f - 5.f * SmoothStep(0.6f)},
	};
	for (const FRow& Row : Rows)
	{
		SetControllerUsed(Row.bController);
		FAltFireTestAccess::EnterMode(*AltFire);
		Step(10);
		ASSERT_FALSE(Modifier->IsDisabled()) << Row.What;
		EXPECT_FLOAT_EQ(Modifier->Alpha, 1.f) << Row.What << ": in after 0.15 s";
		EXPECT_FLOAT_EQ(Modifier->AlphaOutTime, Row.OutTime) << Row.What;
		EXPECT_NEAR(Camera->GetFOVAngle(), 85.f, 1e-3f) << Row.What;
		AltFire->ManualDeactivateAltFireMode();
		Step(Row.OutFrames);
		EXPECT_NEAR(Modifier->Alpha, Row.OutAlpha, 1e-3f) << Row.What;
		EXPECT_NEAR(Camera->GetFOVAngle(), Row.OutFOV, 1e-2f) << Row.What;
		Step(60);
		EXPECT_TRUE(Modifier->IsDisabled()) << Row.What;
		EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 90.f) << Row.What;
	}
}

// The hook-shot camera stops before the hook shot ends, from its release phase on; the death
// camera waits while the player is downed, the downed camera while a partner revives it.
TEST_F(FCameraModifierTest, StateModifiersFollowTheirStates)
{
	UCameraModifier_HookShot* HookShot = Add<UCameraModifier_HookShot>();
	UCameraModifier_Death* Death = Add<UCameraModifier_Death>();
	UCameraModifier_Downed* Downed = Add<UCameraModifier_Downed>();
	UHookShotAbilityComponent* Hook = Character->HookShotAbilityComponent;
	ASSERT_NE(Hook, nullptr);
	struct FRow
	{
		const TCHAR* What;
		TFunction<void()> Set;
		bool bHookShot;
		bool bDeath;
		bool bDowned;
	};
	const FRow Rows[] = {
		{TEXT("nothing going on"), [] {}, false, false, false},
		{TEXT("hook-shotting at phase 0.79"), [&] { Hook->bIsHookShotting = true; Hook->HookShotPhase = 0.79f; }, true, false, false},
		{TEXT("hook-shotting at phase 0.8"), [&] { Hook->HookShotPhase = 0.8f; }, false, false, false},
		{TEXT("dead, not downed"), [&] { Hook->bIsHookShotting = false; Character->GetHealthComponent()->bIsAlive = false; }, false, true, false},
		{TEXT("dead while downed"), [&] { Character->SetDownedState(EDownedState::Downed); }, false, false, true},
		{TEXT("downed and being revived"), [&] { Character->SetDownedState(EDownedState::Reviving); }, false, false, false},
	};
	for (const FRow& Row : Rows)
	{
		Row.Set();
		EXPECT_EQ(HookShot->ShouldBeEnabled(Character), Row.bHookShot) << Row.What;
		EXPECT_EQ(Death->ShouldBeEnabled(Character), Row.bDeath) << Row.What;
		EXPECT_EQ(Downed->ShouldBeEnabled(Character), Row.bDowned) << Row.What;
		Step();
		EXPECT_EQ(!Downed->IsDisabled() && !Downed->IsPendingDisable(), Row.bDowned) << Row.What << ": the camera enables what should be";
	}
}

// The fell-out-of-world camera follows the fall's three phases; it is on only while falling.
TEST_F(FCameraModifierTest, TheFellOutOfWorldCameraFollowsTheFallsPhases)
{
	UCameraModifierTestFellOutOfWorld* Modifier = Add<UCameraModifierTestFellOutOfWorld>();
	UPlayerFellOutOfWorldComponent* Fall = Character->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	ASSERT_NE(Modifier, nullptr);
	ASSERT_NE(Fall, nullptr);
	Step();
	struct FRow
	{
		const TCHAR* Phase;
		FFellOutOfWorldPhaseSignature& Event;
		bool bFalling;
		bool bComplete;
	};
	const FRow Rows[] = {
		{TEXT("start"), Fall->OnFellOutOfWorldStart, true, false},
		{TEXT("teleported"), Fall->OnFellOutOfWorldTeleported, false, false},
		{TEXT("start again"), Fall->OnFellOutOfWorldStart, true, false},
		{TEXT("complete"), Fall->OnFellOutOfWorldComplete, false, true},
	};
	for (const FRow& Row : Rows)
	{
		Row.Event.Broadcast();
		EXPECT_EQ(Modifier->bIsFallingOutOfWorld, Row.bFalling) << Row.Phase;
		EXPECT_EQ(Modifier->bIsComplete, Row.bComplete) << Row.Phase;
		EXPECT_EQ(Modifier->ShouldBeEnabled(Character), Row.bFalling) << Row.Phase;
	}
}

// The lock-on framing's rules on the default margins (soft 0.5, hard 0.15).
TEST(FLockOnCameraFraming, StatesDampingAndTheTopModifierFactors)
{
	using FLockOnCamera = UCameraModifier_LockOn;
	const FVector2D Soft(0.5f, 0.5f);
	const FVector2D Hard(0.15f, 0.15f);
	struct FRow
	{
		FVector2D Screen;
		int32 State;
	};
	const FRow Rows[] = {{FVector2D(0.2f, 0.1f), 0}, {FVector2D(0.7f, 0.f), 1}, {FVector2D(0.9f, 0.f), 2}, {FVector2D(0.5f, -0.5f), 0}, {FVector2D(0.f, 0.85f), 1}};
	for (const FRow& Row : Rows)
	{
		EXPECT_EQ(FLockOnCamera::ComputeMarginState(Row.Screen, Soft, Hard), Row.State) << TCHAR_TO_UTF8(*Row.Screen.ToString());
	}
	// Outside the hard box the damping is full: input away from the target's side goes, input
	// towards it passes; between the boxes it builds up.
	EXPECT_FLOAT_EQ(FLockOnCamera::DampInput(-1.f, 0.9f, 1.f), 0.f);
	EXPECT_FLOAT_EQ(FLockOnCamera::DampInput(1.f, 0.9f, 1.f), 1.f);
	EXPECT_FLOAT_EQ(FLockOnCamera::DampInput(-1.f, 0.7f, 1.f / 30.f), -1.f + 1.f / 30.f);
	EXPECT_FLOAT_EQ(FLockOnCamera::DampInput(-1.f, 0.f, 1.f), 0.f) << "the sign of 0 is 0";
	// A 50 degree view pitch under a limit of 80, a target at y = 0.25.
	EXPECT_NEAR(FLockOnCamera::TopPitchFactor(50.f, 10.f, 80.f), 40.f / 70.f, 1e-5f);
	EXPECT_FLOAT_EQ(FLockOnCamera::TopScreenFactor(0.25f, 0.5f), 0.5f);
	EXPECT_FLOAT_EQ(FLockOnCamera::LinearStep(2.f, 2.f, 2.f), 1.f) << "equal ends: 1 from the end on";
	EXPECT_FLOAT_EQ(FLockOnCamera::LinearStep(2.f, 2.f, 1.9f), 0.f);
	// The margin helpers: a point beyond the box by 0.05, and the rotation that brings it back.
	const FVector2D Over = UCameraModifier_ZRN::GetMarginOverOffset(FVector2D(0.9f, 0.f), Hard);
	EXPECT_NEAR(Over.X, 0.05f, 1e-6f);
	EXPECT_FLOAT_EQ(Over.Y, 0.f);
	const FRotator Back = UCameraModifier_ZRN::GetMarginDeltaRotation(90.f, Over);
	EXPECT_NEAR(Back.Yaw, FMath::RadiansToDegrees(FMath::Atan(0.05f)), 1e-4f);
	EXPECT_FLOAT_EQ(Back.Pitch, 0.f);
}

// Ledge drops lower than 200 are ignored; an edge straight ahead weighs only by its drop's
// distance, 1 at 50 and nearer, 0 at 500 and beyond; behind the player the angle adds its 1.
TEST_F(FCameraModifierTest, LedgeDropsWeighByHeightDistanceAndWhereTheyLie)
{
	UCameraModifier_NearbyLedges* Ledges = Add<UCameraModifier_NearbyLedges>();
	Character->bIsGrounded = true;
	Host->SetControlRotation(FRotator::ZeroRotator);
	const FVector Ahead = Character->GetActorLocation() + FVector(300.f, 0.f, 0.f);
	const FVector Behind = Character->GetActorLocation() - FVector(300.f, 0.f, 0.f);
	struct FRow
	{
		const TCHAR* What;
		FVector Edge;
		float Height;
		float Distance;
		int32 Counted;
		float Weight;
	};
	const FRow Rows[] = {
		{TEXT("a drop of 199"), Ahead, 199.f, 50.f, 0, 0.f},
		{TEXT("a drop of 200 at 50"), Ahead, 200.f, 50.f, 1, 1.f},
		{TEXT("nearer than 50"), Ahead, 200.f, 10.f, 1, 1.f},
		{TEXT("half-way, at 275"), Ahead, 200.f, 275.f, 1, 0.5f},
		{TEXT("at 500"), Ahead, 200.f, 500.f, 1, 0.f},
		{TEXT("behind the player, at 500"), Behind, 200.f, 500.f, 1, 1.f},
	};
	for (const FRow& Row : Rows)
	{
		FLedgeDropData Drop;
		Drop.EdgeLocation = Row.Edge;
		Drop.DropHeight = Row.Height;
		Drop.DropDistance = Row.Distance;
		Character->LedgeDrops = {Drop};
		Ledges->PreProcessCamera(Character, DeltaSeconds);
		EXPECT_EQ(Ledges->ValidLedgeCount, Row.Counted) << Row.What;
		EXPECT_NEAR(Ledges->TargetWeight, Row.Weight, 1e-4f) << Row.What;
	}
	// In the air the smoothed weight is frozen.
	Character->bIsGrounded = false;
	const float Frozen = Ledges->CurrentWeight;
	Ledges->PreProcessCamera(Character, DeltaSeconds);
	EXPECT_FALSE(Ledges->bUpdateWeight);
	EXPECT_EQ(Ledges->CurrentWeight, Frozen);
}

// The landing kick: the default types take normal landings only, at full strength (the default
// speed range is empty), for the kick's duration.
TEST_F(FCameraModifierTest, ALandingKicksByItsTypeAndSpeed)
{
	UCameraModifier_PlayerLanding* Landing = Add<UCameraModifier_PlayerLanding>();
	Step();
	FHitResult Hit;
	Character->OnPlayerLanded.Broadcast(Hit, FVector(0.f, 0.f, -900.f), true);
	EXPECT_EQ(Landing->GetLandingTimeRemaining(), 0.f) << "a hard landing is not of the default types";
	Character->OnPlayerLanded.Broadcast(Hit, FVector(0.f, 0.f, -900.f), false);
	EXPECT_FLOAT_EQ(Landing->GetLandingTimeRemaining(), 1.f);
	EXPECT_FLOAT_EQ(Landing->GetLandingStrength(), 1.f);
	Step(30);
	EXPECT_NEAR(Landing->GetLandingTimeRemaining(), 0.5f, 0.02f);
	EXPECT_FALSE(Landing->IsDisabled());
	Step(35);
	EXPECT_EQ(Landing->GetLandingTimeRemaining(), 0.f);
	EXPECT_TRUE(Landing->IsDisabled() || Landing->IsPendingDisable());

	// A kick of no length divides by nothing: the view stays a number.
	Landing->Duration = 0.f;
	Landing->bReduceAlphaOverTime = true;
	Landing->bRotateCamera = true;
	Landing->CameraData.FOVOffset = 10.f;
	Character->OnPlayerLanded.Broadcast(Hit, FVector(0.f, 0.f, -900.f), false);
	Step(2);
	EXPECT_TRUE(FMath::IsFinite(Camera->GetFOVAngle()));
	EXPECT_FALSE(Camera->GetCameraRotation().ContainsNaN());
}

// The camera manager's stack: modifiers run in order, one that stops the rest keeps the later
// ones out of the view; the look input is added after the modifiers and the pitch held to the
// camera's limits; a fade moves its amount over its time and ends unless held.
// The view's projection (90 degrees, 16:9): on screen within -1..1, beyond it off screen, a
// point behind on its own side divided by its distance behind, nothing only in the camera's plane
// or without a camera.
TEST_F(FCameraModifierTest, TheViewProjectsEveryPointButOnesInTheCamerasPlane)
{
	Step();
	APlayerCameraManager* Saved = Host->PlayerCameraManager;
	Host->PlayerCameraManager = Camera;
	const FVector Eye = Camera->GetCameraLocation();
	const FRotator Facing = Camera->GetCameraRotation();
	ASSERT_FLOAT_EQ(Camera->GetFOVAngle(), 90.f);
	struct FCase
	{
		const TCHAR* Name;
		FVector Local;
		bool bProjected;
		FVector2D Screen;
	};
	const FCase Cases[] = {
		{TEXT("straight ahead"), FVector(1000.f, 0.f, 0.f), true, FVector2D(0.f, 0.f)},
		{TEXT("on the right edge"), FVector(1000.f, 1000.f, 0.f), true, FVector2D(1.f, 0.f)},
		{TEXT("off screen above"), FVector(1000.f, 0.f, 1125.f), true, FVector2D(0.f, 2.f)},
		{TEXT("behind, to the right"), FVector(-500.f, 100.f, 0.f), true, FVector2D(0.2f, 0.f)},
		{TEXT("in the camera's plane"), FVector(0.f, 300.f, 0.f), false, FVector2D(7.f, 7.f)},
	};
	for (const FCase& Case : Cases)
	{
		FVector2D Screen(7.f, 7.f);
		EXPECT_EQ(FCameraUtil::GetPlayerViewProjectionLocation(Host, Eye + Facing.RotateVector(Case.Local), Screen), Case.bProjected) << Case.Name;
		EXPECT_NEAR(Screen.X, Case.Screen.X, 1e-3f) << Case.Name;
		EXPECT_NEAR(Screen.Y, Case.Screen.Y, 1e-3f) << Case.Name;
	}
	Host->PlayerCameraManager = nullptr;
	FVector2D Screen;
	EXPECT_FALSE(FCameraUtil::GetPlayerViewProjectionLocation(Host, Eye, Screen)) << "no camera";
	Host->PlayerCameraManager = Saved;
}

TEST_F(FCameraModifierTest, TheStackRunsInOrderStopsWhereAModifierSaysAndFades)
{
	// Priority is a class default: the list keeps the order of equal priorities as added.
	UCameraModifier_Downed* First = Cast<UCameraModifier_Downed>(Camera->AddNewCameraModifier(UCameraModifier_Downed::StaticClass()));
	First->CameraData.FOVOffset = 10.f;
	First->bDisallowFurtherCameraMods = true;
	UCameraModifier_Downed* Second = Cast<UCameraModifier_Downed>(Camera->AddNewCameraModifier(UCameraModifier_Downed::StaticClass()));
	Second->CameraData.FOVOffset = 20.f;
	ASSERT_EQ(Camera->GetModifierList(), TArray<UCameraModifier*>({First, Second}));
	Character->SetDownedState(EDownedState::Downed);
	Step(2);
	EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 100.f) << "the first stops the second";
	First->bDisallowFurtherCameraMods = false;
	Step();
	EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 120.f);

	Camera->ViewPitchMax = 30.f;
	FRotator View(25.f, 0.f, 0.f);
	FRotator Look(10.f, 5.f, 0.f);
	Camera->ProcessViewRotation(DeltaSeconds, View, Look);
	EXPECT_FLOAT_EQ(View.Pitch, 30.f);
	EXPECT_FLOAT_EQ(View.Yaw, 5.f);

	Camera->StartCameraFade(0.f, 1.f, 0.5f, FLinearColor::Black, false, true);
	Step(15);
	EXPECT_NEAR(Camera->FadeAmount, 0.5f, 1e-3f);
	Step(30);
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 1.f);
	EXPECT_TRUE(Camera->IsFading()) << "held";
	Camera->StartCameraFade(1.f, 0.f, 0.f, FLinearColor::Black);
	Step();
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 0.f);
	EXPECT_FALSE(Camera->IsFading());
}

namespace
{
	// The aim-assist scene's camera (400 behind the character, looking along +X, 90 degrees) with
	// the lock-on camera on it, fully blended in, and the character locked onto a target 1000
	// units ahead of the camera at screen (0.9, 0), the lock not turning the camera itself.
	class FLockOnCameraTest : public FAimAssistTest
	{
	protected:
		virtual void SetUp() override
		{
			FAimAssistTest::SetUp();
			Modifier = Cast<UCameraModifier_LockOn>(Host->PlayerCameraManager->AddNewCameraModifier(UCameraModifier_LockOn::StaticClass()));
			ASSERT_NE(Modifier, nullptr);
			ULockOnTargetComponent* Target = AddTarget<ULockOnTargetComponent>(FVector(600.f, 900.f, 200.f));
			ASSERT_TRUE(Character->LockOnComponent->ChangeLockOnTo(Target, false));
			Modifier->EnableModifier();
			Modifier->Alpha = 1.f;
		}

		// The look input after one frame of the framing.
		FRotator Framed(const FRotator& Input)
		{
			FRotator View = Host->GetControlRotation();
			FRotator Delta = Input;
			Modifier->ProcessViewRotation(Host->PlayerCameraManager->GetViewTarget(), DeltaSeconds, View, Delta);
			return Delta;
		}

		TScopedTweakable<bool> NoCameraLock{LockOnTweakables::UseCameraLock, false};
		UCameraModifier_LockOn* Modifier = nullptr;
	};
}

// Outside the hard box the hard correction applies at once; look input away from the target is
// cancelled and input towards it passes; with a manual aim offset all look input is discarded.
TEST_F(FLockOnCameraTest, OutsideTheHardBoxTheCorrectionTurnsTowardsTheTargetAndInputAwayIsCancelled)
{
	TScopedTweakable<float> NoManualOffset(LockOnTweakables::ManualOffsetMax, 0.f);
	const FRotator Left = Framed(FRotator(0.f, -1.f, 0.f));
	EXPECT_EQ(Modifier->MarginState, 2);
	EXPECT_NEAR(Modifier->TargetScreenPosition.X, 0.9f, 1e-3f);
	const float Correction = Left.Yaw;
	EXPECT_GT(Correction, FMath::RadiansToDegrees(FMath::Atan(0.05f)) - 1e-3f) << "at least the hard correction";
	const FRotator Right = Framed(FRotator(0.f, 1.f, 0.f));
	EXPECT_NEAR(Right.Yaw - 1.f, Correction, 0.05f) << "input towards the target passes";

	LockOnTweakables::ManualOffsetMax.GetMutable() = 150.f;
	EXPECT_NEAR(Framed(FRotator(0.f, 1.f, 0.f)).Yaw, Correction, 0.05f) << "the manual offset takes the input";
	Character->LockOnComponent->EndLockOn();
	EXPECT_EQ(Framed(FRotator(0.f, 1.f, 0.f)), FRotator(0.f, 1.f, 0.f)) << "no lock, no framing";
}
