/*
 * Declares a single-child box whose desired width and height can each be fixed or bounded. Every
 * setting is a value paired with a flag, and the value has no effect while its flag is off. The
 * width and height settings are independent of each other, so one axis can be fixed while the
 * other follows the content.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "SizeBox.generated.h"

// Its content at a given width or height, or within minimum and maximum desired sizes.
UCLASS()
class UMG_API USizeBox : public UContentWidget
{
	GENERATED_BODY()

public:
	// The flag, not the value, tells whether a setting is in force, so zero is a real setting: a
	// width override of 0 asks for no width at all, while a cleared flag leaves the width to the
	// content and limits.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_WidthOverride = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_HeightOverride = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MinDesiredWidth = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MinDesiredHeight = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MaxDesiredWidth = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MaxDesiredHeight = false;

	// While its flag is on, this is the desired width as it stands, even outside the minimum and
	// maximum.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float WidthOverride = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float HeightOverride = 0.f;
	// Raises a smaller content width, padding included; with the flag on, 100 turns a content
	// width of 60 into 100.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MinDesiredWidth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MinDesiredHeight = 0.f;
	// Applied after the minimum, so it also caps a minimum larger than itself.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MaxDesiredWidth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MaxDesiredHeight = 0.f;

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetWidthOverride(float InWidthOverride);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetHeightOverride(float InHeightOverride);
	// Only the flag is cleared; WidthOverride keeps its number, and the desired width goes back to
	// the content within any minimum and maximum.
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void ClearWidthOverride() { bOverride_WidthOverride = false; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void ClearHeightOverride() { bOverride_HeightOverride = false; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetMinDesiredWidth(float InMinDesiredWidth);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetMinDesiredHeight(float InMinDesiredHeight);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetMaxDesiredWidth(float InMaxDesiredWidth);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetMaxDesiredHeight(float InMaxDesiredHeight);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;

protected:
	virtual UClass* GetSlotClass() const override;
};
