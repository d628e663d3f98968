#pragma once

#include "CoreMinimal.h"
#include "SlateFontInfo.generated.h"

class UObject;

// A font face and size as widgets name it; nothing is rendered here, so it is only carried.
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateFontInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	UObject* FontObject = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	FName TypefaceFontName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	int32 Size = 24;
};
