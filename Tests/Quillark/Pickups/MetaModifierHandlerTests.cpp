// The host player's meta-modifiers reacting to its owner's events: one activation per outermost
// handler scope, the removal counters, the raised events, and the progression key's deactivation.
#include "ConsumableTestTypes.h"
#include "ZRNInventoryItemComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EffectContainer.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Progression/ProgressionKeyComponent.h"
#include "GameFramework/PlayerController.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	// Puts modifier components on the host's character in a test world, raises the game's own
	// delegates or calls the handlers directly, and compares the counters, attributes and events
	// that follow. Give builds a modifier, lets the test configure it, attaches it and binds the
	// shared Recorder, which lists the combination events in the order they fired. Health tests
	// start from HealthAt, so the expected figures can be worked out by hand. Handlers finish
	// their removals when their scope ends, while deferred work needs a Step before it can be
	// checked. The tag filter is tested apart, on plain event structs without the fixture.
	class FMetaModifierHandlerTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up goes first, so that the host's character is there to be fetched.
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Recorder = NewObject<UMetaModifierTestRecorder>();
			// The fixture is no UObject, so the garbage collector does not see its pointer; the
			// root keeps the recorder alive while the world steps.
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			// Without this the recorder would stay in memory for the rest of the process, one more
			// for each test run.
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		// A connected modifier of the player that fires EventA on Event.
		UMetaModifierComponent* Give(TFunctionRef<void(UMetaModifierComponent&)> Configure, EMetaModifierEventType Event = EMetaModifierEventType::None)
		{
			// The player is the outer, which makes the component one of the player's own and the
			// player its owner.
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("TestModifier");
			Mod->EventA.Type = Event;
			// Configure runs after the default name and EventA's type, so a test can replace them,
			// and before registration, so the modifier starts with its final values.
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->Attach();
			// Bound after Attach, so whatever the modifier broadcasts while attaching is not in
			// Recorder->Events.
			Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
			return Mod;
		}

		// The player at Health of Max (more than the default's room below the cap).
		UHealthComponent* HealthAt(float Health, float Max)
		{
			UHealthComponent* HealthComp = Player->GetHealthComponent();
			HealthComp->MaximumMaxHealth = 1000.f;
			// The reset puts both health and maximum at Health, then the second call raises the
			// maximum alone. HealthAt(20, 100) goes to 20 of 20, then adds 80 for 20 of 100; with
			// equal arguments it adds 0.
			HealthComp->ResetMaxHealth(Health);
			HealthComp->ModifyMaxHealth(Max - Health);
			return HealthComp;
		}

		int32 HealEffectsOnPlayer() const
		{
			TArray<AActor*> Attached;
			Player->GetAttachedActors(Attached);
			// Counts effect containers whatever their tag or cause, so the same count serves a
			// heal's effect and an event's effect. Those already being destroyed are left out, as
			// they may still be attached.
			return Attached.FilterByPredicate([](const AActor* Actor) { return Actor->IsA<AEffectContainer>() && !Actor->IsActorBeingDestroyed(); }).Num();
		}

		// IsValid comes first because it also covers null, on which the second call must not be
		// made. The function reads the object, so it is meant for the time before the garbage
		// collector frees a removed modifier.
		static bool IsGone(const UMetaModifierComponent* Mod) { return !IsValid(Mod) || Mod->IsBeingDestroyed(); }

		APlayerCharacter* Player = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// The counter goes 3, 2, 1 and then the modifier is removed: one handler on its own, one nested in
