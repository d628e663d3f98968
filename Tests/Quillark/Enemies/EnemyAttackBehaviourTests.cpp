// The attack behaviours: the aim's drift, locks and pitch range, the turn, the fire behaviour's
// state machine in step with its animation request's segments, and the one-request behaviour; on
// one enemy with a gun in each of its first two slots and a scripted animation, facing a host player.
#include "EnemyWorldTest.h"

#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Animation/TrackedAnimActionInstances.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/Behaviors/BehaviorAimAtPlayer.h"
#include "Game/Enemies/Behaviors/BehaviorFireWeapon.h"
#include "Game/Enemies/Behaviors/BehaviorSendAnimationRequest.h"
#include "Game/Enemies/Behaviors/BehaviorTurnAtPlayer.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyFunctionLibrary.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponManagerComponent.h"

#include <gtest/gtest.h>

namespace
{
constexpr float AttackFrame = 1.f / 60.f;

class FEnemyAttackTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Player = PlaceHost(FVector(1000.f, 0.f, 100.f));
		Gun = World->SpawnActor<AEnemyTestRecordingGun>();
		Second = World->SpawnActor<AEnemyTestRecordingGun>();
		Enemy = SpawnEnemy(FVector::ZeroVector, [this](AEnemyTestEnemy* New) {
			New->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
			FEnemyWeaponInfo Info;
			Info.WeaponName = TEXT("Gun");
			New->GetWeaponManagerComponent()->AddReadyWeapon(Info, Gun);
			Info.WeaponName = TEXT("Second");
			New->GetWeaponManagerComponent()->AddReadyWeapon(Info, Second);
		});
		Controller = Enemy->GetEnemyController();
		ASSERT_NE(Controller, nullptr);
		ForceTarget(*Controller, Player);
		Gun->SetActorLocation(FVector(0.f, 0.f, 50.f));
	}

	template <typename T>
	T* MakeBehaviour()
	{
		T* Behaviour = NewObject<T>(Controller);
		Behaviour->RegisterEnemy(Controller, Enemy);
		return Behaviour;
	}

	void Segment(UBehaviorFireWeapon* Fire, EAnimationActionSegmentType Type) const
	{
		IAnimationRequestSource::Execute_OnRequestActionSegmentReached(Fire, nullptr, FTrackedAnimActionInstance_Base(), Type);
	}

	APlayerCharacter* Player = nullptr;
	AEnemyTestRecordingGun* Gun = nullptr;
	AEnemyTestRecordingGun* Second = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyControllerBase* Controller = nullptr;
};
}

// The aim drifts towards the target from the gun's exit, never past the pitch range; the locks
// keep the enemy's facing; a turning speed of 0 leaves the aim where it is.
TEST_F(FEnemyAttackTest, TheAimDriftsWithinItsPitchRangeAndItsLocksKeepTheFacing)
{
	UBehaviorAimAtPlayer* Aim = MakeBehaviour<UBehaviorAimAtPlayer>();
	Enemy->SetActorRotation(FRotator(0.f, 90.f, 0.f));

	// Both locks: the aim is the facing whatever the target does.
	Aim->bLockXY = true;
	Aim->bLockZ = true;
	Enemy->SetAimDirRot(FRotator(-30.f, 10.f, 0.f));
	Aim->Update(AttackFrame);
	EXPECT_TRUE(Enemy->GetAimDirRot().Equals(FRotator(0.f, 90.f, 0.f), 1e-3f));

	// No drift: only the clamp acts.
	Aim->bLockXY = false;
	Aim->bLockZ = false;
	Aim->TurningSpeed = 0.f;
	Enemy->SetAimDirRot(FRotator(20.f, 45.f, 0.f));
	Aim->Update(1.f);
	EXPECT_TRUE(Enemy->GetAimDirRot().Equals(FRotator(20.f, 45.f, 0.f), 1e-3f));
	const FEnemyRotationRequest* Request = Controller->GetEnemyRotationComponent()->FindRequest(EEnemyRotationSource::ERS_Aiming);
	ASSERT_NE(Request, nullptr);
	EXPECT_FLOAT_EQ(Request->Duration, 0.2f);

	// A target straight above the gun: the pitch rises update by update and stops at 45.
	Player->SetActorLocation(Gun->GetActorLocation() + FVector(0.f, 0.f, 2000.f));
	Aim->TurningSpeed = 10.f;
	Aim->ZAngleRange = {-90.f, 45.f};
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));
	float Pitch = 0.f;
	for (int32 Index = 0; Index < 60; ++Index)
	{
		Aim->Update(AttackFrame);
		EXPECT_GE(Enemy->GetAimDirRot().Pitch, Pitch - 1e-3f) << Index;
		Pitch = Enemy->GetAimDirRot().Pitch;
	}
	EXPECT_FLOAT_EQ(Pitch, 45.f);

	// Locked to the height of the facing, the aim only swings round.
	Player->SetActorLocation(FVector(1000.f, 0.f, 1000.f));
	Aim->bLockZ = true;
	Aim->ZAngleRange = {-90.f, 90.f};
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));
	Aim->Update(0.5f);
	EXPECT_NEAR(Enemy->GetAimDirRot().Pitch, 0.f, 1e-3f);
	EXPECT_LT(Enemy->GetAimDirRot().Yaw, 90.f);
	// Locked to the horizontal facing, it only pitches.
	Aim->bLockZ = false;
	Aim->bLockXY = true;
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));
	Aim->Update(0.5f);
	EXPECT_NEAR(Enemy->GetAimDirRot().Yaw, 90.f, 1e-2f);
	EXPECT_GT(Enemy->GetAimDirRot().Pitch, 1.f);
}

