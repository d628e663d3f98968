#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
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
	// Nothing for a null or dying enemy; the weapon data only with a valid controller.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyToEnemy(AEnemyBase* Enemy, AEnemyControllerBase* Controller);
	virtual void ApplyToEnemy_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller);

	// Hands the enemy's spawn visual component the visuals below.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplySpawnVisualData(AEnemyBase* Enemy);
	virtual void ApplySpawnVisualData_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void ApplyWeaponData(AEnemyBase* Enemy);
	virtual void ApplyWeaponData_Implementation(AEnemyBase* Enemy);

	// Hands a behaviour the settings of a behaviour data asset; nothing without a valid asset.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void ApplySettingsToBehavior(UEnemyBehaviorBase* Behavior, UDataAsset_EnemyBehaviorBase* SettingsDataAsset) const;

	UFUNCTION(BlueprintPure, Category = "Enemy")
	FEnemyMultiplayerScalingSettings GetMultiplayerScalingSettings() const { return MultiplayerScalingSettings; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyMultiplayerScalingSettings MultiplayerScalingSettings;

	// The ways this enemy can appear.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemySpawnVisualSettings SpawnVisuals;

	// The guns the enemy's weapon manager spawns.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyWeaponSettings WeaponSettings;
};