// a scope opened here, and one that uses up the last activation.
TEST_F(FMetaModifierHandlerTest, AHandlerNestedInAnotherScopeSpendsOneActivationNotTwo)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.ActivationsUntilRemoved = 3;
		M.bActivateOnSpawnWeigtedLoot = true;
		M.LootSpawnWeightGroup = ECollectibleDropGroup::Enemy;
	});
	ULootSpawnerComponent* Spawner = Player->FindComponentByClass<ULootSpawnerComponent>();
	ASSERT_NE(Spawner, nullptr);
	// The delegate is raised by hand, so the modifier's handler runs without loot being spawned.
	Spawner->OnSpawnLoot.Broadcast(Spawner, ECollectibleDropGroup::Enemy, nullptr);
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 2) << "one handler, one activation";
	{
		// The braces bound this scope: the count must stay at 2 while it is open and drop to 1
		// when it closes.
		const FMetaModifierActivationScope Outer(Mod);
		// Puts the outer scope in the state of a handler that has already asked for an activation.
		// The broadcast then asks again from inside, and the two requests together cost one.
		Mod->bConsumeActivationPending = true;
		Spawner->OnSpawnLoot.Broadcast(Spawner, ECollectibleDropGroup::Enemy, nullptr);
		EXPECT_EQ(Mod->ActivationsUntilRemoved, 2) << "the inner scope consumes nothing";
	}
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 1);
	Spawner->OnSpawnLoot.Broadcast(Spawner, ECollectibleDropGroup::LootBox, nullptr);
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 1) << "another group's loot";
	Spawner->OnSpawnLoot.Broadcast(Spawner, ECollectibleDropGroup::Enemy, nullptr);
	EXPECT_TRUE(IsGone(Mod)) << "the last activation removes it";
}

// Two modifiers hear the same consumption. Mod names no item class, so its count of 1 runs out;
// Other wants a class the item does not have and stays at 2.
TEST_F(FMetaModifierHandlerTest, ConsumedItemsCountDownAndTheLastRemovesTheModifierEvenWithoutActivations)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.ConsumeItemsUntilRemoved = 1; }, EMetaModifierEventType::ConsumeConsumable);
	UMetaModifierComponent* Other = Give([](UMetaModifierComponent& M) {
		M.ConsumeItemsUntilRemoved = 2;
		M.ConsumeItemClass = APickupTestGem::StaticClass();
	});
	AConsumableTestItem* Item = World->SpawnActor<AConsumableTestItem>();
	Player->Inventory->OnInventoryItemConsume.Broadcast(Player->Inventory, Item->Item);
	EXPECT_TRUE(IsGone(Mod)) << "removed at the end of that handler";
	EXPECT_EQ(Other->ConsumeItemsUntilRemoved, 2) << "an item of another class counts nothing";
	// The single entry is Mod's, which fires in the same handler that removes it. Other was given
	// no event type, so it adds nothing to the list.
	EXPECT_EQ(Recorder->Events, (TArray<EMetaModifierEventType>{EMetaModifierEventType::ConsumeConsumable}));
	Player->Inventory->OnNoConsumeConsumable.Broadcast(Player->Inventory, nullptr);
	EXPECT_EQ(Other->ConsumeItemsUntilRemoved, 2) << "no item, no count";
}

// The counter and the event are decided separately. The boss key leaves the count at 5 yet raises
// the first event; the door key brings it to 4 and raises the second.
TEST_F(FMetaModifierHandlerTest, OnlyASparedDoorKeyCountsButEveryKeyRaisesTheEvent)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.KeysUsedUntilRemoved = 5; }, EMetaModifierEventType::NoConsumeKey);
	Player->Inventory->BroadcastNoConsumeKey(EInventoryKeyType::BossKey);
	EXPECT_EQ(Mod->KeysUsedUntilRemoved, 5);
	EXPECT_EQ(Recorder->Events.Num(), 1);
	Player->Inventory->BroadcastNoConsumeKey(EInventoryKeyType::DoorKey);
	EXPECT_EQ(Mod->KeysUsedUntilRemoved, 4);
	EXPECT_EQ(Recorder->Events.Num(), 2);
}

// A count needs both the owner's controller and a target of the named class. The first two
// broadcasts each miss one of the two, so only the third takes the counter from 3 to 2.
TEST_F(FMetaModifierHandlerTest, OnlyTheOwnersInteractionsWithTheNamedClassCount)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.InteractsUntilRemoved = 3;
		M.InteractsUntilRemovedClass = APickupTestToken::StaticClass();
	});
	ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	ASSERT_NE(GameState, nullptr);
	APickupTestToken* Token = SpawnToken();
	// A bare controller serves twice: first as the one who interacts, then as a target that is not
	// a token.
	APlayerController* Stranger = World->SpawnActor<APlayerController>();
	GameState->OnPlayerInteract.Broadcast(Stranger, Token);
	EXPECT_EQ(Mod->InteractsUntilRemoved, 3) << "the other player's interaction";
	GameState->OnPlayerInteract.Broadcast(Host, Stranger);
	EXPECT_EQ(Mod->InteractsUntilRemoved, 3) << "a target of another class";
	GameState->OnPlayerInteract.Broadcast(Host, Token);
	EXPECT_EQ(Mod->InteractsUntilRemoved, 2);
}

