// Rows of the hostile-client table for a player's loot requests, its counters, items and saved
// abilities, and its tether to the partner.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Loot/ItemDefinitions.h"
#include "GameplayAbility.h"
#include "HostileLootGameInstance.h"
#include "Logging/CapturedLog.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <limits>

// Calls the loot, inventory and tether functions a client can reach with values the host has to
// turn down, and checks what the host holds afterwards. Loot tests read the length of the host's
// spawn queue, inventory tests its counters and saved lists, tether tests its state and reason.
// Honest calls stand beside the refused ones, so a refusal is not mistaken for a call that never
// arrived. Calls usually start on the client's copy and need a few steps to travel before the
// host's copy is read; where a test acts on the host's copy directly, it takes the host's part.
HOSTILE_CLIENT_ROW(ULootSpawnerComponent, Server_SpawnLoot);
HOSTILE_CLIENT_ROW(ULootSpawnerComponent, Server_SpawnSpecificLoot);
HOSTILE_CLIENT_ROW(ULootSpawnerComponent, Server_SpawnManualLoot);
HOSTILE_CLIENT_ROW(UInventory, ServerSaveAbility);
HOSTILE_CLIENT_ROW(UInventory, ServerModifyKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerConsumeKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerBankModifyKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerBankTransferKeys);
HOSTILE_CLIENT_ROW(UInventory, ServerAddPendingUnlockItem);
HOSTILE_CLIENT_ROW(UInventory, Server_ApplyPendingUnlockItem);
HOSTILE_CLIENT_ROW(UInventory, Server_ClearPendingUnlockItems);
HOSTILE_CLIENT_ROW(UInventory, Server_SetNewItem);
HOSTILE_CLIENT_ROW(UInventory, Server_UnlockItem);
HOSTILE_CLIENT_ROW(UInventory, ServerAddXRay);
HOSTILE_CLIENT_ROW(UInventory, ServerRemoveXRay);
HOSTILE_CLIENT_ROW(UInventory, Server_CollectItem);
HOSTILE_CLIENT_ROW(UInventory, ServerCollectArtefact);
HOSTILE_CLIENT_ROW(UInventory, ServerModifySkillNode);
HOSTILE_CLIENT_ROW(UInventory, Server_UnlockMetaModifier);
HOSTILE_CLIENT_ROW(UInventory, Server_SetNewMetaModifier);
HOSTILE_CLIENT_ROW(UInventory, Server_SetUsedMetaModifier);
HOSTILE_CLIENT_ROW(UInventory, ServerInitFromSaveData);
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
			// A probability of 1 is the top of the accepted range, so a request is not refused for
			// its odds unless a case raises them.
			Definition.LootProbability = 1.f;
			return Definition;
		}
	};
}

// A client's loot requests: each check in a test of its own, as the reliable calls of several
// cases would fill the connection.
class FHostileLootTest : public FHostileInventoryTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		// The base fills in its options first, then the host's game instance class is replaced. It
		// has to happen here, because the pair is already running once the base SetUp returns.
		FHostileInventoryTest::ConfigureNetPair(InOptions);
		InOptions.ServerGameInstanceClass = UHostileLootGameInstance::StaticClass();
	}

	virtual void SetUp() override
	{
		FHostileInventoryTest::SetUp();
		Loot = Own()->LootSpawner;
		LootOnHost = ClientPawnOnServer()->LootSpawner;
		ASSERT_NE(Loot, nullptr);
		// The host spawns nothing while the test looks at its queue.
		LootOnHost->PrimaryComponentTick.UnRegisterTickFunction();
		// The class the honest requests are taken with. Cases that use Coin therefore differ from
		// an accepted request in the one value they change.
		Coin.ActorClass = AArenaCoinCollectible::StaticClass();
	}

	// A request 200 units from where the client's player is now (plus Offset).
	FLootSpawnDefinition Near(const FVector& Offset = FVector::ZeroVector) const
	{
		FLootSpawnDefinition Definition = MakeLoot();
		// Measured from the host's copy of the pawn. The offset comes on top of the 200 units: (0,
		// 5000, 0) ends about 5,004 units away, and a NaN on X makes the whole X coordinate NaN.
		Definition.Transform.SetTranslation(ClientPawnOnServer()->GetActorLocation() + FVector(200.f, 0.f, 0.f) + Offset);
		return Definition;
	}

	// The queue's length is the state that refused loot calls must leave alone. It shrinks by
	// nothing else here, since the spawner's tick is off.
	FString Queue() const { return FString::FromInt(LootOnHost->PendingSpawns.Num()); }

	ULootSpawnerComponent* Loot = nullptr;
	ULootSpawnerComponent* LootOnHost = nullptr;
	FLootResult Coin;
};

