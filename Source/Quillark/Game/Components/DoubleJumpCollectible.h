#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "DoubleJumpCollectible.generated.h"

class UMetaModifierComponent;

// The double jump: its modifier goes to the collector, who may not take a second one.
UCLASS(Blueprintable)
class QUILLARK_API ADoubleJumpCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	ADoubleJumpCollectible();
	explicit ADoubleJumpCollectible(const FObjectInitializer& ObjectInitializer);

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UMetaModifierComponent* DoubleJumpModifier = nullptr;
};