// Raises the consumed event directly, without filling a set, so the sanity change can be seen
// apart from the health payout.
TEST_F(FMetaModifierHandlerTest, AMaxHealthUpgradeChangesMaxSanityOnlyByMoreThanAHairAndSpendsNothing)
{
	ASSERT_NE(Player->MaxHealthUpgrade, nullptr);
	ASSERT_NE(Player->PlayerSanity, nullptr);
	UMetaModifierComponent* Tiny = Give([](UMetaModifierComponent& M) {
		M.MaxHealthUpgradeModifyMaxSanity = 0.00005f;
		// With a single activation left, spending one would use up the modifier, so a count still
		// at 1 after both broadcasts shows that neither spent it.
		M.ActivationsUntilRemoved = 1;
	});
	const float Before = Player->PlayerSanity->GetMaxSanity();
	Player->MaxHealthUpgrade->OnConsumed.Broadcast(Player->MaxHealthUpgrade);
	// Compared exactly, because a tolerance could hide the 0.00005 that must not be added.
	EXPECT_EQ(Player->PlayerSanity->GetMaxSanity(), Before);
	EXPECT_EQ(Tiny->ActivationsUntilRemoved, 1);
	// Changed on the attached modifier: the handler uses the value it finds at the time of the
	// event, so no second modifier is needed.
	Tiny->MaxHealthUpgradeModifyMaxSanity = 5.f;
	Player->MaxHealthUpgrade->OnConsumed.Broadcast(Player->MaxHealthUpgrade);
	EXPECT_FLOAT_EQ(Player->PlayerSanity->GetMaxSanity(), Before + 5.f);
	EXPECT_EQ(Tiny->ActivationsUntilRemoved, 1);
}

// The handler is called directly, and the recorder must stay empty until the world has stepped. A
// test that checks a low-health event without a Step would see nothing.
TEST_F(FMetaModifierHandlerTest, ALowHealthChangeFiresOnTheNextTickAndTheResetClearsOnlyTheDisconnectTrigger)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.EventB.Type = EMetaModifierEventType::ExitLowHealth; }, EMetaModifierEventType::EnterLowHealth);
	Mod->HandleLowHealthModeChanged(nullptr, true);
	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "not within the change";
	Step();
	EXPECT_EQ(Recorder->Events, (TArray<EMetaModifierEventType>{EMetaModifierEventType::EnterLowHealth}));
	Mod->HandleLowHealthModeChanged(nullptr, true);
	Mod->HandleLowHealthModeChanged(nullptr, false);
	// Both an enter and a leave are waiting when the modifier goes, so the count of 1 that follows
	// is the event from the earlier Step and neither of these two.
	Mod->DestroyComponent();
	Step();
	EXPECT_EQ(Recorder->Events.Num(), 1) << "a modifier gone before the tick fires nothing";

	// Both events wait for Disconnect, which shows that the reset touches EventB and leaves EventA
	// armed.
	UMetaModifierComponent* Reset = Give([](UMetaModifierComponent& M) { M.EventB.Type = EMetaModifierEventType::Disconnect; }, EMetaModifierEventType::Disconnect);
	Reset->ClearDisconnectTrigger();
	EXPECT_EQ(Reset->EventB.Type, EMetaModifierEventType::None);
	EXPECT_EQ(Reset->EventA.Type, EMetaModifierEventType::Disconnect);
}

// The key is deactivated twice with its flag set, once inactive and once active, and only the
// second call may clear the flag.
TEST_F(FMetaModifierHandlerTest, DeactivatingAProgressionKeyClearsItsFlagOnlyWhenItWasActive)
{
	UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(World);
	UProgressionKeyComponent* Key = NewObject<UProgressionKeyComponent>(Player);
	Key->PersistentFlag = TEXT("ProgressionTestKey");
	Key->RegisterComponent();
	// Set by hand, so that there is a flag to lose while the key is still inactive.
	SaveGame->SetFlag(Key->PersistentFlag);
	Key->Deactivate();
	EXPECT_TRUE(SaveGame->GetFlag(Key->PersistentFlag)) << "an inactive key leaves the flag";
	Key->Activate();
	// Stops the test if activation failed; the last check is about an active key and would mean
	// nothing otherwise.
	ASSERT_TRUE(Key->IsActive());
	Key->Deactivate();
	EXPECT_FALSE(SaveGame->GetFlag(Key->PersistentFlag));
}

