#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "DiscoveryAsset.generated.h"

class UAkAudioEvent;
class UDiscoveryWidget;

// One kind of discovery, shared by the discoverables of that kind: how long the scan takes,
// whether it runs by itself while the object is in focus, its sounds and its label.
UCLASS(BlueprintType)
class QUILLARK_API UDiscoveryAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	float DiscoveryDuration = 1.f;
	// Otherwise the scan runs only while the scan input is held.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	bool bAutoDiscovery = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	UAkAudioEvent* DiscoveryBeginAudio = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	UAkAudioEvent* DiscoveryFailureAudio = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	UAkAudioEvent* DiscoverySuccessAudio = nullptr;
	// The label shown while undiscovered; without one the object needs no discovery.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Discovery")
	TSubclassOf<UDiscoveryWidget> DiscoveryWidgetClass;
};
