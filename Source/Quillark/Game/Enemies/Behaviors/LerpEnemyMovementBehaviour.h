#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "LerpEnemyMovementBehaviour.generated.h"

/**
 * A scripted glide along a segment: once the enemy faces the way (when asked to), it is placed
 * along the straight line from the segment's start to its end at a fixed speed, with its
 * collision and gravity off until the glide ends.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULerpEnemyMovementBehaviour : public UBaseEnemyMovementBehaviour
{
	GENERATED_BODY()

public:
	static constexpr float FacingDotThreshold = 0.98f;

	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) override;

	float GetDuration() const { return Duration; }
	float GetElapsedTime() const { return ElapsedTime; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Movement")
	bool bRequireCharacterFacingDirection = true;
	// Units a second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Movement")
	float TravelSpeed = 500.f;

protected:
	virtual void HandleEnter() override;
	virtual void HandleExit() override;

private:
	float ElapsedTime = 0.f;
	float SavedGravityScale = 1.f;
	float Duration = 0.f;
	float InverseDuration = 0.f;
};