// A full set of maximum-health upgrades pays out once on the host: the maximum grows by the
// player's amount plus its modifiers', the player is healed by as much, and the set starts over
// with its consumed event, which the modifiers hear.
TEST_F(FMetaModifierHandlerTest, AFullSetOfMaxHealthUpgradesPaysOutOnceAndStartsOver)
{
	ASSERT_NE(Player->MaxHealthUpgrade, nullptr);
	ASSERT_NE(Player->PlayerSanity, nullptr);
	UHealthComponent* Health = HealthAt(50.f, 60.f);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		// With the player's own 0.45, a whole 3 (health counts in whole points).
		M.MaxHealthUpgradeIncreaseAmount = 2.55f;
		M.MaxHealthUpgradeModifyMaxSanity = 5.f;
	});
	USimpleAttributeComponent* Upgrades = Player->MaxHealthUpgrade;
	Upgrades->SetActive(true);
	Upgrades->MaxValue = 3.f;
	// One short of a full set, 2 of 3, so the next single step completes it.
	Upgrades->SetValue(2.f);
	const float Sanity = Player->PlayerSanity->GetMaxSanity();
	ASSERT_FLOAT_EQ(Player->MaxHealthIncreaseAmount + Mod->MaxHealthUpgradeIncreaseAmount, 3.f);

	// This one step runs the whole payout: 0.45 + 2.55 = 3, so the maximum goes from 60 to 63 and
	// health from 50 to 53, the value returns to 0 and maximum sanity gains 5.
	Upgrades->ModifyValue(1.f);
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), 63.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 53.f);
	EXPECT_EQ(Upgrades->GetValue(), 0.f) << "the set starts over";
	EXPECT_FLOAT_EQ(Player->PlayerSanity->GetMaxSanity(), Sanity + 5.f) << "the modifier heard the set consumed";
	const TArray<FSimpleAttributeValueUpdate>& Updates = Upgrades->GetUpdates();
	const FSimpleAttributeValueUpdate* Newest = nullptr;
	for (const FSimpleAttributeValueUpdate& Update : Updates)
	{
		// Takes the update with the highest sequence number instead of trusting the array's order.
		// The null test must come first, as there is nothing to compare with on the first pass; an
		// empty list leaves Newest null for the assertion below.
		Newest = Newest == nullptr || Update.SequenceNumber > Newest->SequenceNumber ? &Update : Newest;
	}
	ASSERT_NE(Newest, nullptr);
	EXPECT_EQ(Newest->UpdateType, 2) << "the other machines replay the consumption";

	// The value is now 1 of 3. A second payout would show as a maximum of 66.
	Upgrades->ModifyValue(1.f);
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), 63.f) << "one step of a new set pays nothing";
}

// The heal of a modifier shows its effect once per heal, shared under its tag; a heal refused at
// full health shows nothing, and a heal asked without its effect shows none.
TEST_F(FMetaModifierHandlerTest, AHealShowsTheSharedHealEffectOnlyWhenItHeals)
{
	UHealthComponent* Health = HealthAt(20.f, 100.f);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.HealEffect = AEffectContainer::StaticClass();
		M.HealEffectSharedTag = TEXT("Heal");
	});
	// The three heals take health from 20 to 30, 40 and 50, well below the maximum of 100, so none
	// is refused or cut short.
	Mod->HealOwner(10.f, false);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 30.f);
	EXPECT_EQ(HealEffectsOnPlayer(), 0);
	Mod->HealOwner(10.f, true);
	Mod->HealOwner(10.f, true);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f);
	EXPECT_EQ(HealEffectsOnPlayer(), 1) << "the second heal launches the shared effect again";
	Mod->HealOwnerFully();
	EXPECT_TRUE(Health->IsFullHealth());
	// Under a new tag, an effect shown by mistake would be a second container and raise the count
	// to 2; under the old tag it could hide in the one already there.
	Mod->HealEffectSharedTag = TEXT("Other");
	Mod->HealOwner(10.f, true);
	EXPECT_EQ(HealEffectsOnPlayer(), 1) << "no heal at full health, no effect";
}

