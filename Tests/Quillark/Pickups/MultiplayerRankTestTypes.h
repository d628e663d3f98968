#pragma once

#include "CoreMinimal.h"
#include "PickupTestTypes.h"
#include "MultiplayerRankTestTypes.generated.h"

// The pickup tests' instance with a social manager (clarity is paid through it) and a save game
// holding the peer's own rank points when the players begin play.
UCLASS()
class URankTestGameInstance : public UPickupTestGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual int32 SavedRankPoints() const { return 40; }
};

UCLASS()
class URankTestGuestGameInstance : public URankTestGameInstance
{
	GENERATED_BODY()

public:
	virtual int32 SavedRankPoints() const override { return 55; }
};
