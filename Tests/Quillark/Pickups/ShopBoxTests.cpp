// A shop box in one world, sold to the host's player: prices, the purchase and its refusal with
// their prompts and analytics, restocking, the closed shop and unique offers.
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainCustomVersion.h"
#include "CorvainGameplayStatics.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "ProficiencyTestTypes.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "ShopTestTypes.h"
#include "UI/HUDLabel.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/HUDLabelWidget.h"
#include "WeaponPickupTestTypes.h"
#include "ZRNActorActivatorComponent.h"

namespace
{
	// Both pickups share one group, weight and price, so a test can rely on a price of 10
	// whichever is drawn, but must read the class from the box. Two classes are also the fewest
	// that let two unique boxes both have an offer.
	const TCHAR* const ShopTable = TEXT(R"({"entries": {
		"PickupTestGem": {"biomes": {"Default": {"groups": {"ShopConsumables": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 10}}}}},
		"PickupTestRelic": {"biomes": {"Default": {"groups": {"ShopConsumables": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 10}}}}}}})");


	// Fixture for a box and its buyer in one world. Tests set the balance and modifiers, spawn a
	// box beside the player, then drive it through its trigger's delegates as focus and a press
	// would, and read the result from the box, the inventory and the recorded events.
	class FShopBoxTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The provider is in place before the world starts and is removed only after the world
			// is gone, so events sent during either are recorded too.
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			FPickupWorldTest::SetUp();
			// The loot table has to be loaded before a box is spawned, because the box draws its
			// offer from it.
			StartPickupManagers(World, {APickupTestGem::StaticClass(), APickupTestRelic::StaticClass()}, ShopTable);
			Player = HostCharacter();
		}

		virtual void TearDown() override
		{
			FPickupWorldTest::TearDown();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
		}

		template <class T = AShopTestBox>
		T* SpawnBox(const FVector& Offset = FVector(100.f, 0.f, 0.f))
		{
			// Spawning regardless of collision keeps the player or another box nearby from
			// blocking the box. The three steps afterwards give a box in range time to activate
			// and draw its offer.
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			T* Box = World->SpawnActor<T>(Player->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
			Step(3);
			return Box;
		}

		// Sets the balance and does not add to it: with 15 held, an Amount of 10 passes -5 on.
		void GiveMoney(int32 Amount) { Player->Inventory->ModifyKeys(EInventoryKeyType::Currency, Amount - Player->Inventory->GetMoney()); }

		UMetaModifierComponent* GiveModifier(TFunctionRef<void(UMetaModifierComponent&)> Configure) { return ConnectTestModifier(Player, Configure); }

		// The prompt the box shows the host's player now.
		FString PromptFor(AShopBox& Box)
		{
			// The prompt is worked out in the focus handler, so the broadcast must come before the
			// read; without it Prompt would still hold the text of an earlier focus.
			Box.Trigger->OnWantsFocus.Broadcast(Cast<ACorvainPlayerController>(Host));
			return Box.Prompt.ToString();
		}

		// The broadcast reaches the box's handler directly, whatever bCanInteract says, so the
		// purchase's own refusal can be tested as well.
		void Interact(AShopBox& Box) { Box.Trigger->OnInteract.Broadcast(Host); }

		int32 CollectedGems() const
		{
			int32 Count = 0;
			// The iterator also visits classes derived from the token, so the count does not
			// depend on which pickup of the table was drawn.
			for (TActorIterator<APickupTestToken> It(World); It; ++It)
			{
				Count += It->IsCollected() ? 1 : 0;
			}
			return Count;
		}

		TSharedPtr<FAnalyticsProviderRecording> Analytics;
		APlayerCharacter* Player = nullptr;
	};
}

TEST(FShopBoxPrice, PercentagesChangeThePriceInSixtyFourBitsTruncatedAndClamped)
{
	struct FCase
	{
		int32 Base;
		int32 Discount;
		int32 Expected;
	};
	// 15 at +10 % is 16.5 and gives 16; 7 at -50 % is 3.5 and gives 3. 100 at -150 % would be -50
	// and stops at 0. 2000000000 doubled is 4000000000, beyond an int32, and stops at 2147483647.
	const FCase Cases[] = {{100, -25, 75}, {100, -150, 0}, {15, 10, 16}, {100, 0, 100}, {2000000000, 100, 2147483647}, {7, -50, 3}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(AShopBox::ApplyDiscount(Case.Base, Case.Discount), Case.Expected) << Case.Base << " at " << Case.Discount << "%";
	}
}

