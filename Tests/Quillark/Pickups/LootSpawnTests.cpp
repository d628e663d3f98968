// Loot sources and the loot spawner: counts and their rounding, the alternative groups and
// their counters, the spawner's batches per tick, the notification ring and the policies.
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "LootSpawnTestTypes.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// A chest: a replicated actor with a loot source that counts its announced spawns.
	class FLootSpawnTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base class comes first because World and GameInstance, both used below, belong
			// to it.
			FPickupWorldTest::SetUp();
			UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(GameInstance);
			// The managers must exist before the lookups below: CastChecked stops the run on a
			// null pointer instead of passing it on.
			Instance->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(World));
			Collectibles->EnsureCollectiblesLoaded();
			// Both classes are registered before the table is loaded, because the table names its
			// items by short name and such a name is resolved through this registry.
			Collectibles->Register(APickupTestToken::StaticClass());
			Collectibles->Register(APickupTestGem::StaticClass());
			Loot = ULootManager::Get(World);
			// The gem is the enemy's drop, the token the alternative one.
			Loot->LoadLootTableFrom(ParsePickupTestJson(TEXT(R"({"entries": {
				"PickupTestGem": {"biomes": {"Default": {"groups": {"Enemy": {"min_count": 1, "max_count": 1, "weight": 1}}}}},
				"PickupTestToken": {"biomes": {"Default": {"groups": {"Enemy_Alternative": {"min_count": 1, "max_count": 1, "weight": 1},
					"Enemy_Alternative_B": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})")));
			Loot->EnsureInitialized();
			Loot->InitializePostGameState(World);
			Spawner = HostCharacter()->LootSpawner;
		}

		// A request whose LootProbability of 1 leaves nothing to chance except the choice of
		// group. The default AltGroup of UNKNOWN names no alternative, so such a request always
		// concerns the enemy group alone.
		FLootSpawnDefinition EnemyDrop(ECollectibleDropGroup AltGroup = ECollectibleDropGroup::UNKNOWN) const
		{
			FLootSpawnDefinition Definition;
			Definition.LootGroup = ECollectibleDropGroup::Enemy;
			Definition.AltLootGroup = AltGroup;
			Definition.LootProbability = 1.f;
			Definition.Instigator = HostCharacter();
			return Definition;
		}

		// The class of the one item a request queued, then the queue emptied.
		FString DropOf(const FLootSpawnDefinition& Definition)
		{
			// No tick runs between the request and the read, so the item is still queued. Any
			// number of queued items other than one, two included, reads as "nothing". Emptying
			// the queue leaves the spawner's alternative counters alone, so successive calls add
			// up as successive tries.
			Spawner->Server_SpawnLoot(Definition);
			const FString Name = Spawner->PendingSpawns.Num() == 1 ? GetNameSafe(Spawner->PendingSpawns[0].Result.ActorClass.Get()) : TEXT("nothing");
			Spawner->PendingSpawns.Reset();
			return Name;
		}

		// A finished decision for Server_SpawnSpecificLoot: the class and count are given here, so
		// the weights in the table play no part.
		FLootResult Result(UClass* Class, int32 Count, bool bPoolable) const
		{
			FLootResult Item;
			Item.ActorClass = Class;
			Item.Count = Count;
			Item.bPoolable = bPoolable;
			return Item;
		}

		ULootManager* Loot = nullptr;
		ULootSpawnerComponent* Spawner = nullptr;
	};
}

TEST_F(FLootSpawnTest, CountsAreRoundedHalvesUpAndAZeroCountQueuesNothing)
{
	struct FCase
	{
		int32 Count;
		float Multiplier;
		int32 Expected;
	};
	// 3 x 0.5 = 1.5 gives 2 and 5 x 0.5 = 2.5 gives 3. The second is the telling one, since
	// rounding halves to the even number would give 2. 3 x 0.1 = 0.3 and 1 x 0.49 both fall to 0.
	const FCase Cases[] = {{3, 0.5f, 2}, {3, 0.1f, 0}, {5, 0.5f, 3}, {4, 1.5f, 6}, {1, 0.49f, 0}};
	ULootComponent* Source = NewObject<ULootComponent>(HostCharacter());
	for (const FCase& Case : Cases)
	{
		FLootSpawnEntry Entry;
		Entry.LootCount = Case.Count;
		// Entry keeps its default group, which the multiplication for the enemy group reaches. The
		// copy differs only in its group, so an unchanged count there comes from the group filter
		// and nothing else.
		FLootSpawnEntry Other = Entry;
		Other.LootGroup = ECollectibleDropGroup::Boss;
		Source->Loot = {Entry, Other};
		Source->MultiplyLootGroupCount(ECollectibleDropGroup::Enemy, Case.Multiplier);
		EXPECT_EQ(Source->Loot[0].LootCount, Case.Expected) << Case.Count << " x " << Case.Multiplier;
		EXPECT_EQ(Source->Loot[1].LootCount, Case.Count) << "another group keeps its count";
	}

	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Result(APickupTestGem::StaticClass(), 0, true));
	EXPECT_TRUE(Spawner->PendingSpawns.IsEmpty()) << "a count of 0 queues nothing";
	// A count of 3 becomes three pending spawns of one item each, which is what lets a tick take
	// part of a request and leave the rest.
	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Result(APickupTestGem::StaticClass(), 3, true));
	EXPECT_EQ(Spawner->PendingSpawns.Num(), 3);
}