TEST_F(FHostileLootTest, AnHonestRequestQueuesAndOddsOrCountsNoSourceGivesAreRefused)
{
	Loot->Server_SpawnSpecificLoot(Near(), Coin);
	Step(3);
	// This has to hold before the cases mean anything: the same kind of request, with no value
	// changed, is accepted.
	ASSERT_EQ(LootOnHost->PendingSpawns.Num(), 1) << "an honest request near its player waits in the queue";
	FLootResult ManyCoins = Coin;
	// One above the limit and taken from the constant, so the case stays on the boundary if the
	// limit changes.
	ManyCoins.Count = ULootSpawnerComponent::MaxClientLootCount + 1;
	// A count can sit in two places, in the definition's LootCount and in the result's Count, so
	// each has a case of its own.
	const FHostileCall Cases[] = {
		{TEXT("a probability over one"), TEXT("LogTemp"), "refused Server_SpawnLoot: a probability",
			[&] {
				FLootSpawnDefinition Certain = Near();
				Certain.LootProbability = 2.f;
				Loot->Server_SpawnLoot(Certain);
			},
			[&] { return Queue(); }},
		{TEXT("a million items"), TEXT("LogTemp"), "refused Server_SpawnSpecificLoot: a count",
			[&] {
				FLootSpawnDefinition Many = Near();
				Many.LootCount = ULootSpawnerComponent::MaxClientLootCount + 1;
				Loot->Server_SpawnSpecificLoot(Many, Coin);
			},
			[&] { return Queue(); }},
		{TEXT("eleven coins in one result"), TEXT("LogTemp"), "refused Server_SpawnManualLoot: a count", [&] { Loot->Server_SpawnManualLoot(Near(), ManyCoins); },
			[&] { return Queue(); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileLootTest, LootAwayFromTheClientsPlayerOrOfAClassNoLootTableGivesIsRefused)
{
	FLootResult Player;
	// A real actor class both machines know, so the name itself resolves and the refusal has to
	// come from its not being a pickup.
	Player.ActorClass = APlayerCharacter::StaticClass();
	// A pickup, but one the tables never drop.
	FLootResult Unlisted;
	Unlisted.ActorClass = ACollectibleBase::StaticClass();
	const FHostileCall Cases[] = {
		{TEXT("a place that is no number"), TEXT("LogTemp"), "refused Server_SpawnLoot: a place",
			[&] { Loot->Server_SpawnLoot(Near(FVector(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f))); }, [&] { return Queue(); }},
		{TEXT("a place 5,000 units from its player"), TEXT("LogTemp"), "refused Server_SpawnManualLoot: a place away",
			[&] { Loot->Server_SpawnManualLoot(Near(FVector(0.f, 5000.f, 0.f)), Coin); }, [&] { return Queue(); }},
		{TEXT("a class that is no pickup"), TEXT("LogTemp"), "refused Server_SpawnManualLoot: a class that is no pickup",
			[&] { Loot->Server_SpawnManualLoot(Near(), Player); }, [&] { return Queue(); }},
		{TEXT("a pickup no loot table gives"), TEXT("LogTemp"), "refused Server_SpawnSpecificLoot: a pickup no loot table gives",
			[&] { Loot->Server_SpawnSpecificLoot(Near(), Unlisted); }, [&] { return Queue(); }},
		{TEXT("an endless scale"), TEXT("LogTemp"), "refused Server_SpawnSpecificLoot: a place",
			[&] {
				FLootSpawnDefinition Huge = Near();
				// The place stays 200 units from the player and only the scale is infinite, so the
				// host has to look at the whole transform and not just at the position.
				Huge.Transform.SetScale3D(FVector(std::numeric_limits<float>::infinity()));
				Loot->Server_SpawnSpecificLoot(Huge, Coin);
			},
			[&] { return Queue(); }},
	};
	ExpectEachRefused(Cases);
}

// The net layer refuses a value outside its enumeration before the call runs.
TEST_F(FHostileLootTest, GroupsAndPoliciesThatDoNotExistAreRefusedBeforeAnyCounterIsTouched)
{
	const auto Counters = [&] {
		// Summing the counters shows a single count added in any slot, without having to know
		// which slot a bad group would touch.
		int32 Sum = 0;
		for (const int32 Counter : LootOnHost->AltLootGroupCounters)
		{
			Sum += Counter;
		}
		return FString::Printf(TEXT("queue %s, counted %d"), *Queue(), Sum);
	};
	// The expected lines are in LogNet, not in LogTemp where the spawner's own refusals appear:
	// these values are stopped while the parameters are read. Each case changes one field of a
	// request that is otherwise honest.
	const FHostileCall Cases[] = {
		{TEXT("a drop group of 120"), TEXT("LogNet"), "a parameter holds a value its type does not have",
			[&] {
				FLootSpawnDefinition NoGroup = Near();
				NoGroup.LootGroup = static_cast<ECollectibleDropGroup>(120);
				Loot->Server_SpawnLoot(NoGroup);
			},
			Counters},
		{TEXT("an alternative group of 200"), TEXT("LogNet"), "a parameter holds a value its type does not have",
			[&] {
				FLootSpawnDefinition NoAltGroup = Near();
				NoAltGroup.AltLootGroup = static_cast<ECollectibleDropGroup>(200);
				Loot->Server_SpawnLoot(NoAltGroup);
			},
			Counters},
		{TEXT("a spawn policy of 9"), TEXT("LogNet"), "a parameter holds a value its type does not have",
			[&] {
				FLootSpawnDefinition NoPolicy = Near();
				NoPolicy.SpawnPolicy = static_cast<ECollectibleSpawnPolicy>(9);
				Loot->Server_SpawnSpecificLoot(NoPolicy, Coin);
			},
			Counters},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileLootTest, TheQueueTakesABoundedNumberOfHonestRequestsThenRefuses)
{
	// Stops one short of the limit: with room for 5 it would stop at 4. The entries are added on
	// the host directly, so they use up none of the client's calls for this second.
	while (LootOnHost->PendingSpawns.Num() + 1 < ULootSpawnerComponent::MaxPendingSpawns)
	{
		LootOnHost->PendingSpawns.Add(FPendingLootSpawn());
	}
	Loot->Server_SpawnSpecificLoot(Near(), Coin);
	Step(3);
	// The honest request took the last free place, so the limit itself can be reached and the next
	// request is the first one too many.
	ASSERT_EQ(LootOnHost->PendingSpawns.Num(), ULootSpawnerComponent::MaxPendingSpawns);
	ExpectRefused({TEXT("a request into a full queue"), TEXT("LogTemp"), "refused Server_SpawnSpecificLoot: the queue is full",
		[&] { Loot->Server_SpawnSpecificLoot(Near(), Coin); }, [&] { return Queue(); }});
}

TEST_F(FHostileLootTest, TenRequestsASecondAreTakenAndTheRestOfThatSecondRefused)
{
	// Moves past the second in which set-up ran, so the count of calls starts afresh.
	AdvanceTime(1.5f);
	// The capture has to be in place before the calls, or their refusals would be missed.
	FCapturedLog Log(TEXT("LogTemp"));
	// Five calls more than a second allows. With the limit of 10 that the log line names, 15 are
	// sent, 10 are queued and 5 are refused.
	for (int32 Call = 0; Call < ULootSpawnerComponent::MaxClientCallsPerSecond + 5; ++Call)
	{
		Loot->Server_SpawnSpecificLoot(Near(), Coin);
	}
	Step(3);
	EXPECT_EQ(LootOnHost->PendingSpawns.Num(), ULootSpawnerComponent::MaxClientCallsPerSecond);
	EXPECT_EQ(Log.CountLinesWith("refused Server_SpawnSpecificLoot: more than 10 requests a second"), 1) << "logged once for the five";
	// Just over a second, enough for the next call to fall outside the window of the burst.
	AdvanceTime(1.1f);
	Loot->Server_SpawnSpecificLoot(Near(), Coin);
	Step(3);
	EXPECT_EQ(LootOnHost->PendingSpawns.Num(), ULootSpawnerComponent::MaxClientCallsPerSecond + 1) << "a new second takes requests again";
	// Going over the limit costs the client its extra requests, not its connection.
	EXPECT_TRUE(IsJoined());
}

// The host's copy runs the call as a received one would.
TEST_F(FHostileInventoryTest, SavingAnAbilityItsPlayerWasNotGrantedIsRefused)
{
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	ASSERT_NE(InventoryOnHost, nullptr);
	// Counts the saved abilities, so an entry added for the ungranted class would show.
	const auto Saved = [&] { return FString::FromInt(InventoryOnHost->SaveData.GameplayAbilities.Num()); };
	// The implementation is called directly, so nothing is sent and the check under test is the
	// one in the function's own body.
	ExpectRefused({TEXT("an ability it was not granted"), TEXT("LogTemp"), "refused to save ability",
		[&] { InventoryOnHost->ServerSaveAbility_Implementation(UGameplayAbility::StaticClass(), 5); }, Saved});
}

// A tether the host would not start for its own player: outside a running biome. (A reason
// outside the enumeration never arrives: the connection drops the value, and the host's own
// check of the bits stands behind it.)
TEST_F(FHostileInventoryTest, ATetherOutsideARunningBiomeOrForNoDefinedReasonIsRefused)
{
	UPlayerTetheringComponent* Tether = Cast<ACorvainPlayerController>(ClientPC())->GetPlayerTetheringComponent();
	ASSERT_NE(Tether, nullptr) << "the client has its controller's tether";
	// ServerSidePC is the host's copy of the client's controller. The state is read there because
	// the client's copy does not show what the host decided.
	const UPlayerTetheringComponent* TetherOnHost = Cast<ACorvainPlayerController>(ServerSidePC())->GetPlayerTetheringComponent();
	const auto Tethered = [&] { return FString::Printf(TEXT("%d %d"), static_cast<int32>(TetherOnHost->GetCurrentTetheringState()), static_cast<int32>(TetherOnHost->GetCurrentTetheringReason())); };
	const FHostileCall Cases[] = {
		{TEXT("a tether while no biome runs"), TEXT("LogTethering"), "refused ServerTetherToOtherPlayer",
			[&] { Tether->ServerTetherToOtherPlayer(EPlayerTetheringReason::FromTeleportPad); }, Tethered},
	};
	ExpectEachRefused(Cases);
	const FString Before = Tethered();
	// These two are kept out of the table because no refusal line is expected for them. What
	// counts is that the tether stays as it was and the client stays joined. As bits, 3 sets the
	// two lowest together and 64 sets a single higher one.
	for (const uint8 Bits : {3, 64})
	{
		Tether->ServerTetherToOtherPlayer(static_cast<EPlayerTetheringReason>(Bits));
	}
	Step(5);
	EXPECT_EQ(Tethered(), Before);
	EXPECT_TRUE(IsJoined());
}

// In a running biome a client's tether holds only for its stated reason: apart for "too far"
// (downed or not as it says), in another room for a lockdown, at an enabled pad for a pad's.
TEST_F(FHostileInventoryTest, ATetherWhoseStatedReasonDoesNotHoldIsRefused)
{
	UPlayerTetheringComponent* Tether = Cast<ACorvainPlayerController>(ClientPC())->GetPlayerTetheringComponent();
	const UPlayerTetheringComponent* TetherOnHost = Cast<ACorvainPlayerController>(ServerSidePC())->GetPlayerTetheringComponent();
	ASSERT_TRUE(Tether != nullptr && TetherOnHost != nullptr);
	// Without a running biome a tether is refused whatever its reason, as the test above shows.
	// Setting it on the host leaves the stated reason as what is judged here.
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeState(EBiomeState::Running);
	const auto Tethered = [&] { return FString::Printf(TEXT("%d %d"), static_cast<int32>(TetherOnHost->GetCurrentTetheringState()), static_cast<int32>(TetherOnHost->GetCurrentTetheringReason())); };
	// The inner lambda copies Tether and Reason. It runs long after Send has returned, so a
	// reference to the parameter Reason would dangle by then.
	const auto Send = [&](EPlayerTetheringReason Reason) { return [Tether, Reason] { Tether->ServerTetherToOtherPlayer(Reason); }; };
	const FHostileCall Cases[] = {
		{TEXT("too far, side by side"), TEXT("LogTethering"), "refused ServerTetherToOtherPlayer", Send(EPlayerTetheringReason::TooFar), Tethered},
		{TEXT("too far and downed, standing"), TEXT("LogTethering"), "refused ServerTetherToOtherPlayer", Send(EPlayerTetheringReason::TooFarDowned), Tethered},
		{TEXT("a lockdown, in the partner's room"), TEXT("LogTethering"), "refused ServerTetherToOtherPlayer", Send(EPlayerTetheringReason::RoomLockdown), Tethered},
		{TEXT("a pad's, at no pad"), TEXT("LogTethering"), "refused ServerTetherToOtherPlayer", Send(EPlayerTetheringReason::FromTeleportPad), Tethered},
	};
	ExpectEachRefused(Cases);

	// Twice the trigger distance from the host's pawn, so the gap is clearly over it: a trigger of
	// 1,000 would put the players 2,000 units apart.
	const FVector Far = HostPawn()->GetActorLocation() + FVector(TetherOnHost->GetTriggerDistanceHorizontal() * 2.f, 0.f, 0.f);
	// Both copies of the pawn are moved, so the two machines agree on the place and neither
	// position is corrected back to the old one.
	ClientPawnOnServer()->SetActorLocation(Far);
	Own()->SetActorLocation(Far);
	AdvanceTime(1.5f);
	FCapturedLog Log(TEXT("LogTethering"));
	Tether->ServerTetherToOtherPlayer(EPlayerTetheringReason::TooFar);
	Step(3);
	// Checks that the host did not refuse; whether a tether then starts is not looked at here.
	EXPECT_EQ(Log.CountLinesWith("refused ServerTetherToOtherPlayer"), 0) << "far apart, the reason holds";
}

// The client's counters and bank: gains are the host's, a spend must be covered on the host.
TEST_F(FHostileInventoryTest, AClientSpendsOnlyWhatItCarriesAndNeverAddsToItsCountersOrBank)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	// The starting amounts are given on the host's own copy: 20 money, 2 door keys and 5 banked.
	// The cases below are measured against these.
	InventoryOnHost->AddMoney(20);
	InventoryOnHost->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	InventoryOnHost->BankModifyKeys(EInventoryKeyType::Currency, 5);
	Step(5);
	// Money is the Currency key under another name, so the Currency cases below are about these
	// 20.
	ASSERT_EQ(Inventory->GetMoney(), 20) << "the counters reach the client";
	const auto Counters = [&] {
		return FString::Printf(TEXT("money %d, door keys %d, banked %d"), InventoryOnHost->GetMoney(), InventoryOnHost->GetKeyAmount(EInventoryKeyType::DoorKey),
			InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency));
	};
	// The spends go one past what is there: 21 of 20 money, 3 of 2 keys, 6 of 5 banked. The sign
	// gives the direction: ServerModifyKeys spends a negative amount, and ServerBankTransferKeys
	// deposits a positive one and withdraws a negative one. The server functions are called
	// directly, so no check on the client's side can stop them first.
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
	// Both calls return true, as each is judged by the client's copy. On the host the first leaves
	// 10 - 8 = 2, and the second 8 is no longer covered.
	EXPECT_TRUE(Inventory->TryRemoveMoney(8));
	Step(5);
	EXPECT_EQ(InventoryOnHost->GetMoney(), 2);
	// The client's copy falls back in line with the host after it has spent more than it had.
	EXPECT_EQ(Inventory->GetMoney(), 2);
	EXPECT_NE(ClientPawnOnServer()->GetController(), nullptr) << "the client is still there";

	// A deposit and a withdrawal move both halves on the host.
	Inventory->BankDepositMoney(2);
	Step(5);
	// The 2 left over move to the bank, which leaves 0 carried and 2 banked.
	EXPECT_EQ(Inventory->GetMoney(), 0);
	EXPECT_EQ(Inventory->GetBankKeyAmount(EInventoryKeyType::Currency), 2);
	Inventory->BankWithdrawMoney(1);
	Step(5);
	// One of the two comes back, so 1 is carried and 1 banked. This half is read on the host and
	// the deposit on the client, so the two tests together cover both copies.
	EXPECT_EQ(InventoryOnHost->GetMoney(), 1);
	EXPECT_EQ(InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency), 1);
}

// Items are collected on the host: a client adds no pending unlocks, X-rays or carried items of
// its own choosing, and names only classes the game registers.
TEST_F(FHostileInventoryTest, AClientAddsNoItemsAndNamesOnlyRegisteredClasses)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	const TSubclassOf<ACollectibleBase> Coin = AArenaCoinCollectible::StaticClass();
	// Covers every list the calls below could add to, so an entry that ended up in a different
	// list from the expected one would show too.
	const auto Items = [&] {
		return FString::Printf(TEXT("pending %d, x-rays %d, unlocked %d, new %d, carried %d"), InventoryOnHost->PendingUnlockItems.Num(), InventoryOnHost->XRays.Num(),
			InventoryOnHost->SaveData.UnlockedItems.Num(), InventoryOnHost->SaveData.NewItems.Num(), InventoryOnHost->GetItems().Num());
	};
	// The classes named here exist, so the refusals are about what a client may add or name and
	// not about a class that cannot be found.
	const FHostileCall Cases[] = {
		{TEXT("a pending unlock of its own"), TEXT("LogTemp"), "refused ServerAddPendingUnlockItem", [&] { Inventory->ServerAddPendingUnlockItem(Coin); }, Items},
		{TEXT("an X-ray of its own"), TEXT("LogTemp"), "refused ServerAddXRay", [&] { Inventory->ServerAddXRay(nullptr); }, Items},
		{TEXT("an unlock of an unregistered class"), TEXT("LogTemp"), "refused Server_UnlockItem", [&] { Inventory->Server_UnlockItem(Coin); }, Items},
		{TEXT("a new mark of an unregistered class"), TEXT("LogTemp"), "refused Server_SetNewItem", [&] { Inventory->Server_SetNewItem(Coin, true); }, Items},
		{TEXT("any actor class as a carried item"), TEXT("LogTemp"), "refused Server_CollectItem",
			[&] { Inventory->Server_CollectItem(Coin, APlayerCharacter::StaticClass(), nullptr); }, Items},
	};
	ExpectEachRefused(Cases);
}

