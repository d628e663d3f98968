#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HouseManager.generated.h"

// The level's house manager; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UHouseManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// The world's house manager (its game state's), or null.
	static UHouseManager* Get(const UObject* WorldContextObject);
	// The house's leave countdown runs (the house destabilises).
	bool IsCountdownActive() const { return bCountdownActive; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "House")
	bool bCountdownActive = false;
};