TEST_F(FLootSpawnTest, TheAlternativeGroupComesFromTheEighthTryIsCertainAtTheTwentiethAndNeedsTheFirstPlay)
{
	const FLootSpawnDefinition WithAlternative = EnemyDrop(ECollectibleDropGroup::Enemy_Alternative);
	// 25 tries go past both the eighth and the twentieth, so even the try that would otherwise be
	// certain to switch has to stay with the gem while the flag is missing.
	for (int32 Try = 1; Try <= 25; ++Try)
	{
		ASSERT_EQ(DropOf(WithAlternative), TEXT("PickupTestGem")) << "before the first play, try " << Try;
	}
	// Had these tries been counted, the first request after the flag is set would already lie
	// beyond the threshold and the positions checked below would shift.
	EXPECT_EQ(Spawner->AltLootGroupCounters[static_cast<int32>(ECollectibleDropGroup::Enemy_Alternative)], 0) << "nothing counted";
	UCorvainSaveGame::Get(World)->SetFlag(TEXT("FirstPlay"));

	// Certain from the threshold on: the eighth try switches, then the count starts again.
	Spawner->AltLootGroupProbability = 1.f;
	TArray<FString> Drops;
	for (int32 Try = 1; Try <= 16; ++Try)
	{
		Drops.Add(DropOf(WithAlternative));
	}
	// Index 7 is the eighth try and index 15 the sixteenth: the switch sets the counter back to 0,
	// so eight more tries are needed. Exactly two tokens rules out any switch in between.
	EXPECT_EQ(Drops.IndexOfByKey(TEXT("PickupTestToken")), 7);
	EXPECT_EQ(Drops.FindLastByPredicate([](const FString& Drop) { return Drop == TEXT("PickupTestToken"); }), 15);
	EXPECT_EQ(Drops.FilterByPredicate([](const FString& Drop) { return Drop == TEXT("PickupTestToken"); }).Num(), 2);

	// Never by chance: only the twentieth, per alternative group.
	Spawner->AltLootGroupProbability = 0.f;
	const FLootSpawnDefinition WithOther = EnemyDrop(ECollectibleDropGroup::Enemy_Alternative_B);
	// The sixteenth try above switched and cleared the counter, so these nineteen start from 0 and
	// the next one is the twentieth.
	for (int32 Try = 1; Try <= 19; ++Try)
	{
		ASSERT_EQ(DropOf(WithAlternative), TEXT("PickupTestGem")) << "try " << Try;
		// Ten interleaved tries tell separate counters from a shared one: with one counter for
		// both groups, the second request of round 10 would be the twentieth try and would give a
		// token.
		if (Try <= 10)
		{
			ASSERT_EQ(DropOf(WithOther), TEXT("PickupTestGem")) << "the other group's try " << Try;
		}
	}
	EXPECT_EQ(DropOf(WithAlternative), TEXT("PickupTestToken"));
	EXPECT_EQ(Spawner->AltLootGroupCounters[static_cast<int32>(ECollectibleDropGroup::Enemy_Alternative)], 0);
	// Both alternative groups drop the same token, so only the counters can show that the switch
	// of one group left the other's tries standing.
	EXPECT_EQ(Spawner->AltLootGroupCounters[static_cast<int32>(ECollectibleDropGroup::Enemy_Alternative_B)], 10) << "its own count";
}

