#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "DashSettingsData.generated.h"

class AEffectContainer;
class UCorvainDamageType;
class UGameplayEffect;

// The tuning of one kind of dash: charges and their timing, speed, cooldowns, effects held during
// the dash, invulnerability, end speeds, the wall check, steering, the fluid push, the effect
// containers and the dash particles. The dash component uses one asset at a time.
UCLASS(BlueprintType)
class QUILLARK_API UDashSettingsData : public UDataAsset
{
	GENERATED_BODY()

public:
	// Charges; also the dashes allowed in the air.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Charges")
	int32 ChargeCount = 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Charges")
	float ChargeDurationMin = 0.195f;
	// A dash whose input is held ends at this time.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Charges")
	float ChargeDurationMax = 0.38f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Dash")
	float DashSpeed = 3000.f;
	// After a dash that leaves charges, or with one charge.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Charges")
	float CoolDown = 1.f;
	// After the dash that used the last of several charges.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Charges")
	float CoolDownForMultipleCharges = 3.f;
	// Held on the player for the dash.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Dash")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffects;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Invulnerability")
	bool bInvulnerableDuringDash = true;
	// 0 or less ends the invulnerability with the dash.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Invulnerability")
	float PostDashInvulnerabilityTime = 0.2f;
	// When set, the dash lets only these types hurt instead of making the player invulnerable.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Invulnerability")
	TArray<TSubclassOf<UCorvainDamageType>> ReceivableDamageTypes;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	bool bUseFixedEndSpeed = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	float EndSpeedGround = 600.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	float EndSpeedAir = 600.f;
	// A dash ending in a melee attack takes the melee end speeds, even when cancelled.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	bool bUseFixedEndSpeedToMelee = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	float EndSpeedToMeleeGround = 900.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "End")
	float EndSpeedToMeleeAir = 1500.f;
	// The wall check stops a dash whose real speed along its direction is at most this.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Dash")
	float InterruptMinSpeed = 500.f;
	// Degrees per second towards the movement input; 0 or less: no steering.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Dash")
	float OrientationInterpSpeed = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Fluid")
	float FluidRadius = 120.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Fluid")
	float FluidForceMultiplier = 1.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Effects")
	TSubclassOf<AEffectContainer> StartEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Effects")
	TSubclassOf<AEffectContainer> StopEffect;
	// Only with several charges, when the last one is used.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Effects")
	TSubclassOf<AEffectContainer> ExtendEffect;
	// At the ground under the dash, every second frame.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Effects")
	TSubclassOf<AEffectContainer> GroundEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Particles")
	bool bParticleEffectEnabled = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Particles")
	float ParticleEffectLifeTime = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Particles")
	float ParticleEffectPhaseIn = 0.15f;
	// 0 or less switches the particles off at once.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Particles")
	float ParticleEffectPhaseOut = 0.25f;
};
