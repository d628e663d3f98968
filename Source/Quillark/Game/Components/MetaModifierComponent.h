#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "MetaModifierComponent.generated.h"

// A meta-modifier with the numbers characters and their health read from it.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierComponent : public UMetaModifierBaseComponent
{
	GENERATED_BODY()

public:
	// Tells the connection that a number changed.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void NotifyChanged();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementSpeedMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float SprintSpeedMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementAccelerationMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementDecelerationMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float ItemDropRateModifier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float EnemyAltDropGroupChanceModifier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float EnemyKillCoinDropMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float ImpulseScaleOnWeaponFire = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamageChanceOnFireBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamageAmountOnFireBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamagePercentOnFireBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bNoHealing = false;

	// Added to the maximum health.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealthDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bDieFromNextDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bAbsorbAllDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float HealMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FMetaModifierValueData ValueMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float TargetWeakPointDamageMultiplier = 1.f;

	// Hits on targets at or below this share of their health get DamageTargetLowHealthMultiplier.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageTargetLowHealthPercent = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageTargetLowHealthMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ReplaceDamageImpactType = EDamageImpactType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ReplaceDamageImpactTypeWith = EDamageImpactType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float ReplaceDamageImpactTypeProbability = 0.f;
};