// Removing the gear strips the run's gear; no modifier keeps a disconnect event on the way out,
// and a character that is gone is left alone.
TEST_F(FMetaModifierHandlerTest, RemovingTheGearStripsTheRunAndDisarmsEachModifiersDisconnectEvent)
{
	UHealthComponent* Health = HealthAt(20.f, 100.f);
	// Money is kept as a key type: the 40 added here is what GetMoney must report as 0 after the
	// removal.
	Player->Inventory->ModifyKeys(EInventoryKeyType::Currency, 40);
	Player->MaxHealthUpgrade->SetActive(true);
	Player->MaxHealthUpgrade->MaxValue = 3.f;
	// A part-filled set, 2 of 3, belongs to the run as well and must not carry over.
	Player->MaxHealthUpgrade->SetValue(2.f);
	// The first modifier has Disconnect on both events and the second has another type on EventB,
	// so the checks can tell clearing Disconnect from clearing whatever EventB holds.
	TArray<UMetaModifierComponent*> Mods = {
		Give([](UMetaModifierComponent& M) { M.EventB.Type = EMetaModifierEventType::Disconnect; }, EMetaModifierEventType::Disconnect),
		Give([](UMetaModifierComponent& M) { M.EventB.Type = EMetaModifierEventType::EnterLowHealth; }),
	};
	UCorvainGameplayStatics::RemoveGear(nullptr);
	UCorvainGameplayStatics::RemoveGear(Player);
	for (UMetaModifierComponent* Mod : Mods)
	{
		EXPECT_TRUE(IsGone(Mod));
	}
	// The removed modifiers are still read here. That works while the garbage collector has not
	// freed them, so no Step belongs between the removal and these checks.
	EXPECT_EQ(Mods[0]->EventB.Type, EMetaModifierEventType::None);
	EXPECT_EQ(Mods[0]->EventA.Type, EMetaModifierEventType::Disconnect) << "EventA is left as it was";
	EXPECT_EQ(Mods[1]->EventB.Type, EMetaModifierEventType::EnterLowHealth);
	EXPECT_EQ(Player->Inventory->GetMoney(), 0);
	EXPECT_EQ(Player->MaxHealthUpgrade->GetValue(), 0.f);
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), Health->GetDefaultMaxHealth());
	// The component is optional here: a player without one passes with nothing to check.
	if (const UAdrenalineComponent* Adrenaline = Player->FindComponentByClass<UAdrenalineComponent>())
	{
		EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 0);
	}
}

// Removing the gear also ends the run's proficiency and inventory: the level goes back to 0, the
// carried items go, and so do the skill tree, the pending unlocks, the X-rays and every counter;
// what the save keeps (the unlocks) stays.
TEST_F(FMetaModifierHandlerTest, RemovingTheGearResetsTheProficiencyAndTheRunsInventoryButNotItsSavedUnlocks)
{
	UProficiencySettings* Settings = NewObject<UProficiencySettings>();
	// A local pointer does not keep a UObject alive, so the settings are rooted until the end of
	// the test.
	Settings->AddToRoot();
	Settings->LevelUpCost = {10};
	Player->ProficiencyComponent->Settings = Settings;
	Player->ProficiencyComponent->SetLevel(3);
	// 4 points are below the one listed cost of 10, so they stay as loose points beside level 3
	// and there are two values to reset.
	Player->ProficiencyComponent->AddPoints(4.f, false, NAME_None);
	UInventory* Inventory = Player->Inventory;
	Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	Inventory->ModifyKeys(EInventoryKeyType::Fragment, 3);
	AConsumableTestItem* Carried = World->SpawnActor<AConsumableTestItem>();
	Inventory->AddItemByActor(Carried);
	Inventory->SkillData.Nodes.Add(FSkillNodeInfo{TEXT("TestNode")});
	Inventory->PendingUnlockItems = {TEXT("PickupTestGem")};
	Inventory->XRays = {APickupTestGem::StaticClass()};
	Inventory->SaveData.UnlockedItems = {TEXT("PickupTestRelic")};

	UCorvainGameplayStatics::RemoveGear(Player);

	EXPECT_EQ(Player->ProficiencyComponent->Level, 0);
	EXPECT_FLOAT_EQ(Player->ProficiencyComponent->LevelPoints, 0.f);
	EXPECT_TRUE(Inventory->GetItems().IsEmpty());
	EXPECT_TRUE(!IsValid(Carried) || Carried->IsActorBeingDestroyed()) << "a carried item goes with the gear";
	// Goes over the whole array, not just the two types given above, so a key type added later is
	// checked too.
	for (int32 Key = 0; Key < Inventory->Keys.Num(); ++Key)
	{
		EXPECT_EQ(Inventory->Keys[Key], 0) << "key type " << Key;
	}
	EXPECT_TRUE(Inventory->SkillData.Nodes.IsEmpty());
	EXPECT_TRUE(Inventory->PendingUnlockItems.IsEmpty());
	EXPECT_FALSE(Inventory->HasXRays());
	EXPECT_EQ(Inventory->SaveData.UnlockedItems, (TArray<FName>{TEXT("PickupTestRelic")}));
	// The component lets go of the settings before they lose their root, so it is not left
	// pointing at an object that may be collected.
	Player->ProficiencyComponent->Settings = nullptr;
	Settings->RemoveFromRoot();
}

