/*
 * Places the same floor and navigation bounds in a server world and a client world and checks that
 * only the server gets navigation data. The client still has a navigation system, but its queries
 * find nothing.
 */
#include "CoreMinimal.h"
#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "Net/NetPairTest.h"

class FNavigationNetTest : public FNetPairTest
{
protected:
	static void SetUpTestSuite()
	{
		// The order counts: the project directory tells the config loader where to look, and the
		// collision profiles are then read from the loaded config.
		FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
		FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
		UCollisionProfile::Get()->LoadProfileConfig();
	}
	// Undoes the directory override, which would otherwise carry over to later suites in the same
	// process.
	static void TearDownTestSuite() { FPaths::ResetDirectories(); }

	// The same floor and bounds in a peer's own level, as both peers load them from the map.
	static void PlaceLevel(UWorld* World)
	{
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(10.f, 10.f, 0.1f)));
		World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(11.f, 11.f, 5.f)));
	}
};

TEST_F(FNavigationNetTest, OnlyTheServerHasNavigationData)
{
	PlaceLevel(ServerWorld);
	PlaceLevel(ClientWorld);
	// No build is asked for by hand; stepping the worlds is enough for the server to have its
	// data.
	Step(2);
	const FVector Point(100.f, 100.f, 50.f);
	FNavLocation Location;

	UNavigationSystemV1* ServerNav = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(ServerWorld);
	ASSERT_NE(ServerNav, nullptr);
	EXPECT_NE(ServerNav->GetMainNavData(), nullptr);
	EXPECT_TRUE(ServerNav->ProjectPointToNavigation(Point, Location));

	UNavigationSystemV1* ClientNav = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(ClientWorld);
	ASSERT_NE(ClientNav, nullptr);
	EXPECT_FALSE(ClientNav->AllowsNavigationData());
	EXPECT_EQ(ClientNav->GetMainNavData(), nullptr);
	EXPECT_FALSE(ClientNav->ProjectPointToNavigation(Point, Location));
	FVector Hit(ForceInit);
	// False means no hit was found, not that the way is clear: this world has no mesh to cast
	// against.
	EXPECT_FALSE(UNavigationSystemV1::NavigationRaycast(ClientWorld, Point, Point + FVector(100.f, 0.f, 0.f), Hit));
}
