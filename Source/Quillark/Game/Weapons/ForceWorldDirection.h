#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "ForceWorldDirection.generated.h"

// While overridden, every shot leaves along a forced rotation (or the forced rotation composed
// with the aim, when relative). The lock-on volley launches its homing shots through one.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UForceWorldDirection : public UGunFiringRotModifier
{
	GENERATED_BODY()

public:
	virtual void ModifyShootingRot(FRotator& Rot) override;

	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void OverrideDir(const FRotator& WorldDirection);

	// The stored rotation stays for the next override.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void UnOverrideDir() { bDirOverridden = false; }

	UFUNCTION(BlueprintPure, Category = "Weapon")
	bool IsDirOverridden() const { return bDirOverridden; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	bool bDirOverridden = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	bool bRelative = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	FRotator WorldDirectionOverride = FRotator::ZeroRotator;
};
