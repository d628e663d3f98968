#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/MapEnvironmentComponent.h"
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
			FNetPairTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
		}

		UMapEnvironmentComponent* Host() const { return ServerState->GetMapEnvironment(); }
		UMapEnvironmentComponent* Client() const { return ClientState->GetMapEnvironment(); }

		static void Run(ACorvainGameState* State) { State->GetBiomeManager()->OnBiomeStateChanged.Broadcast(EBiome::AlienForest, EBiomeState::Running); }

		// Both peers run the biome and the client has the host's seed and attributes.
		void RunBoth()
		{
			Host()->SetEnvironmentAttributes(Weather);
			Run(ServerState);
			Run(ClientState);
			ASSERT_TRUE(StepUntil([this] { return Client()->GetEnvironmentSeed() == Host()->GetEnvironmentSeed() && Client()->GetActiveAttributes() == Weather; }));
		}

		static void ExpectSameVariant(const UMapEnvironmentComponent* A, const UMapEnvironmentComponent* B)
		{
			ASSERT_TRUE(A->RainDataAsset != nullptr && B->RainDataAsset != nullptr);
			ASSERT_TRUE(A->FogDataAsset != nullptr && B->FogDataAsset != nullptr);
			EXPECT_FLOAT_EQ(A->RainDataAsset->RainParticleIntensity, B->RainDataAsset->RainParticleIntensity);
			EXPECT_FLOAT_EQ(A->FogDataAsset->ExponentialHeightFog.FogDensity.Value, B->FogDataAsset->ExponentialHeightFog.FogDensity.Value);
		}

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
	const FEnvironmentAttributesInfo& Picked = Weather->Generators[Host()->GetEnvironmentSeed() % Weather->Generators.Num()];
	EXPECT_FLOAT_EQ(Client()->RainDataAsset->RainParticleIntensity, Picked.Rain->RainParticleIntensity);
}

// The seed counter is the process's: a client that drew one would move the host's next seed.
TEST_F(FMapEnvironmentNetTest, AHostRegenerationReachesTheClientWhichDrawsNoSeed)
{
	RunBoth();
	const int32 First = Host()->GetEnvironmentSeed();
	Client()->GenerateEnvironment();
	EXPECT_EQ(Client()->GetEnvironmentSeed(), First);
	EXPECT_FALSE(Client()->IsRegenerationTimerActive());
	Host()->GenerateEnvironment();
	EXPECT_EQ(Host()->GetEnvironmentSeed(), First + 1);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetEnvironmentSeed() == First + 1; }));
	ExpectSameVariant(Host(), Client());
}
