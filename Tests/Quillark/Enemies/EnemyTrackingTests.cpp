// The enemy controller's tracking of its target: the two sight sweeps, the player's camera angles
// and whether the player sees the enemy, facing, and lifting the perception's distance limit.
#include "EnemyWorldTest.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
// Stands the player 1000 units along +X from an enemy at the origin and makes that player the
// enemy's target, so the tests can compute wall heights, angles and distances from known places.
// The plain pointers are filled anew in each SetUp.
class FEnemyTrackingTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		// The base goes first: PlaceHost needs the host player and SpawnEnemy the world.
		FEnemyWorldTest::SetUp();
		Player = PlaceHost(FVector(1000.f, 0.f, 0.f));
		Enemy = SpawnEnemy();
		Controller = Enemy->GetEnemyController();
		ASSERT_NE(Controller, nullptr);
		// Sight lines start inside one capsule and end inside the other: both stay out of the
		// visibility channel, as pawns do in the game.
		Enemy->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
		Player->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
		ForceTarget(*Controller, Player);
	}

	void TearDown() override
	{
		// The console variable is global to the process, so the false that the sight test leaves
		// behind would otherwise reach the tests that run after it.
		EnemyConsoleVariables::CVarEnemyControllerAsyncTraces->Set(true);
		FEnemyWorldTest::TearDown();
	}

	APlayerCharacter* Player = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyControllerBase* Controller = nullptr;
};
}

// The rows share one world and no wall is removed, so their order matters: the clear row must come
// first and the fully blocked one last.
TEST_F(FEnemyTrackingTest, TheLateSweepsNeedBothLinesClearTheBlockingTestEither)
{
	FVector EnemyEyes;
	FVector PlayerEyes;
	FRotator Unused;
	Enemy->GetActorEyesViewPoint(EnemyEyes, Unused);
	Player->GetActorEyesViewPoint(PlayerEyes, Unused);
	// Halfway, the line to the eyes passes at the eyes' mean height and the line to the body lower.
	const float EyesLineZ = 0.5f * (EnemyEyes.Z + PlayerEyes.Z);
	const float BodyLineZ = 0.5f * (EnemyEyes.Z + Player->GetActorLocation().Z);
	// The sweeps' radius is 10: a thin wall 12 above the body line hides the eyes only.
	ASSERT_GT(EyesLineZ - BodyLineZ, 25.f) << "room for a wall between the two lines";
	// 12 exceeds the radius of 10, so the body sweep passes 2 under the wall. The eyes line lies
	// more than 25 above the body line, hence over 13 above the wall's bottom, and is blocked.
	const float WallBottom = BodyLineZ + 12.f;

	struct FCase
	{
		const TCHAR* Name;
		bool bAsync;
		bool bHideEyes;
		bool bHideAll;
		bool bVisible;
	};
	const FCase Cases[] = {
		{TEXT("late sweeps, clear"), true, false, false, true},
		{TEXT("late sweeps, eyes hidden"), true, true, false, false},
		{TEXT("blocking test, eyes hidden: the body shows"), false, true, false, true},
		{TEXT("blocking test, all hidden"), false, false, true, false},
	};
	for (const FCase& Case : Cases)
	{
		EnemyConsoleVariables::CVarEnemyControllerAsyncTraces->Set(Case.bAsync);
		if (Case.bHideEyes)
		{
			// The extent is a half size: centred 500 above WallBottom, the box reaches from
			// WallBottom to 1000 above it.
			SpawnWall(FVector(500.f, 0.f, WallBottom + 500.f), FVector(5.f, 200.f, 500.f));
		}
		if (Case.bHideAll)
		{
			SpawnWall(FVector(500.f, 0.f, 0.f), FVector(20.f, 200.f, 1000.f));
		}
		// The late sweeps' results arrive in a later frame than their request, so one step would
		// not be enough.
		Step(3);
		EXPECT_EQ(Controller->HasDirectSightToTarget(), Case.bVisible) << Case.Name;
		EXPECT_EQ(Controller->GetTimeSinceTargetWasDirectlyVisible() == 0.f, Case.bVisible) << Case.Name;
	}
}

