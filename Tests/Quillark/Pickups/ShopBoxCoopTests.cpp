// Shop boxes in co-op, each peer with its own copy of the box: the client's box shows the offer
// the host drew for the client's player, and its purchase is one request the host prices,
// charges and grants, once; money for one of two purchases buys one.
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "EngineUtils.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "ProficiencyTestTypes.h"
#include "ShopTestTypes.h"

namespace
{
	class FShopBoxCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			FPickupNetPairTest::SetUp();
			for (UWorld* Peer : {ServerWorld, ClientWorld})
			{
				StartPickupManagers(Peer, {APickupTestGem::StaticClass()}, TEXT(R"({"entries": {
					"PickupTestGem": {"biomes": {"Default": {"groups": {"ShopConsumables": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 10}}}}}}})"));
			}
		}

		virtual void TearDown() override
		{
			FPickupNetPairTest::TearDown();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
		}

		// The box on each peer at the same place beside the client's player; the client's copy.
		AShopTestBox* SpawnBoxes(const FVector& Offset, AShopTestBox*& OutOnHost)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			const FVector Location = ClientPawn()->GetActorLocation() + Offset;
			OutOnHost = ServerWorld->SpawnActor<AShopTestBox>(Location, FRotator::ZeroRotator, Params);
			return ClientWorld->SpawnActor<AShopTestBox>(Location, FRotator::ZeroRotator, Params);
		}

		void GiveClientMoney(int32 Amount)
		{
			ClientPawn()->Inventory->ModifyKeys(EInventoryKeyType::Currency, Amount);
			StepUntil([&] { return ClientPlayer()->Inventory->GetMoney() == ClientPawn()->Inventory->GetMoney(); });
		}

		APlayerCharacter* ClientPlayer() const { return ClientPC()->GetPawn<APlayerCharacter>(); }

		// The client's press on its copy, with the prompt its focus worked out first.
		void BuyOnClient(AShopBox& Box)
		{
			Box.Trigger->OnWantsFocus.Broadcast(Cast<ACorvainPlayerController>(ClientPC()));
			Box.Trigger->OnInteract.Broadcast(ClientPC());
		}

		int32 CollectedOnHost() const
		{
			int32 Count = 0;
			for (TActorIterator<APickupTestGem> It(ServerWorld); It; ++It)
			{
				Count += It->IsCollected() ? 1 : 0;
			}
			return Count;
		}

		TSharedPtr<FAnalyticsProviderRecording> Analytics;
	};
}

TEST_F(FShopBoxCoopTest, AClientsPurchaseIsChargedAndGrantedOnceByTheHost)
{
	GiveClientMoney(25);
	AShopTestBox* OnHost = nullptr;
	AShopTestBox* Box = SpawnBoxes(FVector(100.f, 0.f, 0.f), OnHost);
	Step(3);
	ASSERT_TRUE(Box->bConfigured);
	BuyOnClient(*Box);
	EXPECT_TRUE(StepUntil([&] { return Analytics->FindEvents(TEXT("shop_box_buy")).Num() == 1; })) << "told once the host charged it";
	Step(5);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 15) << "charged on the host";
	EXPECT_EQ(CollectedOnHost(), 1) << "granted to the client's player";
	EXPECT_TRUE(Box->bUsed);
	EXPECT_FALSE(OnHost->bUsed) << "the host's own offer is its player's";

	// A second request for the same offer, as a client whose box never emptied would send it.
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->GetServerRelay();
	Relay->ServerBuyShopItem(99, Box->GetActorLocation(), APickupTestGem::StaticClass());
	Step(10);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 15) << "one offer, one purchase";
	EXPECT_EQ(CollectedOnHost(), 1);
}

// The client's own loot table would offer a gem; the host's offers proficiency. The client's box
// shows the host's draw, and the host sells nothing else the box's group has on its own table.
TEST_F(FShopBoxCoopTest, TheClientsBoxShowsTheOfferTheHostDrewForItAndTheHostSellsOnlyThat)
{
	StartPickupManagers(ServerWorld, {APickupTestGem::StaticClass(), APickupTestRelic::StaticClass()}, TEXT(R"({"entries": {
		"PickupTestGem": {"biomes": {"Default": {"groups": {"ShopArtefacts": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 10}}}}},
		"PickupTestRelic": {"biomes": {"Default": {"groups": {"ShopConsumables": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 20}}}}}}})"));
	GiveClientMoney(50);
	AShopTestBox* OnHost = nullptr;
	AShopTestBox* Box = SpawnBoxes(FVector(100.f, 0.f, 0.f), OnHost);
	ASSERT_TRUE(StepUntil([&] { return Box->bConfigured; }, 30));
	EXPECT_EQ(Box->ItemClass, APickupTestRelic::StaticClass());
	EXPECT_EQ(Box->ItemPrice, 20);

	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->GetServerRelay();
	Relay->ServerBuyShopItem(98, Box->GetActorLocation(), APickupTestGem::StaticClass());
	Step(10);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 50) << "a class the host did not offer it";
	BuyOnClient(*Box);
	EXPECT_TRUE(StepUntil([&] { return Analytics->FindEvents(TEXT("shop_box_buy")).Num() == 1; }));
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 30);
	// Asked again without a restock, the box has nothing more for it.
	int32 Price = -1;
	EXPECT_EQ(OnHost->OfferToRemoteBuyer(ClientPawn(), Price), nullptr);
	EXPECT_EQ(Price, 0);
}

