#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "EnemyPointerWidget.generated.h"

class AEnemyBase;
enum class EAttackPhase : uint8;

// One arrow of the enemy indicator, turned towards an enemy out of view; it pulses while the
// enemy prepares or runs an attack.
UCLASS(Blueprintable)
class QUILLARK_API UEnemyPointerWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy Indicator")
	void OnPositionUpdated(const AEnemyBase* TargetEnemy, EAttackPhase EnemyAttackPhase, float TimeInPhase, float SuggestedRotation, float EnemyDistance, float MaxEnemyDistance);
	virtual void OnPositionUpdated_Implementation(const AEnemyBase* TargetEnemy, EAttackPhase EnemyAttackPhase, float TimeInPhase, float SuggestedRotation, float EnemyDistance, float MaxEnemyDistance);
};
