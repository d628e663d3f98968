#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "CorvainGameState.h"
#include "ZRNGameBlueprintLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/LightningGeneratorComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "LightningTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	/*
	 * A shelter world in the tower mode, its biome running on a map 60,000 wide and 3,000 high:
	 * with the default cells (half size 5,000, clear height 1,000) a grid of 10 x 10 cells whose
	 * band runs from 1,000 to 2,000. One room, 10,000 square at the grid's low corner, reaches
	 * 1,500 and leaves the four cells it touches without enough clear height.
	 */
	class FLightningGeneratorTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_LightningTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			Ingame->MapData->MapBounds = FBox(FVector(0.f, 0.f, 0.f), FVector(60000.f, 60000.f, 3000.f));
			FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
			Room.Collision.Tris = FCollisionMesh::BoxTriangles(FBox(FVector(1000.f, 1000.f, 0.f), FVector(11000.f, 11000.f, 1500.f)));
			Ingame->AddToRoot();
			Rooted.Add(Ingame);
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
			Biomes()->SetRestartBiomeConfig(MakeConfig(EBiome::TimelessTower));
			Biomes()->SetCurrentBiomeState(EBiomeState::Running);

			Listener = NewObject<ULightningTestListener>(GetTransientPackage());
			Listener->AddToRoot();
			Rooted.Add(Listener);
			AActor* Owner = World->SpawnActor<AActor>();
			Lightning = NewObject<ULightningGeneratorComponent>(Owner, TEXT("Lightning"));
			Lightning->LightningActorClass = ALightningTestBolt::StaticClass();
			Lightning->OnLightningGenerated.AddUniqueDynamic(Listener, &ULightningTestListener::HandleStrike);
			Lightning->RegisterComponent();
			// The player in the middle of the grid, looking along +X.
			Place(FVector(30000.f, 30000.f, 1500.f), 0.f);
		}

		void TearDown() override
		{
			Biomes()->SetRestartBiomeConfig(nullptr);
			FBiomeWorldTest::TearDown();
		}

		void Place(const FVector& Location, float Yaw)
		{
			Host->GetPawn()->SetActorLocationAndRotation(Location, FRotator(0.f, Yaw, 0.f));
			Host->SetControlRotation(FRotator(0.f, Yaw, 0.f));
			Step();
		}

		void SetPhase(int32 Phase) { UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), Phase); }

		// Ticks the generator by its own steps of 1/15 s until the time has passed.
		void Run(float Seconds)
		{
			for (float Time = 0.f; Time < Seconds; Time += 1.f / 15.f)
			{
				Step(4);
			}
		}

		ULevelGenMapIngame* Ingame = nullptr;
		ULightningTestListener* Listener = nullptr;
		ULightningGeneratorComponent* Lightning = nullptr;
	};

	struct FIntervalCase
	{
		int32 Phase;
		float Min;
		float Max;
	};
}

TEST_F(FLightningGeneratorTest, OutsideTheTowerOrBelowTheActivePhaseNoGridIsBuilt)
{
	Biomes()->SetRestartBiomeConfig(nullptr);
	SetPhase(2);
	Run(2.f);
	EXPECT_EQ(Lightning->GetPhase(), -1);
	EXPECT_TRUE(Lightning->GetVolumes().IsEmpty());

	Biomes()->SetRestartBiomeConfig(MakeConfig(EBiome::TimelessTower));
	Lightning->MinActivePhase = 2;
	SetPhase(1);
	Run(2.f);
	EXPECT_EQ(Lightning->GetPhase(), 1);
	EXPECT_TRUE(Lightning->GetVolumes().IsEmpty());
	EXPECT_TRUE(Listener->Intervals.IsEmpty());
}

// One row a tick; the cells the room rises into lack clear height.
TEST_F(FLightningGeneratorTest, TheGridIsBuiltARowATickAboveTheRooms)
{
	SetPhase(1);
	Run(0.1f);
	EXPECT_TRUE(Lightning->IsBuildingGrid());
	Run(1.f);
	EXPECT_FALSE(Lightning->IsBuildingGrid());
	EXPECT_EQ(Lightning->GetNumColumns(), 10);
	EXPECT_EQ(Lightning->GetNumRows(), 10);
	ASSERT_EQ(Lightning->GetVolumes().Num(), 96);
	for (const ULightningGeneratorComponent::FLightningVolume& Volume : Lightning->GetVolumes())
	{
		EXPECT_FALSE(Volume.Center.X < 15000.f && Volume.Center.Y < 15000.f) << *Volume.Center.ToString();
		EXPECT_FLOAT_EQ(Volume.Center.Z, 1500.f);
		EXPECT_FLOAT_EQ(Volume.Extent.Z, 1000.f);
	}
}

