/*
 * Runs a host and a client in one process and checks that both show the same weather although each
 * picks its rain and fog by itself. The host alone selects the attributes and draws the seed; both
 * values are replicated, and the client repeats the host's choice from them. For a room the choice
 * starts from a seed made of the map's seed and the room's index. The tests therefore wait after
 * each change on the host until the client has caught up, and only then compare the picked values.
 */
#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/MapEnvironmentComponent.h"
#include "Game/Environment/RoomEnvironmentActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "UObject/StrongObjectPtr.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"

#include <gtest/gtest.h>

namespace
{
	// The host and its client on the game's game state in a shelter (a generated map), with the
	// shipped test biome's weather selected on the host.
	class FMapEnvironmentNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.MapName = TEXT("Shelter_EnvironmentNetTest");
			Options.GameModeClass = ABiomeTestGameMode::StaticClass();
			Options.ServerGameInstanceClass = UBiomeTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = UBiomeTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			// The content directory is global to the process: it is saved for TearDown and
			// switched before the first /Game asset is loaded.
			SavedContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FNetPairTest::SetUp();
			ServerState = ServerGameState<ACorvainGameState>();
			ClientState = ReplicateToClient<ACorvainGameState>(ServerState);
			ASSERT_NE(ClientState, nullptr);
			Weather = LoadObject<UEnvironmentAttributesAsset>(nullptr, TEXT("/Game/Environment/EA_TestBiome.EA_TestBiome"));
			ASSERT_NE(Weather, nullptr);
		}

		virtual void TearDown() override
		{
			Map.Reset();
			FNetPairTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
		}

		UMapEnvironmentComponent* Host() const { return ServerState->GetMapEnvironment(); }
		UMapEnvironmentComponent* Client() const { return ClientState->GetMapEnvironment(); }

		// One shipped room of the test biome's weather, shown on both peers as each builds its
		// rooms from the shared map (the host's streaming decisions replicated to the client).
		void ShowOneRoom()
		{
			Map.Reset(NewObject<ULevelGenMap>());
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
			Info->RoomName = TEXT("Corner_Small");
			Info->StreamInfo.StreamName = TEXT("/Game/Maps/Rooms/Corner_Small");
			Info->StreamInfo.BaseFileName = TEXT("Corner_Small");
			Info->StreamInfo.LongPackageName = Info->StreamInfo.StreamName;
			Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
			Info->Attributes->EnvironmentTypeObj = Weather;
			Map->Rooms.AddDefaulted_GetRef().Room = Info;
			// Both entries share one room description. Entry 0 only fills its place, so that the
			// shown room has index 1 and its seed differs from the map's: 12345 for the map gives
			// 12346 for the room, which with two variants is the other one.
			Map->Rooms.AddDefaulted_GetRef().Room = Info;
			ALevelGenNetworkActor* ServerNetwork = SpawnOnServer<ALevelGenNetworkActor>();
			ALevelGenNetworkActor* ClientNetwork = ReplicateToClient<ALevelGenNetworkActor>(ServerNetwork);
			ASSERT_NE(ClientNetwork, nullptr);
			// Both peers live in this process, so the client's network actor is handed the very
			// map object the host uses.
			ClientNetwork->UseMap(Map.Get());
			ALevelGenRoomStreamingActor* Rooms[2] = {};
			for (int32 Peer = 0; Peer < 2; ++Peer)
			{
				ACorvainGameState* State = Peer == 0 ? ServerState : ClientState;
				ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(State);
				Ingame->MapData = Map.Get();
				// Room 1 of the map: its seed adds its index.
				Rooms[Peer] = ALevelGenRoomStreamingActor::Spawn(Peer == 0 ? static_cast<AActor*>(HostPC()) : ClientPC(), FTransform::Identity, Map.Get(), Ingame, 1, 0, false,
					false, false, Peer == 0 ? ServerNetwork : nullptr);
				ASSERT_NE(Rooms[Peer], nullptr);
				// The slot in RoomLevels is the room's index in the map; room 0 is never streamed
				// and stays null.
				Ingame->RoomLevels = {nullptr, Rooms[Peer]};
				// Each peer has its own in-game map and biome manager; only the map data beneath
				// them is shared.
				State->GetBiomeManager()->SetCurrentBiomeMap(Ingame, nullptr);
			}
			Rooms[0]->ModifyActiveCount(HostPC(), true, TEXT("Test"));
			Rooms[1]->ModifyActiveCount(ClientPC(), true, TEXT("Test"));
			ASSERT_TRUE(StepUntil([&] { return Rooms[0]->IsShown() && Rooms[1]->IsShown(); }));
		}

		// Broadcasts the change straight to the manager's listeners instead of going through
		// SetCurrentBiomeState.
		static void Run(ACorvainGameState* State) { State->GetBiomeManager()->OnBiomeStateChanged.Broadcast(EBiome::AlienForest, EBiomeState::Running); }

		// Both peers run the biome and the client has the host's seed and attributes.
		void RunBoth()
		{
			// Set on the host alone, so the client can only get the attributes by replication. The
			// wait below names the seed as well, since the variant follows from the two together.
			Host()->SetEnvironmentAttributes(Weather);
			Run(ServerState);
			Run(ClientState);
			ASSERT_TRUE(StepUntil([this] { return Client()->GetEnvironmentSeed() == Host()->GetEnvironmentSeed() && Client()->GetActiveAttributes() == Weather; }));
		}

		static void ExpectSameVariant(const UMapEnvironmentComponent* A, const UMapEnvironmentComponent* B)
		{
			ASSERT_TRUE(A->RainDataAsset != nullptr && B->RainDataAsset != nullptr);
			ASSERT_TRUE(A->FogDataAsset != nullptr && B->FogDataAsset != nullptr);
			// Values are compared, not pointers, so the check holds whether or not the peers share
			// the asset objects.
			EXPECT_FLOAT_EQ(A->RainDataAsset->RainParticleIntensity, B->RainDataAsset->RainParticleIntensity);
			EXPECT_FLOAT_EQ(A->FogDataAsset->ExponentialHeightFog.FogDensity.Value, B->FogDataAsset->ExponentialHeightFog.FogDensity.Value);
		}

		// Keeps the map, which is created without an outer of its own, from garbage collection
		// until TearDown lets it go.
		TStrongObjectPtr<ULevelGenMap> Map;
		ACorvainGameState* ServerState = nullptr;
		ACorvainGameState* ClientState = nullptr;
		UEnvironmentAttributesAsset* Weather = nullptr;
		FString SavedContentDir;
	};
}