TEST_F(FLootSpawnTest, ATickSpawnsAtMostFourPoolablePickupsAndOneThatIsNot)
{
	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Result(APickupTestGem::StaticClass(), 20, true));
	TArray<int32> Left;
	// The limit of 30 ends the loop if the queue ever stops shrinking, so that a failure shows up
	// as a wrong list and not as a hang.
	while (Spawner->PendingSpawns.Num() > 0 && Left.Num() < 30)
	{
		Step();
		Left.Add(Spawner->PendingSpawns.Num());
	}
	EXPECT_EQ(Left, (TArray<int32>{16, 12, 8, 4, 0}));
	EXPECT_FALSE(Spawner->IsComponentTickEnabled()) << "the tick rests with an empty queue";

	// Call the queue N1 N2 N3 P1 P2, N not pooled and P pooled. The first tick takes N1 and ends,
	// leaving P2 N2 N3 P1. The second takes P2, then P1, then N3, which ends it with N2 left. The
	// third takes N2. That gives 4, 1, 0.
	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Result(APickupTestGem::StaticClass(), 3, false));
	Spawner->Server_SpawnSpecificLoot(EnemyDrop(), Result(APickupTestGem::StaticClass(), 2, true));
	Left.Reset();
	while (Spawner->PendingSpawns.Num() > 0 && Left.Num() < 30)
	{
		Step();
		Left.Add(Spawner->PendingSpawns.Num());
	}
	// Taken from the front, the last moving into its place (newest first after the first): one
	// that is not pooled ends the batch, the two pooled ones and another fit in the next.
	EXPECT_EQ(Left, (TArray<int32>{4, 1, 0}));
	// All the gems of both rounds are still in the world: 20 + 3 + 2 = 25.
	int32 Gems = 0;
	for (TActorIterator<APickupTestGem> It(World); It; ++It)
	{
		++Gems;
		EXPECT_EQ(It->GetUserPolicy(), ECollectibleUserPolicy::Everybody);
		EXPECT_TRUE(It->bShouldFlyOut) << "a drop flies out by default";
	}
	EXPECT_EQ(Gems, 25);
}

