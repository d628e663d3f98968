#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "PreviewPanelsDataTable.generated.h"

// The settings' preview panels by type (rows of FPreviewPanelsDataTableRow).
UCLASS(BlueprintType)
class QUILLARK_API UPreviewPanelsDataTable : public UDataTable
{
	GENERATED_BODY()
};
