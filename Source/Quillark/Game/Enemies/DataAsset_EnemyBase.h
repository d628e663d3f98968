#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Components/HitboxAttack.h"
#include "Game/Components/LocalDamageMultiplier.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Game/Enemies/SpawnVisualComponent.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "DataAsset_EnemyBase.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UDataAsset_EnemyBehaviorBase;
class UEnemyBehaviorBase;

// How an enemy's health and damage grow while two play; without an override the enemy manager's
// factors apply.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyMultiplayerScalingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Multiplayer")
	bool bOverrideDefaultHealthScaling = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Multiplayer")
	float HealthScalingOverride = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Multiplayer")
	bool bOverrideDefaultDamageScaling = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Multiplayer")
	float DamageScalingOverride = 1.f;
};

DECLARE_DYNAMIC_DELEGATE(FEnemyDataAssetChangedSignature);

/**
 * An enemy's settings, applied to the enemy and its controller once, when its components are
 * initialised; the weapon part needs the controller and waits for the possession when there is none
 * yet. The apply operations are events: a content asset may replace each one.
 */
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_EnemyBase : public UDataAsset
{
	GENERATED_BODY()

public:
	// Nothing for a null or dying enemy. Health, spawn visuals, damage multipliers, attacks and
	// particle colours, then the weapons only with a valid controller, then the elite part.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyToEnemy(AEnemyBase* Enemy, AEnemyControllerBase* Controller);
	virtual void ApplyToEnemy_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller);

	// The health component takes the settings once; a later call changes nothing.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyHealthData(AEnemyBase* Enemy);
	virtual void ApplyHealthData_Implementation(AEnemyBase* Enemy);

	// Hands the enemy's spawn visual component the visuals below.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplySpawnVisualData(AEnemyBase* Enemy);
	virtual void ApplySpawnVisualData_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyDamageMultiplierData(AEnemyBase* Enemy);
	virtual void ApplyDamageMultiplierData_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyAttackData(AEnemyBase* Enemy);
	virtual void ApplyAttackData_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyParticleColorData(AEnemyBase* Enemy);
	virtual void ApplyParticleColorData_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyWeaponData(AEnemyBase* Enemy);
	virtual void ApplyWeaponData_Implementation(AEnemyBase* Enemy);

	// Content's own elite step; nothing by default.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyEliteData(AEnemyBase* Enemy);
	virtual void ApplyEliteData_Implementation(AEnemyBase* Enemy) {}

	// Assets change only while they are edited, never in a running game: these do nothing.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void BindOnChange(FEnemyDataAssetChangedSignature Delegate) {}
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void UnbindOnChange(FEnemyDataAssetChangedSignature Delegate) {}

	// Hands a behaviour the settings of a behaviour data asset; nothing without a valid asset.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void ApplySettingsToBehavior(UEnemyBehaviorBase* Behavior, UDataAsset_EnemyBehaviorBase* SettingsDataAsset) const;

	UFUNCTION(BlueprintPure, Category = "Enemy")
	FEnemyMultiplayerScalingSettings GetMultiplayerScalingSettings() const { return MultiplayerScalingSettings; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyHealthSettings HealthSettings;

	// The guns the enemy's weapon manager spawns.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyWeaponSettings WeaponSettings;

	// The melee attacks of the enemy's hitboxes.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyAttackSettings AttackSettings;

	// The ways this enemy can appear.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemySpawnVisualSettings SpawnVisuals;

	// Empty: the enemy keeps the multipliers it was made with.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyLocalDamageMultiplierSettings LocalDamageMultiplierSettings;

	// Read by content only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FColor GlobalParticleColorChanger = FColor(0, 0, 0, 0);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyParticleColorOverrideSettings ParticleColorSettings;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyMultiplayerScalingSettings MultiplayerScalingSettings;
};
