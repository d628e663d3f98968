/*
 * Checks the answers of the enemy manager's spatial queries: nearest and nearby enemies,
 * destinations, cover spots, capsule overlaps and crossing paths. Enemies are placed so that they
 * stay put, and the expected results follow from their coordinates. No test steps the world, so
 * the manager has to know an enemy, a destination or a cover spot as soon as it is spawned or
 * added. The last test needs no world and runs two geometry helpers through tables.
 */
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MathUtil.h"

namespace
{
	class FEnemyRegistryTest : public FEnemyWorldTest
	{
	protected:
		// An enemy standing still where it is put: no gravity, no controller.
		AEnemyTestEnemy* Place(const FVector& Location)
		{
			AEnemyTestEnemy* Enemy = SpawnEnemy(Location, [](AEnemyTestEnemy* New) { New->AIControllerClass = nullptr; });
			Enemy->GetCharacterMovement()->GravityScale = 0.f;
			// The fixed radius of 30 and half height of 100 are what the overlap and path
			// distances in these tests are worked out from.
			Enemy->GetCapsuleComponent()->SetCapsuleSize(30.f, 100.f);
			return Enemy;
		}
	};
}

TEST_F(FEnemyRegistryTest, EmptyRegistryAnswersNeutrally)
{
	AEnemyManager* EnemyManager = Manager();
	EXPECT_EQ(EnemyManager->GetClosestEnemy(FVector::ZeroVector, false), nullptr);
	// With nothing to measure to, the distance is huge rather than 0, so a check for something
	// closer than a limit fails as it should.
	EXPECT_NEAR(EnemyManager->GetDistanceToNearestEnemyOrDestination(FVector::ZeroVector, nullptr), 1.8447e19f, 1e15f);
	EXPECT_FALSE(EnemyManager->HasNearbyEnemies(FVector::ZeroVector, 1000.f, 0, false)) << "no enemy in range, whatever MinCount";
	EXPECT_TRUE(EnemyManager->IsCoverLocationAvailable(FVector::ZeroVector));
}

TEST_F(FEnemyRegistryTest, NearestNearbyAndFilteredQueries)
{
	AEnemyManager* EnemyManager = Manager();
	AEnemyTestEnemy* Near = Place(FVector(100.f, 0.f, 0.f));
	AEnemyTestEnemy* Mid = Place(FVector(300.f, 0.f, 0.f));
	AEnemyTestEnemy* Far = Place(FVector(900.f, 0.f, 0.f));
	EXPECT_EQ(EnemyManager->GetClosestEnemy(FVector::ZeroVector, false), Near);
	EXPECT_TRUE(EnemyManager->HasNearbyEnemies(FVector::ZeroVector, 350.f, 0, false));
	// Within 350 units are the enemies at 100 and 300 but not the one at 900, so a minimum of 2 is
	// just met and 3 is not.
	EXPECT_TRUE(EnemyManager->HasNearbyEnemies(FVector::ZeroVector, 350.f, 2, false));
	EXPECT_FALSE(EnemyManager->HasNearbyEnemies(FVector::ZeroVector, 350.f, 3, false));
	const TArray<AEnemyBase*> Sorted = EnemyManager->GetNearbyEnemiesSorted(FVector(1000.f, 0.f, 0.f), 1000.f, nullptr, false);
	ASSERT_EQ(Sorted.Num(), 3);
	// Seen from x 1000 the distances are 100, 700 and 900, so the nearest comes first.
	EXPECT_EQ(Sorted[0], Far);
	EXPECT_EQ(Sorted[2], Near);
	EXPECT_EQ(EnemyManager->GetNearbyEnemies(FVector::ZeroVector, 400.f, Mid, false), TArray<AEnemyBase*>{Near});

	// Invulnerable, or not aim-assistable: out of the filtered answers.
	Near->GetHealthComponent()->SetInvulnerabilityTime(100.f, -1);
	Mid->GetLockOnTargetComponent()->bIsAimAssistable = false;
	EXPECT_EQ(EnemyManager->GetClosestEnemy(FVector::ZeroVector, true), Far);
	EXPECT_EQ(EnemyManager->GetNearbyEnemies(FVector::ZeroVector, 400.f, nullptr, true).Num(), 0);
	EXPECT_EQ(EnemyManager->GetNearbyEnemies(FVector::ZeroVector, 400.f, nullptr, false).Num(), 2);

	EnemyManager->AddDestinationLocation(Far, FVector(0.f, 50.f, 0.f));
	// Near is ignored and Mid is 300 away. Far itself is at 900, but its destination is only 50
	// away and decides the answer.
	EXPECT_NEAR(EnemyManager->GetDistanceToNearestEnemyOrDestination(FVector::ZeroVector, Near), 50.f, 1e-3f);
	EXPECT_TRUE(EnemyManager->IsLocationNearEnemyOrDestination(FVector::ZeroVector, 51.f, Near));
	EXPECT_FALSE(EnemyManager->IsLocationNearEnemyOrDestination(FVector::ZeroVector, 50.f, Near)) << "strictly closer";
}