TEST_F(FShopBoxTest, TheBuyersModifiersPercentagesAreSummedForTheBoxsCurrency)
{
	AShopTestBox* Box = SpawnBox();
	ASSERT_TRUE(Box->bConfigured);
	// A round price makes the sums readable: -10 and -15 add up to -25 %, so 75. Applied one after
	// the other they would give 76.5. For fragments only the +50 counts, so 150.
	Box->ItemPrice = 100;
	GiveModifier([](UMetaModifierComponent& Mod) {
		Mod.ShopPriceModifierPercent = -10;
		Mod.ShopPriceFragmentModifierPercent = 50;
	});
	GiveModifier([](UMetaModifierComponent& Mod) { Mod.ShopPriceModifierPercent = -15; });
	EXPECT_EQ(Box->GetPrice(Player), 75);
	Box->KeyCurrencyType = EInventoryKeyType::Fragment;
	EXPECT_EQ(Box->GetPrice(Player), 150);
	Box->KeyCurrencyType = EInventoryKeyType::DoorKey;
	EXPECT_EQ(Box->GetDiscount(Player), 0) << "other counters have no price modifiers";
}

TEST_F(FShopBoxTest, APurchaseChargesGrantsTheItemOnceAndEmptiesTheBox)
{
	GiveMoney(25);
	AShopTestBox* Box = SpawnBox();
	ASSERT_TRUE(Box->bConfigured);
	// Kept now because the sale clears ItemClass, and the analytics check below still needs the
	// name of what was sold.
	UClass* Offered = Box->ItemClass;
	ASSERT_NE(Offered, nullptr);
	EXPECT_EQ(PromptFor(*Box), TEXT("FABRICATE"));
	Interact(*Box);
	// 25 less the price of 10. No step has run since the press: with buyer and box in one world
	// the sale completes inside the broadcast.
	EXPECT_EQ(Player->Inventory->GetMoney(), 15);
	EXPECT_EQ(CollectedGems(), 1) << "the bought pickup is collected at once";
	EXPECT_TRUE(Box->bUsed);
	EXPECT_FALSE(Box->bBuying);
	EXPECT_EQ(Box->ItemClass, nullptr);
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Bought = Analytics->FindEvents(TEXT("shop_box_buy"));
	ASSERT_EQ(Bought.Num(), 1);
	EXPECT_EQ(Bought[0]->GetAttribute(TEXT("int32:item_price")), TEXT("10"));
	EXPECT_EQ(Bought[0]->GetAttribute(TEXT("int64:money_left")), TEXT("15"));
	EXPECT_EQ(Bought[0]->GetAttribute(TEXT("item_type")), Offered->GetName());
	EXPECT_EQ(PromptFor(*Box), TEXT("REPLICATOR DEPLETED"));
	EXPECT_EQ(Box->Description.ToString(), TEXT("REPLICATOR IS EMPTY"));
	// The 15 left would pay for another pickup at 10, so it is the used box that refuses here and
	// not the money.
	Interact(*Box);
	EXPECT_EQ(Player->Inventory->GetMoney(), 15) << "a used box sells nothing again";
	EXPECT_EQ(CollectedGems(), 1);
}

// An offer the buyer's discounts bring down to nothing is handed over to a buyer without money.
TEST_F(FShopBoxTest, AnOfferDiscountedToNothingIsHandedOverFree)
{
	GiveMoney(0);
	// -100 % turns the price of 10 into 0, which a balance of 0 covers.
	GiveModifier([](UMetaModifierComponent& Mod) { Mod.ShopPriceModifierPercent = -100; });
	AShopTestBox* Box = SpawnBox();
	ASSERT_TRUE(Box->bConfigured);
	ASSERT_EQ(Box->GetPrice(Player), 0);
	Interact(*Box);
	EXPECT_EQ(CollectedGems(), 1) << "the pickup is handed over";
	EXPECT_EQ(Player->Inventory->GetMoney(), 0);
	EXPECT_EQ(Box->ItemClass, nullptr);
}

