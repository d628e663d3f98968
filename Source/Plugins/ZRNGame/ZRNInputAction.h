/*
 * Describes one key binding as plain data that Blueprints can edit and a save can hold, with
 * modifier flags beside the key.
 */
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "ZRNInputAction.generated.h"

// One action binding: the action's name, its key and the key's display name.
USTRUCT(BlueprintType)
struct ZRNGAME_API FZRNInputAction
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString ActionName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FKey Key;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString KeyName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShift = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bCtrl = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bAlt = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bCmd = false;

	// FString's == ignores case, so records whose names differ only in letter case are equal; a
	// differing modifier makes them unequal.
	bool operator==(const FZRNInputAction& Other) const = default;
};