TEST_F(FLightningGeneratorTest, StrikesComeAtThePhasesIntervalsAheadOfThePlayer)
{
	const FIntervalCase Cases[] = {{2, 5.f, 10.f}, {1, 10.f, 20.f}, {3, 10.f, 20.f}};
	for (const FIntervalCase& Case : Cases)
	{
		Listener->Intervals.Reset();
		Listener->Locations.Reset();
		Listener->Bolts.Reset();
		SetPhase(Case.Phase);
		Run(61.f);
		ASSERT_GE(Listener->Intervals.Num(), 3) << Case.Phase;
		for (int32 Index = 0; Index < Listener->Intervals.Num(); ++Index)
		{
			EXPECT_GE(Listener->Intervals[Index], Case.Min) << Case.Phase;
			EXPECT_LE(Listener->Intervals[Index], Case.Max) << Case.Phase;
			EXPECT_GT(Listener->Locations[Index].X, 30000.f) << "ahead of a camera looking along +X";
			const FVector Bolt = Listener->Bolts[Index]->GetActorLocation();
			EXPECT_TRUE(Bolt.Equals(FVector(Listener->Locations[Index].X, Listener->Locations[Index].Y, 1500.f))) << "at the player's height: " << *Bolt.ToString();
		}
		EXPECT_LE(Listener->Intervals.Num(), FMath::CeilToInt(61.f / Case.Min) + 1) << Case.Phase;
	}
}

TEST_F(FLightningGeneratorTest, APlayerBelowTheBandOrWithEveryCellBehindGetsNoLightning)
{
	SetPhase(1);
	Place(FVector(30000.f, 30000.f, 100.f), 0.f);
	Run(30.f);
	EXPECT_TRUE(Listener->Intervals.IsEmpty()) << "below the band";
	// Past the grid's last cells in X (they reach 95,000: the columns are counted by half sizes),
	// looking further along +X: every cell lies behind.
	Place(FVector(100000.f, 30000.f, 1500.f), 0.f);
	Run(30.f);
	EXPECT_TRUE(Listener->Intervals.IsEmpty()) << "behind the camera";
	// A try that found no cell still waits out its interval before the next.
	Place(FVector(100000.f, 30000.f, 1500.f), 180.f);
	Run(20.5f);
	EXPECT_GE(Listener->Intervals.Num(), 1);
}

// The old phase's timer would otherwise hold the new phase's first strike back.
TEST_F(FLightningGeneratorTest, APhaseChangeClearsThePendingStrike)
{
	SetPhase(1);
	Run(1.f);
	ASSERT_EQ(Listener->Intervals.Num(), 1);
	EXPECT_TRUE(Lightning->IsStrikeTimerPending());
	SetPhase(2);
	Run(0.1f);
	EXPECT_FALSE(Lightning->IsStrikeTimerPending());
	Run(1.f);
	EXPECT_EQ(Listener->Intervals.Num(), 2) << "struck again as soon as the new grid stood";
}

TEST_F(FLightningGeneratorTest, ANarrowGridHasNoColumnsAndACellWithoutWidthIsRefused)
{
	Lightning->LightningExtent = FVector(40000.f, 5000.f, 1000.f);
	SetPhase(1);
	Run(1.f);
	EXPECT_EQ(Lightning->GetNumColumns(), 0);
	EXPECT_TRUE(Lightning->GetVolumes().IsEmpty());

	// Wider than the map in Y: no rows, but the first row is still scanned, once: ten cells of
	// which the two over the room lack clear height.
	Lightning->LightningExtent = FVector(5000.f, 40000.f, 1000.f);
	SetPhase(2);
	Run(0.1f);
	EXPECT_FALSE(Lightning->IsBuildingGrid());
	EXPECT_EQ(Lightning->GetNumRows(), 0);
	EXPECT_EQ(Lightning->GetVolumes().Num(), 8);

	Lightning->LightningExtent = FVector(0.f, 5000.f, 1000.f);
	SetPhase(3);
	Run(1.f);
	EXPECT_FALSE(Lightning->IsBuildingGrid());
	EXPECT_TRUE(Lightning->GetVolumes().IsEmpty());
}
