#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "InputCoreTypes.h"
#include "RogueControllerButtonDataTable.generated.h"

class UTexture;

// One gamepad button: the icon the HUD shows for its key.
USTRUCT(BlueprintType)
struct QUILLARK_API FRogueControllerButtonDataTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	FKey ButtonKey;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	UTexture* ControllerButtonIcon = nullptr;
};

// The table of the gamepad's button icons, a row per button.
UCLASS(BlueprintType)
class QUILLARK_API URogueControllerButtonDataTable : public UDataTable
{
	GENERATED_BODY()
};
