#include "EngineUtils.h"
#include "Game/LevelObjects/ShopBox.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

void AServerRelay::RequestShopPurchase(AShopBox* Box, UClass* ItemClass, int32 Price)
{
	if (!IsValid(Box))
	{
		return;
	}
	const int32 RequestId = ++NextShopRequestId;
	PendingShopPurchases.Add(RequestId, FPendingShopPurchase{Box, ItemClass, Price});
	ServerBuyShopItem(RequestId, Box->GetActorLocation(), ItemClass);
}

void AServerRelay::ServerBuyShopItem_Implementation(int32 RequestId, FVector BoxLocation, UClass* ItemClass)
{
	APlayerCharacter* Buyer = Cast<APlayerCharacter>(GetCallerPawn());
	AShopBox* Box = nullptr;
	for (TActorIterator<AShopBox> It(GetWorld()); It && Buyer != nullptr; ++It)
	{
		// Boxes stand where the map put them on every peer.
		if (FVector::DistSquared(It->GetActorLocation(), BoxLocation) <= 1.f)
		{
			Box = *It;
			break;
		}
	}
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
	if (!PendingShopPurchases.RemoveAndCopyValue(RequestId, Pending))
	{
		return;
	}
	if (AShopBox* Box = Pending.Box.Get())
	{
		Box->HandlePurchaseAnswered(Pending.ItemClass, Pending.Price, bBought);
	}
}