// The three lists are joined by "and", and an empty list sets no condition, which is why the first
// case, with none filled, passes.
TEST(FMetaModifierCombinationEvent, TargetTagsPassOnlyWithEveryRequiredNoExcludedAndOneSufficientName)
{
	struct FCase
	{
		// One row holds the three lists and the answer expected for the fixed tags below.
		TArray<FName> Required;
		TArray<FName> Excluded;
		TArray<FName> Sufficient;
		bool bPasses;
	};
	const TSet<FName> Tags = {TEXT("Enemy"), TEXT("Boss")};
	// Every required name must be held, so Elite fails case 2, while a single held excluded name,
	// Boss, fails case 3. Case 4 passes although Melee is excluded, since the target lacks it, and
	// Boss alone satisfies the sufficient list. Case 5 fails because neither Melee nor Elite is
	// held.
	const FCase Cases[] = {
		{{}, {}, {}, true},
		{{TEXT("Enemy"), TEXT("Boss")}, {}, {}, true},
		{{TEXT("Enemy"), TEXT("Elite")}, {}, {}, false},
		{{}, {TEXT("Boss")}, {}, false},
		{{}, {TEXT("Melee")}, {TEXT("Melee"), TEXT("Boss")}, true},
		{{}, {}, {TEXT("Melee"), TEXT("Elite")}, false},
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		FMetaModifierCombinationEvent Event;
		Event.RequiredTags = Cases[Index].Required;
		Event.ExcludedTags = Cases[Index].Excluded;
		Event.SufficientTags = Cases[Index].Sufficient;
		EXPECT_EQ(Event.PassesTags(Tags), Cases[Index].bPasses) << "case " << Index;
	}
	FMetaModifierCombinationEvent Event;
	// An event with default values does nothing; spending an activation counts as an effect even
	// when nothing else is set.
	EXPECT_FALSE(Event.HasEffect());
	Event.bConsumeActivation = true;
	EXPECT_TRUE(Event.HasEffect());
}

