#include "EnemyWorldTest.h"

#include "AkComponent.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "Private/ReflectionRegistry.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	class FEnemyTickStepTest : public FEnemyWorldTest
	{
	protected:
		virtual void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FEnemyWorldTest::TearDown();
		}
	};
}

// The touch-damage override counts down by the frame time while it is 0 or more, then stays.
TEST_F(FEnemyTickStepTest, TheTouchDamageOverrideCountsDownUntilItRunsOut)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	EXPECT_EQ(Enemy->GetTouchDamageSettings().AllowDamageOverrideTimer, -1.f);
	Enemy->OverrideAllowTouchDamage(0.05f);
	const float Expected[] = {0.03f, 0.01f, -0.01f, -0.01f};
	for (const float Timer : Expected)
	{
		Enemy->Tick(0.02f);
		EXPECT_NEAR(Enemy->GetTouchDamageSettings().AllowDamageOverrideTimer, Timer, 1e-5f);
	}
}

TEST_F(FEnemyTickStepTest, TheFullTickGivesTheSoundsTheEnemysSpeedAndOcclusionInterval)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	EnemyTweakables::AudioOcclusionRefreshInterval.GetMutable() = 0.5f;
	Enemy->GetRootComponent()->ComponentVelocity = FVector(300.f, 400.f, 0.f);
	Enemy->Tick(DeltaSeconds);
	const float* Speed = Enemy->GetSoundsComponent()->FindRTPCValue(TEXT("Enemy_Velocity"));
	ASSERT_NE(Speed, nullptr);
	EXPECT_NEAR(*Speed, 500.f, 1e-3f);
	EXPECT_EQ(Enemy->GetSoundsComponent()->OcclusionRefreshInterval, 0.5f);
}