TEST_F(FShopBoxTest, TooLittleMoneyShowsItsPromptKeepsTheOfferAndReportsTheFailure)
{
	GiveMoney(5);
	AShopTestBox* Box = SpawnBox();
	ASSERT_TRUE(Box->bConfigured);
	EXPECT_EQ(PromptFor(*Box), TEXT("NOT ENOUGH SHARDS"));
	EXPECT_FALSE(Box->bCanInteract);
	EXPECT_EQ(Box->ItemAvailable, -1);
	// Pressed although the box says it cannot be used, to show that the purchase checks the money
	// again, charges nothing and reports the refusal.
	Interact(*Box);
	EXPECT_EQ(Player->Inventory->GetMoney(), 5);
	EXPECT_EQ(CollectedGems(), 0);
	EXPECT_FALSE(Box->bUsed) << "the box stays offered";
	EXPECT_NE(Box->ItemClass, nullptr);
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Failed = Analytics->FindEvents(TEXT("shop_box_buy_fail"));
	ASSERT_EQ(Failed.Num(), 1);
	EXPECT_EQ(Failed[0]->GetAttribute(TEXT("failure_reason")), TEXT("not enough money"));
	EXPECT_EQ(Failed[0]->GetAttribute(TEXT("int64:current_money")), TEXT("5"));
	// The player has too few fragments as well, so only the name of the currency in the prompt
	// changes. The setting must go back before the money is given, or the box would go on looking
	// at fragments.
	Box->KeyCurrencyType = EInventoryKeyType::Fragment;
	EXPECT_EQ(PromptFor(*Box), TEXT("NOT ENOUGH TOKAMAKS"));
	Box->KeyCurrencyType = EInventoryKeyType::Currency;
	GiveMoney(10);
	// No focus is broadcast after the money arrives, so the change of balance alone has to update
	// the availability.
	EXPECT_EQ(Box->ItemAvailable, 1) << "the local player's money arriving makes it available";
}

// A player at the top of its proficiency gains nothing from a proficiency pickup: the box refuses
// it before it looks at the money, and sells it again once there is a level to gain.
TEST_F(FShopBoxTest, AProficiencyPickupIsRefusedAtTheTopProficiencyBeforeTheMoneyIsLookedAt)
{
	UProficiencySettings* Settings = NewObject<UProficiencySettings>();
	// Rooting keeps garbage collection from taking the settings while the test uses them. It has
	// to be undone by hand at the end, or they would stay for the rest of the run.
	Settings->AddToRoot();
	Settings->LevelUpCost = {10};
	Settings->MaxLevel = 2;
	UProficiencyComponent* Proficiency = Player->ProficiencyComponent;
	// The settings come before the level, since they hold the maximum level that makes 2 the top.
	Proficiency->Settings = Settings;
	Proficiency->SetLevel(2);
	// With no money two reasons apply at once, 8 for the top level and 2 for the money. Getting 8
	// proves which is looked at first.
	GiveMoney(0);
	AShopTestBox* Box = SpawnBox();
	// Replaced after the spawn, whose steps have already drawn an offer from the table. The price
	// of that draw stays, so the 20 given later is enough.
	Box->ItemClass = AProficiencyTestPickup::StaticClass();
	EXPECT_EQ(Box->GetBuyBlockReason(Player), 8);
	EXPECT_EQ(PromptFor(*Box), TEXT("LIMIT REACHED"));
	Interact(*Box);
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Failed = Analytics->FindEvents(TEXT("shop_box_buy_fail"));
	ASSERT_EQ(Failed.Num(), 1);
	EXPECT_EQ(Failed[0]->GetAttribute(TEXT("failure_reason")), TEXT("already at full max proficiency"));
	EXPECT_EQ(Box->GetBuyBlockReason(Player), 8);
	Proficiency->SetLevel(1);
	EXPECT_EQ(Box->GetBuyBlockReason(Player), 2) << "below the top only the money is missing";
	GiveMoney(20);
	EXPECT_EQ(Box->GetBuyBlockReason(Player), 0);
	Box->ItemClass = APickupTestGem::StaticClass();
	Proficiency->SetLevel(2);
	EXPECT_EQ(Box->GetBuyBlockReason(Player), 0) << "another pickup is sold at the top";
	// The component lets go of the settings before they are unrooted, so it is not left pointing
	// at an object that may be collected.
	Proficiency->Settings = nullptr;
	Settings->RemoveFromRoot();
}