// A consumed item fires the modifier's event on the host: it heals the owner, raises its maximum
// health, sanity and proficiency; the other modifier's type gates the keyed changes.
TEST_F(FMetaModifierHandlerTest, AFiredCombinationEventChangesTheOwnersHealthSanityAndProficiency)
{
	UProficiencySettings* Settings = NewObject<UProficiencySettings>();
	Settings->AddToRoot();
	// A cost of 100 keeps the few points given here from turning into a level, so LevelPoints
	// shows their plain sum.
	Settings->LevelUpCost = {100};
	Player->ProficiencyComponent->Settings = Settings;
	UHealthComponent* Health = HealthAt(50.f, 100.f);
	const float Sanity = Player->PlayerSanity->GetMaxSanity();
	// Both events answer the same consumption, so one broadcast fires both and the recorder hears
	// two. EventB mixes a health change tied to curses with a proficiency step that has no such
	// tie.
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.ModifyHealth = 20.f;
		M.EventA.ModifyMaxHealth = 10.f;
		M.EventA.ModifyMaxSanity = 4.f;
		M.EventA.ModifyProficiency = 5.f;
		M.EventB.Type = EMetaModifierEventType::ConsumeConsumable;
		M.EventB.ModifyHealthType = EMetaModifierType::Curse;
		M.EventB.ModifyHealth = -30.f;
		M.EventB.ModifyPropertyType = EMetaModifierModifyPropertyType::ProficiencyStep;
		M.EventB.ModifyPropertyValue = 2.f;
	}, EMetaModifierEventType::ConsumeConsumable);
	AConsumableTestItem* Item = World->SpawnActor<AConsumableTestItem>();
	Player->Inventory->OnInventoryItemConsume.Broadcast(Player->Inventory, Item->Item);
	// 50 + 20 = 70: raising the maximum by 10 does not heal as well, and the drain of 30 is held
	// back because no other modifier came with the event.
	EXPECT_FLOAT_EQ(Health->GetHealth(), 70.f) << "healed by EventA; EventB's drain waits for a curse";
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), 110.f);
	EXPECT_FLOAT_EQ(Player->PlayerSanity->GetMaxSanity(), Sanity + 4.f);
	EXPECT_FLOAT_EQ(Player->ProficiencyComponent->LevelPoints, 7.f) << "EventA's points and EventB's step";
	EXPECT_EQ(Recorder->Events.Num(), 2);

	// Neither registered nor attached: it is only handed over as the other modifier, so it has no
	// effect on the player by itself.
	UMetaModifierComponent* Curse = NewObject<UMetaModifierComponent>(Player);
	Curse->CodeName = TEXT("TestModifier");
	Curse->Type = EMetaModifierType::Curse;
	// Silences EventA, so that the change from 70 to 40 is EventB's drain alone.
	Mod->EventA.Type = EMetaModifierEventType::None;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::ConsumeConsumable, false, nullptr, Curse);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 40.f) << "a curse drains";
	// None in this list stands for "no other modifier", so a curse no longer matches. Had the
	// event fired, health would be 10 and the recorder would hold 4 events.
	Mod->EventB.OtherTypes = {EMetaModifierType::None};
	Mod->TryTriggerOnEvent(EMetaModifierEventType::ConsumeConsumable, false, nullptr, Curse);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 40.f) << "the event is only for no other modifier";
	EXPECT_EQ(Recorder->Events.Num(), 3);
	Player->ProficiencyComponent->Settings = nullptr;
	Settings->RemoveFromRoot();
}

// An event's own activations count down each firing (0: no limit); its last, or an event that
// removes the modifier, removes it when the handler's scope ends, or on the next frame outside
// one. An event that never rolls through removes nothing.
TEST_F(FMetaModifierHandlerTest, AnEventsActivationsAndItsRemovalEndTheModifierAtTheScopesEndOrTheNextFrame)
{
	// EventA goes from 2 to 1 and then runs out. EventB fires on the same keys but starts at 0,
	// which means no limit, so it neither counts below 0 nor removes the modifier.
	UMetaModifierComponent* Counted = Give([](UMetaModifierComponent& M) {
		M.EventA.bConsumeActivation = true;
		M.EventAActivationsUntilRemoved = 2;
		M.EventB.Type = EMetaModifierEventType::NoConsumeKey;
		M.EventB.bConsumeActivation = true;
	}, EMetaModifierEventType::NoConsumeKey);
	Player->Inventory->BroadcastNoConsumeKey(EInventoryKeyType::BossKey);
	EXPECT_EQ(Counted->EventAActivationsUntilRemoved, 1);
	EXPECT_EQ(Counted->EventBActivationsUntilRemoved, 0) << "EventB counts its own, unlimited";
	EXPECT_FALSE(IsGone(Counted));
	Player->Inventory->BroadcastNoConsumeKey(EInventoryKeyType::BossKey);
	EXPECT_TRUE(IsGone(Counted)) << "the last activation, at the end of the handler";

	// Differs from Outside only in its probability of 0, so the pair shows that the removal
	// depends on the roll and not on the event being tried.
	UMetaModifierComponent* Never = Give([](UMetaModifierComponent& M) {
		M.EventA.Probability = 0.f;
		M.EventA.bDestroyMetaModifier = true;
	}, EMetaModifierEventType::Connect);
	UMetaModifierComponent* Outside = Give([](UMetaModifierComponent& M) { M.EventA.bDestroyMetaModifier = true; }, EMetaModifierEventType::Connect);
	Never->TryTriggerOnEvent(EMetaModifierEventType::Connect, false, nullptr, nullptr);
	// Called directly, with no handler scope open, so no scope's end can carry out the removal and
	// it waits for the Step below.
	Outside->TryTriggerOnEvent(EMetaModifierEventType::Connect, false, nullptr, nullptr);
	EXPECT_FALSE(IsGone(Outside)) << "not within the event";
	Step();
	EXPECT_TRUE(IsGone(Outside));
	EXPECT_FALSE(IsGone(Never));
}

