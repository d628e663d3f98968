// The host player's three pockets in one world: the count rule, switching, where a new item
// goes, the drop of a replaced item, compaction and the direct consume buttons.
#include "ConsumableTestTypes.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameplayTagsManager.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "ZRNInventoryItemComponent.h"

#include <limits>

namespace
{
	// Adds a pockets component to the host's player and fills it through the real inventory. Tests
	// often overwrite an item's PocketIndex after adding it, which sets up a layout without
	// depending on the placement rules; -1 there means the item is in no pocket.
	class FPocketsTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// The tags have to be known before Tag() requests them, because requesting an
			// unregistered tag reports an error.
			UGameplayTagsManager::Get().AddTagTableEntries({TEXT("(Tag=\"PocketsTest.X\")"), TEXT("(Tag=\"PocketsTest.Y\")"), TEXT("(Tag=\"PocketsTest.Z\")")}, TEXT("PocketsTest"));
			Player = HostCharacter();
			Pockets = NewObject<UPocketsComponent>(Player, TEXT("Pockets"));
			Pockets->MaxPocketCount = 3;
			Pockets->RegisterComponent();
			// One pocket is the base count, so a minimum of 3 is what opens all three; the maximum
			// set above has to allow it.
			Pockets->SetMinimumPocketCount(3);
			SaveGame = UCorvainGameplayStatics::GetSaveGame(World);
			ASSERT_EQ(Pockets->GetPocketCount(), 3);
		}

		static FGameplayTag Tag(const TCHAR* Name) { return FGameplayTag::RequestGameplayTag(FName(FString(TEXT("PocketsTest.")) + Name)); }

		// A new item of the kind, added through the inventory as a collection adds it.
		AConsumableTestItem* Add(const TCHAR* Kind)
		{
			FActorSpawnParameters Params;
			Params.Owner = Player;
			AConsumableTestItem* Item = World->SpawnActor<AConsumableTestItem>(Player->GetActorLocation(), FRotator::ZeroRotator, Params);
			// The tag decides which pocket matches or is free for the item, so it is set before
			// the inventory places it. The spawner class is set early too, as a dropped item comes
			// back as a pickup of that class.
			Item->PocketItem->ItemTag = Tag(Kind);
			Item->Item->SetSpawnerClass(APickupTestPocketItem::StaticClass());
			Player->Inventory->AddItemByActor(Item);
			return Item;
		}

		// Each pocket's first item's kind, "-" for empty: "X-Y".
		FString Layout() const
		{
			FString Text;
			for (int32 Index = 0; Index < Pockets->GetPocketCount(); ++Index)
			{
				const AActor* Item = Pockets->GetPocketItem(Index);
				// The 12 characters cut off are "PocketsTest.", so "PocketsTest.X" shows as "X".
				// Only a pocket's first item is read, so a stack of two looks the same as a single
				// item.
				Text += Item != nullptr ? Item->FindComponentByClass<UPocketItemComponent>()->ItemTag.GetTagName().ToString().RightChop(12) : TEXT("-");
			}
			return Text;
		}

		APlayerCharacter* Player = nullptr;
		UPocketsComponent* Pockets = nullptr;
		UCorvainSaveGame* SaveGame = nullptr;
	};
}

TEST_F(FPocketsTest, TheCountIsOnePlusModifiersAndFlagsAtLeastTheMinimumAtMostTheMaximum)
{
	// The fixture's minimum of 3 would hide the sum, so it is lowered first. The raw count then
	// grows from 1 to 1 + 1 with the modifier, and to 1 + 1 + 2 with both flags.
	Pockets->SetMinimumPocketCount(0);
	EXPECT_EQ(Pockets->GetPocketCount(), 1);
	UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
	Mod->CodeName = TEXT("TestModifier");
	Mod->IncreasePocketCount = 1;
	Mod->RegisterComponent();
	Player->GetMetaModifierConnection()->AddMetaModifier(Mod);
	EXPECT_EQ(Pockets->GetPocketCount(), 2) << "a connected modifier's pocket";
	SaveGame->SetFlag(TEXT("PocketCountUp1"));
	SaveGame->SetFlag(TEXT("PocketCountUp2"));
	EXPECT_EQ(Pockets->GetPocketCount(), 3) << "the raw sum 4 is capped at the maximum 3";
	Player->GetMetaModifierConnection()->RemoveMetaModifier(Mod);
	SaveGame->ClearFlag(TEXT("PocketCountUp1"));
	SaveGame->ClearFlag(TEXT("PocketCountUp2"));
	EXPECT_EQ(Pockets->GetPocketCount(), 1);
	// The raw count is 1 again here, so the larger minimum of 2 decides.
	Pockets->SetMinimumPocketCount(2);
	EXPECT_EQ(Pockets->GetPocketCount(), 2) << "the lobby's minimum alone";
}

