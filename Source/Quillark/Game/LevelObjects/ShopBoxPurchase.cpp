// The shop box's purchases: buying, the pickup spawned and a remote buyer's offer.
#include "AkGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/LevelObjects/ShopBox.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootResult.h"
#include "Game/Components/WeaponSlotUpgradeCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

namespace
{
	// Turns the block code from GetBuyBlockReason into the failure text sent with the analytics.
	// Code 0 and any code without a case give "unknown"; 0 does arrive here when the box was
	// closed by bCanInteract although the buyer himself had no block.
	const TCHAR* BuyFailReason(uint8 Code, const AShopBox& Box)
	{
		switch (Code)
		{
		case 1:
			return TEXT("shop closed");
		case 2:
			return TEXT("not enough money");
		case 5:
		{
			// The class default object is enough to read the upgrade's category, so nothing is
			// spawned for a refusal. An empty box or a class that is no weapon slot upgrade falls
			// through to the main weapon text.
			const AWeaponSlotUpgradeCollectible* Upgrade = Box.ItemClass != nullptr ? Cast<AWeaponSlotUpgradeCollectible>(Box.ItemClass->GetDefaultObject()) : nullptr;
			return Upgrade != nullptr && Upgrade->GetUpgradeCategory() != EWeaponCategory::MainWeapon ? TEXT("cannot upgrade melee weapon") : TEXT("cannot upgrade main weapon");
		}
		case 7:
			return TEXT("already at full max health");
		case 8:
			return TEXT("already at full max proficiency");
		case 9:
			return TEXT("already exists");
		case 10:
			return TEXT("already similar");
		case 11:
			return TEXT("inventory full");
		default:
			return TEXT("unknown");
		}
	}

	// A null actor is reported at the world origin, so the event keeps its position field.
	FString PositionOf(const AActor* Actor)
	{
		return UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Actor != nullptr ? Actor->GetActorLocation() : FVector::ZeroVector);
	}
}

// ---- Interaction

void AShopBox::OnComponentInteract(AController* InteractingController)
{
	APlayerCharacter* Buyer = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	// One machine handles the interaction: the host for a replicated box, the buyer's own machine
	// for a box that is not replicated. Elsewhere the call falls through to the rejection at the
	// end.
	const bool bMayProcess = IsValid(Buyer) && (GetIsReplicated() ? HasAuthority() : Buyer->IsLocallyControlled());
	if (bMayProcess)
	{
		// On a sold box the interaction restocks and buys nothing; the buyer has to interact again
		// to purchase the new item.
		if (bUsed && CanRestock(Buyer))
		{
			Reconfigure(TEXT("OnComponentInteract called it"));
			// The activation is paid after Reconfigure has really produced an offer, so a restock
			// that draws nothing costs the buyer nothing.
			if (bConfigured && ItemClass != nullptr)
			{
				ConsumeRestockActivation(Buyer);
				UpdateItemAvailable();
				RefreshFocusedPresentation(Cast<ACorvainPlayerController>(InteractingController));
			}
			return;
		}
		if (bConfigured)
		{
			const uint8 Code = GetBuyBlockReason(Buyer);
			if (bCanInteract && Code == 0)
			{
				// The flags change before the purchase runs: with bConfigured already false, a
				// second interaction during the sale skips the purchase branch and is rejected.
				bConfigured = false;
				bUsed = true;
				bBuying = true;
				DestroyDummyCollectible();
				UAkGameplayStatics::PostEvent(BuySound, this);
				const int32 Price = GetPrice(Buyer);
				// Read before the charge, because the analytics work out the money left from it.
				// On a client the value has to last until HandlePurchaseAnswered reports the sale.
				AmountBeforeSale = Buyer->Inventory->GetKeyAmount(KeyCurrencyType);
				// A co-op client's purchase is told once the host has charged it.
				if (!UCorvainMultiplayerStatics::IsMultiplayerClient(this) || GetIsReplicated())
				{
					SendBuyAnalytics(Buyer, Price, ItemClass, AmountBeforeSale);
				}
				ProcessItemBought(Price, Buyer);
				return;
			}
			UAkGameplayStatics::PostEvent(InsufficientFundsSound, this);
			SendBuyFailAnalytics(Buyer, Code);
		}
	}
	// Reached by an invalid buyer, the wrong machine, a box without an offer and a blocked
	// purchase; both successful paths have returned by now.
	Trigger->RejectInteraction();
	UpdateItemAvailable();
}

