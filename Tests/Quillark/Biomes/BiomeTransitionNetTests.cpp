/*
 * Drives biome transitions through the host's transition manager and checks what then happens in
 * the client's world. The fixture takes the game state of both peers and gives both managers the
 * same two bins. A case calls the host, or writes the replicated record itself, and then steps the
 * pair until the client has followed. Host() and Client() read through the two game state
 * pointers, so SetUp must have filled these before either is called. Where replication or loading
 * decides how long a step takes, the wait is a StepUntil on a condition, not a fixed count.
 */
#include "BiomeTestTypes.h"
#include "Components/BoxComponent.h"
#include "CorvainGameState.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Damage/DamageTestTypes.h"
#include "GameFramework/DamageType.h"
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
			// The client's instance has to be this class too: the slow-client case casts it to
			// reach MakeSocialManager.
			Options.ClientGameInstanceClass = UBiomeTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			// Switched before the base SetUp, so that whatever the worlds load while they start
			// already resolves /Game paths to the shipped content.
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FNetPairTest::SetUp();
			Swamp = LoadObject<UBiomeConfig>(nullptr, TEXT("/Game/Biomes/BC_Swamp.BC_Swamp"));
			// A fatal failure ends SetUp here; gtest then skips the test body but still runs
			// TearDown, which puts the content folder back.
			ASSERT_NE(Swamp, nullptr);
			ServerState = ServerGameState<ACorvainGameState>();
			ClientState = ReplicateToClient<ACorvainGameState>(ServerState);
			ASSERT_NE(ClientState, nullptr);
			for (UBiomeTransitionManager* Manager : {Host(), Client()})
			{
				// Both peers need the same list, or one bin id would mean two places. The vertical
				// start of 2 is one past the last index, so neither bin lies at or beyond it.
				Manager->DistantBiomeSpawnBins = {FTransform(FVector(0.f, 200000.f, 0.f)), FTransform(FVector(0.f, 400000.f, 0.f))};
				Manager->StartIndexForVerticalBins = 2;
			}
		}

		// The reverse of SetUp: the worlds go down while the shipped content folder is still set.
		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
		}

		UBiomeTransitionManager* Host() const { return ServerState->GetBiomeTransitionManager(); }
		UBiomeTransitionManager* Client() const { return ClientState->GetBiomeTransitionManager(); }

		// Names rather than pointers, since each peer streams with level objects of its own. The
		// array keeps the order, so comparing two of them also compares the order and the number
		// of levels.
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
	// The host alone is asked. Whatever the client does after this comes from the replicated
	// state.
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnterBiome_Async_Result::Success);
	const UBiomeBootEnvironment* HostDestination = Host()->GetDestinationBootEnvironment();
	ASSERT_NE(HostDestination, nullptr);
	// The host has its destination as soon as the call returns; the client's appears some steps
	// later, so it is waited for.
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
	// No step runs between this call and the next, so the client receives both results together
	// and has to handle the load first.
	ASSERT_EQ(Host()->LoadAndShowBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, false, NAME_None), ELoadAndShowBiome_Async_Result::Success_CountIncremented);
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, NAME_None), EEnterBiome_Async_Result::Success);
	UBiomeManager* ClientBiomes = ClientState->GetBiomeManager();
	ASSERT_TRUE(StepUntil([&] { return ClientBiomes->GetCurrentBiome() == EBiome::Swamp; }))
		<< "the load's notify runs before the walk-in's, so the walk-in finds its destination";
	const UBiomeBootEnvironment* Entered = ClientBiomes->GetBiomeBootEnvironment(EBiome::NoBiome);
	ASSERT_NE(Entered, nullptr);
	// Nothing in this case marks a bin as used, so the first one, id 0, is expected.
	EXPECT_EQ(Entered->GetDistantBiomeSpawnBinId(), 0);
}

