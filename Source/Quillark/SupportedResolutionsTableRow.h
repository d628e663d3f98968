#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "SupportedResolutionsTableRow.generated.h"

// One aspect ratio of the display settings and the resolutions offered for it (ascending).
USTRUCT(BlueprintType)
struct QUILLARK_API FSupportedResolutionsTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Display")
	FText AspectRatioText;

	// Width over height.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Display")
	float AspectRatioValue = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Display")
	TArray<FIntPoint> Resolutions;
};