// With its bullets' speed the aim leads a moving target to where a bullet meets it; a target
// no bullet can catch is aimed at where it is.
TEST_F(FEnemyAttackTest, TheAimLeadsAMovingTargetByItsBulletsFlight)
{
	UBehaviorAimAtPlayer* Aim = MakeBehaviour<UBehaviorAimAtPlayer>();
	Aim->TurningSpeed = 1e6f;
	Aim->LeadProjectileSpeed = 2500.f;
	const FVector Origin = Gun->GetBulletOutLocation();
	Player->SetActorLocation(FVector(1000.f, 0.f, Origin.Z));
	struct FCase
	{
		const TCHAR* Name;
		FVector Velocity;
		bool bLeads;
	};
	const FCase Cases[] = {
		{TEXT("standing"), FVector::ZeroVector, false},
		{TEXT("running across"), FVector(0.f, 500.f, 0.f), true},
		{TEXT("dashing away faster than a bullet"), FVector(3000.f, 0.f, 0.f), false},
	};
	for (const FCase& Case : Cases)
	{
		// As the character's movement leaves it after a move.
		Player->GetRootComponent()->ComponentVelocity = Case.Velocity;
		FVector Meeting = Player->GetActorLocation();
		UEnemyFunctionLibrary::GetPredictiveProjectileDirection(Player->GetActorLocation(), Case.Velocity, Origin, 2500.f, Meeting);
		Enemy->SetAimDirRot(FRotator::ZeroRotator);
		Aim->Update(AttackFrame);
		const FVector Expected = ((Case.bLeads ? Meeting : Player->GetActorLocation()) - Origin).GetSafeNormal();
		EXPECT_TRUE(Enemy->GetAimDirRot().Vector().Equals(Expected, 1e-3f)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Enemy->GetAimDirRot().Yaw > 1.f, Case.bLeads) << TCHAR_TO_UTF8(Case.Name);
	}
}

TEST_F(FEnemyAttackTest, TheTurnAsksToFaceTheTarget)
{
	UBehaviorTurnAtPlayer* Turn = MakeBehaviour<UBehaviorTurnAtPlayer>();
	Turn->BehaviorSettings.RotationSource = EEnemyRotationSource::ERS_RootLookAt;
	Player->SetActorLocation(FVector(0.f, 1000.f, Enemy->GetActorLocation().Z));
	Turn->Update(AttackFrame);
	const FEnemyRotationRequest* Request = Controller->GetEnemyRotationComponent()->FindRequest(EEnemyRotationSource::ERS_RootLookAt);
	ASSERT_NE(Request, nullptr);
	EXPECT_NEAR(Request->Rotation.Yaw, 90.f, 1e-3f);
	EXPECT_FLOAT_EQ(Request->Duration, 0.25f);
}

// Synchronised to its animation, the fire behaviour keeps running while the request plays, fires
// through the action's active segment only, and ends with the request.
TEST_F(FEnemyAttackTest, ASynchronisedFireStartsAtTheActiveSegmentAndStopsAtRecovery)
{
	UBehaviorFireWeapon* Fire = MakeBehaviour<UBehaviorFireWeapon>();
	Fire->BehaviorSettings.AnimationRequest = MakeLongMontageRequest(*Enemy);
	Fire->BehaviorSettings.bAutoFireWeapon = true;
	ASSERT_TRUE(Fire->IsRunnableMaster());
	Fire->EnterRunning();
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::DrivenByAnimationRequest);
	EXPECT_EQ(Fire->GetBehaviorRunState(), EBehaviorRunState::KeepRunning);
	EXPECT_EQ(Fire->GetCurrentAnimationActionSegmentType(), EAnimationActionSegmentType::Invalid) << "no segment reached yet";
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_Attacking);
	EXPECT_EQ(Gun->Starts, 0) << "the animation decides";

	struct FCase
	{
		EAnimationActionSegmentType Segment;
		bool bFiring;
	};
	const FCase Cases[] = {
		{EAnimationActionSegmentType::ActionStartup, false},
		{EAnimationActionSegmentType::ActionActive, true},
		{EAnimationActionSegmentType::ActionRecovery, false},
	};
	for (const FCase& Case : Cases)
	{
		Segment(Fire, Case.Segment);
		EXPECT_EQ(Gun->bFiring, Case.bFiring) << static_cast<int32>(Case.Segment);
		EXPECT_EQ(Fire->GetCurrentAnimationActionSegmentType(), Case.Segment);
	}
	EXPECT_EQ(Gun->Starts, 1);

	IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Fire, nullptr, EAnimationRequestEventType::RequestFulfilled);
	EXPECT_EQ(Fire->GetBehaviorRunState(), EBehaviorRunState::Finished);
	Fire->ExitRunning();
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::None);
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking);
	EXPECT_FALSE(Gun->bFiring);

	// Without bAutoFireWeapon the segments never start the weapon.
	Fire->BehaviorSettings.bAutoFireWeapon = false;
	Fire->EnterRunning();
	Segment(Fire, EAnimationActionSegmentType::ActionActive);
	EXPECT_EQ(Gun->Starts, 1);
	Fire->ExitRunning();
}