TEST_F(FMapEnvironmentNetTest, TheClientDerivesTheHostsVariantFromTheReplicatedSeed)
{
	RunBoth();
	EXPECT_GE(Host()->GetEnvironmentSeed(), 12345);
	ExpectSameVariant(Host(), Client());
	// The seed modulo the number of variants names the expected one. Checking against the asset
	// too catches two peers that agree on a wrong variant. A seed of 12345 or more also keeps the
	// remainder from being negative, so it is a valid index.
	const FEnvironmentAttributesInfo& Picked = Weather->Generators[Host()->GetEnvironmentSeed() % Weather->Generators.Num()];
	EXPECT_FLOAT_EQ(Client()->RainDataAsset->RainParticleIntensity, Picked.Rain->RainParticleIntensity);
}

// The seed counter is the process's: a client that drew one would move the host's next seed.
TEST_F(FMapEnvironmentNetTest, AHostRegenerationReachesTheClientWhichDrawsNoSeed)
{
	RunBoth();
	const int32 First = Host()->GetEnvironmentSeed();
	// If this call drew a seed, the host's next one would be First + 2, and the check on First + 1
	// below would fail.
	Client()->GenerateEnvironment();
	EXPECT_EQ(Client()->GetEnvironmentSeed(), First);
	EXPECT_FALSE(Client()->IsRegenerationTimerActive());
	Host()->GenerateEnvironment();
	EXPECT_EQ(Host()->GetEnvironmentSeed(), First + 1);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetEnvironmentSeed() == First + 1; }));
	ExpectSameVariant(Host(), Client());
}

TEST_F(FMapEnvironmentNetTest, AClientsRoomActorTakesTheHostsRoomSeedAndVariant)
{
	// The room is shown before the biome runs, so its actor has to come from the start of the
	// biome and not from a later show of the room.
	ShowOneRoom();
	RunBoth();
	const ARoomEnvironmentActor* OnHost = Host()->GetRoomEnvironmentActor(1);
	const ARoomEnvironmentActor* OnClient = Client()->GetRoomEnvironmentActor(1);
	ASSERT_TRUE(OnHost != nullptr && OnClient != nullptr);
	EXPECT_EQ(OnClient->EnvironmentAttributes, Weather);
	// The expected variant is worked out from the host's seed alone, then compared with what the
	// client shows.
	const int32 Seed = UMapEnvironmentComponent::MakeRoomSeed(Host()->GetEnvironmentSeed(), 1);
	const FEnvironmentAttributesInfo& Picked = Weather->Generators[Seed % Weather->Generators.Num()];
	ASSERT_TRUE(OnHost->RainDataAsset != nullptr && OnClient->RainDataAsset != nullptr);
	EXPECT_FLOAT_EQ(OnClient->RainDataAsset->RainParticleIntensity, Picked.Rain->RainParticleIntensity);
	EXPECT_FLOAT_EQ(OnClient->RainDataAsset->RainParticleIntensity, OnHost->RainDataAsset->RainParticleIntensity);

	// A regeneration moves the room's seed on both peers alike.
	Host()->GenerateEnvironment();
	// Only the seed is awaited: by the time the client has it, its room actor must already show
	// the new variant. The actor pointers from before are kept, so the change has to reach the
	// existing actors.
	ASSERT_TRUE(StepUntil([&] { return Client()->GetEnvironmentSeed() == Host()->GetEnvironmentSeed(); }));
	const FEnvironmentAttributesInfo& Next = Weather->Generators[UMapEnvironmentComponent::MakeRoomSeed(Host()->GetEnvironmentSeed(), 1) % Weather->Generators.Num()];
	EXPECT_FLOAT_EQ(OnClient->RainDataAsset->RainParticleIntensity, Next.Rain->RainParticleIntensity);
	EXPECT_FLOAT_EQ(OnHost->RainDataAsset->RainParticleIntensity, Next.Rain->RainParticleIntensity);
}
