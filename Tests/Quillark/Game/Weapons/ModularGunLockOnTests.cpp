#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FiringBehaviors/TargetMarker.h"
#include "Game/Weapons/ForceWorldDirection.h"
#include "Game/Weapons/ReloadingClip.h"
#include "GameFramework/PlayerController.h"
#include "ModularGunWorldTest.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "World/HUDWidgetTestLayout.h"

namespace
{
	// A held gun that marks targets and fires volleys at them through a recording barrel, three
	// lockable targets and a HUD that shows pointers.
	class FTargetMarkerTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Gun = SpawnHeldModularGun();
			ASSERT_NE(Gun, nullptr);
			Marker = AddGunPart<UTargetMarker>(Gun, TEXT("Marker"));
			Marker->OnScreenThingPointerClass = UOnScreenThingPointer::StaticClass();
			Barrel = AddGunPart<URecordingBarrel>(Gun, TEXT("Recording"));
			Step();
			ASSERT_EQ(Gun->FiringBehavior, Marker);
			ASSERT_EQ(Gun->Barrel, Barrel);
			Host->ClientSetHUD(ACorvainHUD::StaticClass());
			ACorvainHUD* HUD = Host->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Host);
			Widget = HUD->HUDWidget;
			LockOn = HostCharacter()->FindComponentByClass<ULockOnComponent>();
			ASSERT_NE(LockOn, nullptr);
			for (int32 Index = 0; Index < 3; ++Index)
			{
				AActor* Target = World->SpawnActor<AActor>(FVector(1000.f, 300.f * Index, 0.f), FRotator::ZeroRotator);
				ULockOnTargetComponent* Lockable = NewObject<ULockOnTargetComponent>(Target, TEXT("Lockable"));
				Lockable->RegisterComponent();
				Targets.Add(Lockable);
			}
		}

		// Locks on to each target in turn for a few frames.
		void Sweep(const TArray<ULockOnTargetComponent*>& Over)
		{
			for (ULockOnTargetComponent* Target : Over)
			{
				LockOn->ChangeLockOnTo(Target, false);
				Step(3);
			}
			LockOn->EndLockOn();
		}

		// Steps Frames frames and answers the frames (from 1) on which the gun shot.
		TArray<int32> ShotFrames(int32 Frames)
		{
			TArray<int32> Result;
			for (int32 Frame = 1; Frame <= Frames; ++Frame)
			{
				const int32 Before = Gun->ShotsAnnounced;
				Step();
				if (Gun->ShotsAnnounced != Before)
				{
					Result.Add(Frame);
				}
			}
			return Result;
		}

		int32 PointersOnScreen() const
		{
			int32 Count = 0;
			for (const UOnScreenThingPointer* Pointer : HUDWidgetTestLayout::PointersOn(Widget->IndicatorCanvas))
			{
				Count += IsValid(Pointer) && Pointer->IsOnScreen() ? 1 : 0;
			}
			return Count;
		}

		AModularTestGun* Gun = nullptr;
		UTargetMarker* Marker = nullptr;
		URecordingBarrel* Barrel = nullptr;
		UGameHUDWidget* Widget = nullptr;
		ULockOnComponent* LockOn = nullptr;
		TArray<ULockOnTargetComponent*> Targets;
	};
}

TEST_F(FTargetMarkerTest, ThreeMarkedTargetsCostThreeBulletsAndGetAVolleyOfHomingShotsLaunchedSteeplyUpwards)
{
	Gun->RequestStartFiring();
	Step();
	// Locking on to a marked target again marks nothing more.
	Sweep({Targets[0], Targets[1], Targets[2], Targets[0]});
	EXPECT_EQ(Marker->LockedTargets, Targets);
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 27.f);
	EXPECT_EQ(PointersOnScreen(), 3);
	EXPECT_EQ(Gun->ShotsAnnounced, 0);

	Gun->RequestStopFiring();
	const TArray<int32> Frames = ShotFrames(60);
	// One shot every 1 / 4.5 s, the first one interval after the release.
	ASSERT_EQ(Frames.Num(), 3);
	for (int32 Index = 0; Index < Frames.Num(); ++Index)
	{
		const int32 Interval = Frames[Index] - (Index > 0 ? Frames[Index - 1] : 0);
		EXPECT_TRUE(Interval == 13 || Interval == 14) << Index << ": " << Interval;
	}
	ASSERT_EQ(Gun->ShotTargets.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Gun->ShotTargets[Index], Targets[Index]) << Index;
		const float Pitch = Barrel->Directions[Index].Rotation().Pitch;
		EXPECT_GE(Pitch, 40.f - 1e-3f) << Index;
		EXPECT_LE(Pitch, 90.f + 1e-3f) << Index;
	}
	// The volley was paid for when marking; nothing of it stays on the gun.
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 27.f);
	EXPECT_EQ(Gun->GetHomingTarget(), nullptr);
	EXPECT_FALSE(Marker->DirectionEnforcer->IsDirOverridden());
	EXPECT_EQ(PointersOnScreen(), 0);
}

