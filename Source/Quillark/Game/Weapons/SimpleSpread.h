#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "SimpleSpread.generated.h"

// A fixed random spread: each shot turns by up to the pitch and yaw limits to either side,
// narrowed while the owner is locked on to a target. The weapon's upgrades add to all three.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USimpleSpread : public UGunFiringRotModifier
{
	GENERATED_BODY()

public:
	virtual FVector2D GetCurrentSpread(bool bIsLockedOn) const override;
	// Draws the pitch first, then the yaw; draws nothing when the lock-on factor is 0.
	virtual void ModifyShootingRot(FRotator& Rot) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float SpreadPitch = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float SpreadYaw = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float AccurateSpreadMultiplier = 1.f;
};
