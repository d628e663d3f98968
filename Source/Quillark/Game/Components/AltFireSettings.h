#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/SpringRecoilSettings.h"
#include "Templates/SubclassOf.h"
#include "AltFireSettings.generated.h"

class UGameplayEffect;

// How a use of the alternate fire is paid for.
UENUM(BlueprintType)
enum class EAltFireCostTypes : uint8
{
	Cooldown = 0,
	Fuel = 1,
	Ammo = 2,
};

UENUM(BlueprintType)
enum class EFuelState : uint8
{
	Ready = 0,
	Draining = 1,
	Filling = 2,
};

// The settings of the gun's alternate fire in force.
USTRUCT(BlueprintType)
struct QUILLARK_API FAltFireSettings
{
	GENERATED_BODY()

	// Read by the alternate-fire camera modifier.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Camera")
	float CameraFOVOffset = -5.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Camera")
	float CameraDistanceMultiplier = 0.65f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Camera")
	FVector CameraLocationOffset = FVector::ZeroVector;

	// Read by no code: content keeps them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire")
	bool bExitModeWhenUsed = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire")
	bool bAllowEnterDuringCooldown = true;

	// Pushed on the player while the mode is active.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Effects")
	TSubclassOf<UGameplayEffect> AltFireGameplayEffect;

	// Pushed for ExitDuration seconds when the mode ends because the alternate fire was spent.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Effects")
	TSubclassOf<UGameplayEffect> ExitGameplayEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Effects")
	float ExitDuration = 1.f;

	// Pushed while the mode is active and the alternate fire cools down.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Effects")
	TSubclassOf<UGameplayEffect> CooldownGameplayEffect;

	// The change of world speed on entering the mode (-0.5 halves it); 0 slows nothing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	float TimeDilationDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	float TimeDilationIn = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	float TimeDilationOut = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	float TimeDilationStay = 1.f;

	// Seconds after a slow-down ends before another may start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	float TimeDilationCooldown = 10.f;

	// A successful Cooldown or Ammo use ends the running slow-down.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|TimeDilation")
	bool bEndTimeDilationOnFire = false;

	// The kick the gun's physical recoil uses while the mode is active and on cooldown.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Recoil")
	FVector2D RecoilOverride = FVector2D(1.f, 4.f);

	// The spring recoil's settings while the mode is active and on cooldown or alt-firing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Recoil")
	FSpringRecoilSettings RecoilSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	EAltFireCostTypes CostType = EAltFireCostTypes::Cooldown;

	// Seconds after each use (Cooldown).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float Cooldown = 2.f;

	// A full tank (Fuel), drained per second while in use and refilled per second once empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float FuelAmount = 3.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float FuelDrainSpeedPassive = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float FuelDrainSpeedActive = 1.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float FuelFillSpeed = 1.5f;

	// Charges when full (Ammo), refilled per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float MaxAmmo = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire|Cost")
	float AmmoFillSpeed = 0.5f;
};
