/*
 * Hands each part of an enemy's settings to the component that keeps it. ApplyToEnemy runs the
 * parts in a fixed order and ends with the elite asset. Each part is an event that can also be
 * called by itself, so each checks the enemy again instead of relying on ApplyToEnemy.
 */
#include "Game/Enemies/DataAsset_EnemyBase.h"

#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

void UDataAsset_EnemyBase::ApplyToEnemy_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller)
{
	if (!IsValid(Enemy) || Enemy->IsActorBeingDestroyed())
	{
		return;
	}
	ApplyHealthData(Enemy);
	ApplySpawnVisualData(Enemy);
	ApplyDamageMultiplierData(Enemy);
	ApplyAttackData(Enemy);
	ApplyParticleColorData(Enemy);
	// The controller only decides whether this step runs; it is not passed on. An enemy set up
	// without one needs a later ApplyWeaponData call to get its weapons.
	if (IsValid(Controller))
	{
		ApplyWeaponData(Enemy);
	}
	UDataAsset_EliteEnemyBase* Elite = Enemy->EliteDataAsset;
	// Last because the elite asset builds on the steps above: it changes the maximum health they
	// set and heals to it, and its particle colours must come after the base ones. An enemy marked
	// elite but without a valid asset keeps the base settings.
	if (Enemy->IsElite() && IsValid(Elite))
	{
		Elite->ApplyToEnemy(Enemy);
	}
}

void UDataAsset_EnemyBase::ApplyHealthData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->GetHealthComponent()->ApplyHealthSettings(HealthSettings, false);
	}
}

void UDataAsset_EnemyBase::ApplyDamageMultiplierData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->GetDamageMultiplierManagerComponent()->ApplySettings(LocalDamageMultiplierSettings);
	}
}

void UDataAsset_EnemyBase::ApplyAttackData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->GetHitboxManagerComponent()->ApplyAttackSettings(AttackSettings);
	}
}

void UDataAsset_EnemyBase::ApplyParticleColorData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->SetParticleColors(ParticleColorSettings);
	}
}

void UDataAsset_EnemyBase::ApplySpawnVisualData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->GetSpawnVisualComponent()->AddSpawnVisuals(SpawnVisuals.SpawnVisuals);
	}
}

void UDataAsset_EnemyBase::ApplyWeaponData_Implementation(AEnemyBase* Enemy)
{
	if (IsValid(Enemy))
	{
		Enemy->GetWeaponManagerComponent()->ApplyWeaponSettings(WeaponSettings);
	}
}

void UDataAsset_EnemyBase::ApplySettingsToBehavior(UEnemyBehaviorBase* Behavior, UDataAsset_EnemyBehaviorBase* SettingsDataAsset) const
{
	// Only the asset is checked. Behavior is passed on as it came, so a null one reaches
	// ApplyToBehavior.
	if (IsValid(SettingsDataAsset))
	{
		SettingsDataAsset->ApplyToBehavior(Behavior);
	}
}
