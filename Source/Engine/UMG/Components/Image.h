/*
 * Keeps an image's look in two values, a brush and a colour, that the setters overwrite in place.
 * LayoutDesiredSize takes its size from the brush, and PaintSelf multiplies the brush tint by the
 * colour, so either one can fade or tint the image.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "Image.generated.h"

class UTexture2D;

// A brush at its image size: a texture, render target or material, or a named resource.
UCLASS()
class UMG_API UImage : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush Brush;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ColorAndOpacity = FLinearColor::White;

	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	// Changes alpha alone; a later SetColorAndOpacity replaces it.
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetOpacity(float InOpacity) { ColorAndOpacity.A = InOpacity; }
	// Replaces the whole brush, including a tint or size set earlier.
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrush(const FSlateBrush& InBrush) { Brush = InBrush; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushTintColor(FSlateColor TintColor) { Brush.TintColor = TintColor; }
	// The texture's size becomes the image size when bMatchSize.
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushResourceObject(UObject* ResourceObject) { Brush.SetResourceObject(ResourceObject); }
	// Stored in the brush's ImageSize, so SetBrush or a size-matching SetBrushFromTexture
	// overwrites it.
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetDesiredSizeOverride(FVector2D DesiredSize) { Brush.ImageSize = DesiredSize; }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
};
