// Rows of the hostile-client table for consumables, pockets and shop purchases: a client starts
// the use only of an item its own pockets hold, moves its selection by its inputs' steps, names a
// nomination inside its pockets, reaches no pockets or consumables of the host's player, and buys
// only at a box it stands at what the box offered it.
#include "HostileClientTest.h"

#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Debug/ArenaMedkitItem.h"
#include "Game/LevelObjects/ShopBox.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/CapturedLog.h"
#include "Private/Net/NetPacketArchive.h"

// Has a client use items, move pockets and buy things it has no right to, and checks that the
// host's items, pockets and money stay as they were. The fixture adds pockets to both pawns on the
// host, deals out medkits that differ in owner and place, and waits until the client has its
// copies. Calls on the client's own things go out through those copies. Calls on the host's
// player's things are forged as packets, because a client's ordinary server call on an actor it
// does not own is not sent.
HOSTILE_CLIENT_ROW(UConsumableComponent, Server_Consume);
HOSTILE_CLIENT_ROW(UPocketsComponent, Server_ModifySelectedPocket);
HOSTILE_CLIENT_ROW(UPocketsComponent, Server_OptimizePockets);
HOSTILE_CLIENT_ROW(UPocketsComponent, Server_SetNomination);

namespace
{
	class FHostileConsumableTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			for (APlayerCharacter* Pawn : {HostPawn(), ClientPawnOnServer()})
			{
				UPocketsComponent* Added = NewObject<UPocketsComponent>(Pawn, TEXT("Pockets"));
				// The maximum, the replication flag and the registration come before
				// SetMinimumPocketCount, so the component is set up when it gets its three
				// pockets. This is done on the host alone; the client's components arrive by
				// replication.
				Added->MaxPocketCount = 3;
				Added->SetIsReplicated(true);
				Added->RegisterComponent();
				Added->SetMinimumPocketCount(3);
			}
			// The host's view of the client's pockets, where results are read. Pockets is the
			// client's view, through which the calls go out.
			PocketsOnHost = ClientPawnOnServer()->FindComponentByClass<UPocketsComponent>();
			// One medkit in the client's first pocket, one it dropped (still its own actor), one of the host's.
			Carried = GiveMedkit(ClientPawnOnServer(), true);
			// Never put into the inventory, yet owned by the client's pawn. A call on it therefore
			// reaches the host's code, and it is the pocket check that must stop it, not the check
			// of ownership.
			Dropped = GiveMedkit(ClientPawnOnServer(), false);
			HostsOwn = GiveMedkit(HostPawn(), true);
			// Pockets is looked up again on each try, since the component can reach the client
			// later than its pawn. The medkits' copies are awaited as well, because the tests use
			// them without a null check.
			ASSERT_TRUE(StepUntil([&] {
				Pockets = ClientPC()->GetPawn()->FindComponentByClass<UPocketsComponent>();
				return Pockets != nullptr && ClientCopy<AArenaMedkitItem>(Carried) != nullptr && ClientCopy<AArenaMedkitItem>(Dropped) != nullptr &&
					   ClientCopy<AArenaMedkitItem>(HostsOwn) != nullptr;
			}));
			Step(5);
		}

		AArenaMedkitItem* GiveMedkit(APlayerCharacter* Pawn, bool bCarried)
		{
			FActorSpawnParameters Params;
			// The owner decides which client may send server calls on the medkit; by way of the
			// pawn it leads to that player's controller.
			Params.Owner = Pawn;
			AArenaMedkitItem* Medkit = ServerWorld->SpawnActor<AArenaMedkitItem>(Pawn->GetActorLocation(), FRotator::ZeroRotator, Params);
			if (bCarried)
			{
				Pawn->Inventory->AddItemByActor(Medkit);
			}
			return Medkit;
		}

		// Puts the marks a use can leave into one text, so a change in any of them makes the
		// comparison fail.
		static FString UseState(const AArenaMedkitItem* Medkit)
		{
			return FString::Printf(TEXT("consumed %d, triggered %d, pocket %d"), Medkit->Consumable->bConsumed ? 1 : 0, Medkit->Consumable->bTriggered ? 1 : 0,
				Medkit->PocketItem->PocketIndex);
		}

		FString PocketState() const { return FString::Printf(TEXT("selected %d, count %d"), PocketsOnHost->GetSelectedPocket(), PocketsOnHost->GetPocketCount()); }

		UPocketsComponent* PocketsOnHost = nullptr;
		UPocketsComponent* Pockets = nullptr;
		AArenaMedkitItem* Carried = nullptr;
		AArenaMedkitItem* Dropped = nullptr;
		AArenaMedkitItem* HostsOwn = nullptr;
	};
}

TEST_F(FHostileConsumableTest, OnlyAConsumableInTheClientsOwnPocketsCanBeUsed)
{
	// The two calls fail at different gates, hence the two log categories: the dropped medkit is
	// the client's actor but lies in no pocket, while the host's medkit is stopped earlier, as an
	// actor of someone else.
	const FHostileCall Cases[] = {
		{TEXT("the use of an item it dropped"), TEXT("LogTemp"), "refused Server_Consume: the item is in none of its player's pockets",
			[&] { ClientCopy<AArenaMedkitItem>(Dropped)->Consumable->Server_Consume(); }, [&] { return UseState(Dropped); }},
		{TEXT("the use of the host's medkit"), TEXT("LogNet"), "the actor is not its own",
			[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(HostsOwn->Consumable, TEXT("Server_Consume"), [](FNetPacketWriter&) {})); },
			[&] { return UseState(HostsOwn); }},
	};
	ExpectEachRefused(Cases);
	// Its own carried medkit passes (the fixture's players cannot act, so the use ends at once).
	AdvanceTime(1.5f);
	// Opened after the refused cases, so that their lines are not counted here.
	FCapturedLog Log(TEXT("LogTemp"));
	ClientCopy<AArenaMedkitItem>(Carried)->Consumable->Server_Consume();
	Step(10);
	// No refusal line is all this asks for. The medkit's state is not compared, as the use ends at
	// once for these players.
	EXPECT_EQ(Log.CountLinesWith("refused Server_Consume"), 0);
}

