// Loot in co-op: copies for each player, pickups that each peer spawns for itself, the spawn
// notices on both peers (over a slow link too), and the client's pull and collection.
#include "Components/SphereComponent.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "Engine/CollisionProfile.h"
#include "EngineUtils.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "LootSpawnTestTypes.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "Private/Net/InProcessNetLink.h"

namespace
{
	// Drops loot on the host through the host pawn's spawner and follows it to both peers. Each
	// drop names one chest as its source, and a recorder on each peer's copy of that chest logs
	// the spawn notices, so a test can compare the notices with the pickups found in each world.
	// SetUp has to bring both players into play, fill the managers and bind the recorders before
	// the first drop. After that a test drops, steps until the client has caught up, and checks
	// both sides.
	class FLootCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			// SetUp casts the server's game instance to this test class with CastChecked, so the
			// cast depends on the choice made here.
			InOptions.GameModeClass = APickupTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UPickupTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UPickupTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			// The order counts: the config files are found through the project directory, the
			// collision profiles are read from the loaded config, and both must be ready before
			// the base SetUp runs, so that components created there can find their profiles by
			// name.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			// In play: a player waiting for the level takes its default movement mode when the wait ends.
			const auto Waiting = [](const APlayerCharacter* Player) { return FPlayerCharacterTestAccess::IsWaitingForLevelGen(*Player); };
			// Two players in two worlds make four characters. The wait ends when all four exist
			// and none is still waiting for its level.
			ASSERT_TRUE(StepUntil([&] {
				return HostPawn() != nullptr && ClientPawn() != nullptr && ClientPC()->GetPawn() != nullptr && All<APlayerCharacter>(ServerWorld).Num() == 2
					&& All<APlayerCharacter>(ClientWorld).Num() == 2 && !All<APlayerCharacter>(ServerWorld).ContainsByPredicate(Waiting)
					&& !All<APlayerCharacter>(ClientWorld).ContainsByPredicate(Waiting);
			}));
			// The client's player is listed twice, as the host's object and as the client's own.
			// There is no floor, and flying keeps the pawns from falling while a test runs.
			for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn(), ClientPC()->GetPawn<APlayerCharacter>()})
			{
				Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			}
			// The players far apart, the chest far from both.
			HostPawn()->SetActorLocation(FVector(-6000.f, 0.f, 0.f));
			// The players are now 12000 apart with the chest 6000 from each, so a drop at the
			// chest is not pulled in before a test moves things together.
			ClientPawn()->SetActorLocation(FVector(6000.f, 0.f, 0.f));
			UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(ServerGameInstance);
			Instance->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(ServerWorld));
			Collectibles->EnsureCollectiblesLoaded();
			Collectibles->Register(APickupTestCoin::StaticClass());
			Collectibles->Register(APickupTestLocalCoin::StaticClass());
			ULootManager* Loot = ULootManager::Get(ServerWorld);
			// Each group holds one pickup class, so the group passed to Drop decides the kind:
			// Enemy gives the coin that replicates, Boss the one that does not.
			Loot->LoadLootTableFrom(ParsePickupTestJson(TEXT(R"({"entries": {
				"PickupTestCoin": {"biomes": {"Default": {"groups": {"Enemy": {"min_count": 1, "max_count": 1, "weight": 1}}}}},
				"PickupTestLocalCoin": {"biomes": {"Default": {"groups": {"Boss": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})")));
			Loot->EnsureInitialized();
			Loot->InitializePostGameState(ServerWorld);
			Chest = ServerWorld->SpawnActor<APickupTestChest>(FVector(0.f, 0.f, 0.f), FRotator::ZeroRotator);
			ChestOnClient = ReplicateToClient<APickupTestChest>(Chest);
			ASSERT_NE(ChestOnClient, nullptr);
			HeardOnHost = NewObject<ULootSpawnRecorder>(Chest);
			// Both recorders are bound before any drop, so their lists hold the notices from the
			// first one on.
			Chest->Loot->OnSpawnLoot.AddDynamic(HeardOnHost, &ULootSpawnRecorder::Heard);
			HeardOnClient = NewObject<ULootSpawnRecorder>(ChestOnClient);
			ChestOnClient->Loot->OnSpawnLoot.AddDynamic(HeardOnClient, &ULootSpawnRecorder::Heard);
			Step(3);
		}

		// Null until the controller and its pawn exist, which the wait in SetUp relies on while it
		// polls.
		APlayerCharacter* HostPawn() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
		// This is the host's object for the client's player. The client's own object comes from
		// ClientPC().
		APlayerCharacter* ClientPawn() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }

		// The chest's drop of a group for everyone, on the host, as an enemy's death asks it.
		void Drop(ECollectibleDropGroup Group, ECollectibleSpawnPolicy Policy, int32 Count = 1)
		{
			FLootSpawnDefinition Definition;
			Definition.LootGroup = Group;
			// Full probability, no flight and no random offset keep chance out of the drop, so its
			// count and place are known.
			Definition.LootProbability = 1.f;
			Definition.LootCount = Count;
			Definition.SpawnPolicy = Policy;
			Definition.bFlyOut = false;
			Definition.bRandomSpawnOffset = false;
			// The source is given both as a pointer and as a guid, and marked as replicated. The
			// client's recorder listens on the client's copy of the chest, so it hears a notice
			// only when the source resolves to that copy.
			Definition.Source = Chest;
			Definition.SourceClass = Chest->GetClass();
			Definition.bSourceReplicated = true;
			Definition.SourceGuid = Chest->Loot->LootSourceGuid;
			Definition.Instigator = ClientPawn();
			// Called on the host's own pawn, so the drop is queued in that pawn's spawner even
			// though the instigator is the client's player.
			HostPawn()->LootSpawner->Server_SpawnLoot(Definition);
		}

		template <class T>
		static TArray<T*> All(UWorld* World)
		{
			TArray<T*> Found;
			for (TActorIterator<T> It(World); It; ++It)
			{
				Found.Add(*It);
			}
			return Found;
		}

		APickupTestChest* Chest = nullptr;
		APickupTestChest* ChestOnClient = nullptr;
		ULootSpawnRecorder* HeardOnHost = nullptr;
		ULootSpawnRecorder* HeardOnClient = nullptr;
	};
}

TEST_F(FLootCoopTest, EachGivesAHostAndAClientCopyBothPeersHearAndTheClientsPlayerPullsInOnlyItsOwn)
{
	Drop(ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Each);
	ASSERT_TRUE(StepUntil([&] { return HeardOnClient->Notifications.Num() == 2; }));
	TArray<APickupTestCoin*> Coins = All<APickupTestCoin>(ServerWorld);
	ASSERT_EQ(Coins.Num(), 2);
	TArray<ECollectibleUserPolicy> Policies = {Coins[0]->GetUserPolicy(), Coins[1]->GetUserPolicy()};
	// Sorting by enum value makes the comparison independent of the order in which the world
	// yields the coins.
	Policies.Sort();
	EXPECT_EQ(Policies, (TArray<ECollectibleUserPolicy>{ECollectibleUserPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Client}));
	EXPECT_EQ(HeardOnHost->Notifications.Num(), 2) << "the host hears each spawn once";
	EXPECT_EQ(All<APickupTestCoin>(ClientWorld).Num(), 2) << "both replicated";
	// The policies are one of each, so if the first coin is not the client's, the second is.
	APickupTestCoin* Mine = Coins[0]->GetUserPolicy() == ECollectibleUserPolicy::Specific_Client ? Coins[0] : Coins[1];

	// Both come within range of both players (held where they are: there is no floor): each
	// player pulls in its own copy and collects it once, whichever sucker looked first.
	HostPawn()->SetActorLocation(ClientPawn()->GetActorLocation() + FVector(-1800.f, 0.f, 0.f));
	for (APickupTestCoin* Coin : Coins)
	{
		Coin->Collision->SetSimulatePhysics(false);
		// The host stands 1800 from the client's pawn and the coins 900 from it, so each coin
		// starts halfway between the players and distance cannot favour either.
		Coin->SetActorLocation(ClientPawn()->GetActorLocation() + FVector(-900.f, 0.f, 0.f));
	}
	APickupTestCoin* Theirs = Mine == Coins[0] ? Coins[1] : Coins[0];
	ASSERT_TRUE(StepUntil([&] { return Mine->Collections > 0 && Theirs->Collections > 0; }, 600));
	// The wait ends at the first collection of each coin. Thirty more steps give a second
	// collection time to show up.
	Step(30);
	EXPECT_EQ(Mine->Collections, 1);
	EXPECT_EQ(Theirs->Collections, 1);
	// Strict comparison of two distances. A coin left at its halfway start would be nearer to
	// neither player, so passing means it really moved.
	const auto Nearer = [](const AActor* Coin, const AActor* To, const AActor* Than) {
		return FVector::Dist(Coin->GetActorLocation(), To->GetActorLocation()) < FVector::Dist(Coin->GetActorLocation(), Than->GetActorLocation());
	};
	EXPECT_TRUE(Nearer(Mine, ClientPawn(), HostPawn())) << "the client's copy went to the client's player";
	EXPECT_TRUE(Nearer(Theirs, HostPawn(), ClientPawn())) << "the host's to the host's";
}

TEST_F(FLootCoopTest, APickupThatDoesNotReplicateIsSpawnedByEachPeerForItsOwnPlayer)
{
	Drop(ECollectibleDropGroup::Boss, ECollectibleSpawnPolicy::Each);
	ASSERT_TRUE(StepUntil([&] { return All<APickupTestLocalCoin>(ClientWorld).Num() == 1; }));
	// The client's coin alone ended the wait. A surplus copy or a late notice gets five more steps
	// to appear before the counts are checked.
	Step(5);
	const TArray<APickupTestLocalCoin*> OnHost = All<APickupTestLocalCoin>(ServerWorld);
	const TArray<APickupTestLocalCoin*> OnClient = All<APickupTestLocalCoin>(ClientWorld);
	// Guards the read of index 0 on the next line. Two coins here would mean that the host also
	// spawned the copy meant for the client.
	ASSERT_EQ(OnHost.Num(), 1) << "the host spawns only its own player's copy";
	EXPECT_EQ(OnHost[0]->GetUserPolicy(), ECollectibleUserPolicy::Specific_Server);
	EXPECT_EQ(OnClient[0]->GetUserPolicy(), ECollectibleUserPolicy::Specific_Client);
	EXPECT_EQ(HeardOnHost->Notifications.Num(), 1) << "the host's copy is announced on the host";
	EXPECT_EQ(HeardOnClient->Notifications.Num(), 0) << "the host's copy never resolves on the client";
}

TEST_F(FLootCoopTest, ThirtySpawnsOverALinkDeliveringEveryThirdFrameAreAllAnnouncedOnTheClient)
{
	// With the shared policy a count of 30 means 30 pickups and 30 notices, not one set for each
	// player.
	Drop(ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Shared, 30);
	ULootSpawnerComponent* Spawner = HostPawn()->LootSpawner;
	int32 Frames = 0;
	int32 MostInATick = 0;
	// Runs until the client has heard all 30 and the host's queue is empty. The cap of 400 frames
	// turns a stalled spawn into failed expectations instead of an endless loop.
	while ((HeardOnClient->Notifications.Num() < 30 || Spawner->PendingSpawns.Num() > 0) && Frames < 400)
	{
		// Frames 0 and 1 are held and frame 2 delivers, then 3 and 4 are held and 5 delivers.
		// Notices from up to three ticks therefore have to wait for one delivery without replacing
		// each other.
		Link->SetHeld(FInProcessNetLink::EDirection::ToClient, Frames % 3 != 2);
		const int32 Before = HeardOnHost->Notifications.Num();
		Step();
		// Keeps the largest number of notices the host heard in a single step, so one tick that
		// spawns two is enough to fail the limit below.
		MostInATick = FMath::Max(MostInATick, HeardOnHost->Notifications.Num() - Before);
		++Frames;
	}
	// The loop can end on a held frame. The link is opened again and stepped, so that a notice
	// sent twice would also arrive and be counted.
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, false);
	Step(10);
	EXPECT_EQ(HeardOnHost->Notifications.Num(), 30);
	EXPECT_EQ(HeardOnClient->Notifications.Num(), 30) << "no slot written again before it was sent";
	EXPECT_LE(MostInATick, 1) << "a pickup that is not pooled ends each tick's batch";
	// The set drops repeats: 30 notices with one sent twice and one lost would still count 30
	// above, but leave only 29 ids here.
	TSet<uint32> Ids;
	for (const FLootSpawnNotification& Notice : HeardOnClient->Notifications)
	{
		Ids.Add(Notice.Id);
	}
	EXPECT_EQ(Ids.Num(), 30) << "each once";
}
