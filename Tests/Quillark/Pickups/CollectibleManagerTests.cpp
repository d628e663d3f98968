// The collectible registry over the shipped pickups: loaded once, complete even when asked
// before the background load ended, dropped when the manager goes first, and its spawn picks
// through the loot manager.
#include "Animation/AnimMontage.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Debug/ArenaMedkitItem.h"
#include "Game/Components/InventoryCollectible.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/LootManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// SetUp makes no manager. A test either takes a bare one from MakeManager to watch its load,
	// or creates the game instance's managers when it needs the loot manager beside it.
	class FCollectibleManagerTest : public FPickupWorldTest
	{
	protected:
		void SetUp() override
		{
			// The registry's asset type and its folder come from the game's config.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// Forced to reload, and done before the base class builds its world, so the asset
			// settings are those of the project directory set just above.
			FConfigCacheIni::LoadGlobalIniFile(GGameIni, TEXT("Game"), nullptr, true);
			FPickupWorldTest::SetUp();
		}

		// Gives a manager that hasn't loaded anything yet. It has the game instance as its outer,
		// but the tests hold and call it directly instead of fetching it with Get.
		UCollectibleManager* MakeManager() { return NewObject<UCollectibleManager>(GameInstance); }
	};
}

TEST_F(FCollectibleManagerTest, ALookupBeforeTheLoadEndedFinishesItAndTheLoadCompletesOnce)
{
	UCollectibleManager* Manager = MakeManager();
	Manager->LoadCollectibleClasses();
	EXPECT_FALSE(Manager->IsInitialized()) << "the load runs in the background";
	// The lookup can't wait for a later frame, so it has to complete the running load before it
	// answers. Blueprint classes go by their generated name, which ends in _C.
	const TSubclassOf<ACollectibleBase> Coin = Manager->BP_GetCollectibleClass(TEXT("BP_ArenaCoin_C"));
	ASSERT_NE(Coin.Get(), nullptr);
	EXPECT_TRUE(Coin->IsChildOf(AArenaCoinCollectible::StaticClass()));
	EXPECT_EQ(Coin->GetDefaultObject<ACollectibleBase>()->CollectibleType, ECollectibleType::Currency);
	// Lets the completion of the background load arrive after the lookup has already finished the
	// job. If it registered the classes again, names would turn up twice in the list below.
	Step(3);

	TArray<TSubclassOf<ACollectibleBase>> All;
	Manager->GetAllCollectibles(All);
	TArray<FString> Names;
	for (const TSubclassOf<ACollectibleBase>& Class : All)
	{
		Names.Add(Class->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("BP_ArenaCoin_C"), TEXT("BP_ArenaMedkit_C"), TEXT("BP_ArenaToken_C"), TEXT("BP_RoomToken_C"),
									   TEXT("BP_RunAdrenalineShot_C"), TEXT("BP_RunIronHeart_C"), TEXT("BP_RunKeenEdge_C"), TEXT("BP_RunMendingMoss_C")}))
		<< "each class once, in name order";
	TArray<TSubclassOf<ACollectibleBase>> Current;
	// Loading fills the full list and leaves the current one empty, even with eight classes
	// registered.
	Manager->GetAllCurrentCollectibles(Current);
	EXPECT_TRUE(Current.IsEmpty());
	TArray<TSubclassOf<ACollectibleBase>> ByName;
	// The unknown name is skipped without leaving a null entry, so three names give two classes.
	// They come in the order asked for: the token is first here although the coin precedes it in
	// name order.
	Manager->GetCollectibleClassesByName({TEXT("BP_ArenaToken_C"), TEXT("NoSuchPickup"), TEXT("BP_ArenaCoin_C")}, ByName);
	ASSERT_EQ(ByName.Num(), 2);
	EXPECT_EQ(ByName[0]->GetName(), TEXT("BP_ArenaToken_C"));
	// An empty info is the answer when there is nothing to report. The spawn test further down
	// gets the coin for the same group, but with the loot table loaded.
	EXPECT_EQ(Manager->GetInfoForCollectible(Coin, ECollectibleDropGroup::Enemy).CollectibleClass.Get(), nullptr);
}

