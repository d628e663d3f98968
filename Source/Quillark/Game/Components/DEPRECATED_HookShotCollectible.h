#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "DEPRECATED_HookShotCollectible.generated.h"

// Kept for content made before the hook shot became an ability: hands its meta-modifiers over.
UCLASS(Blueprintable)
class QUILLARK_API ADEPRECATED_HookShotCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	ADEPRECATED_HookShotCollectible();
	explicit ADEPRECATED_HookShotCollectible(const FObjectInitializer& ObjectInitializer);

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
};