// The forced aim follows the controller's target (the current target without a controller);
// while a weapon fires the aim points from that weapon to it, otherwise it is the aim direction.
TEST_F(FEnemyTickStepTest, AForcedWeaponAimFollowsTheTargetAndAimsTheFiringWeaponAtIt)
{
	APlayerCharacter* Player = PlaceHost(FVector(1000.f, 1000.f, 0.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->SetAimDirRot(FRotator(0.f, 45.f, 0.f));
	Enemy->bForceWeaponAimAtTarget_Enabled = true;
	Enemy->Tick(DeltaSeconds);
	EXPECT_EQ(Enemy->ForceWeaponAimAtTarget_CurrentTarget, FVector::ZeroVector) << "no target yet";

	ASSERT_NE(Enemy->GetEnemyController(), nullptr);
	ForceTarget(*Enemy->GetEnemyController(), Player);
	Enemy->Tick(DeltaSeconds);
	EXPECT_EQ(Enemy->ForceWeaponAimAtTarget_CurrentTarget, Player->GetActorLocation());

	AEnemyTestGun* Gun = World->SpawnActor<AEnemyTestGun>();
	Gun->SetActorLocation(FVector(1000.f, 0.f, 0.f));
	Enemy->GetWeaponManagerComponent()->AddReadyWeapon(FEnemyWeaponInfo(), Gun);
	EXPECT_EQ(Enemy->GetAimDirRot(), FRotator(0.f, 45.f, 0.f)) << "no weapon fires";
	Gun->bFiring = true;
	EXPECT_NEAR(Enemy->GetAimDirRot().Yaw, 90.f, 1e-3f);
	Enemy->bForceWeaponAimAtTarget_Enabled = false;
	EXPECT_EQ(Enemy->GetAimDirRot(), FRotator(0.f, 45.f, 0.f));

	// Without tracking the point stays where it was; without a controller the current target leads.
	Enemy->bForceWeaponAimAtTarget_Enabled = true;
	Enemy->bForceWeaponAimAtTarget_TrackingTarget = false;
	Player->SetActorLocation(FVector(2000.f, 0.f, 0.f));
	Enemy->Tick(DeltaSeconds);
	EXPECT_EQ(Enemy->ForceWeaponAimAtTarget_CurrentTarget, FVector(1000.f, 1000.f, 0.f));
	Enemy->bForceWeaponAimAtTarget_TrackingTarget = true;
	Enemy->GetController()->UnPossess();
	Enemy->SetCurrentTarget(Player);
	Enemy->Tick(DeltaSeconds);
	EXPECT_EQ(Enemy->ForceWeaponAimAtTarget_CurrentTarget, FVector(2000.f, 0.f, 0.f));
}

// Only an enemy whose land movement is nav-walking and that walks on the ground is switched: to
// nav-walking while the navigation lies under it and no animation request moves it, to walking
// otherwise.
TEST_F(FEnemyTickStepTest, TheNavWalkingSwitchFollowsTheNavigationUnderTheEnemyAndItsAnimationRequests)
{
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
	World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
	UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
	// An animation that takes the request and answers it with a montage action, which keeps it
	// active.
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* Spawned) { Spawned->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass()); });
	UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	const float StandZ = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	const FAnimationRequestDescriptor Request = MakeLongMontageRequest(*Enemy);
	UAnimRequestDescriptionData_Base* Action = Request.DescriptionData;

	struct FCase
	{
		const TCHAR* Name;
		EMovementMode Default;
		EMovementMode Before;
		bool bManaged;
		bool bOnNavigation;
		bool bRequest;
		EMovementMode Expected;
	};
	const FCase Cases[] = {
		{TEXT("walking by default: left alone"), MOVE_Walking, MOVE_Walking, true, true, false, MOVE_Walking},
		{TEXT("on the navigation"), MOVE_NavWalking, MOVE_Walking, true, true, false, MOVE_NavWalking},
		{TEXT("an animation request moves it"), MOVE_NavWalking, MOVE_NavWalking, true, true, true, MOVE_Walking},
		{TEXT("off the navigation"), MOVE_NavWalking, MOVE_NavWalking, true, false, false, MOVE_Walking},
		{TEXT("not managed"), MOVE_NavWalking, MOVE_Walking, false, true, false, MOVE_Walking},
		{TEXT("in the air"), MOVE_NavWalking, MOVE_Falling, true, true, false, MOVE_Falling},
	};
	for (const FCase& Case : Cases)
	{
		// Away from the host standing at the origin, whose capsule the navigation goes round.
		Enemy->SetActorLocation(FVector(Case.bOnNavigation ? 1000.f : 5000.f, 1000.f, StandZ));
		Enemy->bAutoManageNavMovementMode = Case.bManaged;
		Movement->DefaultLandMovementMode = Case.Default;
		Movement->MovementMode = Case.Before;
		UAnimationMessagingComponent* Messaging = Enemy->GetAnimationMessagingComponent();
		if (Case.bRequest)
		{
			ASSERT_TRUE(Messaging->AddAnimationRequestFromDescriptor(Enemy, Request, false));
			// The queue starts it at its next tick.
			Messaging->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
			ASSERT_TRUE(Messaging->HasActiveRequest());
		}
		Enemy->Tick(DeltaSeconds);
		EXPECT_EQ(Movement->MovementMode.GetValue(), Case.Expected) << Case.Name;
		Messaging->RemoveAnimationRequest(Action, Enemy, true);
	}
}

// Only the sand flyer's class follows the controller's desired rotation, and only while the
// tweakable allows it.
TEST_F(FEnemyTickStepTest, TheSandFlyerFollowsTheControllersDesiredRotationWhileTheTweakableAllowsIt)
{
	UClass* SandFlyer = UE::CoreUObject::Private::CreateContentClass(AEnemyTestEnemy::StaticClass(), GetTransientPackage(), TEXT("BP_SandFlyer_C"));
	ASSERT_NE(SandFlyer, nullptr);
	const AEnemyTestEnemy* Flyer = SpawnEnemy(FVector::ZeroVector, nullptr, SandFlyer);
	EXPECT_TRUE(Flyer->IsControllerDesiredRotationHackActive());
	EXPECT_TRUE(Flyer->GetCharacterMovement()->bUseControllerDesiredRotation);
	EXPECT_FALSE(Flyer->GetCharacterMovement()->bOrientRotationToMovement);

	const AEnemyTestEnemy* Other = SpawnEnemy();
	EXPECT_FALSE(Other->IsControllerDesiredRotationHackActive());
	EXPECT_FALSE(Other->GetCharacterMovement()->bUseControllerDesiredRotation);

	EnemyTweakables::AllowUseControllerDesiredRotationHack.GetMutable() = false;
	const AEnemyTestEnemy* Forbidden = SpawnEnemy(FVector::ZeroVector, nullptr, SandFlyer);
	EXPECT_FALSE(Forbidden->IsControllerDesiredRotationHackActive());
	EXPECT_FALSE(Forbidden->GetCharacterMovement()->bUseControllerDesiredRotation);
}
