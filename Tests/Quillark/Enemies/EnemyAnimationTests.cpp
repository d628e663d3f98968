// The enemy animation's hit-reaction intensity and tick option by the camera's distance, and the
// notify windows that fire a weapon, start a threat and simulate physics; on enemies placed
// along the host camera's +X.
#include "EnemyAnimTestTypes.h"
#include "EnemyWorldTest.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/ActorRenderTime.h"
#include "Game/Animation/AnimNotifyState_FireWeapon.h"
#include "Game/Animation/AnimNotifyState_SimulatePhysics.h"
#include "Game/Animation/AnimNotifyState_Threat.h"
#include "Game/Enemies/ThreatComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/Character.h"

#include <gtest/gtest.h>

namespace
{
using EOption = EVisibilityBasedAnimTickOption;

// Puts one enemy 1000 units in front of the host's camera, with a recording gun under the name the
// fire window looks up and an animation instance whose calculations the tests call directly.
class FEnemyAnimationTest : public FEnemyWorldTest
{
protected:
	// The order matters: the player is placed and the world stepped before the camera is read, and
	// the enemy's position is built from that camera. The assertions are fatal because a failed
	// SetUp keeps the test body, which uses these pointers unchecked, from running.
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Player = PlaceHost(FVector(0.f, 0.f, 100.f));
		Step();
		FRotator Rotation;
		Player->GetCameraTransform(Camera, Rotation);
		Gun = World->SpawnActor<AEnemyTestRecordingGun>();
		Enemy = SpawnEnemy(Camera + FVector(1000.f, 0.f, 0.f),
			[](AEnemyTestEnemy* New) { New->GetMesh()->SetAnimInstanceClass(UEnemyTestAnimInstance::StaticClass()); });
		FEnemyWeaponInfo Info;
		Info.WeaponName = TEXT("Volley");
		Info.WeaponType = AEnemyTestRecordingGun::StaticClass();
		ASSERT_EQ(Enemy->GetWeaponManagerComponent()->AddReadyWeapon(Info, Gun), 0);
		Anim = Cast<UEnemyTestAnimInstance>(Enemy->GetMesh()->GetAnimInstance());
		ASSERT_NE(Anim, nullptr);
		ASSERT_EQ(Anim->EnemyCharacter, Enemy);
	}

	// The enemy Distance from the camera along +X.
	void PlaceAt(float Distance) { Enemy->SetActorLocation(Camera + FVector(Distance, 0.f, 0.f)); }

	// Evaluates at once instead of waiting for the enemy's next frame. The enemy stays at Distance
	// afterwards, so later steps start from the last distance asked for.
	EOption OptionAt(float Distance)
	{
		PlaceAt(Distance);
		Anim->EvaluateOptimization();
		return Enemy->GetMesh()->VisibilityBasedAnimTickOption;
	}

	APlayerCharacter* Player = nullptr;
	FVector Camera = FVector::ZeroVector;
	AEnemyTestRecordingGun* Gun = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	UEnemyTestAnimInstance* Anim = nullptr;
};
}

