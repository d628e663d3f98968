#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "WeaponTypes.generated.h"

UENUM(BlueprintType)
enum class EGunType : uint8
{
	UNKNOWN = 0,
	Pistol = 1,
	Rifle = 2,
	Sword = 3,
};

// Which of the player's weapon slots a weapon goes to.
UENUM(BlueprintType)
enum class EWeaponCategory : uint8
{
	MainWeapon = 0,
	MeleeWeapon = 1,
	SuperWeapon = 2,
};

// How the player holds the gun; the player's animation reads it.
UENUM(BlueprintType)
enum class EGunStockType : uint8
{
	None = 0,
	Short = 1,
	Medium = 2,
	Long = 3,
	Low = 4,
};

// The kind of source an upgrade came from.
UENUM(BlueprintType)
enum class EGunUpgradeType : uint8
{
	None = 0,
	Collected = 1,
	Minigame = 2,
	StatBlock = 3,
};

// The group of a weapon's upgrade slots; also the index of the group in UpgradeSlots.
UENUM(BlueprintType)
enum class EGunUpgradeSlotType : uint8
{
	Any = 0,
	_COUNT_ = 1,
	None = 2,
};

// One weapon mod as the HUD and content list it.
USTRUCT(BlueprintType)
struct QUILLARK_API FWeaponMetaModifierData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	FName CodeName;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	EMetaModifierType Type = EMetaModifierType::Artefact;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	FText Description1;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	FText Description2;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	TSoftObjectPtr<UObject> Icon1;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	TSoftObjectPtr<UObject> Icon2;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon")
	bool bIsEnabled = false;
};
