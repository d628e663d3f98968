/*
 * Checks how the enemy manager reacts to the biome and to its highlight switch. In the first test
 * a level map reaches the biome manager through an ingame view, and setting the biome to Running
 * moves the navigation bounds volumes; a later room change hands the registration from the
 * untagged volume to the tagged one. In the second, two lit enemies in different aggression states
 * show which lights a toggle touches. Both rely on the world, manager and game state of the shared
 * enemy fixture.
 */
#include "EnemyWorldTest.h"

#include "Components/PointLightComponent.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

namespace
{
	using FEnemyBiomeTest = FEnemyWorldTest;
}

TEST_F(FEnemyBiomeTest, AStandardBiomeStartPutsTheBoundsOverTheMapAndTheTowerOnesFollowThePlayer)
{
	ANavMeshBoundsVolume* Standard = World->SpawnActor<ANavMeshBoundsVolume>();
	ANavMeshBoundsVolume* Tower = World->SpawnActor<ANavMeshBoundsVolume>();
	// This tag is the sole difference between the two volumes, so it decides which of them is
	// registered below.
	Tower->Tags.Add(TEXT("TTBounds"));
	ULevelGenMap* Map = NewObject<ULevelGenMap>(World);
	Map->MapBounds = FBox(FVector(-1000.f, 2000.f, -2000.f), FVector(3000.f, 6000.f, 5000.f));
	ULevelGenMapIngame* View = NewObject<ULevelGenMapIngame>(World);
	View->MapData = Map;
	UBiomeManager* Biomes = GameState()->GetBiomeManager();
	Biomes->SetCurrentBiomeMap(View, nullptr);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	for (ANavMeshBoundsVolume* Volume : {Standard, Tower})
	{
		// X and Y are the centre of MapBounds: (-1000 + 3000) / 2 = 1000 and (2000 + 6000) / 2 =
		// 4000. Both volumes are moved here, although one alone is registered afterwards.
		EXPECT_TRUE(Volume->GetActorLocation().Equals(FVector(1000.f, 4000.f, 58000.f), 1e-2f)) << *Volume->GetActorLocation().ToString();
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	ASSERT_NE(Navigation, nullptr);
	auto IsRegistered = [Navigation](const ANavMeshBoundsVolume* Volume) {
		return Navigation->GetNavigationBounds().ContainsByPredicate([Volume](const FNavigationBounds& Bounds) { return Bounds.Volume.Get() == Volume; });
	};
	EXPECT_TRUE(IsRegistered(Standard));
	EXPECT_FALSE(IsRegistered(Tower));

	Manager()->RepositionNavMeshBounds_TTRoomChange(FVector(10.f, 20.f, 30.f));
	EXPECT_TRUE(Standard->GetActorLocation().Equals(FVector(10.f, 20.f, 30.f), 1e-2f));
	EXPECT_TRUE(IsRegistered(Tower));
	EXPECT_FALSE(IsRegistered(Standard));
}

TEST_F(FEnemyBiomeTest, TogglingTheHighlightLeavesInactiveEnemiesAsTheyWere)
{
	auto AddHighlight = [](AEnemyTestEnemy* Enemy) {
		UPointLightComponent* Light = NewObject<UPointLightComponent>(Enemy);
		Light->ComponentTags.Add(TEXT("Highlight"));
		Light->SetupAttachment(Enemy->GetRootComponent());
		Light->RegisterComponent();
		return Light;
	};
	AEnemyTestEnemy* Active = SpawnEnemy();
	Active->SetAggressionStateForTest(EAggressionState::EAS_Hunting);
	AEnemyTestEnemy* Inactive = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	// The state is set before the first toggle, because the toggle skips this enemy by its state.
	Inactive->SetAggressionStateForTest(EAggressionState::EAS_Inactive);
	UPointLightComponent* ActiveLight = AddHighlight(Active);
	UPointLightComponent* InactiveLight = AddHighlight(Inactive);
	Manager()->ToggleHighlight();
	EXPECT_FALSE(Manager()->GetEnemyHighlightEnabled());
	EXPECT_FALSE(ActiveLight->IsVisible());
	// A light starts visible, so staying visible means that the toggle passed this enemy by.
	EXPECT_TRUE(InactiveLight->IsVisible());
	Manager()->ToggleHighlight();
	EXPECT_TRUE(ActiveLight->IsVisible());
	// True before this test has locked anything on link 7.
	EXPECT_TRUE(Manager()->HasNavLinkTicket(Inactive, 7));
	EXPECT_TRUE(Manager()->TryLockNavLinkTicket(Inactive, 7));
}
