/*
 * Checks where a bullet's straight path is predicted to end, how the threat manager holds and
 * fades its table of levels, and how the ring of markers around the player follows that table. A
 * test writes entries into the manager's feed and steps the world; the manager turns them into 90
 * levels, and the indicator on the player's pawn smooths these and derives its markers. The feed
 * stays in force until it is reset, so a level can be held over hundreds of frames with one write.
 * The manager is registered on the game state before an indicator is added, and an indicator gets
 * its meshes before it is registered.
 */
#include "EnemyWorldTest.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/ThreatIndicatorComponent.h"
#include "Game/Enemies/ThreatIndicatorTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UI/CorvainHUD.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	// One player with an indicator, a threat manager on the game state fed by the test.
	class FEnemyThreatIndicatorTest : public FEnemyWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			Player = PlaceHost(FVector::ZeroVector);
			Threats = NewObject<UEnemyTestThreatManager>(GameState());
			// A count other than 30, so the check of GetNumStep() shows that the configured value
			// has no effect.
			Threats->SetSteps(12);
			Threats->RegisterComponent();
		}

		virtual void TearDown() override
		{
			// Tests change tweakables through GetMutable(), and the registry outlives the test's
			// world. Without the reset, UseMeshes or VerticalOffsetUp would carry over into the
			// next test.
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FEnemyWorldTest::TearDown();
		}

		UThreatIndicatorComponent* AddIndicator(APawn* Pawn)
		{
			UThreatIndicatorComponent* Indicator = NewObject<UThreatIndicatorComponent>(Pawn);
			// Three separate empty meshes: the tests compare pointers to see which one a marker
			// took, so no two may be the same object.
			Indicator->IndicatorMesh = NewObject<UStaticMesh>();
			Indicator->IndicatorMeshPreparing = NewObject<UStaticMesh>();
			Indicator->IndicatorMeshAttacking = NewObject<UStaticMesh>();
			Indicator->AttachToComponent(Pawn->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
			Indicator->RegisterComponent();
			return Indicator;
		}

		APlayerCharacter* Player = nullptr;
		UEnemyTestThreatManager* Threats = nullptr;
	};
}

