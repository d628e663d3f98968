// A chest in co-op: opened by the client's player, with a copy of the loot for each player, and
// restored opened when its room comes back.
#include "CorvainGameplayStatics.h"
#include "EngineUtils.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/Loot/LootManager.h"
#include "Game/Spawning/MultiSpawnerComponent.h"
#include "LootBoxTestTypes.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Opens a chest on the host and follows its replicated copy in the client's world. The fixture
	// fills the host's managers with a gem as the one possible loot. The tests then act on the
	// host's chest alone, step until the client's copy shows the opening, and compare what each
	// peer's chest and world hold. The restore test carries a chest's state through a record into
	// a new chest, so its baselines have to be read between the two.
	class FLootBoxCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(ServerGameInstance);
			// The managers must exist before the lookups below, since CastChecked does not accept
			// null.
			Instance->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(ServerWorld));
			Collectibles->EnsureCollectiblesLoaded();
			Collectibles->Register(APickupTestGem::StaticClass());
			ULootManager* Loot = ULootManager::Get(ServerWorld);
			// One entry with a minimum and maximum of 1 leaves the draw a single outcome, so exact
			// gem counts can be expected.
			Loot->LoadLootTableFrom(ParsePickupTestJson(TEXT(R"({"entries": {
				"PickupTestGem": {"biomes": {"Default": {"groups": {"LootBox": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})")));
			Loot->EnsureInitialized();
			Loot->InitializePostGameState(ServerWorld);
		}

		ALootBoxTestChest* SpawnChestBesideTheClient()
		{
			FActorSpawnParameters Params;
			// The chest appears next to a pawn. AlwaysSpawn keeps an overlap from moving it or
			// refusing the spawn, and the offset of 100 lies inside the trigger radius of 200.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return ServerWorld->SpawnActor<ALootBoxTestChest>(ClientPawn()->GetActorLocation() + FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
		}

		static int32 OpenedIn(UWorld* World) { return UCorvainGameplayStatics::GetThingStats(World, TEXT("LootBoxTestChest")).Counter; }

		int32 GemsIn(UWorld* World) const
		{
			int32 Count = 0;
			for (TActorIterator<APickupTestGem> It(World); It; ++It)
			{
				++Count;
			}
			return Count;
		}
	};
}

TEST_F(FLootBoxCoopTest, TheClientOpensAChestForEachPlayerAndEveryPeerNamesTheClientAsOpener)
{
	ALootBoxTestChest* Chest = SpawnChestBesideTheClient();
	// Set before the interaction, because opening the chest is what spawns the loot.
	Chest->SpawnPolicy = ECollectibleSpawnPolicy::Each;
	ALootBoxTestChest* OnClient = ReplicateToClient<ALootBoxTestChest>(Chest);
	ASSERT_NE(OnClient, nullptr);

	// What the interaction manager hands the host for the client's press.
	Chest->OnComponentInteract(ServerSidePC());
	ASSERT_TRUE(StepUntil([&] { return OnClient->IsLootBoxOpen(); }));
	// The open state can arrive before the gems do. The extra steps let the rest reach the client
	// before anything is counted.
	Step(5);

	EXPECT_EQ(Chest->GetLootBoxPlayerCharacter(), ClientPawn());
	// One player has a separate pawn object in each world, so each chest is compared with the pawn
	// of its own world, and the expected event text is built from that pawn's name too.
	EXPECT_EQ(OnClient->GetLootBoxPlayerCharacter(), ClientPC()->GetPawn<APlayerCharacter>()) << "the client's own character on the client";
	const FString Opener = FString::Printf(TEXT("opened by %s"), *ClientPawn()->GetName());
	EXPECT_EQ(Chest->Events.Last(), Opener);
	EXPECT_EQ(OnClient->Events.Last(), FString::Printf(TEXT("opened by %s"), *ClientPC()->GetPawn()->GetName()));

	const TArray<TWeakObjectPtr<AActor>>& Spawned = Chest->SpawnerComponent->GetSpawnedActors();
	ASSERT_EQ(Spawned.Num(), 2) << "one copy for each player";
	TArray<ECollectibleUserPolicy> Policies;
	for (const TWeakObjectPtr<AActor>& Actor : Spawned)
	{
		const APickupTestGem* Gem = Cast<APickupTestGem>(Actor.Get());
		ASSERT_NE(Gem, nullptr);
		Policies.Add(Gem->GetUserPolicy());
	}
	// Array equality includes order: the host's copy has to be spawned first, the client's second.
	EXPECT_EQ(Policies, (TArray<ECollectibleUserPolicy>{ECollectibleUserPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Client}));
	EXPECT_TRUE(OnClient->SpawnerComponent->GetSpawnedActors().IsEmpty()) << "the client spawns nothing of its own";
	// Both copies arrive, including the one meant for the host's player. The policy limits who may
	// use a gem, not who receives the actor.
	EXPECT_EQ(GemsIn(ClientWorld), 2) << "the host's copies replicate";
}

// The client's player opened the chest; the room goes and comes back, and the host's new chest
// takes its state from the room snapshot before the client ever sees it. Neither the host's chest
// nor the client's fresh copy of it draws, spawns, counts or announces the opening again.
TEST_F(FLootBoxCoopTest, ARestoredOpenedChestOpensNothingAgainOnEitherPeer)
{
	ALootBoxTestChest* Chest = SpawnChestBesideTheClient();
	ALootBoxTestChest* OnClient = ReplicateToClient<ALootBoxTestChest>(Chest);
	ASSERT_NE(OnClient, nullptr);
	Chest->OnComponentInteract(ServerSidePC());
	ASSERT_TRUE(StepUntil([&] { return OnClient->IsLootBoxOpen(); }));
	Step(5);
	FDespawnedActorInfo Record;
	// The record is taken while the opened chest still exists; the chest is then destroyed and
	// only the record carries its state on.
	Chest->Despawnable->SaveState(Record);
	Chest->Destroy();
	ASSERT_TRUE(StepUntil([&] { return !IsValid(OnClient); }));
	// Baselines are read once the old chest is gone on both peers. Its gems stay in the worlds, so
	// the later checks look for unchanged totals, not for zero.
	const int32 HostGems = GemsIn(ServerWorld);
	const int32 ClientGems = GemsIn(ClientWorld);
	const int32 HostOpened = OpenedIn(ServerWorld);
	const int32 ClientOpened = OpenedIn(ClientWorld);

	ALootBoxTestChest* Restored = SpawnChestBesideTheClient();
	ASSERT_TRUE(Restored->Despawnable->RestoreState(Record));
	ALootBoxTestChest* RestoredOnClient = ReplicateToClient<ALootBoxTestChest>(Restored);
	ASSERT_NE(RestoredOnClient, nullptr);
	ASSERT_TRUE(StepUntil([&] { return RestoredOnClient->IsLootBoxOpen(); }));
	Step(5);

	EXPECT_EQ(Restored->GetLootBoxPlayerCharacter(), ClientPawn());
	EXPECT_EQ(RestoredOnClient->GetLootBoxPlayerCharacter(), ClientPC()->GetPawn<APlayerCharacter>()) << "the client is still the opener";
	const struct
	{
		const TCHAR* Peer;
		ALootBoxTestChest* Copy;
		UWorld* World;
		int32 Gems;
		int32 Opened;
	} Peers[] = {{TEXT("host"), Restored, ServerWorld, HostGems, HostOpened}, {TEXT("client"), RestoredOnClient, ClientWorld, ClientGems, ClientOpened}};
	for (const auto& Peer : Peers)
	{
		EXPECT_TRUE(Peer.Copy->Trigger->IsTemporaryDisabled()) << Peer.Peer << ": an opened chest cannot be used";
		// The chest binds its listeners while it is being spawned, before the restore, so an empty
		// list also rules out events fired during the restore or the first replication.
		EXPECT_TRUE(Peer.Copy->Events.IsEmpty()) << Peer.Peer << ": no second loot spawn or opening";
		EXPECT_TRUE(Peer.Copy->SpawnerComponent->GetSpawnedActors().IsEmpty()) << Peer.Peer;
		EXPECT_EQ(GemsIn(Peer.World), Peer.Gems) << Peer.Peer;
		EXPECT_EQ(OpenedIn(Peer.World), Peer.Opened) << Peer.Peer << ": the opening is counted once";
	}
}