// What a client may still ask: to forget X-rays and pending unlocks, and to apply one the host
// gave it; a stale apply is dropped quietly.
TEST_F(FHostileInventoryTest, AClientForgetsAndAppliesOnlyWhatTheHostGaveIt)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	const TSubclassOf<ACollectibleBase> Coin = AArenaCoinCollectible::StaticClass();
	// Nothing is pending yet, so this apply is stale. It must unlock nothing, and it must not cost
	// the client its connection.
	Inventory->Server_ApplyPendingUnlockItem(Coin);
	Inventory->ServerRemoveXRay(nullptr);
	Step(5);
	EXPECT_TRUE(InventoryOnHost->SaveData.UnlockedItems.IsEmpty()) << "nothing pending, nothing unlocked";
	EXPECT_TRUE(IsJoined());

	// Called on the host's copy, this is the host giving the item. The same function called from
	// the client is refused in the test above.
	InventoryOnHost->ServerAddPendingUnlockItem(Coin);
	// A second item that is never applied, so that one is still pending when the list is cleared
	// at the end.
	InventoryOnHost->ServerAddPendingUnlockItem(ACollectibleBase::StaticClass());
	Step(5);
	ASSERT_TRUE(Inventory->HasPendingUnlockItem(Coin)) << "the pending list reaches the client";
	Inventory->ApplyPendingUnlockItem(Coin);
	// Read before any step, so the client has removed the entry itself and has not waited for the
	// host's answer.
	EXPECT_FALSE(Inventory->HasPendingUnlockItem(Coin)) << "forgotten on the client at once";
	Step(5);
	EXPECT_TRUE(InventoryOnHost->HasUnlockedItem(Coin));
	EXPECT_TRUE(HostPawn()->Inventory->HasUnlockedItem(Coin)) << "an unlock of an item the host gave is shared with the host's player";
	Inventory->ClearPendingUnlockItems();
	Step(5);
	// The base pickup was still pending until now, so an empty list shows that the clearing
	// reached the host.
	EXPECT_TRUE(InventoryOnHost->PendingUnlockItems.IsEmpty());
}

