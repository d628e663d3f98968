#include "AimAssistTestFixture.h"

#include "CorvainSaveGame.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "World/LockOnTestAccess.h"

namespace
{
	/*
	 * The aim-assist scene (a controller and its character at (0, 0, 200) looking along +X, a
	 * camera 400 behind) with lock-on switched on, and lockable targets on blocks of their own.
	 */
	class FLockOnTest : public FAimAssistTest
	{
	protected:
		virtual void SetUp() override
		{
			FAimAssistTest::SetUp();
			LockOn = Character->LockOnComponent;
			ASSERT_NE(LockOn, nullptr);
		}

		// A target Distance from the character's view, Yaw degrees off its aim.
		ULockOnTargetComponent* AddTargetAt(float Yaw, float Distance = 2000.f)
		{
			return AddTarget<ULockOnTargetComponent>(View() + FRotator(0.f, Yaw, 0.f).Vector() * Distance);
		}

		FVector View() const
		{
			FVector Location;
			FRotator Rotation;
			Character->GetCameraTransform(Location, Rotation);
			return Location;
		}

		void SetStyle(ELockOnType Style)
		{
			UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
			ASSERT_NE(SaveGame, nullptr);
			SaveGame->LockOnType = Style;
			SaveGame->OnSaveGameModified.Broadcast(SaveGame);
		}

		TScopedTweakable<bool> Enabled{LockOnTweakables::Enabled, true};
		ULockOnComponent* LockOn = nullptr;
	};
}

TEST_F(FLockOnTest, LockOnIsOffByDefault)
{
	TScopedTweakable<bool> Off(LockOnTweakables::Enabled, false);
	AddTargetAt(0.f);
	Step(2);
	FLockOnTestAccess::Press(*LockOn);
	Step(5);
	EXPECT_FALSE(LockOn->IsLockOnAllowed());
	EXPECT_FALSE(LockOn->WantsToLockOn());
	EXPECT_FALSE(LockOn->IsLockedOnToTarget());
}

// The lock-in lasts the angle over the lerp speed, held to 0.17..0.32 s; the aim then tracks the
// target at 175 degrees a second at most.
TEST_F(FLockOnTest, TheLockInTakesItsAngleOverItsSpeedWithinTheBoundsThenTracks)
{
	struct FRow
	{
		const TCHAR* What;
		float Yaw;
		bool bSwitch;
		int32 FramesBeforeTheEnd;
	};
	const FRow Rows[] = {
		{TEXT("a first lock 30 degrees off: 0.32 s"), 30.f, false, 19},
		{TEXT("a first lock 5 degrees off: 0.17 s"), 5.f, false, 10},
		{TEXT("a switch 10 degrees off: 10 / 38 s"), 10.f, true, 15},
	};
	for (const FRow& Row : Rows)
	{
		Host->SetControlRotation(FRotator::ZeroRotator);
		ULockOnTargetComponent* Target = AddTargetAt(Row.Yaw);
		ASSERT_TRUE(LockOn->ChangeLockOnTo(Target, Row.bSwitch)) << Row.What;
		Step(Row.FramesBeforeTheEnd);
		EXPECT_FALSE(LockOn->IsLockInFinished()) << Row.What;
		Step();
		EXPECT_TRUE(LockOn->IsLockInFinished()) << Row.What;
		EXPECT_NEAR(Host->GetControlRotation().Yaw, Row.Yaw, 0.2f) << Row.What;
		RemoveTarget(Target);
		Step();
	}

	ULockOnTargetComponent* Target = AddTargetAt(0.f);
	ASSERT_TRUE(LockOn->ChangeLockOnTo(Target, false));
	Step(20);
	ASSERT_TRUE(LockOn->IsLockInFinished());
	const float Before = Host->GetControlRotation().Yaw;
	Target->GetOwner()->SetActorLocation(View() + FRotator(0.f, 90.f, 0.f).Vector() * 2000.f);
	Step();
	EXPECT_NEAR(FRotator::NormalizeAxis(Host->GetControlRotation().Yaw - Before), 175.f * DeltaSeconds, 0.05f);
}

// Hybrid: a quick tap leaves the lock in place, a long hold ends it on release; a press while
// locked ends it in Toggle and Hybrid alike, while Hold ends it on every release.
TEST_F(FLockOnTest, EachStyleEndsTheLockOnItsOwnInput)
{
	AddTargetAt(0.f);
	Step(2);
	struct FRow
	{
		const TCHAR* What;
		ELockOnType Style;
		int32 HeldFrames;
		bool bLockedAfterRelease;
	};
	const FRow Rows[] = {
		{TEXT("hold, released at once"), ELockOnType::Hold, 18, false},
		{TEXT("toggle, held long"), ELockOnType::Toggle, 36, true},
		{TEXT("hybrid, released after 0.3 s"), ELockOnType::Hybrid, 18, true},
		{TEXT("hybrid, released after 0.6 s"), ELockOnType::Hybrid, 36, false},
	};
	for (const FRow& Row : Rows)
	{
		SetStyle(Row.Style);
		FLockOnTestAccess::Press(*LockOn);
		Step(Row.HeldFrames);
		ASSERT_TRUE(LockOn->IsLockedOnToTarget()) << Row.What;
		FLockOnTestAccess::Release(*LockOn);
		Step();
		EXPECT_EQ(LockOn->IsLockedOnToTarget(), Row.bLockedAfterRelease) << Row.What;
		if (Row.bLockedAfterRelease)
		{
			EXPECT_EQ(LockOn->WantsToLockOn(), Row.Style == ELockOnType::Toggle) << Row.What << ": a hybrid release clears the wish";
			FLockOnTestAccess::Press(*LockOn);
			EXPECT_FALSE(LockOn->IsLockedOnToTarget()) << Row.What << ": the next press ends it";
			FLockOnTestAccess::Release(*LockOn);
		}
		Step(2);
	}
}

