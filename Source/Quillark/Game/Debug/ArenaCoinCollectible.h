#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "ArenaCoinCollectible.generated.h"

// The arena's money pickup: its collector gains CoinValue money, decided on the host.
UCLASS()
class QUILLARK_API AArenaCoinCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AArenaCoinCollectible();

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	int32 CoinValue = 5;

protected:
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
};