TEST_F(FEnemyRegistryTest, CoverSpotsNeedFourHundredUnitsOfRoom)
{
	AEnemyManager* EnemyManager = Manager();
	AEnemyTestEnemy* Enemy = Place(FVector::ZeroVector);
	EnemyManager->AddCoverLocation(Enemy, FVector::ZeroVector);
	// A spot exactly 400 units from a taken one is still free; only closer ones are refused, until
	// the enemy holding it gives it up.
	EXPECT_TRUE(EnemyManager->IsCoverLocationAvailable(FVector(400.f, 0.f, 0.f)));
	EXPECT_FALSE(EnemyManager->IsCoverLocationAvailable(FVector(399.9f, 0.f, 0.f)));
	EnemyManager->RemoveCoverLocation(Enemy);
	EXPECT_TRUE(EnemyManager->IsCoverLocationAvailable(FVector(399.9f, 0.f, 0.f)));
}

TEST_F(FEnemyRegistryTest, ASphereOverlapsACapsuleByItsAxisSegment)
{
	AEnemyManager* EnemyManager = Manager();
	AEnemyTestEnemy* Enemy = Place(FVector(0.f, 0.f, 1000.f));
	const FVector Centre = Enemy->GetCapsuleComponent()->GetComponentLocation();
	TArray<AEnemyBase*> Touched;
	// The capsule's axis reaches 100 - 30 = 70 units up and down from the centre. A height of 50
	// is level with it, so only the 35 units sideways count.
	EnemyManager->GetEnemiesWhoseCapsuleOverlapsSphere(Centre + FVector(35.f, 0.f, 50.f), 10.f, Touched);
	EXPECT_EQ(Touched.Num(), 1) << "level with the axis: 35 < 30 + 10";
	Touched.Reset();
	// At height 90 the sphere is 20 above the axis's top: the root of 35 * 35 + 20 * 20 is about
	// 40.3, more than 30 + 10.
	EnemyManager->GetEnemiesWhoseCapsuleOverlapsSphere(Centre + FVector(35.f, 0.f, 90.f), 10.f, Touched);
	EXPECT_TRUE(Touched.IsEmpty()) << "about 40.3 from the axis's top";
}