// A client names only defined meta-modifiers, and equips only skill nodes its record unlocked.
TEST_F(FHostileInventoryTest, AClientNamesOnlyDefinedModifiersAndEquipsOnlyUnlockedNodes)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	const FName Undefined(TEXT("MM_NoSuchModifier"));
	// Counts the modifiers held as components as well as the three saved lists, since a call could
	// change one and not the others.
	const auto Record = [&] {
		TArray<UMetaModifierBaseComponent*> Held;
		InventoryOnHost->GetMetaModifiers(Held);
		return FString::Printf(TEXT("held %d, unlocked %d, new %d, used %d"), Held.Num(), InventoryOnHost->SaveData.UnlockedMetaModifiers.Num(),
			InventoryOnHost->SaveData.NewMetaModifiers.Num(), InventoryOnHost->SaveData.UsedMetaModifiers.Num());
	};
	// The first four cases use a name that nothing defines. The last gives a different name and
	// asks for Equipped, and there the missing unlock in the client's record is what gets it
	// refused.
	const FHostileCall Cases[] = {
		{TEXT("an artefact nobody defined"), TEXT("LogTemp"), "refused ServerCollectArtefact", [&] { Inventory->ServerCollectArtefact(Undefined); }, Record},
		{TEXT("an unlock of an undefined modifier"), TEXT("LogTemp"), "refused Server_UnlockMetaModifier", [&] { Inventory->Server_UnlockMetaModifier(Undefined); }, Record},
		{TEXT("a new mark of an undefined modifier"), TEXT("LogTemp"), "refused Server_SetNewMetaModifier",
			[&] { Inventory->Server_SetNewMetaModifier(Undefined, true); }, Record},
		{TEXT("a used mark of an undefined modifier"), TEXT("LogTemp"), "refused Server_SetUsedMetaModifier",
			[&] { Inventory->Server_SetUsedMetaModifier(Undefined, true); }, Record},
		{TEXT("a locked skill node equipped"), TEXT("LogTemp"), "refused ServerModifySkillNode",
			[&] { Inventory->ServerModifySkillNode({TEXT("MM_ExtraLife"), ESkillNodeMode::Equipped, 0}); }, Record},
	};
	ExpectEachRefused(Cases);
}

