// The pickups that are no weapons, collected by the host's player in one world: artefacts and
// parasites, abilities, inventory items with their limit, skill nodes, the double jump and the
// old hook shot.
#include "Dom/JsonObject.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Components/DoubleJumpCollectible.h"
#include "Game/Components/GameplayAbilityCollectible.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Five parasites to fill a player, the leech a pickup stands for, three parasites for the
	// random draws (one too big, one for the right arm) and a skill node.
	const TCHAR* const FamilyArtefacts = TEXT(R"({
		"MetaMods": { "Dash": { "Type": "SkillTreeNode", "Category": "Offense", "Name": "Quick feet" } },
		"Parasites": {
			"Leech1": { "Type": "Parasite" }, "Leech2": { "Type": "Parasite" }, "Leech3": { "Type": "Parasite" },
			"Leech4": { "Type": "Parasite" }, "Leech5": { "Type": "Parasite" },
			"PickupTestLeech": { "Type": "Parasite", "Name": "Leech" },
			"Tick": { "Type": "Parasite", "SpawnWeight": 1, "PartType1": "Small", "ParasitePlacement": "RightArm" },
			"Mite": { "Type": "Parasite", "SpawnWeight": 2, "PartType1": "Small", "ParasitePlacement": "Back" },
			"Worm": { "Type": "Parasite", "SpawnWeight": 1, "PartType1": "Large", "ParasitePlacement": "RightArm" }
		}
	})");

	// Each test gets a world with the definitions above in force, both pickup managers made and
	// one test pickup registered. SetUp goes from the outside in: project directory and config
	// first, then the base world, then definitions and managers, and the player last, because each
	// step uses what the one before it left.
	class FCollectibleFamilyTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The registry scans the asset folders the game's config names once per process.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// The last argument forces a reload, so values cached before the project directory was
			// set are read again from the game's own config.
			FConfigCacheIni::LoadGlobalIniFile(GGameIni, TEXT("Game"), nullptr, true);
			FPickupWorldTest::SetUp();
			// This comes before any pickup is spawned: the tests expect a pickup to know its name,
			// title and draw from these entries as soon as it exists. TearDown loads the regular
			// definitions again.
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(FamilyArtefacts).Get(), nullptr);
			CastChecked<UPickupTestGameInstance>(GameInstance)->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(World));
			Collectibles->EnsureCollectiblesLoaded();
			// The skill node class lives in the test code, so it is registered by hand after the
			// load. The skill node test depends on it when it asks for the class behind the name
			// Dash.
			Collectibles->Register(APickupTestDashNode::StaticClass());
			// Both pointers are borrowed from the world and are good only until the base class
			// takes that world down.
			Player = HostCharacter();
			Owner = Player->GetMetaModifierOwner();
		}

		virtual void TearDown() override
		{
			// Runs while the world still exists, and keeps the leeches and ticks of this fixture
			// from reaching tests that run later in the same process.
			LoadItemDefinitions();
			FPickupWorldTest::TearDown();
		}

		// Places a pickup relative to the player, by default 100 units along the world's X axis.
		// The tests here keep that default, so several pickups often share one spot.
		template <class T>
		T* Spawn(const FVector& Offset = FVector(100.f, 0.f, 0.f))
		{
			FActorSpawnParameters Params;
			// Without this, a spawn into an occupied spot could be moved or refused, and the
			// second pickup at the default offset would come back as null.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<T>(Player->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
		}

		// The code names of the player's parasites, oldest first.
		TArray<FName> Parasites() const
		{
			// The helper doesn't sort: the order is the one GetMetaModifiersOfType fills in, and
			// the push-out check below compares it element by element.
			TArray<UMetaModifierComponent*> Modifiers;
			Player->GetMetaModifiersOfType(EMetaModifierType::Parasite, Modifiers);
			TArray<FName> Names;
			for (const UMetaModifierComponent* Modifier : Modifiers)
			{
				Names.Add(Modifier->CodeName);
			}
			return Names;
		}

		// Gives the pickup the focus by a direct call, with no interaction manager or distance
		// involved, and returns the prompt this leaves behind. The focus isn't taken away again,
		// so a caller can ask the same pickup twice and see the text change with the player's
		// state.
		FString FocusPrompt(ACollectibleBase* Pickup)
		{
			Pickup->OnCollectibleGainFocus(Cast<ACorvainPlayerController>(Host));
			return Pickup->TextPrompt.ToString();
		}

		APlayerCharacter* Player = nullptr;
		UMetaModifierOwnerComponent* Owner = nullptr;
	};
}

