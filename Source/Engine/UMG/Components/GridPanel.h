#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "GridPanel.generated.h"

class UGridSlot;

/**
 * Children in cells of rows and columns. A row (column) is as high (wide) as its tallest
 * (widest) single-span child; the space left is shared by the rows' (columns') fill values.
 */
UCLASS()
class UMG_API UGridPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UGridSlot* AddChildToGrid(UWidget* Content, int32 InRow = 0, int32 InColumn = 0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fill Rules")
	TArray<float> ColumnFill;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fill Rules")
	TArray<float> RowFill;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetColumnFill(int32 ColumnIndex, float Coefficient);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetRowFill(int32 RowIndex, float Coefficient);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;

	// Rows and columns past this are not laid out (a content typo must not make millions).
	static constexpr int32 MaxCells = 256;

protected:
	virtual UClass* GetSlotClass() const override;

private:
	void MeasureTracks(TArray<float>& OutColumns, TArray<float>& OutRows) const;
};