TEST_F(FEnemyTrackingTest, TheCameraAnglesTellHowFarAndToWhichSideTheEnemyIsFromThePlayersView)
{
	Step();
	FVector Camera;
	FRotator View;
	Player->GetCameraTransform(Camera, View);
	// The table's angles are worked out for this view direction; with another one they would all
	// be wrong.
	ASSERT_TRUE(View.Vector().Equals(FVector(1.f, 0.f, 0.f), 1e-3f)) << "the player looks along +X";

	struct FCase
	{
		const TCHAR* Name;
		FVector Offset;
		float Angle;
		float Angle2D;
		bool bSeenByPlayer;
	};
	// The full angle has no sign, while the flat one is negative to the left. For the slight
	// offset, atan(0.1 / 1) is 5.71 degrees.
	const FCase Cases[] = {
		{TEXT("ahead"), FVector(1.f, 0.f, 0.f), 0.f, 0.f, true},
		{TEXT("to the right, clockwise from above"), FVector(0.f, 1.f, 0.f), 90.f, 90.f, false},
		{TEXT("to the left"), FVector(0.f, -1.f, 0.f), 90.f, -90.f, false},
		{TEXT("slightly right"), FVector(1.f, 0.1f, 0.f), 5.71f, 5.71f, true},
		{TEXT("straight above: no horizontal direction"), FVector(0.f, 0.f, 1.f), 90.f, 0.f, false},
	};
	for (const FCase& Case : Cases)
	{
		// Placed from the camera rather than the player's root, since the angles are measured from
		// there. Normalizing keeps every row 600 away, so only the direction differs.
		Enemy->SetActorLocation(Camera + Case.Offset.GetSafeNormal() * 600.f);
		EXPECT_NEAR(Controller->CalculatePlayerCameraToEnemyAngleDegrees(Player), Case.Angle, 0.05f) << Case.Name;
		EXPECT_NEAR(Controller->CalculatePlayerCameraToEnemyAngleDegrees2D(Player), Case.Angle2D, 0.05f) << Case.Name;
		// Only the controller is ticked: a step of the whole world could move the enemy or the
		// camera off the places just set.
		Controller->Tick(DeltaSeconds);
		EXPECT_EQ(Controller->GetIsVisibleByPlayer(), Case.bSeenByPlayer) << Case.Name;
		// Holds for the unseen rows because the first row, straight ahead, has already been seen.
		EXPECT_TRUE(Controller->GetHasEverBeenSeenByPlayer()) << Case.Name << ": once seen, always";
	}
	Enemy->SetActorLocation(Camera - FVector(600.f, 0.f, 0.f));
	// Directly behind, rounding decides between 180 and -180, so the sign is dropped.
	EXPECT_NEAR(FMath::Abs(Controller->CalculatePlayerCameraToEnemyAngleDegrees2D(Player)), 180.f, 0.05f) << "behind";
	EXPECT_EQ(Controller->CalculatePlayerCameraToEnemyAngleDegrees(nullptr), 0.f);
}

TEST_F(FEnemyTrackingTest, FacingComparesTheFlatDirectionToTheTargetWithTheTolerance)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector PlayerLocation;
		float Tolerance;
		bool bFacing;
	};
	// The rows fit a flat dot product of at least 1 - tolerance: to the side it is 0, which fails
	// against 0.5 and passes against 0; behind it is -1 and fails against 0.
	const FCase Cases[] = {
		{TEXT("straight ahead, far above"), FVector(1000.f, 0.f, 5000.f), 0.f, true},
		{TEXT("to the side, small tolerance"), FVector(0.f, 1000.f, 0.f), 0.5f, false},
		{TEXT("to the side, tolerance 1"), FVector(0.f, 1000.f, 0.f), 1.f, true},
		{TEXT("behind, tolerance 1"), FVector(-1000.f, 0.f, 0.f), 1.f, false},
	};
	Enemy->SetActorRotation(FRotator::ZeroRotator);
	for (const FCase& Case : Cases)
	{
		Player->SetActorLocation(Case.PlayerLocation);
		EXPECT_EQ(Controller->IsFacingPlayer(Case.Tolerance), Case.bFacing) << Case.Name;
	}
}

TEST_F(FEnemyTrackingTest, LiftingTheDistanceLimitReachesTheEnemiesWithinTheDistanceAndTheCallerItself)
{
	AEnemyTestEnemy* Near = SpawnEnemy(FVector(0.f, 900.f, 0.f));
	AEnemyTestEnemy* Far = SpawnEnemy(FVector(0.f, 1100.f, 0.f));
	for (AEnemyTestEnemy* Each : {Enemy, Near, Far})
	{
		// A common start of 500 lets the checks tell a lifted limit (-1) from an untouched one.
		Each->GetEnemyController()->GetEnemyPerceptionComponent()->ActivationDistance = 500.f;
	}
	Controller->DisablePerceptionDistanceLimitForNearbyEnemies(true, 1000.f);
	EXPECT_EQ(Controller->GetEnemyPerceptionComponent()->ActivationDistance, -1.f);
	EXPECT_EQ(Near->GetEnemyController()->GetEnemyPerceptionComponent()->ActivationDistance, -1.f);
	EXPECT_EQ(Far->GetEnemyController()->GetEnemyPerceptionComponent()->ActivationDistance, 500.f);
}
