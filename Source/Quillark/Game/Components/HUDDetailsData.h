#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"
#include "HUDDetailsData.generated.h"

struct FInteractionArgs;

// What the HUD shows beside an object; the world label lays the merged interaction arguments on it.
USTRUCT(BlueprintType)
struct QUILLARK_API FHUDDetailsData
{
	GENERATED_BODY()

	FHUDDetailsData();
	virtual ~FHUDDetailsData() = default;
	FHUDDetailsData(const FHUDDetailsData&) = default;
	FHUDDetailsData& operator=(const FHUDDetailsData&) = default;

	// Texts and extended data taken where the arguments override or the details are empty, the
	// interaction flags from each mode that is not None, the blocked reasons appended once.
	void ApplyInteractionArgs(const FInteractionArgs& Args);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	uint8 bCanInteract : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	uint8 bCanInteractSecondary : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FText Title;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FText Prompt;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FText PromptSecondary;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FText Description;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FText KeyboardDescription;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	int32 Price = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	TSoftObjectPtr<UObject> Icon;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	TSoftClassPtr<UObject> Widget;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HUD")
	TArray<FText> BlockedInfos;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HUD")
	UObject* ExtendedData = nullptr;
};