void AShopBox::ProcessItemBought_Implementation(int32 Price, APlayerCharacter* Buyer)
{
	// The order matters: BuyItemProcess ends by emptying ItemClass and ItemPrice, and
	// BuyItemComplete may fill them with a fresh offer. Swapped, the restocked item would be
	// wiped.
	BuyItemProcess(Price, Buyer);
	BuyItemComplete(Price, Buyer);
}

void AShopBox::BuyItemProcess(int32 Price, APlayerCharacter* Buyer)
{
	// The sold class is held in a local, so the spawn and the broadcasts keep naming it even if a
	// callback changes ItemClass.
	UClass* Bought = ItemClass;
	if (IsValid(Buyer))
	{
		const bool bLocal = Buyer->IsLocallyControlled();
		if (UCorvainMultiplayerStatics::IsMultiplayerClient(this))
		{
			// One request: the host prices, charges and grants; the answer completes or undoes it.
			AServerRelay* Relay = bLocal ? AServerRelay::GetPlayerControllerServerRelay(Cast<APlayerController>(Buyer->GetController())) : nullptr;
			// Relay is set on the buyer's own machine alone, so other clients running this
			// function send no request of their own.
			if (Relay != nullptr)
			{
				Relay->RequestShopPurchase(this, Bought, Price);
			}
			// The client empties the box without waiting for the host. It returns before
			// ItemBought and the broadcasts, which HandlePurchaseAnswered raises once the sale is
			// confirmed.
			ItemClass = nullptr;
			ItemPrice = 0;
			RefreshItemVisuals();
			return;
		}
		// An offer the discounts brought down to nothing is handed over without a charge.
		if (Bought != nullptr && (Price <= 0 || Buyer->Inventory->ConsumeKeys(KeyCurrencyType, Price)))
		{
			const FTransform Transform(GetActorRotation(), ItemVisuals->GetComponentLocation());
			SpawnShopPickup(GetWorld(), Bought, Transform, ItemSpawnArgs, Buyer);
			Buyer->OnItemBought.Broadcast(this, Bought, Price);
		}
	}
	ItemBought(Buyer);
	OnItemBought.Broadcast(this, Bought, Price, Buyer);
	ItemClass = nullptr;
	ItemPrice = 0;
	RefreshItemVisuals();
}

void AShopBox::BuyItemComplete(int32 Price, APlayerCharacter* Buyer)
{
	// On a client this restock runs before the host has answered, so a new item may already be in
	// the box when a refusal comes back; HandlePurchaseAnswered allows for that.
	if (bAutoRestock)
	{
		Reconfigure(TEXT("BuyItemComplete() called it"));
	}
	bBuying = false;
	if (IsValid(Buyer))
	{
		UpdateItemAvailable();
		RefreshFocusedPresentation(Cast<ACorvainPlayerController>(Buyer->GetController()));
	}
}

// Spawns the bought item and collects it for the buyer at once. Returns null for a missing world,
// a class that is no collectible or a failed spawn; without a valid Collector the pickup is left
// in the world.
ACollectibleBase* AShopBox::SpawnShopPickup(UWorld* World, UClass* Class, const FTransform& Transform, const TArray<FSpawnArg>& SpawnArgs, APlayerCharacter* Collector)
{
	if (World == nullptr || Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return nullptr;
	}
	// Deferred, because the shop flags, the user policy and the upgrade's arguments must be in
	// place before FinishSpawning runs construction and BeginPlay. AlwaysSpawn keeps the box's own
	// collision from blocking the pickup.
	ACollectibleBase* Pickup = World->SpawnActorDeferred<ACollectibleBase>(Class, Transform, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Pickup == nullptr)
	{
		return nullptr;
	}
	Pickup->bIsShopSpawn = true;
	Pickup->bShouldFlyOut = false;
	Pickup->SetUserPolicy(ECollectibleUserPolicy::Everybody);
	if (AWeaponSlotUpgradeCollectible* Upgrade = Cast<AWeaponSlotUpgradeCollectible>(Pickup))
	{
		Upgrade->Configure(SpawnArgs);
	}
	Pickup->FinishSpawning(Transform);
	// FinishSpawning runs the pickup's own startup code, which may destroy it, hence the check
	// before collecting.
	if (IsValid(Collector) && !Pickup->IsActorBeingDestroyed())
	{
		Pickup->ProcessCollect(Collector, false);
	}
	return Pickup;
}

// ---- A co-op client's purchase

bool AShopBox::IsWithinReach(const APlayerCharacter* Buyer) const
{
	// The trigger's sphere, with room for the client's position being a little ahead of the host's.
	const float Reach = Trigger->GetScaledSphereRadius() + 150.f;
	// Compares squared distances, which spares the square root. With a scaled radius of 200 the
	// reach is 350, so a buyer 340 away passes (115600 against 122500) and one 360 away does not
	// (129600).
	return IsValid(Buyer) && FVector::DistSquared(Buyer->GetActorLocation(), GetActorLocation()) <= FMath::Square(Reach);
}

