/*
 * Holds the placement of one grid child as editable properties, with setters that also tell the
 * parent panel its layout is out of date. Writing a property directly from C++ stores the value
 * and does nothing more. The defaults put a child in the first cell, spanning one row and one
 * column, with fill alignment both ways.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "GridSlot.generated.h"

// A child of a grid: its cell (row and column, with spans), padding and alignment.
UCLASS()
class UMG_API UGridSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	// Zero-based; SetRow turns a negative value such as -2 into 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 Row = 0;
	// At least 1 when set through SetRowSpan, which stores 1 for 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 RowSpan = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 Column = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 ColumnSpan = 1;

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetRow(int32 InRow);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetRowSpan(int32 InRowSpan);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetColumn(int32 InColumn);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetColumnSpan(int32 InColumnSpan);

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
};