TEST_F(FCollectibleFamilyTest, AnArtefactStandsForItsClassAndASixthParasitePushesOutTheOldest)
{
	APickupTestLeech* Leech = Spawn<APickupTestLeech>();
	ASSERT_NE(Leech, nullptr);
	// Unreal drops the leading A from a class name, so APickupTestLeech reads PickupTestLeech,
	// which is the key of its entry in the definitions. The display name Leech then comes from
	// that entry.
	EXPECT_EQ(Leech->ArtefactName, FName(TEXT("PickupTestLeech")));
	EXPECT_EQ(Leech->GetPersistentName(), Leech->ArtefactName);
	EXPECT_EQ(Leech->DisplayName.ToString(), TEXT("Leech"));
	EXPECT_EQ(Leech->DiscoverableComponent->DiscoveryTitle.ToString(), TEXT("Unknown creature."));
	EXPECT_EQ(Leech->CollectibleType, ECollectibleType::Artefact);

	// These go straight to the owner component without pickups, in a known order, so Leech1 is the
	// oldest when the sixth arrives.
	for (const TCHAR* Name : {TEXT("Leech1"), TEXT("Leech2"), TEXT("Leech3"), TEXT("Leech4"), TEXT("Leech5")})
	{
		Owner->SpawnMetaModifier(Name);
	}
	ASSERT_EQ(Parasites().Num(), 5);
	// Being full doesn't block a pickup: with five held the prompt still invites, and the exchange
	// happens on collection.
	EXPECT_EQ(FocusPrompt(Leech), TEXT("PICK UP"));
	ASSERT_TRUE(Leech->CanBeCollected(Player));
	Leech->Collect(Player, true);
	// Five before and five after: Leech1 is gone, the other four keep their order and the new one
	// stands at the end.
	EXPECT_EQ(Parasites(), (TArray<FName>{TEXT("Leech2"), TEXT("Leech3"), TEXT("Leech4"), TEXT("Leech5"), TEXT("PickupTestLeech")}));

	APickupTestLeech* Second = Spawn<APickupTestLeech>();
	// Here the refusal comes from holding the same name, not from the count, since a different
	// sixth parasite was accepted just above.
	EXPECT_FALSE(Second->CanBeCollected(Player));
	EXPECT_EQ(FocusPrompt(Second), TEXT("YOU HAVE THIS ALREADY"));

	// The base class's name names no definition.
	AArtefactCollectible* Unknown = Spawn<AArtefactCollectible>();
	// Dropping the A from AArtefactCollectible gives a name the definitions lack. The pickup still
	// spawns and can be focused, but it refuses collection with a prompt of its own.
	EXPECT_EQ(Unknown->ArtefactName, FName(TEXT("ArtefactCollectible")));
	EXPECT_FALSE(Unknown->CanBeCollected(Player));
	EXPECT_EQ(FocusPrompt(Unknown), TEXT("CANNOT COLLECT THIS"));
	EXPECT_EQ(Unknown->DiscoverableComponent->DiscoveryTitle.ToString(), TEXT("Unknown collectible.")) << "no definition keeps the base's texts";
}