// The host's side of a client's purchase. Returns null when the item was sold, otherwise the
// reason for the refusal. Every check stands before the charge or is the charge itself, so a
// refused buyer has lost neither keys nor a restock activation.
const TCHAR* AShopBox::SellToRemoteBuyer(APlayerCharacter* Buyer, UClass* RequestedClass)
{
	// This also rejects an invalid Buyer, so the code below may use the pointer freely.
	if (!IsWithinReach(Buyer))
	{
		return TEXT("the buyer does not stand at the box");
	}
	FRemoteOffer* Offer = FindRemoteOffer(Buyer);
	// The request must name the class the host itself holds for this buyer. The price is taken
	// from that stored offer too, so what the client believes it costs plays no part.
	if (Offer == nullptr || Offer->bSold || RequestedClass == nullptr || Offer->Class != RequestedClass)
	{
		return Offer != nullptr && Offer->bSold && Offer->Class == RequestedClass ? TEXT("the buyer bought this box's offer already")
																				: TEXT("the box did not offer the buyer that item");
	}
	// The host's own player would be refused the same item at its own box.
	if (GetItemBlockReason(Buyer, RequestedClass) != 0)
	{
		return TEXT("the buyer cannot take the item");
	}
	const int32 Price = ApplyDiscount(Offer->Price, GetDiscount(Buyer));
	// As in BuyItemProcess, a price discounted to zero skips the charge. ConsumeKeys comes last of
	// the checks because it takes the money when it succeeds.
	if (Price > 0 && !Buyer->Inventory->ConsumeKeys(KeyCurrencyType, Price))
	{
		return TEXT("the buyer lacks the price");
	}
	// The remote buyer pays for a manual restock here, when the restocked item is sold, and not
	// when it was drawn. An automatic restock costs no activation.
	if (Offer->bRestock && !bAutoRestock)
	{
		ConsumeRestockActivation(Buyer);
	}
	// Marked before the spawn and the broadcast: a repeated request from their callbacks is then
	// refused, and the Offer pointer is no longer needed should RemoteOffers change meanwhile.
	Offer->bSold = true;
	const FTransform Transform(GetActorRotation(), ItemVisuals->GetComponentLocation());
	SpawnShopPickup(GetWorld(), RequestedClass, Transform, {}, Buyer);
	Buyer->OnItemBought.Broadcast(this, RequestedClass, Price);
	return nullptr;
}

// Finds the buyer's entry or returns null, after dropping the entries of buyers that no longer
// exist. The pointer leads into the RemoteOffers array, so it is good only until that array is
// next changed.
AShopBox::FRemoteOffer* AShopBox::FindRemoteOffer(const APlayerCharacter* Buyer)
{
	RemoteOffers.RemoveAll([](const FRemoteOffer& Offer) { return !Offer.Buyer.IsValid(); });
	return RemoteOffers.FindByPredicate([Buyer](const FRemoteOffer& Offer) { return Offer.Buyer.Get() == Buyer; });
}

// Tells a client's player which item this box holds for them, drawing one when needed. The price
// is the one before the buyer's discount, which SellToRemoteBuyer applies at the sale. Null with
// price 0 means there is nothing to buy.
UClass* AShopBox::OfferToRemoteBuyer(APlayerCharacter* Buyer, int32& OutPrice)
{
	OutPrice = 0;
	FRemoteOffer* Offer = FindRemoteOffer(Buyer);
	// Remembered in the new entry, so that the later sale knows whether it has to consume a
	// restock activation.
	const bool bRestock = Offer != nullptr && Offer->bSold;
	// Asked again, the buyer hears the same offer: only a sale and a restock draw another.
	if (Offer != nullptr && (!Offer->bSold || (!bAutoRestock && !CanRestock(Buyer))))
	{
		OutPrice = Offer->bSold ? 0 : Offer->Price;
		return Offer->bSold ? nullptr : Offer->Class;
	}
	TSet<TSubclassOf<AActor>> Exclude;
	TArray<AActor*> RoomBoxes;
	UCorvainGameplayStatics::GetAllActorsOfClassInSameRoom(this, AShopBox::StaticClass(), RoomBoxes);
	for (AActor* Other : RoomBoxes)
	{
		AShopBox* Box = Cast<AShopBox>(Other);
		// With unique item types, the unsold items the other boxes in the room hold for this same
		// buyer are kept out of the draw. Skipping this box also leaves its own array untouched
		// while Offer points into it.
		const FRemoteOffer* Held = bUniqueItemTypesOnly && Box != nullptr && Box != this ? Box->FindRemoteOffer(Buyer) : nullptr;
		if (Held != nullptr && !Held->bSold && Held->Class != nullptr)
		{
			Exclude.Add(Held->Class);
		}
	}
	int32 Price = 0;
	UClass* Drawn = DrawOffer(Exclude, Price);
	// A buyer has one entry per box, overwritten on a restock. A draw that yields nothing is
	// stored as sold, so it can be neither shown nor bought.
	Offer = Offer != nullptr ? Offer : &RemoteOffers.AddDefaulted_GetRef();
	*Offer = FRemoteOffer{Buyer, Drawn, Price, Drawn == nullptr, bRestock};
	OutPrice = Drawn != nullptr ? Price : 0;
	return Drawn;
}

