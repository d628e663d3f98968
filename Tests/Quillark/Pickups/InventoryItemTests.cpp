// The host's inventory items: pending unlocks and their order of events, unlocks and new marks,
// X-rays, saved abilities and the carried item actors.
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	// Prepares a world whose collectible registry knows the three test pickups, and logs the
	// inventory's events as strings. The steps depend on each other: the managers must be created
	// before the collectible manager is fetched and cast, and the recorder starts watching last,
	// so setup leaves nothing in the log.
	class FInventoryItemTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			CastChecked<UPickupTestGameInstance>(GameInstance)->CreatePickupManagers();
			UTestCollectibleManager* Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(World));
			Collectibles->EnsureCollectiblesLoaded();
			for (UClass* Class : {APickupTestGem::StaticClass(), APickupTestRelic::StaticClass(), APickupTestRelicChild::StaticClass()})
			{
				Collectibles->Register(Class);
			}
			Inventory = HostCharacter()->Inventory;
			Recorder = NewObject<UInventoryEventRecorder>(GetTransientPackage());
			Recorder->Watch(Inventory);
		}

		// Moving the array out leaves the recorder empty, so each call returns just the events
		// since the one before.
		TArray<FString> TakeEvents() { return MoveTemp(Recorder->Events); }

		UInventory* Inventory = nullptr;
		UInventoryEventRecorder* Recorder = nullptr;
	};

	// A UClass name drops the C++ prefix letter, so APickupTestGem appears as PickupTestGem in the
	// inventory's name lists and in the log.
	const FName GemName(TEXT("PickupTestGem"));
	const FName RelicName(TEXT("PickupTestRelic"));
}

TEST_F(FInventoryItemTest, PendingUnlocksResolveThroughTheRegistryAndApplyOnce)
{
	for (UClass* Class : {APickupTestGem::StaticClass(), APickupTestGem::StaticClass(), APickupTestRelic::StaticClass(), APickupTestRelicChild::StaticClass()})
	{
		Inventory->ServerAddPendingUnlockItem(Class);
	}
	// Null adds neither an entry nor an event, which is why the lists below hold three names and
	// four reports.
	Inventory->ServerAddPendingUnlockItem(nullptr);
	EXPECT_EQ(Inventory->PendingUnlockItems, (TArray<FName>{GemName, RelicName, TEXT("PickupTestRelicChild")})) << "each class once";
	EXPECT_EQ(TakeEvents(), (TArray<FString>{TEXT("pending PickupTestGem"), TEXT("pending PickupTestGem"), TEXT("pending PickupTestRelic"),
								TEXT("pending PickupTestRelicChild")}))
		<< "every add is told, also a repeated one";

	TArray<TSubclassOf<ACollectibleBase>> Relics;
	Inventory->GetPendingUnlockItemsOfClass(APickupTestRelic::StaticClass(), Relics);
	EXPECT_EQ(Relics.Num(), 2) << "the relic and its child";
	// The argument lists classes to skip, and a skipped class takes its subclasses with it.
	// Skipping the common base leaves nothing; skipping the gem leaves the relic, the next in the
	// order of adding.
	EXPECT_EQ(Inventory->GetNextPendingUnlockItem({ACollectibleBase::StaticClass()}), nullptr);
	EXPECT_EQ(Inventory->GetNextPendingUnlockItem({APickupTestGem::StaticClass()}), APickupTestRelic::StaticClass());

	// The first call moves the gem from pending to unlocked and marks it new. The second finds
	// nothing pending and must stay silent.
	Inventory->ApplyPendingUnlockItem(APickupTestGem::StaticClass());
	Inventory->ApplyPendingUnlockItem(APickupTestGem::StaticClass());
	EXPECT_EQ(TakeEvents(), TArray<FString>{TEXT("unlocked PickupTestGem")}) << "no longer pending the second time";
	EXPECT_TRUE(Inventory->HasUnlockedItem(APickupTestGem::StaticClass()));
	EXPECT_TRUE(Inventory->IsNewItem(APickupTestGem::StaticClass()));
	EXPECT_FALSE(Inventory->HasPendingUnlockItem(APickupTestGem::StaticClass()));

	// Already unlocked but still pending: taken off the list and saved, not announced again.
	Inventory->SaveData.UnlockedItems.Add(RelicName);
	Inventory->UnlockItem(APickupTestRelic::StaticClass());
	EXPECT_TRUE(TakeEvents().IsEmpty());
	EXPECT_FALSE(Inventory->HasPendingUnlockItem(APickupTestRelic::StaticClass()));
	// A count of one shows that UnlockItem did not append the name a second time.
	EXPECT_EQ(Inventory->SaveData.UnlockedItems.FilterByPredicate([](FName Name) { return Name == RelicName; }).Num(), 1);

	// A name the registry does not know stays on the list but resolves to nothing.
	Inventory->PendingUnlockItems = {TEXT("PickupTestToken")};
	// The question is answered from the names that resolve, so one unknown name on the list still
	// counts as nothing pending.
	EXPECT_FALSE(Inventory->HasPendingUnlockItems());
	// The child relic went off the pending list when the list was overwritten above, so this also
	// shows that UnlockItem works for an item that is not pending.
	Inventory->UnlockItem(APickupTestRelicChild::StaticClass());
	// Clearing empties the raw list, including the name that did not resolve, and reports it once.
	Inventory->ClearPendingUnlockItems();
	EXPECT_TRUE(Inventory->PendingUnlockItems.IsEmpty());
	EXPECT_EQ(TakeEvents(), (TArray<FString>{TEXT("unlocked PickupTestRelicChild"), TEXT("none pending")}));
	TArray<TSubclassOf<ACollectibleBase>> Unlocked;
	Inventory->GetUnlockedItems(Unlocked);
	// The gem, the relic added to the record by hand, and the relic's child.
	EXPECT_EQ(Unlocked.Num(), 3);
}