TEST_F(FEnemyRegistryTest, PathsCrossStandingAndWalkingEnemies)
{
	AEnemyManager* EnemyManager = Manager();
	AEnemyTestEnemy* Walker = Place(FVector(0.f, 0.f, 2000.f));
	AEnemyTestEnemy* Standing = Place(FVector(1000.f, 40.f, 2000.f));
	// The walk passes the standing enemy at 40 units sideways, less than the two radii together,
	// 60. The opposite way leads away from it.
	EXPECT_TRUE(EnemyManager->DoesEnemyPathCrossAnotherEnemyPath(Walker, FVector(2000.f, 0.f, 2000.f)));
	EXPECT_FALSE(EnemyManager->DoesEnemyPathCrossAnotherEnemyPath(Walker, FVector(-2000.f, 0.f, 2000.f)));

	// Two enemies heading at each other along one corridor, still far apart.
	Standing->SetActorLocation(FVector(5000.f, 0.f, 2000.f));
	EnemyManager->AddDestinationLocation(Standing, FVector(3000.f, 0.f, 2000.f));
	// The other enemy's walk covers x 5000 to 3000 and this one 0 to 3500, so they share the
	// stretch from 3000 to 3500.
	EXPECT_TRUE(EnemyManager->DoesEnemyPathCrossAnotherEnemyPath(Walker, FVector(3500.f, 0.f, 2000.f)));
	EXPECT_FALSE(EnemyManager->DoesEnemyPathCrossAnotherEnemyPath(Walker, FVector(0.f, 3000.f, 2000.f)));
}

TEST(MathUtil, MapFloatRangeAndUprightCapsuleOverlapTables)
{
	// Values map linearly and are held to the output range: 8250 is half way from 1500 to 15000,
	// giving 1 + 0.5 * (0.2 - 1) = 0.6. The input range may run backwards. When it has no width, a
	// value below it gives OutMin and one above it OutMax.
	const struct
	{
		float Value, InMin, InMax, OutMin, OutMax, Expected;
	} Ranges[] = {
		{1000.f, 1500.f, 15000.f, 1.f, 0.2f, 1.f},
		{15000.f, 1500.f, 15000.f, 1.f, 0.2f, 0.2f},
		{8250.f, 1500.f, 15000.f, 1.f, 0.2f, 0.6f},
		{30000.f, 1500.f, 15000.f, 1.f, 0.2f, 0.2f},
		{5.f, 10.f, 0.f, 0.f, 1.f, 0.5f},
		{3.f, 5.f, 5.f, 1.f, 2.f, 1.f},
		{7.f, 5.f, 5.f, 1.f, 2.f, 2.f},
	};
	for (const auto& Case : Ranges)
	{
		EXPECT_NEAR(UMathUtil::MapFloatRange(Case.Value, Case.InMin, Case.InMax, Case.OutMin, Case.OutMax), Case.Expected, 1e-5f) << Case.Value;
	}
	// Capsules overlap when their axes are closer than the sum of the radii. In the diagonal case
	// the axes reach 70 each, leaving 170 - 140 = 30 in height and 50 sideways, about 58.3 against
	// 60. In the last case the half height is below the radius, so both act as spheres: 90 against
	// 100.
	const struct
	{
		FVector A;
		float RadiusA, HalfA;
		FVector B;
		float RadiusB, HalfB;
		bool bOverlap;
	} Capsules[] = {
		{FVector(0.f, 0.f, 0.f), 30.f, 100.f, FVector(59.f, 0.f, 0.f), 30.f, 100.f, true},
		{FVector(0.f, 0.f, 0.f), 30.f, 100.f, FVector(61.f, 0.f, 0.f), 30.f, 100.f, false},
		{FVector(0.f, 0.f, 0.f), 30.f, 100.f, FVector(0.f, 0.f, 199.f), 30.f, 100.f, true},
		{FVector(0.f, 0.f, 0.f), 30.f, 100.f, FVector(0.f, 0.f, 201.f), 30.f, 100.f, false},
		{FVector(0.f, 0.f, 0.f), 30.f, 100.f, FVector(50.f, 0.f, 170.f), 30.f, 100.f, true},
		{FVector(0.f, 0.f, 0.f), 50.f, 20.f, FVector(0.f, 0.f, 90.f), 50.f, 20.f, true},
	};
	for (const auto& Case : Capsules)
	{
		EXPECT_EQ(UMathUtil::DoUprightCapsulesOverlap(Case.A, Case.RadiusA, Case.HalfA, Case.B, Case.RadiusB, Case.HalfB), Case.bOverlap)
			<< *Case.B.ToString();
	}
}
