#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "GameFramework/Pawn.h"
#include "Logging/CapturedLog.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"

#include <gtest/gtest.h>

namespace
{
	// The host and its client on the game's game state, with the shipped content: the Swamp's
	// config and boot layer load alike on both peers.
	class FBiomeTransitionNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.GameModeClass = ABiomeTestGameMode::StaticClass();
			Options.ServerGameInstanceClass = UBiomeTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = UBiomeTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FNetPairTest::SetUp();
			Swamp = LoadObject<UBiomeConfig>(nullptr, TEXT("/Game/Biomes/BC_Swamp.BC_Swamp"));
			ASSERT_NE(Swamp, nullptr);
			ServerState = ServerGameState<ACorvainGameState>();
			ClientState = ReplicateToClient<ACorvainGameState>(ServerState);
			ASSERT_NE(ClientState, nullptr);
			for (UBiomeTransitionManager* Manager : {Host(), Client()})
			{
				Manager->DistantBiomeSpawnBins = {FTransform(FVector(0.f, 200000.f, 0.f)), FTransform(FVector(0.f, 400000.f, 0.f))};
				Manager->StartIndexForVerticalBins = 2;
			}
		}

		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
		}

		UBiomeTransitionManager* Host() const { return ServerState->GetBiomeTransitionManager(); }
		UBiomeTransitionManager* Client() const { return ClientState->GetBiomeTransitionManager(); }

		static TArray<FString> LevelNames(const UBiomeBootEnvironment* Environment)
		{
			TArray<FString> Names;
			for (const ULevelStreaming* Level : Environment->GetAllLevelStreamings())
			{
				Names.Add(Level->GetWorldAssetPackageName());
			}
			return Names;
		}

		UBiomeConfig* Swamp = nullptr;
		ACorvainGameState* ServerState = nullptr;
		ACorvainGameState* ClientState = nullptr;
		FString SavedContentDir;
	};
}

TEST_F(FBiomeTransitionNetTest, AClientTeleportsIntoTheHostsBinPlacementAndLevelInstances)
{
	// The client's own bins are taken, so a placement of its own choosing would differ.
	Client()->UsedDistantBiomeSpawnBins = {0};
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnterBiome_Async_Result::Success);
	const UBiomeBootEnvironment* HostDestination = Host()->GetDestinationBootEnvironment();
	ASSERT_NE(HostDestination, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetDestinationBootEnvironment() != nullptr; }));
	const UBiomeBootEnvironment* ClientDestination = Client()->GetDestinationBootEnvironment();
	EXPECT_EQ(ClientDestination->GetDistantBiomeSpawnBinId(), HostDestination->GetDistantBiomeSpawnBinId());
	EXPECT_TRUE(ClientDestination->GetStartRoomTransform().Equals(HostDestination->GetStartRoomTransform()));
	EXPECT_EQ(ClientDestination->GetUniqueBootEnvironmentId(), HostDestination->GetUniqueBootEnvironmentId());
	EXPECT_EQ(LevelNames(ClientDestination), LevelNames(HostDestination));
	EXPECT_TRUE(Client()->IsTransitionLocked()) << "the client enters as the host did";
}

TEST_F(FBiomeTransitionNetTest, ALoadAndAWalkInSentInOneUpdateEnterOnTheClient)
{
	ASSERT_EQ(Host()->LoadAndShowBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, false, NAME_None), ELoadAndShowBiome_Async_Result::Success_CountIncremented);
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, NAME_None), EEnterBiome_Async_Result::Success);
	UBiomeManager* ClientBiomes = ClientState->GetBiomeManager();
	ASSERT_TRUE(StepUntil([&] { return ClientBiomes->GetCurrentBiome() == EBiome::Swamp; }))
		<< "the load's notify runs before the walk-in's, so the walk-in finds its destination";
	const UBiomeBootEnvironment* Entered = ClientBiomes->GetBiomeBootEnvironment(EBiome::NoBiome);
	ASSERT_NE(Entered, nullptr);
	EXPECT_EQ(Entered->GetDistantBiomeSpawnBinId(), 0);
}

TEST_F(FBiomeTransitionNetTest, AClientIgnoresARecordWithoutAConfig)
{
	ServerState->HostTransitionInfo = FBiomeTransitionInfo();
	ServerState->HostTransitionInfo.TransitionType = EBiomeTransitionType::Teleport;
	ServerState->HostTransitionInfo.TransitionGuid = TEXT("0123456789abcdef0123456789abcdef");
	ServerState->ForceNetUpdate();
	Step(4);
	EXPECT_EQ(Client()->GetDestinationBootEnvironment(), nullptr);
	EXPECT_FALSE(Client()->IsTransitionLocked());
}

TEST_F(FBiomeTransitionNetTest, ATeleportPutsTheClientsPlayerAtTheAnchorTheHostGaveIt)
{
	// Each peer's switch moves the players it owns to the destination's arrival anchors, the
	// host both, the client its own. The client's player is the host's second; were it the
	// client's first, the host would refuse the client's echo of its teleport and the two would
	// hold it at different anchors.
	APawn* HostPlayer = HostPC()->GetPawn();
	APawn* ClientPlayerOnHost = ServerSidePC()->GetPawn();
	ASSERT_NE(HostPlayer, nullptr);
	ASSERT_NE(ClientPlayerOnHost, nullptr);
	// Both peers know whose each player is, as they do long before a run's first transition.
	ASSERT_TRUE(StepUntil([&] {
		const APawn* HostPlayerHere = ClientCopy<APawn>(HostPlayer);
		const APawn* ClientPlayerHere = ClientPC()->GetPawn();
		return HostPlayerHere != nullptr && HostPlayerHere->GetPlayerState() != nullptr && ClientPlayerHere != nullptr && ClientPlayerHere->GetPlayerState() != nullptr;
	}));
	FCapturedLog Log(TEXT("LogTemp"));
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnterBiome_Async_Result::Success);
	UBiomeManager* ClientBiomes = ClientState->GetBiomeManager();
	ASSERT_TRUE(StepUntil([&] { return ClientBiomes->GetCurrentBiome() == EBiome::Swamp && !Client()->IsTransitionLocked(); }));
	Step(10);
	const APawn* ClientPlayer = ClientPC()->GetPawn();
	ASSERT_NE(ClientPlayer, nullptr);
	// Apart on the ground: the anchors stand 150 apart, the players settle on the boot layer's floor.
	EXPECT_GT(FVector::Dist2D(ClientPlayerOnHost->GetActorLocation(), HostPlayer->GetActorLocation()), 100.f) << "each player at an anchor of its own";
	EXPECT_LT(FVector::Dist2D(ClientPlayer->GetActorLocation(), ClientPlayerOnHost->GetActorLocation()), 1.f) << "the client's player stands where the host has it";
	EXPECT_EQ(Log.CountLinesWith("no teleport of the host's put it there"), 0);
}