TEST_F(FInventoryItemTest, NewMarksAreKeptOncePerItem)
{
	Inventory->SaveData.NewItems = {GemName, RelicName, GemName};
	Inventory->SetNewItem(APickupTestGem::StaticClass(), false);
	EXPECT_EQ(Inventory->SaveData.NewItems, TArray<FName>{RelicName}) << "every occurrence goes";
	// The relic is already marked and keeps its single place; the gem was removed above, so it is
	// appended after it.
	Inventory->SetNewItem(APickupTestRelic::StaticClass(), true);
	Inventory->SetNewItem(APickupTestGem::StaticClass(), true);
	EXPECT_EQ(Inventory->SaveData.NewItems, (TArray<FName>{RelicName, GemName}));
	EXPECT_FALSE(Inventory->IsNewItem(nullptr));
}

TEST_F(FInventoryItemTest, TheSameXRayTwiceKeepsOneEntryAndIsToldTwice)
{
	APickupTestGem* Gem = World->SpawnActor<APickupTestGem>();
	Inventory->ServerAddXRay(Gem);
	Inventory->ServerAddXRay(Gem);
	Inventory->ServerAddXRay(nullptr);
	EXPECT_EQ(Inventory->XRays.Num(), 1);
	EXPECT_TRUE(Inventory->HasXRays());
	EXPECT_EQ(TakeEvents(), (TArray<FString>{TEXT("x-ray PickupTestGem"), TEXT("x-ray PickupTestGem")}));
	// This is a second gem, not the one added, so the entry is matched by class and not by actor.
	Inventory->ServerRemoveXRay(World->SpawnActor<APickupTestGem>());
	EXPECT_FALSE(Inventory->HasXRays()) << "any pickup of the class removes it";
}

