#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "GameLanguageDataTable.generated.h"

// The languages of the settings' language page (rows of FGameLanguageDataTableRow).
UCLASS(BlueprintType)
class QUILLARK_API UGameLanguageDataTable : public UDataTable
{
	GENERATED_BODY()
};