TEST_F(FTargetMarkerTest, PressingTheTriggerWhileTheLockOnInputSeeksFiresTheMarksSoFarAndSeeksAnew)
{
	ASSERT_TRUE(Gun->OnLockOnBegin());
	Step();
	Sweep({Targets[0], Targets[1]});
	EXPECT_EQ(Marker->LockedTargets.Num(), 2);

	Gun->RequestStartFiring();
	const TArray<int32> Frames = ShotFrames(40);
	EXPECT_EQ(Frames.Num(), 2);
	EXPECT_TRUE(Marker->IsSeekingTargets());
	EXPECT_TRUE(Marker->LockedTargets.IsEmpty());
	// The new seek marks on.
	Sweep({Targets[2]});
	EXPECT_EQ(Marker->LockedTargets, TArray<ULockOnTargetComponent*>({Targets[2]}));
	// Both requests must end before the volley.
	Gun->RequestStopFiring();
	Step(20);
	EXPECT_EQ(Gun->ShotsAnnounced, 2);
	Gun->OnLockOnEnd();
	Step(20);
	EXPECT_EQ(Gun->ShotsAnnounced, 3);
}

TEST_F(FTargetMarkerTest, AnEmptyClipWaitsThroughTheSeekAndTheVolleyThenReloadsByItself)
{
	Gun->TestClip->CurrentBullets = 2.f;
	Gun->RequestStartFiring();
	Step();
	Sweep({Targets[0], Targets[1], Targets[2]});
	// Two bullets, two marks; the empty clip does not reload while the gun seeks.
	EXPECT_EQ(Marker->LockedTargets.Num(), 2);
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 0.f);
	EXPECT_FALSE(Gun->TestClip->IsReloading());

	Gun->RequestStopFiring();
	ShotFrames(16);
	EXPECT_EQ(Gun->ShotsAnnounced, 1);
	EXPECT_FALSE(Gun->TestClip->IsReloading());
	for (int32 Frame = 0; Frame < 16 && Gun->ShotsAnnounced < 2; ++Frame)
	{
		Step();
	}
	ASSERT_EQ(Gun->ShotsAnnounced, 2);
	// The volley's end itself starts the reload, in the frame of its last shot.
	EXPECT_TRUE(Gun->TestClip->IsReloading());
}

TEST_F(FTargetMarkerTest, AMarkedTargetThatMayNoLongerBeLockedLeavesTheMarksAndTheScreen)
{
	Gun->RequestStartFiring();
	Step();
	Sweep({Targets[0], Targets[1]});
	ASSERT_EQ(PointersOnScreen(), 2);
	Targets[1]->bIsLockOnAllowed = false;
	Step();
	EXPECT_EQ(Marker->LockedTargets, TArray<ULockOnTargetComponent*>({Targets[0]}));
	EXPECT_EQ(PointersOnScreen(), 1);
	// The remaining pointer follows its target.
	const UOnScreenThingPointer* const* Pointer = Marker->HUDThingPointers.Find(Targets[0]);
	ASSERT_NE(Pointer, nullptr);
	EXPECT_EQ((*Pointer)->TargetActor, Targets[0]->GetOwner());
	EXPECT_EQ((*Pointer)->TargetPoint, Targets[0]->GetComponentLocation());

	Gun->RequestStopFiring();
	Step(30);
	EXPECT_EQ(Gun->ShotsAnnounced, 1);
}