TEST_F(FInventoryItemTest, SavedAbilitiesAnswerForTheirClassAndLevel)
{
	Inventory->SaveAbility(UGameplayAbility_HookShot::StaticClass(), 1);
	EXPECT_EQ(TakeEvents(), TArray<FString>{TEXT("hook shot")});
	Inventory->SaveAbility(UGameplayAbility_HookShot::StaticClass(), 1);
	EXPECT_TRUE(TakeEvents().IsEmpty()) << "the same level changes nothing";
	struct FCase
	{
		TSubclassOf<UGameplayAbility> AbilityClass;
		int32 Level;
		bool bHas;
	};
	// With level 1 saved, a query holds for that level and lower ones. Asking for the base ability
	// class finds the hook shot derived from it, while a null class is refused even at level 0.
	const FCase Cases[] = {
		{UGameplayAbility_HookShot::StaticClass(), 1, true},
		{UGameplayAbility_HookShot::StaticClass(), 0, true},
		{UGameplayAbility_HookShot::StaticClass(), 2, false},
		{UGameplayAbility::StaticClass(), 1, true},
		{nullptr, 0, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Inventory->HasAbility(Case.AbilityClass, Case.Level), Case.bHas) << *GetNameSafe(Case.AbilityClass.Get()) << " " << Case.Level;
	}
	// A higher level updates the existing entry, so there is still one entry and not one per
	// level.
	Inventory->SaveAbility(UGameplayAbility_HookShot::StaticClass(), 3);
	ASSERT_EQ(Inventory->SaveData.GameplayAbilities.Num(), 1);
	EXPECT_EQ(Inventory->SaveData.GameplayAbilities[0].AbilityLevel, 3);
	EXPECT_TRUE(Inventory->HasHookShotAbility(3));
}

TEST_F(FInventoryItemTest, CollectedItemsAreCarriedWithThePickupTheyCameFrom)
{
	HostCharacter()->SetActorLocation(FVector(10.f, 20.f, 30.f));
	// The arguments are the pickup class, the item class to spawn and an existing actor to carry.
	// With a class and no actor, the inventory spawns the item itself, owned by the character and
	// 100 units above it: z 30 becomes 130.
	Inventory->CollectItem(APickupTestGem::StaticClass(), APickupTestItem::StaticClass(), nullptr);
	ASSERT_EQ(Inventory->GetItems().Num(), 1);
	AActor* Made = Inventory->GetItems()[0];
	EXPECT_TRUE(Made->IsA<APickupTestItem>());
	EXPECT_EQ(Made->GetOwner(), HostCharacter());
	EXPECT_EQ(Made->GetActorLocation(), FVector(10.f, 20.f, 130.f));
	EXPECT_EQ(Made->FindComponentByClass<UZRNInventoryItemComponent>()->GetSpawnerClass(), APickupTestGem::StaticClass());

	APickupTestItem* Loose = World->SpawnActor<APickupTestItem>();
	APickupTestItem* Held = World->SpawnActor<APickupTestItem>();
	AActor* Holder = World->SpawnActor<AActor>();
	Held->SetOwner(Holder);
	// With an actor given, no class is needed. The repeated Loose adds no entry, so the made item,
	// Loose and Held make three.
	Inventory->CollectItem(APickupTestRelic::StaticClass(), nullptr, Loose);
	Inventory->CollectItem(APickupTestRelic::StaticClass(), nullptr, Held);
	Inventory->CollectItem(APickupTestRelic::StaticClass(), nullptr, Loose);
	EXPECT_EQ(Inventory->GetItems().Num(), 3) << "each actor once";
	EXPECT_EQ(Loose->GetOwner(), HostCharacter()) << "an actor nobody holds is taken";
	// Taking a loose actor also moves it to the place a newly made item gets.
	EXPECT_EQ(Loose->GetActorLocation(), FVector(10.f, 20.f, 130.f));
	EXPECT_EQ(Held->GetOwner(), Holder) << "a held one keeps its owner";
	// A plain AActor has no inventory item component, so carrying must not depend on finding one.
	Inventory->CollectItem(APickupTestRelic::StaticClass(), AActor::StaticClass(), nullptr);
	EXPECT_EQ(Inventory->GetItems().Num(), 4) << "the host's own code may carry any actor";
	Inventory->RemoveAllItems();
	EXPECT_TRUE(Inventory->GetItems().IsEmpty());
	// The actor's lifetime is separate from the list: clearing the list must leave Made valid in
	// the world.
	EXPECT_TRUE(IsValid(Made)) << "forgotten, not destroyed";
}
