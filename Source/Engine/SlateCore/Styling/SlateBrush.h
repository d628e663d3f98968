#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"
#include "SlateBrush.generated.h"

class UObject;

UENUM(BlueprintType)
namespace ESlateBrushDrawType
{
	enum Type : int
	{
		NoDrawType,
		Box,
		Border,
		Image,
	};
}

/**
 * How to draw a box or an image: the resource (a texture, a render target or a material, or a
 * name alone), the size the image wants, its tint and how it is drawn.
 */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateBrush
{
	GENERATED_BODY()

	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	FName GetResourceName() const { return ResourceName; }
	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(const FVector2D& InImageSize) { ImageSize = InImageSize; }

	// Whether there is anything to draw.
	bool IsSet() const { return DrawAs != ESlateBrushDrawType::NoDrawType; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FVector2D ImageSize = FVector2D(32.f, 32.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FMargin Margin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FSlateColor TintColor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	TEnumAsByte<ESlateBrushDrawType::Type> DrawAs = ESlateBrushDrawType::Image;

	// A resource known by name only (a style's icon); drawn as a box titled with it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FName ResourceName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	UObject* ResourceObject = nullptr;
};