TEST_F(FBiomeTransitionNetTest, AClientIgnoresARecordWithoutAConfig)
{
	// Written straight into the replicated record, past the host's manager. The type and the GUID
	// are filled in, which leaves the unset config as the reason to ignore it.
	ServerState->HostTransitionInfo = FBiomeTransitionInfo();
	ServerState->HostTransitionInfo.TransitionType = EBiomeTransitionType::Teleport;
	ServerState->HostTransitionInfo.TransitionGuid = TEXT("0123456789abcdef0123456789abcdef");
	ServerState->ForceNetUpdate();
	// A fixed count, because the expected outcome is that nothing happens and there is no
	// condition to wait for.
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
	// The client's player exists twice: this is the host's copy, while ClientPC()->GetPawn() is
	// the one in the client's world.
	APawn* ClientPlayerOnHost = ServerSidePC()->GetPawn();
	ASSERT_NE(HostPlayer, nullptr);
	ASSERT_NE(ClientPlayerOnHost, nullptr);
	// Both peers know whose each player is, as they do long before a run's first transition.
	ASSERT_TRUE(StepUntil([&] {
		// ClientCopy is null until the pawn has replicated, and a pawn can arrive before its
		// player state, so both are checked.
		const APawn* HostPlayerHere = ClientCopy<APawn>(HostPlayer);
		const APawn* ClientPlayerHere = ClientPC()->GetPawn();
		return HostPlayerHere != nullptr && HostPlayerHere->GetPlayerState() != nullptr && ClientPlayerHere != nullptr && ClientPlayerHere->GetPlayerState() != nullptr;
	}));
	// Capturing starts before the transition, so that a refusal logged at any point during it is
	// counted below.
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

TEST_F(FBiomeTransitionNetTest, AClientStillLoadingWhenTheHostArrivesStaysOnItsFloorUntilItsOwnTeleport)
{
	// The client's player stands on the biome being left, far from where the host took the
	// teleport, and the client is slow to follow: its enter waits, as during a join, while the
	// host switches, unloads and moves both players to their anchors.
	for (UWorld* PeerWorld : {ServerWorld, ClientWorld})
	{
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		ADamageTestBlock* Floor = PeerWorld->SpawnActor<ADamageTestBlock>(Params);
		// The size is set between the deferred spawn and FinishSpawning. A half height of 50
		// centred at Z -50 puts the top at Z 0, and the half width of 5000 reaches well past the
		// player at X 3000.
		Floor->Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
		Floor->FinishSpawning(FTransform(FVector(0.f, 0.f, -50.f)));
	}
	APawn* HostPlayer = HostPC()->GetPawn();
	APawn* ClientPlayerOnHost = ServerSidePC()->GetPawn();
	ASSERT_NE(HostPlayer, nullptr);
	ASSERT_NE(ClientPlayerOnHost, nullptr);
	ClientPlayerOnHost->SetActorLocation(FVector(3000.f, 0.f, 150.f));
	ASSERT_TRUE(StepUntil([&] {
		const APawn* ClientPlayerHere = ClientPC()->GetPawn();
		return ClientCopy<APawn>(HostPlayer) != nullptr && ClientCopy<APawn>(HostPlayer)->GetPlayerState() != nullptr && ClientPlayerHere != nullptr
			&& ClientPlayerHere->GetPlayerState() != nullptr;
	}));
	APawn* ClientPlayer = ClientPC()->GetPawn();
	// The same spot as on the host, so the two copies agree before the transition. The steps that
	// follow let the player drop to the floor before its height is taken.
	ClientPlayer->SetActorLocation(FVector(3000.f, 0.f, 150.f));
	Step(30);
	const FVector Standing = ClientPlayer->GetActorLocation();
	UCorvainSocialManager* ClientSocial = Cast<UBiomeTestGameInstance>(ClientGameInstance)->MakeSocialManager();
	// This state keeps the client's enter waiting until the case sets Online further down.
	ClientSocial->SetMultiplayerState(ESocialMultiplayerState::JoiningGameSession);
	FCapturedLog Log(TEXT("LogTemp"));
	ASSERT_EQ(Host()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnterBiome_Async_Result::Success);
	UBiomeManager* HostBiomes = ServerState->GetBiomeManager();
	ASSERT_TRUE(StepUntil([&] { return HostBiomes->GetCurrentBiome() == EBiome::Swamp && !Host()->IsTransitionLocked(); }));
	const FVector Anchor = ClientPlayerOnHost->GetActorLocation();
	// A precondition for the checks below: if the anchor lay near the old spot, a player that
	// stayed could not be told from one that moved.
	ASSERT_GT(FVector::Dist2D(Anchor, Standing), 1000.f) << "the host moved the client's player to its anchor";
	// The lowest height of all 60 frames is kept, because a fall that is corrected later would not
	// show in the final location.
	float LowestHere = Standing.Z;
	float LowestOnHost = Anchor.Z;
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Step(1);
		LowestHere = FMath::Min(LowestHere, ClientPlayer->GetActorLocation().Z);
		LowestOnHost = FMath::Min(LowestOnHost, ClientPlayerOnHost->GetActorLocation().Z);
	}
	EXPECT_LT(FVector::Dist2D(ClientPlayer->GetActorLocation(), Standing), 1.f) << "the client's player waits on the floor it has";
	EXPECT_GT(LowestHere, Standing.Z - 10.f) << "no fall into a biome the client has not loaded";
	EXPECT_GT(LowestOnHost, Anchor.Z - 10.f) << "the host's copy waits at its anchor, taking none of the client's moves";
	// Had the copy been left over the unloaded floor, its fall would not count either.
	APlayerCharacter* HostCopy = Cast<APlayerCharacter>(ClientPlayerOnHost);
	ASSERT_NE(HostCopy, nullptr);
	HostCopy->FellOutOfWorld(*GetDefault<UDamageType>());
	EXPECT_FALSE(HostCopy->FindComponentByClass<UPlayerFellOutOfWorldComponent>()->IsHandlingFall()) << "no kill damage while the client is between biomes";
	ClientSocial->SetMultiplayerState(ESocialMultiplayerState::Online);
	UBiomeManager* ClientBiomes = ClientState->GetBiomeManager();
	// With the client online again its waiting enter goes on, and now the client's switch is the
	// one waited for.
	ASSERT_TRUE(StepUntil([&] { return ClientBiomes->GetCurrentBiome() == EBiome::Swamp && !Client()->IsTransitionLocked(); }));
	Step(10);
	EXPECT_LT(FVector::Dist(ClientPlayer->GetActorLocation(), ClientPlayerOnHost->GetActorLocation()), 1.f) << "the client's own teleport brings it to the anchor";
	// The host's copy must still be where it was put: the client came to the anchor, the anchor
	// did not follow the client.
	EXPECT_LT(FVector::Dist2D(ClientPlayerOnHost->GetActorLocation(), Anchor), 1.f);
	EXPECT_EQ(Log.CountLinesWith("no teleport of the host's put it there"), 0) << "the host takes the client's echo";
	EXPECT_FALSE(HostCopy->IsHeldForClientArrival()) << "the echo ends the hold";
}