TEST_F(FEnemyAnimationTest, HitReactionsWeakenTowardsTheCameraAlongTheDistanceRange)
{
	struct FCase
	{
		FMinMaxFloat Values;
		FMinMaxFloat Distances;
		float Distance;
		float Expected;
	};
	// The distance's share of its range, held between 0 and 1, picks the value: 2500 of 5000 gives
	// 0.5, and 6000 gives 1 rather than 1.2. Equal values give 0.7 wherever the enemy stands. The
	// reversed range gives (1000 - 5000) / (0 - 5000) = 0.8.
	const FCase Cases[] = {
		{{0.f, 1.f}, {0.f, 5000.f}, 2500.f, 0.5f},
		{{0.f, 1.f}, {0.f, 5000.f}, 6000.f, 1.f},
		{{0.f, 1.f}, {0.f, 5000.f}, 0.f, 0.f},
		{{0.7f, 0.7f}, {0.f, 5000.f}, 2500.f, 0.7f},
		// Ends given the other way round read the same formula.
		{{0.f, 1.f}, {5000.f, 0.f}, 1000.f, 0.8f},
		// An empty range is a step at its distance, never 0/0.
		{{0.f, 1.f}, {300.f, 300.f}, 299.f, 0.f},
		{{0.f, 1.f}, {300.f, 300.f}, 300.f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		Anim->HitReactionIntensity_ValueRange = Case.Values;
		Anim->HitReactionIntensity_DistanceRange = Case.Distances;
		PlaceAt(Case.Distance);
		Anim->Calculate();
		EXPECT_NEAR(Anim->HitReactionIntensity, Case.Expected, 1e-4f) << "at " << Case.Distance;
	}

	// Without a possessed player there is no camera to measure from, and the reaction is expected
	// at full strength.
	Host->UnPossess();
	Anim->Calculate();
	EXPECT_FLOAT_EQ(Anim->HitReactionIntensity, 1.f) << "no local player";
}

TEST_F(FEnemyAnimationTest, UnseenFarEnemiesTakeTheOptimisedOptionAndCinematicOnesAnimateFully)
{
	// The optimised option is set to one that differs from the normal
	// OnlyTickMontagesWhenNotRendered, so the two outcomes can be told apart. 599 and 601 then
	// bracket the distance at which the choice changes.
	Anim->AnimTickWhenOptimized = EOption::OnlyTickPoseWhenRendered;
	EXPECT_EQ(OptionAt(599.f), EOption::OnlyTickMontagesWhenNotRendered);
	EXPECT_EQ(OptionAt(601.f), EOption::OnlyTickPoseWhenRendered);

	// Distance alone does not decide. At 5000 an enemy drawn this moment keeps the normal option,
	// and one last drawn 0.3 s ago counts as unseen. That older time stays in force for the checks
	// below.
	ActorRenderTime::SetLastRenderTime(Enemy, World->GetTimeSeconds());
	EXPECT_EQ(OptionAt(5000.f), EOption::OnlyTickMontagesWhenNotRendered) << "drawn just now";
	ActorRenderTime::SetLastRenderTime(Enemy, World->GetTimeSeconds() - 0.3);
	EXPECT_EQ(OptionAt(5000.f), EOption::OnlyTickPoseWhenRendered) << "drawn too long ago";

	// The enemy is still far and unseen here, so full animation can come only from the request. It
	// is cleared again so that the cinematic checks do not pass because of it.
	Anim->SetHasActiveRequest(true);
	EXPECT_EQ(OptionAt(5000.f), EOption::AlwaysTickPoseAndRefreshBones) << "a request plays";
	Anim->SetHasActiveRequest(false);

	// Cinematic mode and the tag are both needed: the mode alone leaves the optimised option. The
	// tag stays on the enemy, so the mode must be switched off before the last check.
	Player->SetCinematicMode(true, false);
	EXPECT_EQ(OptionAt(5000.f), EOption::OnlyTickPoseWhenRendered) << "not a cinematic enemy";
	Enemy->Tags.Add(TEXT("CinematicEnemy"));
	EXPECT_EQ(OptionAt(5000.f), EOption::AlwaysTickPoseAndRefreshBones);
	Player->SetCinematicMode(false, false);

	// The enemy's own frame asks for the choice.
	PlaceAt(601.f);
	// Starts from an option other than the expected one, and moves the enemy with PlaceAt because
	// OptionAt would evaluate by itself. Only an evaluation made during Step can then change the
	// value.
	Enemy->GetMesh()->VisibilityBasedAnimTickOption = EOption::AlwaysTickPose;
	Step();
	EXPECT_EQ(Enemy->GetMesh()->VisibilityBasedAnimTickOption, EOption::OnlyTickPoseWhenRendered);
}

TEST_F(FEnemyAnimationTest, AFireWindowFiresTheNamedWeaponOfALiveEnemyOnly)
{
	UAnimNotifyState_FireWeapon* Window = NewObject<UAnimNotifyState_FireWeapon>();
	Window->WeaponName = TEXT("Volley");
	// The mesh is the window's only link to the enemy; the animation argument is null throughout.
	// The gun counts starts and stops apart, so a begin or an end acting twice would show.
	Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.f);
	EXPECT_EQ(Gun->Starts, 1);
	Window->NotifyEnd(Enemy->GetMesh(), nullptr);
	EXPECT_EQ(Gun->Stops, 1);

	// With no weapon of that name neither call may fall back on another one: an end that stopped
	// whatever gun the enemy holds would raise Stops to 2.
	Window->WeaponName = TEXT("Missing");
	Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.f);
	Window->NotifyEnd(Enemy->GetMesh(), nullptr);
	EXPECT_EQ(Gun->Starts, 1) << "a name the enemy lacks";
	EXPECT_EQ(Gun->Stops, 1);

	// A prop and the player carry meshes too.
	Window->WeaponName = TEXT("Volley");
	AActor* Prop = World->SpawnActor<AActor>();
	USkeletalMeshComponent* PropMesh = NewObject<USkeletalMeshComponent>(Prop);
	PropMesh->RegisterComponent();
	// Each mesh goes through both calls, since an end can arrive for an owner that is no enemy
	// just as a begin can. The cast gives the null entry the same type as the others, without
	// which the list's type could not be deduced.
	for (USkeletalMeshComponent* Mesh : {PropMesh, Player->GetMesh(), static_cast<USkeletalMeshComponent*>(nullptr)})
	{
		Window->NotifyBegin(Mesh, nullptr, 1.f);
		Window->NotifyEnd(Mesh, nullptr);
	}
	EXPECT_EQ(Gun->Starts, 1);
	EXPECT_EQ(Gun->Stops, 1);
}