TEST_F(FCollectibleManagerTest, AManagerDestroyedDuringItsLoadDropsTheLoadInsteadOfFinishingIt)
{
	UCollectibleManager* Manager = MakeManager();
	Manager->LoadCollectibleClasses();
	// Runs BeginDestroy at once instead of waiting for the garbage collector, and the object's
	// memory stays readable for the checks. The first check catches a load finished inside the
	// destruction, the second a completion that arrives some frames later.
	Manager->ConditionalBeginDestroy();
	EXPECT_FALSE(Manager->IsInitialized()) << "its destruction loaded every collectible class";
	Step(3);
	EXPECT_FALSE(Manager->IsInitialized()) << "the dropped load completed on a later frame";
}

TEST_F(FCollectibleManagerTest, TheSpawnPickTakesTheLootDecisionAndHonoursExclusions)
{
	// Needed before the two Get calls, which find the managers through the world.
	CastChecked<UPickupTestGameInstance>(GameInstance)->CreatePickupManagers();
	UCollectibleManager* Manager = UCollectibleManager::Get(World);
	ULootManager* Loot = ULootManager::Get(World);
	Loot->InitializePostGameState(World);
	// The pick below is decided by this table, so it is loaded before the first request.
	Loot->LoadLootTable();
	int32 Total = 0;
	const FCollectibleInfo Info = Manager->GetCollectibleToSpawn(World, ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Shared, Total);
	ASSERT_NE(Info.CollectibleClass.Get(), nullptr);
	EXPECT_EQ(Info.CollectibleClass->GetName(), TEXT("BP_ArenaCoin_C"));
	EXPECT_EQ(Info.CollectibleType, ECollectibleType::Currency);
	// The info names the Blueprint without the _C suffix that its class carries, so the two
	// strings must not be compared with each other.
	EXPECT_EQ(Info.CollectibleClassName, FName(TEXT("BP_ArenaCoin")));
	EXPECT_EQ(Total, 0);
	// The exclusion names the native parent and not the Blueprint. The request then comes back
	// empty instead of offering another pickup.
	const TSet<TSubclassOf<ACollectibleBase>> Coins = {AArenaCoinCollectible::StaticClass()};
	EXPECT_EQ(Manager->GetCollectibleToSpawnWithExclusions(World, ECollectibleDropGroup::Enemy, ECollectibleSpawnPolicy::Shared, Coins, Total).CollectibleClass.Get(), nullptr)
		<< "the coin's Blueprint is a child of the excluded class";
	EXPECT_EQ(Manager->GetCollectibleToSpawn(World, ECollectibleDropGroup::Boss, ECollectibleSpawnPolicy::Shared, Total).CollectibleClass.Get(), nullptr);
}

TEST_F(FCollectibleManagerTest, TheShippedMedkitIsAShopConsumableWhoseItemHealsWithItsUseMontage)
{
	CastChecked<UPickupTestGameInstance>(GameInstance)->CreatePickupManagers();
	UCollectibleManager* Manager = UCollectibleManager::Get(World);
	Manager->LoadCollectibleClasses();
	const TSubclassOf<ACollectibleBase> Medkit = Manager->BP_GetCollectibleClass(TEXT("BP_ArenaMedkit_C"));
	ASSERT_NE(Medkit.Get(), nullptr);
	// The checks read class default objects, so no medkit is spawned and the values are the ones
	// saved in the assets.
	const AInventoryCollectible* Pickup = Medkit->GetDefaultObject<AInventoryCollectible>();
	ASSERT_NE(Pickup, nullptr);
	// The pickup refers to its item class by path, and nothing has to have loaded it yet.
	// LoadObject turns the path into the class.
	UClass* ItemClass = LoadObject<UClass>(nullptr, *Pickup->ItemClass.ToString());
	ASSERT_NE(ItemClass, nullptr);
	ASSERT_TRUE(ItemClass->IsChildOf(AArenaMedkitItem::StaticClass()));
	const AArenaMedkitItem* Item = ItemClass->GetDefaultObject<AArenaMedkitItem>();
	ASSERT_NE(Item->Consumable->AnimationMontage, nullptr);
	EXPECT_EQ(Item->Consumable->AnimationMontage->Notifies.Num(), 3) << "ShowItem, Consume, ConsumeComplete";
	ULootManager* Loot = ULootManager::Get(World);
	Loot->InitializePostGameState(World);
	Loot->LoadLootTable();
	FLootResult Result;
	// Asks the loot manager directly, without the collectible manager between them, because the
	// price is part of the loot result.
	ASSERT_TRUE(Loot->DetermineLoot(ECollectibleDropGroup::ShopConsumables, ECollectibleSpawnPolicy::Shared, Result));
	EXPECT_EQ(Result.ActorClass.Get(), Medkit.Get());
	EXPECT_EQ(Result.Price, 10);
}
