#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ZRNFogData.h"
#include "ZRNFogModifierManagerComponent.generated.h"

// The level's own fog, which the active fog modifiers take over: a component of the flora
// plug-in's environment manager. Environments copy it as their default fog.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UZRNFogModifierManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNAtmosphericFogData AtmosphericFog;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNExponentialHeightFogData ExponentialHeightFog;
};
