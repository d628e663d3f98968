#include "Game/Debug/ArenaCoinCollectible.h"

#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"

AArenaCoinCollectible::AArenaCoinCollectible()
{
	CollectibleType = ECollectibleType::Currency;
	// Money is taken by walking into it.
	bCollectOnCollision = true;
}

void AArenaCoinCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	// Collection effects run where the pickup has authority: on the host for a replicated coin.
	if (IsValid(Collector) && HasAuthority())
	{
		Collector->Inventory->AddMoney(CoinValue);
	}
}
