// The server relay's shop calls.
#include "EngineUtils.h"
#include "Game/LevelObjects/ShopBox.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

// Files the purchase under a new id and asks the host. The box travels as its location, and the
// price stays here for the answer; it is not sent.
void AServerRelay::RequestShopPurchase(AShopBox* Box, UClass* ItemClass, int32 Price)
{
	if (!IsValid(Box))
	{
		return;
	}
	const int32 RequestId = ++NextShopRequestId;
	// Stored before the call: where the call runs on this same machine, the answer can arrive
	// before ServerBuyShopItem returns.
	PendingShopPurchases.Add(RequestId, FPendingShopPurchase{Box, ItemClass, Price});
	ServerBuyShopItem(RequestId, Box->GetActorLocation(), ItemClass);
}

// A null Refusal means the sale went through. The answer is sent either way, so the asking machine
// can clear its pending entry after a refusal too.
void AServerRelay::ServerBuyShopItem_Implementation(int32 RequestId, FVector BoxLocation, UClass* ItemClass)
{
	APlayerCharacter* Buyer = Cast<APlayerCharacter>(GetCallerPawn());
	AShopBox* Box = Buyer != nullptr ? FindShopBoxAt(BoxLocation) : nullptr;
	const TCHAR* Refusal = Buyer == nullptr ? TEXT("the relay has no player") : (Box == nullptr ? TEXT("no shop box stands there") : Box->SellToRemoteBuyer(Buyer, ItemClass));
	if (Refusal != nullptr)
	{
		WarnOfRefusedCall(RefusedPurchaseWarning, TEXT("ServerBuyShopItem"), Refusal);
	}
	ClientShopPurchaseResult(RequestId, Refusal == nullptr);
}

void AServerRelay::ClientShopPurchaseResult_Implementation(int32 RequestId, bool bBought)
{
	FPendingShopPurchase Pending;
	// Taking the entry out as it is read means a repeated or unknown id finds nothing and is
	// ignored.
	if (!PendingShopPurchases.RemoveAndCopyValue(RequestId, Pending))
	{
		return;
	}
	if (AShopBox* Box = Pending.Box.Get())
	{
		Box->HandlePurchaseAnswered(Pending.ItemClass, Pending.Price, bBought);
	}
}

// Matches within one unit, compared as a squared distance: an offset of 0.5 on each axis gives
// 0.75 and matches, while one unit on two axes gives 2 and does not. The first match wins.
AShopBox* AServerRelay::FindShopBoxAt(const FVector& Location) const
{
	for (TActorIterator<AShopBox> It(GetWorld()); It; ++It)
	{
		if (FVector::DistSquared(It->GetActorLocation(), Location) <= 1.f)
		{
			return *It;
		}
	}
	return nullptr;
}

void AServerRelay::RequestShopOffer(AShopBox* Box)
{
	if (IsValid(Box))
	{
		ServerAskShopOffer(Box->GetActorLocation());
	}
}

void AServerRelay::ServerAskShopOffer_Implementation(FVector BoxLocation)
{
	APlayerCharacter* Buyer = Cast<APlayerCharacter>(GetCallerPawn());
	AShopBox* Box = Buyer != nullptr ? FindShopBoxAt(BoxLocation) : nullptr;
	if (Box == nullptr)
	{
		WarnOfRefusedCall(RefusedOfferWarning, TEXT("ServerAskShopOffer"), Buyer == nullptr ? TEXT("the relay has no player") : TEXT("no shop box stands there"));
		return;
	}
	// An ask only shows the buyer its own offer, drawn once until it buys it: no reach is needed.
	int32 Price = 0;
	UClass* Offer = Box->OfferToRemoteBuyer(Buyer, Price);
	ClientShopOffer(BoxLocation, Offer, Price);
}

// Offers carry no request id. The location sent with the question comes back with the answer, and
// the box is looked up by it again; if none stands there now, the answer is dropped.
void AServerRelay::ClientShopOffer_Implementation(FVector BoxLocation, UClass* ItemClass, int32 Price)
{
	if (AShopBox* Box = FindShopBoxAt(BoxLocation))
	{
		Box->HandleOfferAnswered(ItemClass, Price);
	}
}