TEST_F(FEnemyAnimationTest, AThreatWindowOutlastsItselfByATenthAndPhysicsWindowsToggleTheirBodies)
{
	// The threat lasts 0.1 s longer than its window: 1.5 s gives 1.6 s. The cached component is
	// the enemy's own, not one made for the notify.
	UAnimNotifyState_Threat* Threat = NewObject<UAnimNotifyState_Threat>();
	Threat->ThreatType = EThreatType::BULLET;
	Threat->NotifyBegin(Enemy->GetMesh(), nullptr, 1.5f);
	ASSERT_NE(Threat->CachedThreatComponent, nullptr);
	EXPECT_EQ(Threat->CachedThreatComponent, Enemy->FindComponentByClass<UThreatComponent>());
	EXPECT_NEAR(Threat->CachedThreatComponent->GetDuration(), 1.6f, 1e-5f);
	// A begin without a mesh must clear the cache, or the notify would go on holding the component
	// of the enemy it served before.
	Threat->NotifyBegin(nullptr, nullptr, 1.5f);
	EXPECT_EQ(Threat->CachedThreatComponent, nullptr) << "no owner";

	UAnimNotifyState_SimulatePhysics* Physics = NewObject<UAnimNotifyState_SimulatePhysics>();
	USkeletalMeshComponent* Mesh = Enemy->GetMesh();
	// Checks just the newest entry of the mesh's call log, so it has to run directly after the
	// notify it tests. A failed ASSERT leaves this lambda only; the test goes on.
	const auto ExpectLastCall = [Mesh](ESkeletalMeshPhysicsCallKind Kind, const TCHAR* Bone, bool bSimulate) {
		ASSERT_FALSE(Mesh->GetPhysicsCalls().IsEmpty());
		const FSkeletalMeshPhysicsCall& Call = Mesh->GetPhysicsCalls().Last();
		EXPECT_EQ(Call.Kind, Kind);
		EXPECT_EQ(Call.BoneName, FName(Bone));
		EXPECT_EQ(Call.bFlag, bSimulate);
	};
	// With no root bone set the window switches the whole mesh and the log shows the bone as None.
	// Naming a bone selects the other kind of call, for the bodies below it. Begin passes true and
	// End false in both cases.
	Physics->NotifyBegin(Mesh, nullptr, 1.f);
	ExpectLastCall(ESkeletalMeshPhysicsCallKind::SimulatePhysics, TEXT("None"), true);
	Physics->NotifyEnd(Mesh, nullptr);
	ExpectLastCall(ESkeletalMeshPhysicsCallKind::SimulatePhysics, TEXT("None"), false);
	Physics->RootBoneToSimulate = TEXT("spine");
	Physics->NotifyBegin(Mesh, nullptr, 1.f);
	ExpectLastCall(ESkeletalMeshPhysicsCallKind::SimulateBodiesBelow, TEXT("spine"), true);
	Physics->NotifyEnd(Mesh, nullptr);
	ExpectLastCall(ESkeletalMeshPhysicsCallKind::SimulateBodiesBelow, TEXT("spine"), false);
}
