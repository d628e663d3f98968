/*
 * Sets up what the weapon tests share: the engine configuration, damage and upgrade classes with
 * fixed numbers, an event recorder, and a game mode and game instance for test worlds. The numbers
 * set in the constructors are what the tests' expected results are worked out from.
 */
#include "WeaponTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/CollisionProfile.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

void LoadWeaponTestConfig()
{
	// The order matters: classes are registered first, then the project directory is set so that
	// the engine configuration is looked up there, and the collision profiles are read from that
	// configuration last.
	ProcessNewlyLoadedUObjects();
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

UTestDamageType::UTestDamageType()
{
	Damage = 40.f;
	Impulse = 1000.f;
	DamageDuration = 1.f;
	MaxDoTStacks = 3;
}

UTestDamageSlotUpgrade::UTestDamageSlotUpgrade()
{
	Upgrades.DamageModifier = 2.f;
}

UTestPiercingSlotUpgrade::UTestPiercingSlotUpgrade()
{
	Upgrades.Piercing = 2;
}

void UUpgradeEventRecorder::Watch(APlayerWeapon* Weapon)
{
	Weapon->OnGunUpgraded.AddDynamic(this, &UUpgradeEventRecorder::Upgraded);
	Weapon->OnGunUpgradeRemoved.AddDynamic(this, &UUpgradeEventRecorder::Removed);
	Weapon->OnTimedUpgradeActivated.AddDynamic(this, &UUpgradeEventRecorder::Activated);
	Weapon->OnTimedUpgradePending.AddDynamic(this, &UUpgradeEventRecorder::Pending);
}

AWeaponTestGameMode::AWeaponTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

UActivitiesManager* UWeaponTestGameInstance::CreateActivitiesManager()
{
	ActivitiesManager = NewObject<UActivitiesManager>(this);
	return ActivitiesManager;
}

void UWeaponTestGameInstance::Init()
{
	// Calls the engine's Init directly, past UCorvainGameInstance, which keeps the game's own
	// start-up out of the tests.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}