TEST_F(FPocketsTest, SwitchingSkipsEmptyPocketsWrapsAndNeverOverflows)
{
	AConsumableTestItem* First = Add(TEXT("X"));
	First->PocketItem->PocketIndex = 0;
	AConsumableTestItem* Last = Add(TEXT("Y"));
	Last->PocketItem->PocketIndex = 2;
	ASSERT_EQ(Layout(), TEXT("X-Y"));
	struct FCase
	{
		int32 From;
		int32 Modification;
		int32 Expected;
	};
	// Pockets 0 and 2 are taken and 1 is empty. From 0 a step of 1 passes over 1 to reach 2, and
	// from 2 it wraps to 0. A step of 0 keeps a taken pocket but leaves an empty one for 0. The
	// two extreme steps must end where 1 and -1 do from the same pocket, though adding the largest
	// value to 2 would overflow an int32.
	const FCase Cases[] = {{2, 1, 0}, {0, 1, 2}, {0, -1, 2}, {1, 0, 0}, {2, 0, 2}, {2, std::numeric_limits<int32>::max(), 0}, {0, std::numeric_limits<int32>::min(), 2}};
	for (const FCase& Case : Cases)
	{
		Pockets->PocketIndex = Case.From;
		// Calling the implementation directly skips the network routing, so the result can be read
		// on the next line.
		Pockets->Server_ModifySelectedPocket_Implementation(Case.Modification);
		EXPECT_EQ(Pockets->GetSelectedPocket(), Case.Expected) << "from " << Case.From << " by " << Case.Modification;
	}
	// The items stay in the inventory and only leave their pockets, so the search finds nothing to
	// stop at and has to end by itself.
	First->PocketItem->PocketIndex = -1;
	Last->PocketItem->PocketIndex = -1;
	Pockets->PocketIndex = 2;
	Pockets->Server_ModifySelectedPocket_Implementation(1);
	EXPECT_EQ(Pockets->GetSelectedPocket(), 0) << "all empty";
}

TEST_F(FPocketsTest, ANewItemGoesToTheSelectedOrFirstFreeOrMatchingPocket)
{
	SaveGame->bIsControllerUsed = true;
	Pockets->PocketIndex = 1;
	Add(TEXT("X"));
	EXPECT_EQ(Layout(), TEXT("-X-")) << "the selected pocket is empty: straight in";
	Add(TEXT("X"));
	EXPECT_EQ(Layout(), TEXT("XX-")) << "pocket 1 selected and holding X, pocket 0 empty: into 0";
	EXPECT_EQ(Pockets->GetPocketItemStackCount(1), 1);
	// Pockets 0 and 1 both hold X now, and the lower index wins even though pocket 1 is selected.
	Add(TEXT("X"));
	EXPECT_EQ(Pockets->GetPocketItemStackCount(0), 2) << "the first matching pocket stacks";
	// Y matches no pocket, so it takes the only empty one, 2.
	Add(TEXT("Y"));
	EXPECT_EQ(Layout(), TEXT("XXY"));
	EXPECT_EQ(Pockets->GetIndexWithTagInAnyPocket(Tag(TEXT("Y"))), 2);
	EXPECT_EQ(Pockets->GetIndexWithTagInAnyPocket(Tag(TEXT("Z"))), -1);
}

