// The host player's connected meta-modifiers deciding its loot: the main override, the
// alternative group it leaves alone, the sub-count factors and the kill-coin multiplier, and a
// request for no player, which no modifier touches.
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// The gem is the enemy's drop, the token the alternative ones.
	const TCHAR* const LootTable = TEXT(R"({"entries": {
		"PickupTestGem": {"biomes": {"Default": {"groups": {"Enemy": {"min_count": 1, "max_count": 1, "weight": 1}}}}},
		"PickupTestToken": {"biomes": {"Default": {"groups": {"Enemy_Alternative": {"min_count": 1, "max_count": 1, "weight": 1},
			"Enemy_Alternative_B": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})");

	class FLootSwitchTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			UClass* const Registered[] = {APickupTestToken::StaticClass(), APickupTestGem::StaticClass()};
			StartPickupManagers(World, Registered, LootTable);
			Spawner = HostCharacter()->LootSpawner;
			// Without this flag no try of an alternative group is counted at all, and the checks
			// that its counter stays at 0 would hold for the wrong reason.
			UCorvainSaveGame::Get(World)->SetFlag(TEXT("FirstPlay"));
		}

		// A connected modifier whose sub-count multiplier for the enemy group is Multiplier within
		// Radius (0: anywhere).
		void HoldMore(float Multiplier, float Radius = 0.f)
		{
			// Each call connects one more modifier and replaces none, so calling this several
			// times stacks the factors.
			ConnectTestModifier(HostCharacter(), [&](UMetaModifierComponent& Mod) {
				Mod.LootSubCountMultiplierGroup = ECollectibleDropGroup::Enemy;
				Mod.LootSubCountMultiplier = Multiplier;
				Mod.LootSubCountMultiplierRadius = Radius;
			});
		}

		// The request names an alternative group, so that there is a counter which could move, and
		// lies 500 units from the host player, the distance a modifier's radius is compared with.
		FLootSpawnDefinition EnemyDrop() const
		{
			FLootSpawnDefinition Definition;
			Definition.LootGroup = ECollectibleDropGroup::Enemy;
			Definition.AltLootGroup = ECollectibleDropGroup::Enemy_Alternative;
			Definition.LootProbability = 1.f;
			Definition.Instigator = HostCharacter();
			Definition.Transform.SetTranslation(HostCharacter()->GetActorLocation() + FVector(500.f, 0.f, 0.f));
			return Definition;
		}

		// The classes of what Request queued on Queue, which is emptied.
		static FString Queued(ULootSpawnerComponent& Queue)
		{
			// Gives the number of queued items and then their distinct classes, so three gems read
			// "3 PickupTestGem". Emptying the queue keeps one request's items out of the next
			// reading.
			TArray<FString> Names;
			for (const FPendingLootSpawn& Pending : Queue.PendingSpawns)
			{
				Names.AddUnique(GetNameSafe(Pending.Result.ActorClass.Get()));
			}
			const FString Text = FString::Printf(TEXT("%d %s"), Queue.PendingSpawns.Num(), *FString::Join(Names, TEXT(",")));
			Queue.PendingSpawns.Reset();
			return Text;
		}

		int32 AltCounter() const { return Spawner->AltLootGroupCounters[static_cast<int32>(ECollectibleDropGroup::Enemy_Alternative)]; }

		static FLootResult Gem(int32 Count)
		{
			FLootResult Result;
			Result.ActorClass = APickupTestGem::StaticClass();
			Result.Count = Count;
			return Result;
		}

		ULootSpawnerComponent* Spawner = nullptr;
	};
}

