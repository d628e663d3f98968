#pragma once

#include "CoreMinimal.h"
#include "OnlineKeyValuePair.h"
#include "GameActivityParams.generated.h"

// A game activity's parameters as the designer typed them, each value a text.
USTRUCT(BlueprintType)
struct QUILLARK_API FGameActivityParams
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Game Activity")
	TMap<FName, FString> Params;

	// The values as the platform takes them, keyed by the names' text.
	TMap<FString, FVariantData> ToEventParams() const;
	// A number with a fraction is a double, another number a 64-bit integer (a double when it
	// is past that range), "true" and "false" in any case a bool, anything else the text itself.
	static FVariantData ToVariant(const FString& Value);
};