// Selection and nomination point at different pockets, so the layout afterwards tells which of the
// two the input device made the inventory use.
TEST_F(FPocketsTest, WithEveryPocketTakenTheReplacedItemIsDroppedInFrontOfThePlayer)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bController;
		int32 Replaced;
		const TCHAR* Expected;
	};
	// Pockets X, Y, Y with pocket 2 selected and pocket 0 nominated.
	const FCase Cases[] = {
		{TEXT("controller: the selected pocket"), true, 2, TEXT("XYZ")},
		{TEXT("keyboard and mouse: the nominated pocket"), false, 0, TEXT("ZYY")},
	};
	for (const FCase& Case : Cases)
	{
		// The loop runs over a copy because each removal changes the inventory's own list.
		for (AActor* Item : TArray<AActor*>(Player->Inventory->GetItems()))
		{
			Player->Inventory->RemoveItemByActor(Item);
		}
		TArray<AConsumableTestItem*> Held;
		for (const TCHAR* Kind : {TEXT("X"), TEXT("Y"), TEXT("Y")})
		{
			Held.Add(Add(Kind));
			// Left to the placement rules, the second Y would stack on the first. Writing the
			// index gives each item its own pocket and makes its place in Held equal to its pocket
			// number, which Case.Replaced relies on later.
			Held.Last()->PocketItem->PocketIndex = Held.Num() - 1;
		}
		ASSERT_EQ(Layout(), TEXT("XYY"));
		SaveGame->bIsControllerUsed = Case.bController;
		Pockets->PocketIndex = 2;
		Pockets->NominationIndex = 0;
		// The expected spot is worked out from the player's position before the item that forces
		// the drop is added.
		const FVector Expected = Player->GetActorLocation() + Player->GetActorForwardVector() * 100.f + FVector(0.f, 0.f, 100.f);
		Add(TEXT("Z"));
		EXPECT_EQ(Layout(), Case.Expected) << Case.Name;
		AConsumableTestItem* Replaced = Held[Case.Replaced];
		EXPECT_EQ(Replaced->PocketItem->PocketIndex, -1) << Case.Name;
		EXPECT_FALSE(Player->Inventory->GetItems().Contains(Replaced)) << Case.Name;
		APickupTestPocketItem* Dropped = Cast<APickupTestPocketItem>(Replaced->GetAttachParentActor());
		ASSERT_NE(Dropped, nullptr) << Case.Name << ": the replaced item lies in a pickup of its class";
		EXPECT_TRUE(Dropped->IsDropped());
		EXPECT_TRUE(Dropped->GetIsReplicated());
		EXPECT_TRUE(Dropped->GetActorLocation().Equals(Expected, 1.f)) << Case.Name << ": 100 in front, 100 up";
		EXPECT_EQ(Dropped->ItemActor, Replaced);
		// The selection moves to the replaced pocket: in the keyboard case it goes from 2 to 0.
		EXPECT_EQ(Pockets->GetSelectedPocket(), Case.Replaced) << Case.Name;
	}
}

TEST_F(FPocketsTest, AvailablePocketsCompactionAndAPreferredPocket)
{
	AConsumableTestItem* A = Add(TEXT("X"));
	AConsumableTestItem* B = Add(TEXT("Y"));
	A->PocketItem->PocketIndex = 0;
	B->PocketItem->PocketIndex = 2;
	// The two queries look for different things: with X in 0 and Y in 2, the first returns the
	// empty pocket 1 and the second the taken pocket 2.
	EXPECT_EQ(Pockets->GetCurrentAvailablePocket(), 1);
	EXPECT_EQ(Pockets->GetNextAvailablePocket(), 2);
	A->PocketItem->PocketIndex = -1;
	ASSERT_EQ(Layout(), TEXT("--Y"));
	Pockets->OptimizePockets();
	EXPECT_EQ(Layout(), TEXT("-Y-")) << "one pass moves a stack one pocket forward";
	EXPECT_EQ(Pockets->GetSelectedPocket(), 0) << "a modification of 0 moves an empty selection to 0";
	// With X back in 0 and Y in 1, pocket 2 is free, yet the preferred pocket 1 still gets the new
	// item.
	A->PocketItem->PocketIndex = 0;
	Pockets->SetPreferredPocketIndex(1);
	AConsumableTestItem* Forced = Add(TEXT("Z"));
	// The preference lasts until it is changed, so -1 clears it for later additions.
	Pockets->SetPreferredPocketIndex(-1);
	EXPECT_EQ(Forced->PocketItem->PocketIndex, 1);
	EXPECT_TRUE(B->IsActorBeingDestroyed()) << "a preferred pocket's other kinds are destroyed, not dropped";
}

