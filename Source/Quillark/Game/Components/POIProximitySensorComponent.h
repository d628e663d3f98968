#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "POIProximitySensorComponent.generated.h"

// What a point of interest asks of the player's HUD while the player is near it.
USTRUCT(BlueprintType)
struct QUILLARK_API FPOIProximityParams
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "POI")
	bool bShowHealth = false;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPOIProximitySignature, const FPOIProximityParams&, Params);

// On the player: points of interest tell it when the player comes near and leaves
// (UPOIProximityInvokerComponent); the HUD event hub listens.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPOIProximitySensorComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable, Category = "POI")
	FPOIProximitySignature OnEnter;
	UPROPERTY(BlueprintAssignable, Category = "POI")
	FPOIProximitySignature OnExit;
};
