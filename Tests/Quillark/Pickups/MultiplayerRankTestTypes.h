#pragma once

#include "CoreMinimal.h"
#include "PickupTestTypes.h"
#include "MultiplayerRankTestTypes.generated.h"

// The pickup tests' instance with a social manager (clarity is paid through it) and a save game
// holding the peer's own rank points and client reward when the players begin play.
UCLASS()
class URankTestGameInstance : public UPickupTestGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual int32 SavedRankPoints() const { return 40; }
	virtual FIntPoint SavedReward() const { return FIntPoint(0, 0); }
};

UCLASS()
class URankTestGuestGameInstance : public URankTestGameInstance
{
	GENERATED_BODY()

public:
	virtual int32 SavedRankPoints() const override { return 55; }
	virtual FIntPoint SavedReward() const override { return FIntPoint(1, 4); }
};