// Without an accepted request the fire behaviour fires at once, unless a request is required:
// then it finishes without firing or announcing an attack.
TEST_F(FEnemyAttackTest, ARefusedRequestFiresAtOnceOrFinishesWhenOneIsRequired)
{
	UBehaviorFireWeapon* Fire = MakeBehaviour<UBehaviorFireWeapon>();
	// A descriptor without a description is refused.
	Fire->BehaviorSettings.bRequireAnimationRequest = true;
	Fire->EnterRunning();
	EXPECT_EQ(Fire->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::None);
	EXPECT_EQ(Gun->Starts, 0);
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking);
	Fire->ExitRunning();

	Fire->BehaviorSettings.bRequireAnimationRequest = false;
	Fire->EnterRunning();
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::AutoFiring);
	EXPECT_TRUE(Gun->bFiring);
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_Attacking);

	// Weapon usage switched off interrupts the firing; the runnable test then fails.
	Controller->SetControlFlags(static_cast<uint8>(ECharacterControlFlags::DisableWeaponUsage));
	Fire->Update(AttackFrame);
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::FiringInterrupted);
	EXPECT_FALSE(Gun->bFiring);
	EXPECT_FALSE(Fire->IsRunnableMaster());
	Fire->ExitRunning();
	Controller->SetControlFlags(0);
	EXPECT_TRUE(Fire->IsRunnableMaster());
}

// A weapon change while firing stops the old gun and starts the new one in the same call; before
// the behaviour has a controller it only stores the index.
TEST_F(FEnemyAttackTest, ChangingTheWeaponWhileFiringSwapsGunsAndWithoutAControllerOnlyStoresTheIndex)
{
	ASSERT_EQ(Enemy->GetWeaponManagerComponent()->GetWeapon(1), Second);
	UBehaviorFireWeapon* Fire = MakeBehaviour<UBehaviorFireWeapon>();
	Fire->EnterRunning();
	ASSERT_TRUE(Gun->bFiring);
	Fire->SetWeaponIndex(1);
	EXPECT_FALSE(Gun->bFiring);
	EXPECT_TRUE(Second->bFiring);
	EXPECT_EQ(Fire->GetBehaviorState(), EFireWeaponState::AutoFiring);
	Fire->ExitRunning();
	EXPECT_FALSE(Second->bFiring);

	UBehaviorFireWeapon* Unregistered = NewObject<UBehaviorFireWeapon>();
	Unregistered->SetWeaponIndex(3);
	EXPECT_EQ(Unregistered->BehaviorSettings.WeaponIndex, 3);
	EXPECT_FALSE(Unregistered->IsRunnableMaster());
}

// One request: running while it plays, finished as it ends, at once when refused or declined.
TEST_F(FEnemyAttackTest, TheAnimationRequestBehaviourRunsExactlyAsLongAsItsRequest)
{
	UBehaviorSendAnimationRequest* Send = MakeBehaviour<UBehaviorSendAnimationRequest>();
	Send->BehaviorSettings.Request = MakeLongMontageRequest(*Enemy);
	Send->EnterRunning();
	EXPECT_EQ(Send->GetBehaviorRunState(), EBehaviorRunState::KeepRunning);
	IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Send, nullptr, EAnimationRequestEventType::RequestBegan);
	EXPECT_EQ(Send->GetBehaviorRunState(), EBehaviorRunState::KeepRunning);
	IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Send, nullptr, EAnimationRequestEventType::RequestDeclined);
	EXPECT_EQ(Send->GetBehaviorRunState(), EBehaviorRunState::Finished) << "declined: finished in the same frame";
	Send->ExitRunning();

	Send->BehaviorSettings.Request = FAnimationRequestDescriptor();
	Send->EnterRunning();
	EXPECT_EQ(Send->GetBehaviorRunState(), EBehaviorRunState::Finished) << "refused";
	Send->ExitRunning();
}
