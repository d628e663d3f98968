#pragma once

#include "CoreMinimal.h"
#include "SKURegion.h"
#include "Engine/DataTable.h"
#include "LanguageCodesDataTable.generated.h"

// One language of the options menu, its row named after the subtitle mode that selects it.
USTRUCT(BlueprintType)
struct QUILLARK_API FLanguageCodesDataTableRow : public FTableRowBase
{
	GENERATED_BODY()

	// The language's name in the options menu.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Language")
	FText OptionText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Language")
	FText PreviewText;

	// The code the subtitle and audio data of the language are stored under.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Language")
	FString LanguageCode;

	// Whether the language has voice-over.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Language")
	bool bAudio = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Language")
	ESKURegion SubtitleRegion = ESKURegion::Europe;
};

// The table of the game's languages; the game instance holds one.
UCLASS(BlueprintType)
class QUILLARK_API ULanguageCodesDataTable : public UDataTable
{
	GENERATED_BODY()
};
