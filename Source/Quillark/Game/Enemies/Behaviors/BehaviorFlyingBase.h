#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFlyingBase.generated.h"

/**
 * The base of the flying behaviours that steer by a reference height: twice a second, whether it
 * runs or not, it measures the floor under the enemy, or, once the enemy fights, takes its
 * target's height instead, so a flyer in combat keeps its heights relative to the player.
 */
UCLASS(Abstract, Blueprintable, ClassGroup = (Enemy))
class QUILLARK_API UBehaviorFlyingBase : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float AwarenessInterval = 0.5f;
	static constexpr float HeightTraceDepth = 10000.f;

	virtual void UpdateAwareness(float DeltaTime) override;

	// The floor's height straight below Pos (within 10,000 units), on the visibility channel. The
	// enemy's own body is ignored: a line starting inside its capsule would hit it first.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	bool TryGetHeightAtPos(const FVector& Pos, float& OutHeight) const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float GroundHeight = 0.f;

protected:
	float AwarenessTimer = 0.f;
};
