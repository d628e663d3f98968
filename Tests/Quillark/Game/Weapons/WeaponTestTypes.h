#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/WeaponClip.h"
#include "GameFramework/GameMode.h"
#include "UI/HUDLabelWidget.h"
#include "WeaponTestTypes.generated.h"

class UActivitiesManager;

// The project's engine configuration (collision profiles) for worlds with player characters.
void LoadWeaponTestConfig();

// A player gun that records what its events were asked: "Start:<seed>", "Stop",
// "Reload:<immediate>:<percentage>".
// A clip class that gives none of the clip's answers of its own.
UCLASS()
class UWeaponTestBareClip : public UWeaponClip
{
	GENERATED_BODY()
};

UCLASS()
class ARecordingGun : public APlayerGun
{
	GENERATED_BODY()

public:
	virtual void StartFiring_Implementation() override { Calls.Add(FString::Printf(TEXT("Start:%d"), RndSeed)); }
	virtual void StopFiring_Implementation() override { Calls.Add(TEXT("Stop")); }
	virtual void StartReloading_Implementation(bool bImmediate, float Percentage) override
	{
		Calls.Add(FString::Printf(TEXT("Reload:%d:%g"), bImmediate ? 1 : 0, Percentage));
	}

	using APlayerWeapon::NotifyBulletFired;
	using APlayerWeapon::GetModsOfTypes;
	using APlayerWeapon::GetModifierNames;
	using APlayerWeapon::GetModifierNamesOfTypes;
	using APlayerWeapon::HasAnyModifiers;
	using APlayerWeapon::OnRep_HasBeenRerolled;

	TArray<FString> Calls;
};

// A gun part with a chosen damage factor that may hold the gun back.
// A weapon's own kind of mod, with defaults of its own.
UCLASS()
class UTestTunedMod : public UMetaModifierComponent
{
	GENERATED_BODY()

public:
	UTestTunedMod() { MovementSpeedMultiplier = 2.f; }
};

UCLASS()
class UTestGunPart : public UGunComponent
{
	GENERATED_BODY()

public:
	virtual float GetDamageMultiplier() const override { return DamageFactor; }
	virtual bool CheckIfReadyToFire_Implementation() override { return bReady; }

	float DamageFactor = 1.f;
	bool bReady = true;
};

// Damage 40, impulse 1000, one second of damage over time.
UCLASS()
class UTestDamageType : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UTestDamageType();
};

UCLASS()
class UTestSubDamageType : public UTestDamageType
{
	GENERATED_BODY()
};

UCLASS()
class UTestOtherDamageType : public UCorvainDamageType
{
	GENERATED_BODY()
};

// A slot upgrade for any slot that doubles damage.
UCLASS()
class UTestDamageSlotUpgrade : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UTestDamageSlotUpgrade();
};

// A slot upgrade for any slot that adds two piercings.
UCLASS()
class UTestPiercingSlotUpgrade : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UTestPiercingSlotUpgrade();
};

// Counts a weapon's upgrade events.
UCLASS()
class UUpgradeEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(APlayerWeapon* Weapon);

	UFUNCTION()
	void Upgraded(APlayerWeapon* Gun) { ++UpgradedCount; }
	UFUNCTION()
	void Removed(APlayerWeapon* Gun, TSubclassOf<UGunSlotUpgrade> GunSlotUpgradeClass) { RemovedClasses.Add(GunSlotUpgradeClass); }
	UFUNCTION()
	void Activated(const FTimedGunUpgrades& Upgrade) { Activations.Add(Upgrade.Duration); }
	UFUNCTION()
	void Pending(const FTimedGunUpgrades& Upgrade) { Pendings.Add(Upgrade.Duration); }

	int32 UpgradedCount = 0;
	TArray<TSubclassOf<UGunSlotUpgrade>> RemovedClasses;
	TArray<float> Activations;
	TArray<float> Pendings;
};

// A label content counting how often its label filled it.
UCLASS()
class UCountingLabelWidget : public UHUDLabelWidget
{
	GENERATED_BODY()

public:
	virtual void SetupLabel(const FHUDDetailsData& Details) override { ++Setups; }

	int32 Setups = 0;
};

// An engine match with the game's game state, player state and controller and the player
// character as every player's pawn.
UCLASS()
class AWeaponTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AWeaponTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UWeaponTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
	// The activities manager the game's start-up would make, for a test that counts trophies.
	UActivitiesManager* CreateActivitiesManager();
};

// A recording gun of its own class name, which the variations fixture does not list.
UCLASS()
class AVariedRecordingGun : public ARecordingGun
{
	GENERATED_BODY()
};

// A melee weapon with nothing of its own: the player weapon's persistent data is all it carries.
UCLASS()
class ARecordingMelee : public AMeleeWeaponBase
{
	GENERATED_BODY()
};
