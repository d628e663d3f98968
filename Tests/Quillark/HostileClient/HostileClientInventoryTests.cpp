// Rows of the hostile-client table for a player's loot requests, its saved abilities and its
// tether to the partner.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameplayAbility.h"

#include <limits>

HOSTILE_CLIENT_ROW(ULootSpawnerComponent, Server_SpawnLoot);
HOSTILE_CLIENT_ROW(ULootSpawnerComponent, Server_SpawnSpecificLoot);
HOSTILE_CLIENT_ROW(UInventory, ServerSaveAbility);
HOSTILE_CLIENT_ROW(UInventory, ServerModifyKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerConsumeKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerBankModifyKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerBankTransferKeys);
HOSTILE_CLIENT_ROW(UPlayerTetheringComponent, ServerTetherToOtherPlayer);

namespace
{
	class FHostileInventoryTest : public FHostileClientTest
	{
	protected:
		APlayerCharacter* Own() const { return ClientPC()->GetPawn<APlayerCharacter>(); }

		static FLootSpawnDefinition MakeLoot()
		{
			FLootSpawnDefinition Definition;
			Definition.LootGroup = ECollectibleDropGroup::Enemy;
			Definition.LootProbability = 1.f;
			return Definition;
		}
	};
}

TEST_F(FHostileInventoryTest, LootRequestsOfNumbersNoSourceGivesOrPastTheQueuesBoundAreRefused)
{
	ULootSpawnerComponent* Loot = Own()->GetLootSpawner();
	ULootSpawnerComponent* LootOnHost = ClientPawnOnServer()->GetLootSpawner();
	ASSERT_NE(Loot, nullptr);
	// Honest requests wait in the queue.
	Loot->Server_SpawnLoot(MakeLoot());
	Loot->Server_SpawnSpecificLoot(MakeLoot(), FLootResult());
	Step(3);
	ASSERT_EQ(LootOnHost->PendingSpawns.Num(), 2);

	FLootSpawnDefinition Certain = MakeLoot();
	Certain.LootProbability = 2.f;
	FLootSpawnDefinition Many = MakeLoot();
	Many.LootCount = 1000000;
	FLootSpawnDefinition Nowhere = MakeLoot();
	Nowhere.Transform.SetTranslation(FVector(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f));
	const auto Queue = [&] { return FString::FromInt(LootOnHost->PendingSpawns.Num()); };
	const FHostileCall Cases[] = {
		{TEXT("a probability over one"), TEXT("LogTemp"), "refused Server_SpawnLoot: a probability", [&] { Loot->Server_SpawnLoot(Certain); }, Queue},
		{TEXT("a million items"), TEXT("LogTemp"), "refused Server_SpawnSpecificLoot: a count", [&] { Loot->Server_SpawnSpecificLoot(Many, FLootResult()); },
			Queue},
		{TEXT("a place that is no number"), TEXT("LogTemp"), "refused Server_SpawnLoot: a place", [&] { Loot->Server_SpawnLoot(Nowhere); }, Queue},
	};
	ExpectEachRefused(Cases);

	// The queue takes a bounded number of honest requests, then refuses.
	while (LootOnHost->PendingSpawns.Num() + 1 < ULootSpawnerComponent::MaxPendingSpawns)
	{
		LootOnHost->PendingSpawns.Add(FPendingLootSpawn());
	}
	Loot->Server_SpawnLoot(MakeLoot());
	Step(3);
	ASSERT_EQ(LootOnHost->PendingSpawns.Num(), ULootSpawnerComponent::MaxPendingSpawns);
	const FHostileCall Full[] = {{TEXT("a request into a full queue"), TEXT("LogTemp"), "refused Server_SpawnLoot: the queue is full",
		[&] { Loot->Server_SpawnLoot(MakeLoot()); }, Queue}};
	ExpectEachRefused(Full);
}

// The host's copy runs the call as a received one would.
TEST_F(FHostileInventoryTest, SavingAnAbilityItsPlayerWasNotGrantedIsRefused)
{
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	ASSERT_NE(InventoryOnHost, nullptr);
	const auto Saved = [&] { return FString::FromInt(InventoryOnHost->SaveData.GameplayAbilities.Num()); };
	ExpectRefused({TEXT("an ability it was not granted"), TEXT("LogTemp"), "refused to save ability",
		[&] { InventoryOnHost->ServerSaveAbility_Implementation(UGameplayAbility::StaticClass(), 5); }, Saved});
}