// A box far from every player without an offer: its activator activates it as a player comes
// near, and then it draws its offer. A request to keep it deactivated holds the activation back.
TEST_F(FShopBoxTest, ABoxDrawsItsOfferWhenAPlayerComingNearActivatesIt)
{
	// 20000 units is outside the activator's range and 2000, used below, is inside it.
	AShopTestBox* Box = SpawnBox(FVector(20000.f, 0.f, 0.f));
	ASSERT_FALSE(Box->ActivatorComponent->IsActorActivated());
	// As a box of a room its player has not entered yet: no offer drawn.
	Box->bConfigured = false;
	Box->ItemClass = nullptr;
	// The hold is placed before the box moves near, so the distance alone would have activated it
	// and only the hold can explain that it stays off.
	Box->ActivatorComponent->SetCountedAlwaysDeactivated(true);
	Box->SetActorLocation(Player->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Step(2);
	EXPECT_FALSE(Box->ActivatorComponent->IsActorActivated());
	EXPECT_FALSE(Box->bConfigured);
	// No step follows: with the player already in range, withdrawing the last hold activates the
	// box within this call, and the activation draws the offer.
	Box->ActivatorComponent->SetCountedAlwaysDeactivated(false);
	EXPECT_TRUE(Box->ActivatorComponent->IsActorActivated()) << "the last request withdrawn";
	EXPECT_TRUE(Box->bConfigured);
	EXPECT_NE(Box->ItemClass, nullptr);
	UClass* Offered = Box->ItemClass;
	// Leaving and coming back activates the box a second time, now with bConfigured set, which
	// keeps the first offer.
	Box->SetActorLocation(Player->GetActorLocation() + FVector(20000.f, 0.f, 0.f));
	Step(2);
	EXPECT_FALSE(Box->ActivatorComponent->IsActorActivated());
	Box->SetActorLocation(Player->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Step(2);
	EXPECT_TRUE(Box->ActivatorComponent->IsActorActivated());
	EXPECT_EQ(Box->ItemClass, Offered) << "an offer is drawn once";
}

TEST_F(FShopBoxTest, ARestockingBuyerRefillsTheBoxForOneActivationAndAutoRestockRefillsAtOnce)
{
	GiveMoney(50);
	// Two activations are given so that one restock can be seen to use exactly one, 2 to 1,
	// without removing the modifier.
	UMetaModifierComponent* Restock = GiveModifier([](UMetaModifierComponent& Mod) {
		Mod.bShopRestockEnabled = true;
		Mod.ActivationsUntilRemoved = 2;
	});
	AShopTestBox* Box = SpawnBox();
	Interact(*Box);
	ASSERT_TRUE(Box->bUsed);
	EXPECT_EQ(PromptFor(*Box), TEXT("RESUPPLY"));
	// On a used box with a restocking buyer the press refills and does not buy; the new offer
	// needs a press of its own.
	Interact(*Box);
	EXPECT_FALSE(Box->bUsed);
	EXPECT_TRUE(Box->bConfigured);
	EXPECT_NE(Box->ItemClass, nullptr) << "a new offer";
	EXPECT_EQ(Restock->ActivationsUntilRemoved, 1);

	AShopTestBox* Auto = SpawnBox(FVector(-100.f, 0.f, 0.f));
	// Set after the spawn, as it matters only once a sale completes. The first box took 10 of the
	// 50, so the money covers this sale too.
	Auto->bAutoRestock = true;
	Interact(*Auto);
	EXPECT_TRUE(Auto->bConfigured) << "drawn again as soon as the sale completes";
	EXPECT_FALSE(Auto->bUsed);
	EXPECT_NE(Auto->ItemClass, nullptr);
	EXPECT_FALSE(Auto->IsDepleted(Player));
}

TEST_F(FShopBoxTest, AClosedShopOffersNothingOnceAndOpensTheNextOne)
{
	UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(World);
	// Set before the spawn because the box reads the flag when it configures itself.
	SaveGame->GameState.bNextShopClosed = true;
	GiveMoney(50);
	AShopTestBox* Box = SpawnBox();
	ASSERT_TRUE(Box->bConfigured);
	// Configured without a class means an empty box, as opposed to one that has yet to draw.
	EXPECT_EQ(Box->ItemClass, nullptr);
	EXPECT_EQ(PromptFor(*Box), TEXT("REPLICATOR DEPLETED"));
	EXPECT_EQ(Box->Description.ToString(), TEXT("REPLICATOR IS EMPTY"));
	EXPECT_FALSE(SaveGame->GameState.bNextShopClosed) << "every box of the room is configured: the next shop opens";
	// Spawned after the flag was cleared, so it draws from the table as usual.
	AShopTestBox* Next = SpawnBox(FVector(-100.f, 0.f, 0.f));
	EXPECT_NE(Next->ItemClass, nullptr);
}

TEST_F(FShopBoxTest, UniqueBoxesOfOneRoomNeverOfferTheSameClass)
{
	AShopTestUniqueBox* First = SpawnBox<AShopTestUniqueBox>();
	AShopTestUniqueBox* Second = SpawnBox<AShopTestUniqueBox>(FVector(-100.f, 0.f, 0.f));
	// Draws are random, so one that differs proves little; ten are made. First keeps its class,
	// which leaves Second one of the two. Second's own previous class must therefore stay allowed
	// in its redraw, or it would end up with no offer.
	for (int32 Draw = 0; Draw < 10; ++Draw)
	{
		ASSERT_NE(First->ItemClass, nullptr);
		ASSERT_NE(Second->ItemClass, nullptr);
		EXPECT_NE(First->ItemClass, Second->ItemClass) << "draw " << Draw;
		Second->Reconfigure(TEXT("test"));
	}
}

TEST_F(FShopBoxTest, ABoxSavedBeforeTheKeyCurrencyTakesItsOldCurrencySetting)
{
	struct FCase
	{
		int32 Version;
		EShopCurrencyType Old;
		EInventoryKeyType Expected;
	};
	// Version 4 predates the key currency, so the old setting is converted: Fragments to Fragment,
	// Money to Currency. At the latest version the saved DoorKey stands and the old setting is
	// ignored. DoorKey is the result of neither conversion, so it shows whether one took place.
	const FCase Cases[] = {{4, EShopCurrencyType::Fragments, EInventoryKeyType::Fragment}, {4, EShopCurrencyType::Money, EInventoryKeyType::Currency},
		{FCorvainCustomVersion::LatestVersion, EShopCurrencyType::Fragments, EInventoryKeyType::DoorKey}};
	for (const FCase& Case : Cases)
	{
		AShopTestBox* Saved = SpawnBox();
		Saved->CurrencyType = Case.Old;
		Saved->KeyCurrencyType = EInventoryKeyType::DoorKey;
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		// The memory archives carry the version only as it is set on them, so writer and reader
		// each need it before Serialize.
		Writer.SetCustomVersion(FCorvainCustomVersion::GUID, Case.Version, TEXT("CorvainCustomVersion"));
		Saved->Serialize(Writer);
		AShopTestBox* Loaded = SpawnBox(FVector(-100.f, 0.f, 0.f));
		FMemoryReader Reader(Bytes);
		Reader.SetCustomVersion(FCorvainCustomVersion::GUID, Case.Version, TEXT("CorvainCustomVersion"));
		Loaded->Serialize(Reader);
		EXPECT_EQ(Loaded->KeyCurrencyType, Case.Expected) << "version " << Case.Version;
		Saved->Destroy();
		Loaded->Destroy();
	}
}

// A weapon-slot upgrade offer works out its upgrade for the local player's weapon on a hidden
// pickup that never finishes spawning and hands the configuration on as the offer's spawn
// arguments: a random upgrade, once drawn, stays the one offered however often the box refreshes,
// and one such pickup is kept at a time, gone with the box.
TEST_F(FShopBoxTest, AWeaponUpgradeOfferWorksItsUpgradeOutOnOneHiddenPickupAndKeepsIt)
{
	// The weapon comes first, because the offer works out its upgrade for the weapon the player
	// holds.
	ASSERT_NE(Player->SpawnAndCollectWeapon(APickupTestRifleGun::StaticClass(), {}, {}, true), nullptr);
	AShopTestBox* Box = SpawnBox();
	auto Offer = [Box] {
		// Clearing bConfigured makes the box set its offer up again as a refresh does.
		// ItemSpawnArgs is left alone, and that is how an upgrade drawn earlier reaches the next
		// refresh.
		Box->bConfigured = false;
		Box->ItemClass = APickupTestAugment::StaticClass();
		Box->ConfigureOffer();
	};
	auto LiveDummies = [this] {
		int32 Count = 0;
		for (TActorIterator<APickupTestAugment> It(World); It; ++It)
		{
			// Pickups already marked for destruction are left out, so one that a refresh replaced
			// does not count.
			Count += It->IsActorBeingDestroyed() ? 0 : 1;
		}
		return Count;
	};
	FSpawnArg Random;
	Random.Name = AWeaponSlotUpgradeCollectible::RandomUpgrade_FieldName;
	Random.Type = ESpawnArgType::Bool;
	// Argument values are stored as doubles, so 1.0 stands for true.
	Random.Value = 1.0;
	Box->ItemSpawnArgs = {Random};
	Offer();
	const APickupTestAugment* Dummy = Cast<APickupTestAugment>(Box->DummyCollectible);
	ASSERT_NE(Dummy, nullptr);
	EXPECT_EQ(Dummy->GetOwner(), Box);
	EXPECT_TRUE(Dummy->IsHidden());
	EXPECT_FALSE(Dummy->HasActorBegunPlay()) << "never finished: it is no pickup a player can take";
	EXPECT_TRUE(Box->ItemName.ToString().EndsWith(TEXT(" UPGRADE")));
	// The ending alone would also fit the general name; differing from it shows that a particular
	// upgrade was worked out.
	EXPECT_NE(Box->ItemName.ToString(), TEXT("WEAPON UPGRADE"));
	// The draw adds its index behind the request for a random upgrade, 1 argument to 2. Later
	// refreshes must find that index and reuse it: a third argument or another value would mean a
	// second draw.
	ASSERT_EQ(Box->ItemSpawnArgs.Num(), 2);
	EXPECT_EQ(Box->ItemSpawnArgs[1].Name, AWeaponSlotUpgradeCollectible::RandomUpgradeIndex_FieldName);
	const double Drawn = Box->ItemSpawnArgs[1].Value;
	EXPECT_GE(Drawn, 0.0);
	for (int32 Refresh = 0; Refresh < 5; ++Refresh)
	{
		Offer();
		ASSERT_EQ(Box->ItemSpawnArgs.Num(), 2);
		EXPECT_EQ(Box->ItemSpawnArgs[1].Value, Drawn) << "refresh " << Refresh;
		EXPECT_EQ(LiveDummies(), 1) << "refresh " << Refresh;
	}
	Box->Destroy();
	EXPECT_EQ(LiveDummies(), 0);
}

// The focused box's label shows the offered pickup through that pickup's label widget, over the
// item; a pickup whose label has no widgets leaves the label as it was, and the empty box shows
// itself through the label widgets the box began with.
TEST_F(FShopBoxTest, TheFocusedLabelShowsTheOfferThroughItsPickupsWidgetsOrTheEmptyBoxThroughItsOwn)
{
	AShopTestBox* Box = SpawnBox();
	Box->bConfigured = false;
	Box->ItemClass = APickupTestGem::StaticClass();
	Box->ConfigureOffer();
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	// This label belongs to the class default object, which every user of the class shares, so the
	// widget classes set on it below are put back straight after the broadcast.
	UHUDLabel* GemLabel = GetMutableDefault<APickupTestGem>()->Label;
	ASSERT_NE(GemLabel, nullptr);
	Box->Trigger->OnGainFocus.Broadcast(Controller);
	EXPECT_EQ(Box->Label->GetTargetObject(), Box) << "the gem's label has no widgets: the box stays the target";

	GemLabel->AnimatedContainerWidgetClass = UAnimatedLabelContainerWidget::StaticClass();
	GemLabel->LabelWidgetClass = UHUDLabelWidget::StaticClass();
	Box->Trigger->OnGainFocus.Broadcast(Controller);
	GemLabel->AnimatedContainerWidgetClass = nullptr;
	GemLabel->LabelWidgetClass = nullptr;
	// The target is the default object, since no gem exists in the world until one is bought.
	EXPECT_EQ(Box->Label->GetTargetObject(), GetDefault<APickupTestGem>());
	EXPECT_EQ(Box->Label->LabelWidgetClass.Get(), UHUDLabelWidget::StaticClass());
	EXPECT_NE(Box->Label->GetContentWidget(), nullptr);
	EXPECT_EQ(Box->Label->GetComponentLocation(), Box->ItemMeshComponent->GetComponentLocation());

	// Emptied by hand, the box has no pickup to take widgets from and falls back on its two
	// default classes. The target has to return from the gem to the box.
	Box->ItemClass = nullptr;
	Box->DefaultAnimatedContainerWidgetClass = UAnimatedLabelContainerWidget::StaticClass();
	Box->DefaultLabelWidgetClass = UHUDLabelWidget::StaticClass();
	Box->Trigger->OnGainFocus.Broadcast(Controller);
	EXPECT_EQ(Box->Label->GetTargetObject(), Box);
}
