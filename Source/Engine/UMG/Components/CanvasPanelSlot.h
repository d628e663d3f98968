#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Widgets/Layout/Anchors.h"
#include "CanvasPanelSlot.generated.h"

/**
 * A canvas child's layout: anchors, offsets (position and size for a point anchor; the distances
 * from the anchors' edges where they stretch) and the alignment (the point of the child put at
 * its position, as fractions of its size).
 */
USTRUCT(BlueprintType)
struct UMG_API FAnchorData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Offsets = FMargin(0.f, 0.f, 100.f, 30.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FAnchors Anchors;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FVector2D Alignment = FVector2D(0.f, 0.f);
};

UCLASS()
class UMG_API UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FAnchorData LayoutData;

	// Sized to the child's desired size instead of the offsets' size.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	bool bAutoSize = false;

	// Higher is drawn later (on top); equal ones in the order added.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 ZOrder = 0;

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetLayout(const FAnchorData& InLayoutData);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FAnchorData GetLayout() const { return LayoutData; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetPosition(FVector2D InPosition);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FVector2D GetPosition() const { return FVector2D(LayoutData.Offsets.Left, LayoutData.Offsets.Top); }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetSize(FVector2D InSize);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FVector2D GetSize() const { return FVector2D(LayoutData.Offsets.Right, LayoutData.Offsets.Bottom); }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetOffsets(FMargin InOffset);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FMargin GetOffsets() const { return LayoutData.Offsets; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetAnchors(FAnchors InAnchors);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FAnchors GetAnchors() const { return LayoutData.Anchors; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetAlignment(FVector2D InAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	FVector2D GetAlignment() const { return LayoutData.Alignment; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetAutoSize(bool InbAutoSize);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	bool GetAutoSize() const { return bAutoSize; }
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetZOrder(int32 InZOrder);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	int32 GetZOrder() const { return ZOrder; }

	// The child's box within a canvas of ParentSize (local units), given its desired size.
	void ComputeLayout(const FVector2D& ParentSize, const FVector2D& DesiredSize, FVector2D& OutPosition, FVector2D& OutSize) const;
};