TEST_F(FShopBoxCoopTest, TwoPurchasesInOneRoundTripWithMoneyForOneBuyOneAndRefuseTheOther)
{
	GiveClientMoney(10);
	AShopTestBox* FirstOnHost = nullptr;
	AShopTestBox* SecondOnHost = nullptr;
	AShopTestBox* First = SpawnBoxes(FVector(100.f, 0.f, 0.f), FirstOnHost);
	AShopTestBox* Second = SpawnBoxes(FVector(-100.f, 0.f, 0.f), SecondOnHost);
	Step(3);
	ASSERT_TRUE(First->bConfigured && Second->bConfigured);
	BuyOnClient(*First);
	BuyOnClient(*Second);
	EXPECT_TRUE(StepUntil([&] { return Analytics->FindEvents(TEXT("shop_box_buy")).Num() == 1 && Analytics->FindEvents(TEXT("shop_box_buy_fail")).Num() == 1; }));
	Step(5);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 0);
	EXPECT_EQ(CollectedOnHost(), 1);
	EXPECT_TRUE(First->bUsed);
	EXPECT_FALSE(Second->bUsed) << "the refused box is offered again";
	EXPECT_EQ(Second->ItemClass, APickupTestGem::StaticClass());
	EXPECT_TRUE(IsJoined());
}

TEST_F(FShopBoxCoopTest, TheHostsBoxIsAvailableWhileEitherPlayerCanBuy)
{
	AShopTestBox* OnHost = nullptr;
	SpawnBoxes(FVector(100.f, 0.f, 0.f), OnHost);
	Step(3);
	OnHost->Trigger->OnInteractionStateChanged.Broadcast();
	EXPECT_EQ(OnHost->ItemAvailable, -1) << "neither player has money";
	GiveClientMoney(10);
	OnHost->Trigger->OnInteractionStateChanged.Broadcast();
	EXPECT_EQ(OnHost->ItemAvailable, 1) << "the client's player can buy";
	EXPECT_EQ(OnHost->GetBuyBlockReason(HostPawn()), 2) << "each player sees the box for himself";
}

// The client's player reaches the top of its proficiency on the host; its level and points come
// over, and the client's own copy of the box refuses it a proficiency pickup there. The host
// refuses the same purchase asked for directly, as it would its own player, until there is a
// level to gain.
TEST_F(FShopBoxCoopTest, AProficiencyPickupIsRefusedAtTheClientsTopProficiencyOnBothPeers)
{
	UProficiencySettings* Settings = NewObject<UProficiencySettings>();
	Settings->AddToRoot();
	Settings->LevelUpCost = {10};
	Settings->MaxLevel = 2;
	UProficiencyComponent* OnHost = ClientPawn()->ProficiencyComponent;
	UProficiencyComponent* OnClient = ClientPlayer()->ProficiencyComponent;
	OnHost->Settings = Settings;
	OnClient->Settings = Settings;
	GiveClientMoney(50);
	AShopTestBox* HostBox = nullptr;
	AShopTestBox* Box = SpawnBoxes(FVector(100.f, 0.f, 0.f), HostBox);
	Step(3);
	Box->ItemClass = AProficiencyTestPickup::StaticClass();
	OnHost->AddPoints(14.f, false, NAME_None);
	EXPECT_TRUE(StepUntil([&] { return OnClient->Level == 1 && OnClient->LevelPoints == 4.f; }));
	EXPECT_EQ(Box->GetBuyBlockReason(ClientPlayer()), 0);
	OnHost->SetLevel(2);
	EXPECT_TRUE(StepUntil([&] { return OnClient->Level == 2 && OnClient->LevelPoints == 0.f; }));
	EXPECT_EQ(Box->GetBuyBlockReason(ClientPlayer()), 8);

	// A box whose host copy sells proficiency: the host draws the client's offer from it.
	StartPickupManagers(ServerWorld, {APickupTestGem::StaticClass(), AProficiencyTestPickup::StaticClass()}, TEXT(R"({"entries": {
		"ProficiencyTestPickup": {"biomes": {"Default": {"groups": {"ShopArtefacts": {"min_count": 1, "max_count": 1, "weight": 1, "shop_price": 10}}}}}}})"));
	SpawnBoxes(FVector(-100.f, 0.f, 0.f), HostBox);
	HostBox->LootGroup = ECollectibleDropGroup::ShopArtefacts;
	Step(5);
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->GetServerRelay();
	Relay->ServerBuyShopItem(7, HostBox->GetActorLocation(), AProficiencyTestPickup::StaticClass());
	Step(10);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 50) << "nothing to gain, nothing charged";
	OnHost->SetLevel(1);
	Relay->ServerBuyShopItem(8, HostBox->GetActorLocation(), AProficiencyTestPickup::StaticClass());
	Step(10);
	EXPECT_EQ(ClientPawn()->Inventory->GetMoney(), 40);
	OnHost->Settings = nullptr;
	OnClient->Settings = nullptr;
	Settings->RemoveFromRoot();
}
