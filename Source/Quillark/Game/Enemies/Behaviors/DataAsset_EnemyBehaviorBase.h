#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "DataAsset_EnemyBehaviorBase.generated.h"

class UEnemyBehaviorBase;

/**
 * A behaviour's condition and run settings as content authors them once for many enemies; the
 * enemy's data asset copies them onto a behaviour instance. A subclass adds the settings struct of
 * one behaviour class and copies it too when the behaviour is of that class.
 */
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_EnemyBehaviorBase : public UDataAsset
{
	GENERATED_BODY()

public:
	// Copies nothing onto an invalid behaviour. The custom conditions are shared with the asset.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Behavior")
	void ApplyToBehavior(UEnemyBehaviorBase* Behavior) const;
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FEnemyBehaviorConditionSettings ConditionSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FEnemyBehaviorRunSettings RunSettings;
};
