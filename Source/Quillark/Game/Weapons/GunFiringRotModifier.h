#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "GunFiringRotModifier.generated.h"

// Bends the rotation a shot (before the barrel, once per shot) or each bullet (after the barrel,
// once per bullet) leaves the gun with. The authority lists every modifier in the gun's
// replicated FiringRotModifiers; clients follow that list.
UCLASS(Abstract, ClassGroup = (Weapons))
class QUILLARK_API UGunFiringRotModifier : public UGunComponent
{
	GENERATED_BODY()

public:
	virtual void ModifyShootingRot(FRotator& Rot) {}

	UFUNCTION(BlueprintPure, Category = "Weapon")
	bool IsBeforeBarrel() const { return bBeforeBarrel; }

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	bool bBeforeBarrel = true;
};