TEST_F(FHostileInventoryTest, ATetherToThePartnerOutsideARunningBiomeIsRefused)
{
	UPlayerTetheringComponent* Tether = Cast<ACorvainPlayerController>(ClientPC())->GetPlayerTetheringComponent();
	ASSERT_NE(Tether, nullptr) << "the client has its controller's tether";
	const UPlayerTetheringComponent* TetherOnHost = Cast<ACorvainPlayerController>(ServerSidePC())->GetPlayerTetheringComponent();
	const auto Tethered = [&] { return FString::FromInt(static_cast<int32>(TetherOnHost->GetLastReason())); };
	ExpectRefused({TEXT("a tether while no biome runs"), TEXT("LogTemp"), "refused ServerTetherToOtherPlayer",
		[&] { Tether->ServerTetherToOtherPlayer(EPlayerTetheringReason::FromTeleportPad); }, Tethered});
}

// The client's counters and bank: gains are the host's, a spend must be covered on the host.
TEST_F(FHostileInventoryTest, AClientSpendsOnlyWhatItCarriesAndNeverAddsToItsCountersOrBank)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	InventoryOnHost->AddMoney(20);
	InventoryOnHost->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	InventoryOnHost->BankModifyKeys(EInventoryKeyType::Currency, 5);
	Step(5);
	ASSERT_EQ(Inventory->GetMoney(), 20) << "the counters reach the client";
	const auto Counters = [&] {
		return FString::Printf(TEXT("money %d, door keys %d, banked %d"), InventoryOnHost->GetMoney(), InventoryOnHost->GetKeyAmount(EInventoryKeyType::DoorKey),
			InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency));
	};
	const FHostileCall Cases[] = {
		{TEXT("a thousand more money"), TEXT("LogTemp"), "refused ServerModifyKeys of 1000", [&] { Inventory->ServerModifyKeys(EInventoryKeyType::Currency, 1000); }, Counters},
		{TEXT("a spend of more than it carries"), TEXT("LogTemp"), "refused ServerModifyKeys of -21",
			[&] { Inventory->ServerModifyKeys(EInventoryKeyType::Currency, -21); }, Counters},
		{TEXT("three door keys used of two"), TEXT("LogTemp"), "refused ServerConsumeKeys of 3", [&] { Inventory->ServerConsumeKeys(EInventoryKeyType::DoorKey, 3); },
			Counters},
		{TEXT("a thousand more banked"), TEXT("LogTemp"), "refused ServerBankModifyKeys of 1000",
			[&] { Inventory->ServerBankModifyKeys(EInventoryKeyType::Currency, 1000); }, Counters},
		{TEXT("a deposit of more than it carries"), TEXT("LogTemp"), "refused ServerBankTransferKeys of 21",
			[&] { Inventory->ServerBankTransferKeys(EInventoryKeyType::Currency, 21); }, Counters},
		{TEXT("a withdrawal of more than is banked"), TEXT("LogTemp"), "refused ServerBankTransferKeys of -6",
			[&] { Inventory->ServerBankTransferKeys(EInventoryKeyType::Currency, -6); }, Counters},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileInventoryTest, ASecondSpendInTheSameRoundTripIsRefusedWithoutADisconnect)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	InventoryOnHost->AddMoney(10);
	Step(5);
	ASSERT_EQ(Inventory->GetMoney(), 10);
	// The client still reads 10 for the second: the host's answer has not arrived yet.
	EXPECT_TRUE(Inventory->TryRemoveMoney(8));
	EXPECT_TRUE(Inventory->TryRemoveMoney(8));
	Step(5);
	EXPECT_EQ(InventoryOnHost->GetMoney(), 2);
	EXPECT_EQ(Inventory->GetMoney(), 2);
	EXPECT_NE(ClientPawnOnServer()->GetController(), nullptr) << "the client is still there";

	// A deposit and a withdrawal move both halves on the host.
	Inventory->BankDepositMoney(2);
	Step(5);
	EXPECT_EQ(Inventory->GetMoney(), 0);
	EXPECT_EQ(Inventory->GetBankKeyAmount(EInventoryKeyType::Currency), 2);
	Inventory->BankWithdrawMoney(1);
	Step(5);
	EXPECT_EQ(InventoryOnHost->GetMoney(), 1);
	EXPECT_EQ(InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency), 1);
}