// Returns null when there is no loot manager or no loot was determined, and then leaves OutPrice
// as it was; the caller starts it at 0 for that reason.
UClass* AShopBox::DrawOffer(const TSet<TSubclassOf<AActor>>& Exclude, int32& OutPrice) const
{
	FLootResult Result;
	ULootManager* Loot = ULootManager::Get(this);
	if (Loot == nullptr || !Loot->DetermineLootEx(LootGroup, ECollectibleSpawnPolicy::Shared, Exclude, false, {}, {}, Result, false, false))
	{
		return nullptr;
	}
	OutPrice = Result.Price;
	return Result.ActorClass.Get();
}

bool AShopBox::IsOfferedByHost() const
{
	return !GetIsReplicated() && UCorvainMultiplayerStatics::IsMultiplayerClient(this);
}

// Takes the host's offer into the client's box. The wait ends whatever the answer is, but an empty
// answer, or one arriving after the box was configured or used, is dropped so it cannot replace
// the current state.
void AShopBox::HandleOfferAnswered(UClass* Class, int32 Price)
{
	bAwaitingHostOffer = false;
	if (bUsed || bConfigured || Class == nullptr)
	{
		return;
	}
	TakeOffer(Class, Price);
	ConfigureOffer();
}

// Ends the request BuyItemProcess sent. The class and price come in as arguments because the
// client emptied its own fields when it asked.
void AShopBox::HandlePurchaseAnswered(UClass* Class, int32 Price, bool bBought)
{
	APlayerCharacter* Buyer = CachedLocalPlayer;
	if (bBought)
	{
		SendBuyAnalytics(Buyer, Price, Class, AmountBeforeSale);
		if (IsValid(Buyer))
		{
			Buyer->OnItemBought.Broadcast(this, Class, Price);
		}
		ItemBought(Buyer);
		OnItemBought.Broadcast(this, Class, Price, Buyer);
		return;
	}
	// Refused: the offer is back as it was, and the refusal is what the player hears of.
	if (!bAutoRestock || ItemClass == nullptr)
	{
		bUsed = false;
		bConfigured = true;
		bBuying = false;
		ItemClass = Class;
		ItemPrice = Price;
	}
	UAkGameplayStatics::PostEvent(InsufficientFundsSound, this);
	// Sent after the offer is restored, since SendBuyFailAnalytics reads the item from ItemClass
	// and the price from GetPrice.
	SendBuyFailAnalytics(Buyer, 2);
	RefreshItemVisuals();
	UpdateItemAvailable();
	RefreshFocusedPresentation(FocusPlrController);
}

// Uses one activation of the first modifier that allows restocking and has some left, then stops.
// With two such modifiers holding 0 and 2 activations, the first is passed over and the second is
// used.
void AShopBox::ConsumeRestockActivation(APlayerCharacter* Buyer)
{
	const UMetaModifierConnectionComponent* Connection = IsValid(Buyer) ? Buyer->GetMetaModifierConnection() : nullptr;
	if (Connection == nullptr)
	{
		return;
	}
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	for (UMetaModifierComponent* Modifier : Modifiers)
	{
		if (IsValid(Modifier) && Modifier->bShopRestockEnabled && Modifier->ActivationsUntilRemoved > 0)
		{
			Modifier->ConsumeActivation();
			return;
		}
	}
}

// ---- Analytics