// A client's saved record is its own, but it sets only the counters that outlast a run: sending
// a record with a fortune, again and again, never adds to the run's money or keys.
TEST_F(FHostileInventoryTest, AClientsSavedRecordSetsOnlyTheCountersThatOutlastARun)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	// Money earned in the run, given by the host. It has to survive the records sent below.
	InventoryOnHost->AddMoney(7);
	Step(5);
	FInventorySaveData Fortune;
	// Slot 5 is Currency, slot 6 SkillNodeCurrency and slot 7 SkillNodeKey. The record holds ten
	// counters where the host keeps eight, so the two 5s at the end must be dropped.
	Fortune.Keys = {0, 99, 99, 99, 99, 1000, 40, 3, 5, 5};
	Fortune.KeysBank = {0, 0, 0, 0, 0, -20};
	// Sent three times so that adding would show: 40 added three times would read 120.
	for (int32 Sent = 0; Sent < 3; ++Sent)
	{
		Inventory->ServerInitFromSaveData(Fortune);
	}
	Step(5);
	EXPECT_EQ(InventoryOnHost->GetMoney(), 7);
	// The record claims 99 of each key in slots 1 to 4, but door keys belong to the run and stay
	// at 0.
	EXPECT_EQ(InventoryOnHost->GetKeyAmount(EInventoryKeyType::DoorKey), 0);
	EXPECT_EQ(InventoryOnHost->GetKeyAmount(EInventoryKeyType::SkillNodeCurrency), 40) << "the persistent counters are the record's";
	EXPECT_EQ(InventoryOnHost->GetKeyAmount(EInventoryKeyType::SkillNodeKey), 3);
	EXPECT_EQ(InventoryOnHost->Keys.Num(), 8);
	EXPECT_EQ(InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency), 0) << "a negative bank reads 0";
	EXPECT_TRUE(IsJoined());
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::SkillNodeCurrency), 40) << "and reach the client";
}

