#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"
#include "DecorationEntry.generated.h"

// A logo the player can put on a photo: its title, picture, tint and, where the picture's own
// size does not fit, the bounds to lay it out by.
USTRUCT(BlueprintType)
struct QUILLARK_API FDecorationEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Decoration")
	FText DecorationTitle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Decoration")
	TSoftObjectPtr<UObject> Decoration;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Decoration")
	FLinearColor Color = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Decoration")
	FVector2D CustomBounds = FVector2D::ZeroVector;
};