TEST_F(FLootSwitchTest, AMainOverrideSwitchesTheDropAndLeavesTheAlternativeCounterButNotARequestForNoPlayer)
{
	ConnectTestModifier(HostCharacter(), [](UMetaModifierComponent& Mod) {
		Mod.LootOverride.GroupIn = ECollectibleDropGroup::Enemy;
		Mod.LootOverride.GroupOut = ECollectibleDropGroup::Enemy_Alternative_B;
		Mod.LootOverride.SwitchProbability = 1.f;
	});
	// Three tries stay below the eighth, the first at which the alternative group could switch by
	// itself. A token can therefore come only from the override, and a counted try would leave the
	// counter at 3.
	for (int32 Try = 0; Try < 3; ++Try)
	{
		Spawner->Server_SpawnLoot(EnemyDrop());
		EXPECT_EQ(Queued(*Spawner), TEXT("1 PickupTestToken")) << "switched to the second alternative group, try " << Try;
	}
	EXPECT_EQ(AltCounter(), 0) << "a switched drop counts no try of its alternative group";

	// A spawner of no player character: no modifier, no counter.
	AActor* Chest = World->SpawnActor<AActor>();
	ULootSpawnerComponent* ChestSpawner = NewObject<ULootSpawnerComponent>(Chest);
	ChestSpawner->RegisterComponent();
	// The alternative group stays in the request and only the instigator is cleared, so the
	// counter of 0 below is the result of having no player and not of having nothing to count.
	FLootSpawnDefinition NoPlayer = EnemyDrop();
	NoPlayer.Instigator = nullptr;
	ChestSpawner->Server_SpawnLoot(NoPlayer);
	EXPECT_EQ(Queued(*ChestSpawner), TEXT("1 PickupTestGem"));
	EXPECT_EQ(ChestSpawner->AltLootGroupCounters[static_cast<int32>(ECollectibleDropGroup::Enemy_Alternative)], 0);
}

TEST_F(FLootSwitchTest, SubCountFactorsAddUpAndAFactorOutOfItsRadiusCountsOne)
{
	// Each factor adds its part above 1. Multiplying instead would give 1.5 x 1.5 = 2.25, and 2.25
	// x 3 = 6.75 would round to 7 items, so the 6 expected below tells the two apart.
	HoldMore(1.5f);
	HoldMore(1.5f);
	HoldMore(3.f, 100.f);
	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Gem(3));
	EXPECT_EQ(Queued(*Spawner), TEXT("6 PickupTestGem")) << "1 + 0.5 + 0.5 = 2 times 3; the drop lies 500 units away, out of the 100 of the third";
	FLootSpawnDefinition Close = EnemyDrop();
	// At 50 units the drop is inside the third modifier's radius of 100, whose factor of 3 now
	// adds its 2.
	Close.Transform.SetTranslation(HostCharacter()->GetActorLocation() + FVector(50.f, 0.f, 0.f));
	Spawner->Server_SpawnSpecificLoot(Close, Gem(1));
	EXPECT_EQ(Queued(*Spawner), TEXT("4 PickupTestGem")) << "1 + 0.5 + 0.5 + 2 = 4";
}

TEST_F(FLootSwitchTest, AnEnemysCoinsGrowByTheMultiplierOnlyForAPlayerWhoDamagedIt)
{
	ConnectTestModifier(HostCharacter(), [](UMetaModifierComponent& Mod) { Mod.EnemyKillCoinDropMultiplier = 1.5f; });
	struct FCase
	{
		const TCHAR* Name;
		bool bDamaged;
		UClass* Source;
		const TCHAR* Expected;
	};
	// The host player is the instigator in every case. The first two differ only in the list of
	// damaging players, the first and the third only in the source class, so each condition is
	// shown to be needed on its own.
	const FCase Cases[] = {
		{TEXT("the damaging player: 4.5 rounds up"), true, AEnemyBase::StaticClass(), TEXT("5 PickupTestGem")},
		{TEXT("a player who did no damage"), false, AEnemyBase::StaticClass(), TEXT("3 PickupTestGem")},
		{TEXT("no enemy's drop"), true, AActor::StaticClass(), TEXT("3 PickupTestGem")},
	};
	for (const FCase& Case : Cases)
	{
		FLootSpawnDefinition Coins = EnemyDrop();
		// The multiplier looks at the loot group, not at the item: the gem counts as a coin here
		// because the request says Currency.
		Coins.LootGroup = ECollectibleDropGroup::Currency;
		Coins.SourceClass = Case.Source;
		if (Case.bDamaged)
		{
			Coins.DamagedTargets.Add(HostCharacter());
		}
		Spawner->Server_SpawnSpecificLoot(Coins, Gem(3));
		EXPECT_EQ(Queued(*Spawner), Case.Expected) << Case.Name;
	}
}