void AShopBox::SendBuyAnalytics(APlayerCharacter* Buyer, int32 Price, UClass* Bought, int64 AmountBefore) const
{
	// Computed from the amount before the sale, not read from the inventory: 500 before and a
	// price of 120 report 380, whether or not the charge has run yet.
	const int64 Left = AmountBefore - Price;
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Buyer, -1, Level, LevelPosition);
	::SendAnalyticsEvent(TEXT("shop_box_buy"), TEXT("shop_box_type"), GetClass()->GetName(), TEXT("int32:item_price"), Price, TEXT("int32:currency_type"),
		static_cast<int32>(KeyCurrencyType), TEXT("item_type"), GetNameSafe(Bought), TEXT("int64:money_left"), Left, TEXT("{}:world_pos"), PositionOf(Buyer), TEXT("level"), Level,
		TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

void AShopBox::SendBuyFailAnalytics(APlayerCharacter* Buyer, uint8 Reason) const
{
	const int64 Current = IsValid(Buyer) ? Buyer->Inventory->GetKeyAmount(KeyCurrencyType) : 0;
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Buyer, -1, Level, LevelPosition);
	::SendAnalyticsEvent(TEXT("shop_box_buy_fail"), TEXT("shop_box_type"), GetClass()->GetName(), TEXT("int32:item_price"), GetPrice(Buyer), TEXT("int32:currency_type"),
		static_cast<int32>(KeyCurrencyType), TEXT("item_type"), ItemClass != nullptr ? ItemClass->GetName() : FString(TEXT("unknown")), TEXT("int64:current_money"), Current,
		TEXT("failure_reason"), BuyFailReason(Reason, *this), TEXT("{}:world_pos"), PositionOf(Buyer), TEXT("level"), Level, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

// ---- Focus and trigger state

void AShopBox::OnComponentWantsFocus(ACorvainPlayerController* InteractingController)
{
	UpdatePrompt(InteractingController);
	// While a purchase is running the box turns the player away, although its prompt has already
	// been refreshed.
	if (bBuying)
	{
		Trigger->RejectInteraction();
	}
}

void AShopBox::OnComponentGainFocus(ACorvainPlayerController* InteractingController)
{
	// Focus drives the local HUD, so controllers of other players are ignored and
	// FocusPlrController is set to local ones only.
	if (InteractingController == nullptr || !InteractingController->IsLocalController())
	{
		return;
	}
	FocusPlrController = InteractingController;
	if (UpdateLabelPosition(InteractingController) && ItemType == ECollectibleType::Generic)
	{
		InteractingController->OnNominationInRangeOfConsumable.Broadcast(true, nullptr);
	}
}

void AShopBox::OnComponentLoseFocus(ACorvainPlayerController* InteractingController)
{
	if (IsValid(InteractingController))
	{
		InteractingController->OnNominationInRangeOfConsumable.Broadcast(false, nullptr);
	}
	FocusPlrController = nullptr;
}

void AShopBox::OnActorActivated(UZRNActorActivatorComponent* Activator)
{
	// Configures an empty box and leaves an existing offer alone, so activating the box again does
	// not change the item.
	if (ItemClass == nullptr)
	{
		ConfigureOffer();
	}
}

void AShopBox::OnComponentBecomeInteractable(AController* InteractingController)
{
	if (ItemClass == nullptr)
	{
		ConfigureOffer();
	}
	UpdateItemAvailable();
}

void AShopBox::OnComponentBecomeUninteractable(AController* InteractingController, bool bTemporaryDisabledUntilEveryoneExit)
{
	UpdateItemAvailable();
}

void AShopBox::OnComponentInteractionStateChanged()
{
	UpdateItemMeshVisibility();
	UpdateItemAvailable();
}

void AShopBox::HandleGetInteractArgs(AController* InteractingController)
{
	FInteractionArgs Args;
	// The dummy in the box is preferred as the source of the texts; without one the class default
	// object supplies them.
	const ACollectibleBase* Source = IsValid(DummyCollectible) ? DummyCollectible : (ItemClass != nullptr ? Cast<ACollectibleBase>(ItemClass->GetDefaultObject()) : nullptr);
	// ItemClass is tested as well, so a dummy that outlives its offer does not lend its name to an
	// empty box, which shows the general title instead.
	if (ItemClass != nullptr && Source != nullptr)
	{
		Args.Title = Source->GetDisplayName();
		Args.Description = Source->GetDescription();
	}
	else
	{
		Args.Title = NSLOCTEXT("Shop", "TitleDefault", "SHOP BOX");
		Args.Description = Description;
	}
	Args.Prompt = Prompt;
	Args.bTitleOverride = true;
	Args.bDescriptionOverride = true;
	Args.bPromptOverride = true;
	Args.Mode = bCanInteract ? EInteractionMode::None : EInteractionMode::Blocked;
	Trigger->InjectInteractArgs(Args, true);
}
