// A chest in co-op: opened by the client's player, with a copy of the loot for each player.
#include "EngineUtils.h"
#include "Game/Pickups/LootManager.h"
#include "Game/Spawning/MultiSpawnerComponent.h"
#include "LootBoxTestTypes.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	class FLootBoxCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(ServerGameInstance);
			Instance->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(ServerWorld));
			Collectibles->EnsureCollectiblesLoaded();
			Collectibles->Register(APickupTestGem::StaticClass());
			ULootManager* Loot = ULootManager::Get(ServerWorld);
			Loot->LoadLootTableFrom(ParsePickupTestJson(TEXT(R"({"entries": {
				"PickupTestGem": {"biomes": {"Default": {"groups": {"LootBox": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})")));
			Loot->EnsureInitialized();
			Loot->InitializePostGameState(ServerWorld);
		}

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
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	ALootBoxTestChest* Chest = ServerWorld->SpawnActor<ALootBoxTestChest>(ClientPawn()->GetActorLocation() + FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	Chest->SpawnPolicy = ECollectibleSpawnPolicy::Each;
	ALootBoxTestChest* OnClient = ReplicateToClient<ALootBoxTestChest>(Chest);
	ASSERT_NE(OnClient, nullptr);

	// What the interaction manager hands the host for the client's press.
	Chest->OnComponentInteract(ServerSidePC());
	ASSERT_TRUE(StepUntil([&] { return OnClient->IsLootBoxOpen(); }));
	Step(5);

	EXPECT_EQ(Chest->GetLootBoxPlayerCharacter(), ClientPawn());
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
	EXPECT_EQ(Policies, (TArray<ECollectibleUserPolicy>{ECollectibleUserPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Client}));
	EXPECT_TRUE(OnClient->SpawnerComponent->GetSpawnedActors().IsEmpty()) << "the client spawns nothing of its own";
	EXPECT_EQ(GemsIn(ClientWorld), 2) << "the host's copies replicate";
}