TEST_F(FCollectibleFamilyTest, ARandomParasiteIsOneNobodyHoldsAndIsKeptWithTheRoom)
{
	// A fixed seed makes draws from Unreal's shared random stream repeat from run to run, so the
	// twenty rolls don't pass one day and fail the next.
	FMath::RandInit(3);
	TSet<FName> Drawn;
	TSet<FName> DrawnIntro;
	// Nothing is held during the rolls, so every candidate stays open. Taking the weights 1 and 2
	// as shares, a draw misses Tick two times in three, and twenty in a row would do so about
	// three times in ten thousand.
	for (int32 Roll = 0; Roll < 20; ++Roll)
	{
		Drawn.Add(Spawn<APickupTestRandomParasite>()->ArtefactName);
		DrawnIntro.Add(Spawn<APickupTestIntroParasite>()->ArtefactName);
	}
	// Tick and Mite are the two small ones. Worm is Large, and the leeches carry neither a part
	// type nor a spawn weight.
	EXPECT_EQ(Drawn.Num(), 2);
	EXPECT_TRUE(Drawn.Contains(TEXT("Tick")) && Drawn.Contains(TEXT("Mite"))) << "only small parasites";
	// Tick and Worm both sit on the right arm, but Worm's size rules it out, which leaves a single
	// name for the intro pickup.
	EXPECT_EQ(DrawnIntro.Array(), TArray<FName>{TEXT("Tick")}) << "only the right arm's";

	// Holding Tick narrows both draws at once: the general one is left with Mite, the right arm's
	// with nobody.
	Owner->SpawnMetaModifier(TEXT("Tick"));
	EXPECT_EQ(Spawn<APickupTestRandomParasite>()->ArtefactName, FName(TEXT("Mite")));
	APickupTestIntroParasite* Left = Spawn<APickupTestIntroParasite>();
	EXPECT_EQ(Left->ArtefactName, AArtefactCollectible::RandomParasiteIntroName) << "nothing left to draw: the placeholder stays";
	EXPECT_FALSE(Left->CanBeCollected(Player));

	// The room's record keeps the drawn name: the pickup respawned from it draws again as it is
	// made (Tick is the only one left), and its restored state puts the name it had back.
	APickupTestRandomParasite* Mite = Spawn<APickupTestRandomParasite>();
	// Despawn hands back the record from which the pickup can be made again. From here on the test
	// works with the record and no longer with the old actor.
	FDespawnedActorInfo Record = Mite->DespawnableActorComponent->Despawn();
	ASSERT_EQ(Record.ActorClass.Get(), APickupTestRandomParasite::StaticClass());
	// The held parasites are swapped so that a fresh draw can't give Mite. If the name weren't in
	// the record, the restored pickup would answer Tick.
	Owner->DestroyMetaModifier(TEXT("Tick"));
	Owner->SpawnMetaModifier(TEXT("Mite"));
	APickupTestRandomParasite* Restored = Cast<APickupTestRandomParasite>(UDespawnableActorComponent::Respawn(World, Record));
	ASSERT_NE(Restored, nullptr);
	EXPECT_EQ(Restored->ArtefactName, FName(TEXT("Mite")));
}

TEST_F(FCollectibleFamilyTest, APickupInItsPoolOrCollectedLeavesNoEntryInItsRoom)
{
	// One actor goes through its whole life here: placed, pooled, placed again, collected. A
	// respawn record without an actor class is how the room learns that there is nothing to bring
	// back.
	APickupTestRandomParasite* Pickup = Spawn<APickupTestRandomParasite>();
	UDespawnableActorComponent* Despawnable = Pickup->DespawnableActorComponent;
	EXPECT_TRUE(Despawnable->GenerateRespawnInfo().HasActorClass()) << "lying in a room";
	// The pool's two calls are made directly on the actor, so the pickup's answer is tested
	// without the pool itself.
	Pickup->PoolEndPlay();
	EXPECT_FALSE(Despawnable->GenerateRespawnInfo().HasActorClass()) << "waiting in its pool";
	Pickup->PoolBeginPlay();
	EXPECT_TRUE(Despawnable->GenerateRespawnInfo().HasActorClass()) << "taken out and placed again";
	// No world step runs between the collection and the check, so the entry must already be gone
	// at the moment of collection and not just once the actor has been removed.
	Pickup->ProcessCollect(Player, true);
	EXPECT_FALSE(Despawnable->GenerateRespawnInfo().HasActorClass()) << "collected: a placed one stays gone";
}