// A fired event gives the owner random modifiers of its type (at least the smaller count, never
// the same one twice), deals its damage to the owner or the target and shows its effect.
TEST_F(FMetaModifierHandlerTest, AFiredEventSpawnsModifiersOfItsTypeDamagesAndShowsItsEffect)
{
	// The pool holds exactly three curses, which is what makes the second draw run short.
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("CombinationSpawns"), TEXT(R"({"Curses": {
		"Gloom": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}, "Dread": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}, "Spite": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}}})")));
	UHealthComponent* Health = HealthAt(100.f, 100.f);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.SpawnRandomMetaModifierModType = EMetaModifierType::Curse;
		M.EventA.SpawnRandomMetaModifierMinCount = 2;
		M.EventA.SpawnRandomMetaModifierMaxCount = 1;
		M.EventA.Damage = 15.f;
		M.EventA.Effect = AEffectContainer::StaticClass();
		M.EventA.EffectSharedTag = TEXT("Combination");
	}, EMetaModifierEventType::PlayerJump);
	const auto Curses = [&] {
		return Player->GetMetaModifierConnection()->GetMetaModifierCountOfType(EMetaModifierType::Curse);
	};
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Curses(), 2) << "a larger minimum than maximum spawns the minimum";
	EXPECT_FLOAT_EQ(Health->GetHealth(), 85.f);
	EXPECT_EQ(HealEffectsOnPlayer(), 1);
	// Again two are asked for, but two of the three curses are already held, so one is added and
	// the count is 3, not 4.
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Curses(), 3) << "only the one not held is left to draw";

	APickupTestToken* Token = SpawnToken();
	Mod->EventA.bDamageOther = true;
	Mod->EventA.SpawnRandomMetaModifierModType = EMetaModifierType::None;
	// Read afresh, since the health after the second trigger is not checked above and the test
	// assumes no figure for it.
	const float Before = Health->GetHealth();
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, Token, nullptr);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before) << "the target takes it, not the owner";
	// Removes the curses loaded for this test, so that later tests do not draw from them.
	ResetTestItemDefinitions();
}

// A fired event destroys one thing the owner holds (of any kind) as often as its chance says:
// never at 0.
TEST_F(FMetaModifierHandlerTest, AFiredEventDestroysOneOfTheOwnersThingsByItsChance)
{
	UThingDestructionComponent* Destruction = NewObject<UThingDestructionComponent>(Player);
	// Registered by hand, as a component made at run time does not take part in the world before
	// that.
	Destruction->RegisterComponent();
	UThingDestructionTestListener* Listener = NewObject<UThingDestructionTestListener>();
	Listener->AddToRoot();
	Destruction->OnThingDestroyed.AddDynamic(Listener, &UThingDestructionTestListener::HandleDestroyed);
	// Gives the owner something to lose. There are two keys, so a single report later shows that
	// one firing destroys one thing and not the whole stock.
	Player->Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent&) {}, EMetaModifierEventType::PlayerJump);
	// The chance has not been set yet and is 0 by default, so this firing must destroy nothing.
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_TRUE(Listener->Heard.IsEmpty());
	// At 1 the roll cannot fail, so the next firing gives a fixed result without a seeded random
	// stream.
	Mod->EventA.DestroyThingEventProbability = 1.f;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Listener->Heard.Num(), 1);
	Listener->RemoveFromRoot();
}