TEST_F(FLootSpawnTest, TheSeventeenthSpawnGoesIntoSlotZeroAndEverySpawnIsAnnouncedOnce)
{
	AActor* Chest = World->SpawnActor<AActor>();
	ULootComponent* Source = NewObject<ULootComponent>(Chest, TEXT("Loot"));
	Source->RegisterComponent();
	ULootSpawnRecorder* Heard = NewObject<ULootSpawnRecorder>(Chest);
	Source->OnSpawnLoot.AddDynamic(Heard, &ULootSpawnRecorder::Heard);
	FLootSpawnDefinition Definition = EnemyDrop();
	Definition.Source = Chest;
	Definition.SourceClass = Chest->GetClass();
	// The GUID ties each announcement back to Source. The chest is marked as not replicated, so
	// the component is found by this value, which must therefore be the one Source itself carries.
	Definition.SourceGuid = Source->LootSourceGuid;
	Definition.bSourceReplicated = false;
	Spawner->Server_SpawnSpecificLoot(Definition, Result(APickupTestGem::StaticClass(), 17, true));
	// Seventeen pooled items at four a tick need five ticks: 4 + 4 + 4 + 4 + 1.
	Step(5);
	ASSERT_EQ(Heard->Notifications.Num(), 17) << "found by its GUID";
	EXPECT_EQ(Heard->Sources.Last(), Source);
	const FLootSpawnNotification& Last = Heard->Notifications.Last();
	// The ring has 16 slots and the ids start at 1, so spawn n lies in slot (n - 1) modulo 16.
	// Spawn 17 overwrites id 1 in slot 0, slot 1 still holds id 2, and slot 1 is the next to be
	// written.
	EXPECT_EQ(Spawner->Notifications.Num(), 16);
	EXPECT_EQ(Spawner->Notifications[0].Id, 17u);
	EXPECT_EQ(Spawner->Notifications[1].Id, 2u);
	EXPECT_EQ(Spawner->NextNotificationSlot, 1);
	EXPECT_EQ(Last.Id, 17u);
	EXPECT_EQ(Last.LootGroup, ECollectibleDropGroup::Enemy);
	EXPECT_EQ(Last.Instigator.Get(), HostCharacter());
	EXPECT_TRUE(Last.SpawnedActor.IsValid());
	// Calls the replication handler by hand on a ring whose entries have all been announced, as a
	// repeated update would.
	Spawner->OnRep_Notifications();
	EXPECT_EQ(Heard->Notifications.Num(), 17) << "a slot already dispatched is not announced again";
}

TEST_F(FLootSpawnTest, EntriesOfNoGroupSendNothingAndTheOthersStillDo)
{
	ULootComponent* Source = NewObject<ULootComponent>(HostCharacter());
	Source->RegisterComponent();
	FLootSpawnEntry None;
	None.LootGroup = ECollectibleDropGroup::UNKNOWN;
	FLootSpawnEntry Enemy;
	Enemy.LootCount = 2;
	// The entry that counts stands between two of no group, so a loop that stopped at the first
	// unknown group, and not just skipped it, would queue nothing.
	Source->Loot = {None, Enemy, None};
	Source->SpawnLoot(nullptr);
	ASSERT_EQ(Spawner->PendingSpawns.Num(), 2) << "the first player's spawner takes a request without instigator";
	// The source of a request is the actor that owns the loot component, not the component; the
	// GUID next to it says which component it was.
	EXPECT_EQ(Spawner->PendingSpawns[0].Definition.Source.Get(), HostCharacter());
	EXPECT_EQ(Spawner->PendingSpawns[0].Definition.SourceGuid, Source->LootSourceGuid);
}

TEST_F(FLootSpawnTest, ASinglePlayerGameGivesEveryPolicyButAnUnknownOneAsOneSharedCopy)
{
	struct FCase
	{
		ECollectibleSpawnPolicy Policy;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{ECollectibleSpawnPolicy::Shared, TEXT("0/0")},
		{ECollectibleSpawnPolicy::Each, TEXT("0/0")},
		{ECollectibleSpawnPolicy::Interacter, TEXT("0/0")},
		{ECollectibleSpawnPolicy::Specific_Server, TEXT("3/1")},
		{ECollectibleSpawnPolicy::Specific_Client, TEXT("4/2")},
		{static_cast<ECollectibleSpawnPolicy>(7), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Copies;
		// The callback runs once for each copy to spawn and notes "spawn policy/user policy" as
		// numbers. A second copy would add another pair after a space, so a single pair also
		// proves a single call.
		ExpandCollectibleSpawnPolicy(World, Case.Policy, nullptr, [&](ECollectibleSpawnPolicy Spawn, ECollectibleUserPolicy User) {
			Copies.Add(FString::Printf(TEXT("%d/%d"), static_cast<int32>(Spawn), static_cast<int32>(User)));
		});
		EXPECT_EQ(FString::Join(Copies, TEXT(" ")), Case.Expected) << static_cast<int32>(Case.Policy);
	}
}