TEST_F(FPocketsTest, TheDirectConsumeButtonsWorkOnlyWithoutAControllerAndWithSwitchingOff)
{
	Add(TEXT("X"))->PocketItem->PocketIndex = 0;
	Add(TEXT("Y"))->PocketItem->PocketIndex = 1;
	Add(TEXT("Z"))->PocketItem->PocketIndex = 2;
	struct FCase
	{
		bool bController;
		bool bNoSwitching;
		int32 ExpectedSelection;
	};
	// A selection that moves from 0 to 1 shows that the press was accepted. The accepted case
	// comes last because the nomination check after the loop reads what its release left behind.
	const FCase Cases[] = {{true, true, 0}, {false, false, 0}, {false, true, 1}};
	for (const FCase& Case : Cases)
	{
		SaveGame->bIsControllerUsed = Case.bController;
		Pockets->bNoConsumableSwitching = Case.bNoSwitching;
		Pockets->PocketIndex = 0;
		Pockets->ConsumeItem(1, true);
		EXPECT_EQ(Pockets->GetSelectedPocket(), Case.ExpectedSelection) << "controller " << Case.bController << ", no switching " << Case.bNoSwitching;
		Pockets->ConsumeItem(1, false);
	}
	EXPECT_EQ(Pockets->GetNominationIndex(), 1) << "a release with every pocket full nominates the used pocket";
}

// The co-op swap of a consumable for its multiplayer variant, in the pocket it was in.
TEST_F(FPocketsTest, TheCoopSwapPutsTheReplacementInTheOldPocketAndNeverKeepsBoth)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSameTag;
	};
	const FCase Cases[] = {{TEXT("another kind: the placement destroys the old item"), false}, {TEXT("the same kind: the swap removes it"), true}};
	for (const FCase& Case : Cases)
	{
		for (AActor* Item : TArray<AActor*>(Player->Inventory->GetItems()))
		{
			Player->Inventory->RemoveItemByActor(Item);
		}
		AConsumableTestItem* Old = Add(TEXT("X"));
		Old->PocketItem->PocketIndex = 1;
		// The tag is emptied only after the item has its pocket. The replacement is given no tag
		// in this test, so the two then count as one kind and placing the new item does not push
		// the old one out.
		if (Case.bSameTag)
		{
			Old->PocketItem->ItemTag = FGameplayTag();
		}
		Old->Consumable->MultiplayerReplacements = {AConsumableTestCoopPickup::StaticClass()};
		Player->Inventory->ApplyMultiplayerReplacements();
		// This single item is still the old one. A count of 1 holds before and after the swap, so
		// the cast further down is what proves which item remains.
		EXPECT_EQ(Player->Inventory->GetItems().Num(), 1) << Case.Name << ": added on the next tick";
		Step();
		ASSERT_EQ(Player->Inventory->GetItems().Num(), 1) << Case.Name << ": never both";
		const AConsumableTestCoopItem* New = Cast<AConsumableTestCoopItem>(Player->Inventory->GetItems()[0]);
		ASSERT_NE(New, nullptr) << Case.Name;
		EXPECT_EQ(New->PocketItem->PocketIndex, 1) << Case.Name;
		EXPECT_EQ(New->Item->GetSpawnerClass().Get(), AConsumableTestCoopPickup::StaticClass());
		EXPECT_TRUE(!IsValid(Old) || Old->IsActorBeingDestroyed()) << Case.Name;
	}
}

TEST_F(FPocketsTest, ThePocketItemHearsItsAdditionsOnTheServerOnlyAndOnce)
{
	struct FCase
	{
		const char* Name;
		ENetRole Role;
		int32 BeginPlays;
		int32 Bindings;
	};
	const FCase Cases[] = {{"server", ROLE_Authority, 1, 1}, {"server, begun twice", ROLE_Authority, 2, 1}, {"client", ROLE_SimulatedProxy, 1, 0}};
	for (const FCase& Case : Cases)
	{
		AConsumableTestItem* Item = World->SpawnActor<AConsumableTestItem>(FVector::ZeroVector, FRotator::ZeroRotator);
		// Spawning may already have begun play and bound the handler, so the list is emptied to
		// count only the calls made below.
		Item->Item->OnAddedToInventory.Clear();
		// The role must be set before BeginPlay, where the component decides whether to bind. A
		// simulated proxy stands for a client's copy without any network.
		Item->SetRole(Case.Role);
		for (int32 Begin = 0; Begin < Case.BeginPlays; ++Begin)
		{
			Item->PocketItem->BeginPlay();
		}
		EXPECT_EQ(Item->Item->OnAddedToInventory.GetInvocationList().Num(), Case.Bindings) << Case.Name;
	}
}
