#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "PlayerInitialSetupData.generated.h"

// What the owner of a character tells the other machines once its save game is at hand: that the
// character is set up there, and the suit its user chose.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerInitialSetupData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Player")
	bool bInitialSetupReady = false;

	UPROPERTY(BlueprintReadOnly, Category = "Player")
	ESuitType SelectedSuitType = ESuitType::None;
};