TEST_F(FCollectibleFamilyTest, AnAbilityIsGivenOrLevelledAndRememberedWhenAsked)
{
	UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(Player->GetAbilitySystemComponent());
	ASSERT_NE(Abilities, nullptr);
	TArray<int32> Heard;
	// Records the level of each change and ignores the class. An empty list therefore means that
	// no change was announced.
	Abilities->OnAbilityLevelChanged.AddLambda([&Heard](TSubclassOf<UGameplayAbility>, int32 Level) { Heard.Add(Level); });
	// Spawns a pickup, fills in its fields and collects it at once. The fields are set on the
	// spawned actor, so they must be in place before CanBeCollected and Collect run.
	const auto Collect = [&](EAbilityCollectibleTypes Type, int32 Level, bool bSave) {
		AGameplayAbilityCollectible* Pickup = Spawn<AGameplayAbilityCollectible>();
		Pickup->AbilityCollectibleType = Type;
		Pickup->AbilityInfo.GameplayAbilityClass = UPickupTestAbility::StaticClass();
		Pickup->AbilityInfo.AbilityLevel = Level;
		Pickup->bSaveAbilityIntoSaveGame = bSave;
		EXPECT_TRUE(Pickup->CanBeCollected(Player));
		Pickup->Collect(Player, true);
	};
	// The ability system has the ability afterwards but the inventory doesn't: the two are
	// separate stores, and the save flag decides about the second.
	Collect(EAbilityCollectibleTypes::GiveAbility, 1, false);
	EXPECT_EQ(Abilities->GetAbilityLevel(UPickupTestAbility::StaticClass()), 1);
	EXPECT_FALSE(Player->Inventory->HasAbility(UPickupTestAbility::StaticClass(), 1)) << "not to be saved";

	struct FCase
	{
		int32 Level;
		TArray<int32> Heard;
	};
	// The cases build on each other and on the level 1 given above. Setting level 1 again
	// announces nothing yet still writes the ability to the inventory, as the save flag is now on;
	// setting level 2 announces a single 2.
	for (const FCase& Case : {FCase{1, {}}, FCase{2, {2}}})
	{
		Heard.Reset();
		Collect(EAbilityCollectibleTypes::SetLevel, Case.Level, true);
		EXPECT_EQ(Heard, Case.Heard) << "to level " << Case.Level;
		EXPECT_EQ(Abilities->GetAbilityLevel(UPickupTestAbility::StaticClass()), Case.Level);
		EXPECT_TRUE(Player->Inventory->HasAbility(UPickupTestAbility::StaticClass(), Case.Level));
	}

	// Left as spawned, to show the defaults and that collecting it is harmless. Heard is reset
	// first because the last case left a 2 in it.
	AGameplayAbilityCollectible* Empty = Spawn<AGameplayAbilityCollectible>();
	EXPECT_TRUE(Empty->Tags.Contains(FName(TEXT("Progression"))));
	EXPECT_EQ(Empty->DisplayName.ToString(), TEXT("Ability Collectible"));
	Heard.Reset();
	Empty->Collect(Player, true);
	EXPECT_TRUE(Heard.IsEmpty()) << "a pickup without an ability class does nothing";
}

TEST_F(FCollectibleFamilyTest, AnItemPickupOffersItsItemAndStopsAtItsLimit)
{
	// A dynamic delegate binds to a reflected function of a UObject, not to a lambda, which is why
	// the events go to a small recorder object.
	UNominationRecorder* Nominations = NewObject<UNominationRecorder>(GetTransientPackage());
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	Controller->OnNominationInRangeOfConsumable.AddDynamic(Nominations, &UNominationRecorder::Nominated);

	APickupTestPocketItem* First = Spawn<APickupTestPocketItem>();
	// The limit belongs to the pickup and not to the item, so each pickup in this test has to be
	// given its own.
	First->MaxCollectCount = 3;
	First->OnCollectibleGainFocus(Controller);
	AActor* Item = First->ItemActor;
	ASSERT_NE(Item, nullptr) << "made on the first focus";
	EXPECT_EQ(Item->GetActorLocation(), FVector(0.f, 0.f, 100.f));
	First->OnCollectibleLoseFocus(Controller);
	// Gaining the focus nominates the item that was just made, and losing it nominates nothing.
	// The order of the two events is part of the check.
	EXPECT_EQ(Nominations->Events, (TArray<FString>{TEXT("in item"), TEXT("out none")}));
	First->Collect(Player, true);
	// The pickup lets go of its pointer when the inventory takes the item. Compare the end of this
	// test, where an item still held by its pickup is destroyed with it.
	EXPECT_EQ(First->ItemActor, nullptr);
	EXPECT_TRUE(Player->Inventory->GetItems().Contains(Item)) << "the focused item is the one carried";
	EXPECT_TRUE(IsValid(Item));

	// Counting starts at 2 because First was number one. These pickups are collected without a
	// focus beforehand, so their item has to be made during the collection.
	for (int32 Count = 2; Count <= 3; ++Count)
	{
		APickupTestPocketItem* Next = Spawn<APickupTestPocketItem>();
		Next->MaxCollectCount = 3;
		ASSERT_TRUE(Next->CanBeCollected(Player)) << Count;
		Next->Collect(Player, true);
	}
	EXPECT_EQ(Player->Inventory->GetItemCountOfActorClass(APickupTestItem::StaticClass()), 3);

	// Three are held and the limit is 3, so the fourth is refused. The tower's limit of 5 has no
	// say while the player is elsewhere.
	APickupTestPocketItem* Fourth = Spawn<APickupTestPocketItem>();
	Fourth->MaxCollectCount = 3;
	Fourth->TimelessTowerMaxCollectCount = 5;
	EXPECT_FALSE(Fourth->CanBeCollected(Player));
	EXPECT_EQ(Fourth->BlockedPrompt(Player).ToString(), TEXT("LIMIT REACHED"));
	Fourth->MaxCollectCount = 0;
	EXPECT_TRUE(Fourth->CanBeCollected(Player)) << "0 is no limit";

	// The tower has its own limit.
	Fourth->MaxCollectCount = 3;
	// In the tower the other field counts: three held against 5 is allowed although the ordinary
	// limit is full, and against 3 it is refused.
	UBiomeManager::Get(World)->SetCurrentBiome(EBiome::TimelessTower_Open);
	EXPECT_TRUE(Fourth->CanBeCollected(Player));
	Fourth->TimelessTowerMaxCollectCount = 3;
	EXPECT_FALSE(Fourth->CanBeCollected(Player));

	// An item nobody took goes with its pickup.
	Fourth->OnCollectibleGainFocus(Controller);
	// Kept in a local because the pickup is about to go and can't be asked for it afterwards.
	AActor* Left = Fourth->ItemActor;
	ASSERT_NE(Left, nullptr);
	Fourth->Destroy();
	EXPECT_FALSE(IsValid(Left));
}

