#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFlyingHover.generated.h"

/**
 * Holds a flyer in place within a height band over the floor: it brakes its horizontal drift and
 * eases its vertical speed so that it stops exactly at the band's nearer edge. A floor that drops
 * away by more than the band's top in one sample (a pit, a ledge) is not followed down.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingHover : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float HeightTraceInterval = 0.3f;

	// Takes over the flyer's velocity as it is; no entry sound.
	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FlyingHover")); }

	// The vertical speed after one step towards DesiredHeight from Z: never faster than the
	// speed from which AccelerationZ stops it there.
	float StepVerticalSpeed(float Speed, float Z, float DeltaTime) const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MinFlyingHeight = 300.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MaxFlyingHeight = 1000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MaxSpeedZ = 400.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float AccelerationZ = 400.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float DecelerationXY = 2000.f;

	float GetFloorHeight() const { return FloorHeight; }
	float GetDesiredHeight() const { return DesiredHeight; }

private:
	float HeightTraceTimer = 0.f;
	float FloorHeight = 0.f;
	float DesiredHeight = 0.f;
	float VerticalSpeed = 0.f;
	FVector HorizontalVelocity = FVector::ZeroVector;
};
