/*
 * Holds the start values that UWeaponCommandScript::PreRunScript copies to a runner.
 */
#pragma once

#include "CoreMinimal.h"
#include "CommandScriptParameters.h"
#include "WeaponCommandScriptParameters.generated.h"

// What a weapon's command script is started with: spreads and the target its bullets home on.
UCLASS(BlueprintType)
class QUILLARK_API UWeaponCommandScriptParameters : public UCommandScriptParameters
{
	GENERATED_BODY()

public:
	// Drawn once at the start, turning the script's rotation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FVector2D SpreadOnAimDirection = FVector2D::ZeroVector;

	// Drawn anew for each bullet.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FVector2D SpreadOnBullet = FVector2D::ZeroVector;

	// Null keeps the gun's target. Bullets track it only if it is a scene component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	UObject* HomingTarget = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bIgnoreTransformPitch = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bIgnoreTransformRoll = false;
};