// The node passes through three states: not owned, carried as a pending unlock, and applied. Both
// later states refuse another pickup, and the prompt is what tells them apart.
TEST_F(FCollectibleFamilyTest, ASkillNodeIsCarriedOnceAndTellsWhyItIsRefused)
{
	APickupTestDashNode* Node = Spawn<APickupTestDashNode>();
	EXPECT_EQ(Node->DisplayName.ToString(), TEXT("Quick feet")) << "the node's own name";
	ASSERT_TRUE(Node->CanBeCollected(Player));
	Node->Collect(Player, true);
	EXPECT_TRUE(Player->Inventory->HasPendingUnlockItem(APickupTestDashNode::StaticClass()));

	APickupTestDashNode* Again = Spawn<APickupTestDashNode>();
	EXPECT_FALSE(Again->CanBeCollected(Player));
	EXPECT_EQ(FocusPrompt(Again), TEXT("YOU ARE CARRYING THIS ALREADY"));
	// Turns the carried unlock into an owned one. The same waiting pickup is asked again, so its
	// answer has to follow the inventory and not a result kept from the first focus.
	Player->Inventory->ApplyPendingUnlockItem(APickupTestDashNode::StaticClass());
	EXPECT_FALSE(Again->CanBeCollected(Player));
	EXPECT_EQ(FocusPrompt(Again), TEXT("YOU HAVE THIS ALREADY"));
	// The lookup goes from a node's name back to the pickup class, which works for Dash because
	// SetUp registered it. Guard has no such class and yields null.
	EXPECT_EQ(Player->Inventory->GetSkillNodeCollectibleClass(TEXT("Dash")).Get(), APickupTestDashNode::StaticClass());
	EXPECT_EQ(Player->Inventory->GetSkillNodeCollectibleClass(TEXT("Guard")).Get(), nullptr);
}

TEST_F(FCollectibleFamilyTest, TheDoubleJumpAndTheHookShotHandTheirModifiersOverOnce)
{
	ADoubleJumpCollectible* Jump = Spawn<ADoubleJumpCollectible>();
	EXPECT_FALSE(Player->HasDoubleJump());
	ASSERT_TRUE(Jump->CanBeCollected(Player));
	Jump->Collect(Player, true);
	EXPECT_TRUE(Player->HasDoubleJump());
	// The refusal depends on the player's state, as this is a new pickup that nobody has touched.
	EXPECT_FALSE(Spawn<ADoubleJumpCollectible>()->CanBeCollected(Player)) << "a second double jump";

	// Unlike the double jump, a second hook shot may be collected, but it must not add a second
	// modifier. The count at the end of the test checks that.
	for (int32 Pickup = 0; Pickup < 2; ++Pickup)
	{
		APickupTestHookShot* HookShot = Spawn<APickupTestHookShot>();
		ASSERT_TRUE(HookShot->CanBeCollected(Player));
		HookShot->Collect(Player, true);
	}
	const UMetaModifierComponent* Grip = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(TEXT("Grip")));
	ASSERT_NE(Grip, nullptr);
	// The modifier belongs to the player and not to the pickup it came from, so it doesn't depend
	// on how long the pickup lives.
	EXPECT_EQ(Grip->GetOwner(), Player);
	EXPECT_FLOAT_EQ(Grip->MovementSpeedMultiplier, 1.5f) << "with the pickup's values";
	TArray<UMetaModifierBaseComponent*> Held = Owner->GetMetaModifiers();
	EXPECT_EQ(Held.FilterByPredicate([](const UMetaModifierBaseComponent* Modifier) { return Modifier->CodeName == TEXT("Grip"); }).Num(), 1);
}