// A client's saved record is taken once, at its join: its saved and banked counters within what
// the game can pay into them, of its names only the unlocks and marks the game defines and the
// ability classes that exist. A later record, a fortune to withdraw, changes nothing.
TEST_F(FHostileInventoryTest, AClientsSavedRecordIsTakenOnceWithinItsBoundsAndDefinedNames)
{
	UInventory* Inventory = Own()->Inventory;
	UInventory* InventoryOnHost = ClientPawnOnServer()->Inventory;
	const FName HookShot = UGameplayAbility_HookShot::StaticClass()->GetFName();
	const FName Defined(TEXT("Gift"));
	TSharedPtr<FJsonObject> Definitions;
	// Replaces the game's definitions with a single artefact, "Gift", so the test decides which
	// names count as defined.
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({ "MetaMods": { "Gift": { "Type": "Artefact" } } })")), Definitions);
	LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
	// The destructor loads the real definitions again however the test ends, even when a failed
	// ASSERT returns early. Without it later tests would run with "Gift" alone.
	struct FRestoreDefinitions
	{
		~FRestoreDefinitions() { LoadItemDefinitions(); }
	} Restore;
	const FName Evil(TEXT("../../Evil"));
	FInventorySaveData Record;
	// Slots 6 and 7 are the counters that outlast a run. Both are sent far above their bounds: the
	// largest int32 must come back as 1,000,000 and 500 as 99.
	Record.Keys = {0, 0, 0, 0, 0, 0, MAX_int32, 500};
	// The bank has bounds of its own for each slot: 500 in slot 1 must become 99 and the largest
	// int32 in slot 5 must become 1,000,000.
	Record.KeysBank = {0, 500, 0, 0, 0, MAX_int32, 0, 0};
	// Three names that must all go: one with no class, one shaped like a path, and the coin, whose
	// class exists but is not registered as an item.
	Record.UnlockedItems = {TEXT("NoSuchPickup_C"), Evil, AArenaCoinCollectible::StaticClass()->GetFName()};
	Record.NewItems = Record.UnlockedItems;
	// The defined name appears twice around an undefined one, to show that the repeat is dropped
	// as well as the stranger.
	Record.UnlockedMetaModifiers = {Defined, Evil, Defined};
	Record.UsedMetaModifiers = {TEXT("MM_NoSuchModifier")};
	// Five of the six must go: no name, an unknown name, a class that is no ability, a negative
	// number, and the later repeat of HookShot. The first acceptable entry wins, so 2 is kept
	// although 3 follows.
	Record.GameplayAbilities = {{NAME_None, 1}, {Evil, 1}, {APlayerCharacter::StaticClass()->GetFName(), 1}, {HookShot, -1}, {HookShot, 2}, {HookShot, 3}};
	Inventory->ServerInitFromSaveData(Record);
	Step(5);
	const FInventorySaveData& Taken = InventoryOnHost->SaveData;
	EXPECT_EQ(Taken.KeysBank, (TArray<int32>{0, 99, 0, 0, 0, 1000000, 0, 0})) << "a bank within what the game pays";
	EXPECT_EQ(InventoryOnHost->GetKeyAmount(EInventoryKeyType::SkillNodeCurrency), 1000000);
	EXPECT_EQ(InventoryOnHost->GetKeyAmount(EInventoryKeyType::SkillNodeKey), 99);
	EXPECT_TRUE(Taken.UnlockedItems.IsEmpty()) << "no registered class among them";
	EXPECT_TRUE(Taken.NewItems.IsEmpty());
	// Counts the matches instead of asking whether the name is there, since a duplicate would pass
	// a plain Contains.
	EXPECT_EQ(Taken.UnlockedMetaModifiers.FilterByPredicate([&](FName Name) { return Name == Defined; }).Num(), 1);
	EXPECT_FALSE(Taken.UnlockedMetaModifiers.Contains(Evil));
	EXPECT_TRUE(Taken.UsedMetaModifiers.IsEmpty());
	ASSERT_EQ(Taken.GameplayAbilities.Num(), 1) << "one entry of an ability class that exists";
	EXPECT_EQ(Taken.GameplayAbilities[0], (FInventoryGameplayAbility{HookShot, 2}));

	FInventorySaveData Fortune;
	// Differs from the record already taken: a skill currency of 40 against 1,000,000, and no
	// abilities against one. If this record were accepted, the text compared below would change.
	Fortune.Keys = {0, 99, 99, 99, 99, 1000, 40, 3};
	Fortune.KeysBank = {0, 0, 0, 0, 0, MAX_int32, 0, 0};
	Fortune.UnlockedMetaModifiers = {Defined, TEXT("Other")};
	ExpectRefused({TEXT("a second saved record"), TEXT("LogTemp"), "refused ServerInitFromSaveData", [&] { Inventory->ServerInitFromSaveData(Fortune); },
		[&] {
			return FString::Printf(TEXT("bank %d, skill currency %d, money %d, unlocked %d, abilities %d"), InventoryOnHost->GetBankKeyAmount(EInventoryKeyType::Currency),
				InventoryOnHost->GetKeyAmount(EInventoryKeyType::SkillNodeCurrency), InventoryOnHost->GetMoney(), InventoryOnHost->SaveData.UnlockedMetaModifiers.Num(),
				InventoryOnHost->SaveData.GameplayAbilities.Num());
		}});
	// The two counts of hand-overs have to agree again after the refusal; a client left ahead of
	// the host would still be waiting for an answer.
	EXPECT_EQ(Inventory->SaveDataHandOvers, InventoryOnHost->SaveDataHandOvers) << "each refused record is answered, so the client goes on saving the host's copy";
}