// A wish with nothing under the crosshair gives up after 0.2 s; switching needs a lock and the
// camera lock.
TEST_F(FLockOnTest, AWishWithoutATargetGivesUpAndSwitchingNeedsALockAndTheCameraLock)
{
	FLockOnTestAccess::Press(*LockOn);
	Step(11);
	EXPECT_TRUE(LockOn->WantsToLockOn()) << "0.18 s";
	Step();
	EXPECT_FALSE(LockOn->WantsToLockOn()) << "0.2 s";

	ULockOnTargetComponent* Left = AddTargetAt(-3.f);
	ULockOnTargetComponent* Right = AddTargetAt(3.f);
	Step(2);
	LockOn->SwitchLockTargetRight();
	EXPECT_FALSE(LockOn->IsLockedOnToTarget()) << "nothing locked, nothing to switch";
	ASSERT_TRUE(LockOn->ChangeLockOnTo(Left, false));
	{
		TScopedTweakable<bool> NoCameraLock(LockOnTweakables::UseCameraLock, false);
		LockOn->SwitchLockTargetRight();
		EXPECT_EQ(LockOn->GetLockOnTarget(), Left) << "without the camera lock";
	}
	Step(2);
	LockOn->SwitchLockTargetRight();
	EXPECT_EQ(LockOn->GetLockOnTarget(), Right);
}

// Behind a wall the out-of-sight time grows; sight back within the second resets it, a whole
// second out of sight breaks the lock; 9,500 units away breaks it at once.
TEST_F(FLockOnTest, ALockBreaksAfterASecondOutOfSightOrBeyondTheBreakDistance)
{
	ULockOnTargetComponent* Target = AddTargetAt(0.f);
	ASSERT_TRUE(LockOn->ChangeLockOnTo(Target, false));
	Step(2);
	APlayerTestBlock* Wall = APlayerTestBlock::Spawn(World, View() + FVector(1000.f, 0.f, 0.f), FVector(20.f, 300.f, 300.f));
	Step(50);
	ASSERT_TRUE(LockOn->IsLockedOnToTarget()) << "0.83 s out of sight";
	Wall->SetActorLocation(Wall->GetActorLocation() + FVector(0.f, 0.f, 5000.f));
	Step(2);
	Wall->SetActorLocation(Wall->GetActorLocation() - FVector(0.f, 0.f, 5000.f));
	Step(59);
	EXPECT_TRUE(LockOn->IsLockedOnToTarget()) << "sight came back: the time started again";
	Step(2);
	EXPECT_FALSE(LockOn->IsLockedOnToTarget()) << "a whole second out of sight";
	Wall->Destroy();

	ASSERT_TRUE(LockOn->ChangeLockOnTo(Target, false));
	Target->GetOwner()->SetActorLocation(View() + FVector(9400.f, 0.f, 0.f));
	Step(2);
	EXPECT_TRUE(LockOn->IsLockedOnToTarget()) << "9,400 units";
	Target->GetOwner()->SetActorLocation(View() + FVector(9500.f, 0.f, 0.f));
	Step();
	EXPECT_FALSE(LockOn->IsLockedOnToTarget()) << "9,500 units";
}

// A locked target that goes away hands the lock to the best other target while the player still
// wants one; by default losing the target drops the wish.
TEST_F(FLockOnTest, ADestroyedTargetIsHandedOverOnlyWhileTheWishLasts)
{
	ULockOnTargetComponent* First = AddTargetAt(0.f);
	ULockOnTargetComponent* Second = AddTargetAt(2.f);
	Step(2);
	FLockOnTestAccess::Press(*LockOn);
	Step(2);
	ASSERT_TRUE(LockOn->IsLockedOnToTarget());
	ULockOnTargetComponent* Locked = LockOn->GetLockOnTarget();
	RemoveTarget(Locked);
	Step();
	EXPECT_FALSE(LockOn->IsLockedOnToTarget()) << "dropped";
	EXPECT_FALSE(LockOn->WantsToLockOn());

	TScopedTweakable<bool> KeepWish(LockOnTweakables::StopLockingWhenTargetLost, false);
	ULockOnTargetComponent* Other = Locked == First ? Second : First;
	ULockOnTargetComponent* Third = AddTargetAt(-2.f);
	Step(2);
	FLockOnTestAccess::Press(*LockOn);
	Step(2);
	ASSERT_TRUE(LockOn->IsLockedOnToTarget());
	Locked = LockOn->GetLockOnTarget();
	RemoveTarget(Locked);
	EXPECT_TRUE(LockOn->IsLockedOnToTarget()) << "handed over at once";
	EXPECT_NE(LockOn->GetLockOnTarget(), Locked);
	EXPECT_TRUE(LockOn->GetLockOnTarget() == Other || LockOn->GetLockOnTarget() == Third);
}
