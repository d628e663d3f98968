#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Weapons/SpawnArg.h"
#include "WeaponMetaModifierSpawnInfo.generated.h"

// How a weapon mod may be rolled onto a pickup's weapon: its weight, the values it sets, its tags
// and the weapon classes that must not get it. Read from the weapon variations file.
USTRUCT(BlueprintType)
struct QUILLARK_API FWeaponMetaModifierSpawnInfo
{
	GENERATED_BODY()

	// 255 (no kind) when the file names no kind that exists.
	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	EMetaModifierType Type = EMetaModifierType::WeaponMod_Pos_Req;

	// Above 0 for every stored entry.
	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	float SpawnWeight = 0.f;

	// One argument per field of the mod's object, in file order.
	UPROPERTY()
	TArray<FSpawnArg> SpawnArgs;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	TArray<FString> DisabledClasses;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	TSet<FName> ModTags;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	TSet<FName> ModBlockedTags;

	UPROPERTY(BlueprintReadOnly, Category = "Weapon|Mods")
	TSet<FName> ModRequiredTags;
};
