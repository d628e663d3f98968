// A co-op host and its client grow the same forest: each peer runs its own generator (trees are
// not replicated), seeded by the level seed the host's game state replicates.
#include "BiomeTestTypes.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Net/NetPairTest.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Host and client run as a pair of worlds here, and both get their generator from the one
	// static helper, so the settings cannot differ between peers.
	class FTreeGeneratorNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.MapName = TEXT("Shelter_TreeNetTest");
			Options.GameModeClass = ABiomeTestGameMode::StaticClass();
			Options.ServerGameInstanceClass = UBiomeTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = UBiomeTestGameInstance::StaticClass();
		}

		// A generator of one tree mesh over a map of two rooms, its seed the level's.
		static ATreeGenerator* MakeGenerator(UWorld* World, UStaticMesh* Mesh)
		{
			ATreeGenerator* Trees = World->SpawnActor<ATreeGenerator>();
			FTreeDefinition Definition;
			Definition.Mesh = Mesh;
			Trees->TreeDefinitions = {Definition};
			FTreeDefinitionReference Reference;
			Reference.Mesh = Mesh;
			Reference.Weight = 1.f;
			// A real range, not a fixed scale, so that comparing transforms also compares the
			// scales the peers arrived at.
			Reference.MinScale = 0.8f;
			Reference.MaxScale = 1.2f;
			Trees->NearElements = {Reference};
			Trees->MaxNearElementCount = 30;
			Trees->FarElements = {Reference};
			// Minimum and maximum differ, so the peers must also agree on how many trees to place,
			// not just where.
			Trees->MinFarElementCount = 80;
			Trees->MaxFarElementCount = 120;
			Trees->MinClusterTreeCount = 20;
			Trees->MaxClusterTreeCount = 30;
			Trees->NearAdditiveExtent = FVector2D(1000.f, 1000.f);
			Trees->FarExtent = FVector2D(8000.f, 8000.f);
			return Trees;
		}
	};

	TEST_F(FTreeGeneratorNetTest, HostAndClientPlaceTheSameTrees)
	{
		ACorvainGameState* ServerState = ServerGameState<ACorvainGameState>();
		// Only the server's instance is given the seed; the client can get it by replication
		// alone. It is set before the parameters are updated, because the game state must already
		// report it in the check that follows.
		Cast<UCorvainGameInstance>(ServerWorld->GetGameInstance())->DefineFixedDungeonSeed(90417);
		Cast<UCorvainGameInstance>(ServerWorld->GetGameInstance())->EnableFixedDungeonSeed(true, false);
		ServerState->UpdateLevelGenParameters();
		ASSERT_EQ(ServerState->GetLevelGenerationSeed(), 90417);
		ACorvainGameState* ClientState = ReplicateToClient<ACorvainGameState>(ServerState);
		ASSERT_NE(ClientState, nullptr);
		// The client's generator must not start before its own game state holds the seed, or it
		// could grow from another one.
		ASSERT_TRUE(StepUntil([&] { return ClientState->GetLevelGenerationSeed() == 90417; }));

		// A plain local pointer does not keep an object from garbage collection, and the worlds
		// step many frames while map and mesh are in use.
		TStrongObjectPtr<ULevelGenMap> Map(NewObject<ULevelGenMap>());
		for (const FBox& Box : {FBox(FVector(0.f), FVector(2000.f, 2000.f, 400.f)), FBox(FVector(2500.f, 0.f, 0.f), FVector(4000.f, 1500.f, 400.f))})
		{
			FLevelGenMapRoomInstance& Room = Map->Rooms.AddDefaulted_GetRef();
			// Triangles and bounds are both filled by hand and must describe the same box.
			Room.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
			Room.Collision.AABB = Box;
		}
		TStrongObjectPtr<UStaticMesh> Mesh(NewObject<UStaticMesh>());
		Mesh->BoundingBox = FBox(FVector(-150.f, -150.f, 0.f), FVector(150.f, 150.f, 900.f));
		ATreeGenerator* Trees[2] = {};
		// Peer 0 is the host, 1 the client. Map and mesh are shared, so world and game state are
		// what differs between the two runs.
		for (int32 Peer = 0; Peer < 2; ++Peer)
		{
			ACorvainGameState* State = Peer == 0 ? ServerState : ClientState;
			ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(State);
			Ingame->MapData = Map.Get();
			State->GetBiomeManager()->SetCurrentBiomeMap(Ingame, nullptr);
			Trees[Peer] = MakeGenerator(State->GetWorld(), Mesh.Get());
			// Run comes before the broadcast, so the generator is already set up when Running is
			// announced.
			Trees[Peer]->Run(false);
			// Each peer's landscape component builds its room records and reports ready.
			State->GetBiomeManager()->OnBiomeStateChanged.Broadcast(EBiome::AlienForest, EBiomeState::Running);
		}
		ASSERT_TRUE(StepUntil([&] { return Trees[0]->IsComplete() && Trees[1]->IsComplete(); }, 60 * 10));
		const TArray<FTreeGeneratorPlacedTree> Host = Trees[0]->GetPlacedTrees();
		const TArray<FTreeGeneratorPlacedTree> Client = Trees[1]->GetPlacedTrees();
		// Two empty forests would compare equal, so a real number of trees is required first.
		ASSERT_GT(Host.Num(), 50);
		// Stops the test on a mismatch, since the loop indexes both arrays by the host's count.
		ASSERT_EQ(Client.Num(), Host.Num());
		for (int32 Index = 0; Index < Host.Num(); ++Index)
		{
			// Zero tolerance, index by index: the trees must match exactly and in the same order.
			EXPECT_TRUE(Client[Index].Transform.Equals(Host[Index].Transform, 0.f)) << "tree " << Index;
		}
		// Equal forests could also come from a default seed common to both peers; this ties them
		// to the level's.
		EXPECT_EQ(Trees[0]->GetRandomStream().GetInitialSeed(), 90417);
	}
}
