#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "SkillNodeCollectible.generated.h"

// A skill-tree node the collector carries until it is unlocked: its class becomes a pending
// unlock of the inventory.
UCLASS(Blueprintable)
class QUILLARK_API ASkillNodeCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	ASkillNodeCollectible();
	explicit ASkillNodeCollectible(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual FText GetDisplayName() const override;

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
	virtual void OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController) override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	FName SkillNode;
};