TEST(ThreatHelpers, ABulletPredictsWhereItsStraightPathEnds)
{
	struct FCase
	{
		const char* Name;
		float MaxDistance;
		float MaxLifeTime;
		float Age;
		FVector SpawnLocation;
		FVector Position;
		bool bLockedOn;
		bool bExpected;
		float ExpectedDistance;
		FVector ExpectedPoint;
	};
	// A MaxDistance of 0 sets no range limit, so the first row is time alone: (2 - 0.5) s x 1000 =
	// 1500. In the second, 1000 - 300 leaves 700, taken as a radius around the spawn point: the
	// path ends at x = 700, which is 400 ahead of the bullet. Its 20 s of life would reach much
	// farther, so the range decides.
	const FCase Cases[] = {
		{"its remaining life at its speed", 0.f, 2.f, 0.5f, FVector::ZeroVector, FVector::ZeroVector, false, true, 1500.f, FVector(1500.f, 0.f, 0.f)},
		{"the sphere of its remaining range", 1000.f, 20.f, 0.f, FVector::ZeroVector, FVector(300.f, 0.f, 0.f), false, true, 400.f, FVector(700.f, 0.f, 0.f)},
		{"a spent range ends where it is", 1000.f, 20.f, 0.f, FVector::ZeroVector, FVector(1200.f, 0.f, 0.f), false, true, 0.f, FVector(1200.f, 0.f, 0.f)},
		{"a locked-on bullet turns", 0.f, 2.f, 0.f, FVector::ZeroVector, FVector::ZeroVector, true, false, 0.f, FVector::ZeroVector},
		{"a range that is no number", NAN, 2.f, 0.f, FVector::ZeroVector, FVector::ZeroVector, false, false, 0.f, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FBulletInstance Bullet;
		Bullet.SpawnData.MaxDistance = Case.MaxDistance;
		Bullet.SpawnData.MaxLifeTime = Case.MaxLifeTime;
		Bullet.Age = Case.Age;
		Bullet.SpawnLocation = Case.SpawnLocation;
		Bullet.Position = Case.Position;
		Bullet.Direction = FVector(1.f, 0.f, 0.f);
		Bullet.Velocity = FVector(1000.f, 0.f, 0.f);
		Bullet.Flags = Case.bLockedOn ? FBulletInstance::Flag_LockedOn : 0;
		// Start values that no successful case expects, so an output left unwritten cannot pass
		// for a distance of 0.
		FVector Point = FVector(-1.f);
		float Distance = -1.f;
		EXPECT_EQ(Bullet.GetPredictedEndPoint(Point, Distance), Case.bExpected) << Case.Name;
		if (Case.bExpected)
		{
			EXPECT_NEAR(Distance, Case.ExpectedDistance, 1e-2f) << Case.Name;
			EXPECT_TRUE(Point.Equals(Case.ExpectedPoint, 1e-2f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Point.ToString());
		}
	}
	FBulletInstance Accelerating;
	Accelerating.Velocity = FVector(0.f, 100.f, 0.f);
	Accelerating.Acceleration = FVector(0.f, 0.f, -20.f);
	// Speed and acceleration add up as plain lengths although they are at right angles here: (20 +
	// 100) x 2 = 240, where the straight displacement would be about 204.
	EXPECT_FLOAT_EQ(Accelerating.GetTravelDistance(2.f), (20.f * 0.5f * 2.f + 100.f) * 2.f) << "magnitudes only";
}

TEST_F(FEnemyThreatIndicatorTest, TheManagerHasThirtySectorsInThreeBandsAndFadesOnlyWhenAskedTo)
{
	EXPECT_EQ(Threats->GetNumStep(), 30) << "whatever was configured";
	// One thirtieth of a full turn in radians, which is 12 degrees.
	EXPECT_FLOAT_EQ(Threats->GetAngleStep(), 0.20943951f);
	TArray<float> Zeros;
	Zeros.Init(0.f, 90);
	EXPECT_EQ(Threats->GetThreatLevels(), Zeros) << "90 zeros right after begin play";
	EXPECT_EQ(UThreatManager::Get(Player), Threats);

	// Entries 5 and 35 are the same sector in the first and second band (35 = 30 + 5), and each
	// keeps its own level.
	Threats->Feed = {{5, 0.8f}, {35, 1.f}};
	Step();
	EXPECT_FLOAT_EQ(Threats->GetThreatLevels()[5], 0.8f);
	EXPECT_FLOAT_EQ(Threats->GetThreatLevels()[35], 1.f);
	Threats->Feed.Reset();
	Step();
	EXPECT_EQ(Threats->GetThreatLevels()[5], 0.f) << "no fade delay: gone in the first empty frame";

	Threats->SetFadeOutDelay(0.5f);
	Threats->Feed = {{5, 0.8f}};
	Step();
	Threats->Feed.Reset();
	// 20 frames of 1/60 s are about 0.33 s, still inside the 0.5 s delay. The next 20 bring it to
	// about 0.67 s, so the fade is under way but not finished.
	Step(20);
	EXPECT_FLOAT_EQ(Threats->GetThreatLevels()[5], 0.8f) << "held until the delay has passed";
	Step(20);
	const float Fading = Threats->GetThreatLevels()[5];
	EXPECT_GT(Fading, 0.f);
	EXPECT_LT(Fading, 0.8f);
	Step(300);
	EXPECT_EQ(Threats->GetThreatLevels()[5], 0.f) << "below 1e-8 it is 0";
}

TEST_F(FEnemyThreatIndicatorTest, LevelsRiseTwiceAsFastAsTheyFallAndDecayOnceThePlayerIsDead)
{
	UThreatIndicatorComponent* Indicator = AddIndicator(Player);
	Step();
	ASSERT_EQ(Indicator->GetSmoothedLevels().Num(), 90);
	EXPECT_TRUE(Indicator->IsUsingAbsoluteRotation());
	Threats->Feed = {{0, 1.f}};
	Step();
	// The gap is 1 here and for the fall below, so the two can be compared: 8/60 = 0.1333 on the
	// way up, 4/60 = 0.0667 on the way down.
	EXPECT_NEAR(Indicator->GetSmoothedLevels()[0], 0.1333f, 1e-3f) << "0 to about 0.13 in one 1/60 s frame";
	Step(400);
	EXPECT_NEAR(Indicator->GetSmoothedLevels()[0], 1.f, 1e-4f);
	Threats->Feed.Reset();
	const float Before = Indicator->GetSmoothedLevels()[0];
	Step();
	EXPECT_NEAR(Before - Indicator->GetSmoothedLevels()[0], 0.0667f, 1e-3f) << "falling loses about 0.067 a frame";

	Threats->Feed = {{0, 1.f}};
	Step(400);
	// The feed still holds 1 at this point, so the fall that follows comes from the death and not
	// from a missing threat.
	Player->GetHealthComponent()->Die();
	ASSERT_FALSE(Player->GetHealthComponent()->IsAlive());
	Step(600);
	EXPECT_LT(Indicator->GetSmoothedLevels()[0], 1e-3f) << "a dead player's threats fade away";
}

TEST_F(FEnemyThreatIndicatorTest, MarkersTakeTheirMeshByLevelAndFadeOutAtOnceWhenTheHUDGoesOff)
{
	ThreatIndicatorTweakables::UseMeshes.GetMutable() = true;
	// The values sit on the limits: 0.19 is just under the preparing mesh, while exactly 0.2 and
	// exactly 0.7 already take the preparing and the attacking one. Sector 4 gets no entry and
	// stays hidden.
	Threats->Feed = {{0, 0.19f}, {1, 0.2f}, {2, 0.7f}, {3, 0.5f}};
	Step();
	UThreatIndicatorComponent* Indicator = AddIndicator(Player);
	Step();
	// A reference, not a copy, so the checks after later steps see the markers as they are then.
	const TArray<UThreatIndicatorComponent::FMarker>& Markers = Indicator->GetMarkers();
	ASSERT_EQ(Markers.Num(), 30);
	EXPECT_EQ(Markers[0].Mesh->GetStaticMesh(), Indicator->IndicatorMesh);
	EXPECT_EQ(Markers[1].Mesh->GetStaticMesh(), Indicator->IndicatorMeshPreparing);
	EXPECT_EQ(Markers[2].Mesh->GetStaticMesh(), Indicator->IndicatorMeshAttacking);
	EXPECT_EQ(Markers[4].State, UThreatIndicatorComponent::EMarkerState::Hidden);
	const FVector Expected = Indicator->GetComponentLocation() + FRotator(0.f, 12.f, 0.f).RotateVector(FVector(75.f, 0.f, 0.f));
	EXPECT_TRUE(Markers[1].Mesh->GetComponentLocation().Equals(Expected, 1e-2f)) << "sector 1 at 12 degrees on the circle";
	EXPECT_TRUE(Markers[1].Mesh->GetComponentScale().Equals(FVector(0.2f), 1e-4f));

	Indicator->IndicatorMeshAttacking = nullptr;
	// Add replaces the 0.5 already stored for sector 3. The new level passes 0.7, where the
	// attacking mesh would take over if there were one.
	Threats->Feed.Add(3, 0.8f);
	Step(200);
	EXPECT_GT(Indicator->GetSmoothedLevels()[3], 0.7f);
	EXPECT_EQ(Markers[3].Mesh->GetStaticMesh(), Indicator->IndicatorMeshPreparing) << "no attacking mesh: the preparing one stays";
	EXPECT_FLOAT_EQ(Markers[3].Opacity, 1.f);
	ASSERT_NE(Indicator->GetRing(), nullptr);
	EXPECT_EQ(Indicator->GetRing()->GetInstanceCount(), 100);
	EXPECT_TRUE(Indicator->GetRing()->IsVisible());

	APlayerController* Controller = Cast<APlayerController>(Player->GetController());
	Controller->ClientSetHUD(ACorvainHUD::StaticClass());
	ASSERT_NE(Controller->GetHUD<ACorvainHUD>(), nullptr);
	EXPECT_TRUE(Controller->GetHUD<ACorvainHUD>()->IsHUDEnabled());
	Controller->GetHUD<ACorvainHUD>()->bShowHUD = false;
	EXPECT_FALSE(Controller->GetHUD<ACorvainHUD>()->IsHUDEnabled());
	Step();
	EXPECT_FALSE(Indicator->IsVisible());
	EXPECT_FALSE(Markers[3].Mesh->IsVisible()) << "its children hide with it";
	// The opacity was 1 before this single step, so it is set to 0 outright and not faded down.
	EXPECT_EQ(Markers[3].Opacity, 0.f) << "no fading while hidden";
	EXPECT_FALSE(Indicator->GetRing()->IsVisible());
}

TEST_F(FEnemyThreatIndicatorTest, TheCircleRisesWithTheCameraPitchAndNothingShowsOnAPawnNoLocalPlayerControls)
{
	ThreatIndicatorTweakables::VerticalOffsetUp.GetMutable() = 100;
	UThreatIndicatorComponent* Indicator = AddIndicator(Player);
	// Half of the 100 set above at a pitch of 32.5, all of it at 60 and none at 10. The low pitch
	// comes last, so the offset also has to come back down.
	const TPair<float, float> Cases[] = {{32.5f, 50.f}, {60.f, 100.f}, {10.f, 0.f}};
	for (const TPair<float, float>& Case : Cases)
	{
		Player->GetController()->SetControlRotation(FRotator(Case.Key, 0.f, 0.f));
		Step(2);
		EXPECT_FLOAT_EQ(Indicator->GetVerticalOffset(), Case.Value) << "pitch " << Case.Key;
	}

	AEnemyTestEnemy* Other = SpawnEnemy(FVector(500.f, 0.f, 0.f));
	UThreatIndicatorComponent* Inert = AddIndicator(Other);
	Threats->Feed = {{0, 1.f}};
	Step(5);
	// The enemy's pawn has no local player, so its indicator never sets up its levels or its ring,
	// even with a threat in the table.
	EXPECT_TRUE(Inert->GetSmoothedLevels().IsEmpty());
	EXPECT_EQ(Inert->GetRing(), nullptr);
}