TEST_F(FHostileConsumableTest, PocketCallsOutOfTheClientsInputsOrOnTheHostsPocketsAreRefused)
{
	UPocketsComponent* HostsPockets = HostPawn()->FindComponentByClass<UPocketsComponent>();
	// The forged compaction is aimed at the host's pockets, so its reading has to come from them;
	// PocketState would watch the client's.
	const auto HostsSelection = [&] { return FString::Printf(TEXT("selected %d"), HostsPockets->GetSelectedPocket()); };
	const FHostileCall Cases[] = {
		{TEXT("a selection moved by a billion"), TEXT("LogTemp"), "refused Server_ModifySelectedPocket of 1000000000",
			[&] { Pockets->Server_ModifySelectedPocket(1000000000); }, [&] { return PocketState(); }},
		{TEXT("a nomination outside its pockets"), TEXT("LogTemp"), "refused Server_SetNomination of 99", [&] { Pockets->Server_SetNomination(99, false); },
			[&] { return PocketState(); }},
		{TEXT("a compaction of the host's pockets"), TEXT("LogNet"), "the actor is not its own",
			[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(HostsPockets, TEXT("Server_OptimizePockets"), [](FNetPacketWriter&) {})); }, HostsSelection},
	};
	ExpectEachRefused(Cases);
}

HOSTILE_CLIENT_ROW(AServerRelay, ServerBuyShopItem);

// A client's purchases: only at a box it stands at, only what the box sells (the host prices it).
TEST_F(FHostileConsumableTest, PurchasesAwayFromABoxOrOfWhatNoBoxSellsAreRefused)
{
	// Gives the client money to lose: with an empty purse, an unchanged amount would not show that
	// the purchase was refused for the reason tested.
	ClientPawnOnServer()->Inventory->ModifyKeys(EInventoryKeyType::Currency, 100);
	// The fixture's players fall: the client's stays beside its box.
	for (APlayerCharacter* Pawn : {ClientPawnOnServer(), ClientPC()->GetPawn<APlayerCharacter>()})
	{
		Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		// Flying stops gravity but not the speed already gained in the fall, so the velocity is
		// cleared too. Both the host's and the client's copy of the pawn are held this way.
		Pawn->GetCharacterMovement()->Velocity = FVector::ZeroVector;
	}
	FActorSpawnParameters Params;
	// The near box spawns only 100 units from the pawn, where a collision check could move or
	// refuse it.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const AShopBox* Near = ServerWorld->SpawnActor<AShopBox>(ClientPawnOnServer()->GetActorLocation() + FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	const AShopBox* Far = ServerWorld->SpawnActor<AShopBox>(ClientPawnOnServer()->GetActorLocation() + FVector(3000.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	Step(5);
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->GetServerRelay();
	// Read from the host's copy of the inventory, which decides what the client has really paid.
	const auto Money = [&] { return FString::FromInt(ClientPawnOnServer()->Inventory->GetMoney()); };
	// No case asks the near box for its offer first, so both purchases there meet the same
	// refusal, of a character class it does not sell and of a medkit it does. What counts is what
	// the box has offered this buyer, not only what it sells.
	const FHostileCall Cases[] = {
		{TEXT("a purchase where no box stands"), TEXT("LogServerRelay"), "ServerBuyShopItem dropped on",
			[&] { Relay->ServerBuyShopItem(1, FVector(99999.f, 0.f, 0.f), AArenaMedkitItem::StaticClass()); }, Money},
		{TEXT("a purchase at a box 3000 units away"), TEXT("LogServerRelay"), "the buyer does not stand at the box",
			[&] { Relay->ServerBuyShopItem(2, Far->GetActorLocation(), AArenaMedkitItem::StaticClass()); }, Money},
		{TEXT("a purchase of what the box does not sell"), TEXT("LogServerRelay"), "the box did not offer the buyer that item",
			[&] { Relay->ServerBuyShopItem(3, Near->GetActorLocation(), APlayerCharacter::StaticClass()); }, Money},
		{TEXT("a purchase of what the box sells before it offered the buyer anything"), TEXT("LogServerRelay"), "the box did not offer the buyer that item",
			[&] { Relay->ServerBuyShopItem(4, Near->GetActorLocation(), AArenaMedkitItem::StaticClass()); }, Money},
		{TEXT("an ask where no box stands"), TEXT("LogServerRelay"), "ServerAskShopOffer dropped on", [&] { Relay->ServerAskShopOffer(FVector(99999.f, 0.f, 0.f)); },
			Money},
	};
	ExpectEachRefused(Cases);
}

// Covered by the last case of the test above, an ask at a place where no box stands.
HOSTILE_CLIENT_ROW(AServerRelay, ServerAskShopOffer);

