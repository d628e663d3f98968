/*
 * Lays children out in rows and columns. MeasureTracks finds each track's natural size from the
 * children that occupy just that track; the desired size is the sum of those, and arranging first
 * hands spare space to tracks with a fill coefficient. A child's cell is then the run of tracks it
 * spans, located by summing the tracks before it.
 */
#include "Components/GridPanel.h"

#include "Components/GridSlot.h"
#include "Private/SlotLayout.h"

namespace
{
	// Shares only the space left over, so tracks with equal coefficients may still differ in size:
	// sizes 50 and 100 with fills 1 and 3 in 350 leave 200 and become 100 and 250. Negative or
	// missing coefficients count as 0.
	void DistributeFill(TArray<float>& Tracks, const TArray<float>& Fill, float Allotted)
	{
		float Used = 0.f;
		float FillTotal = 0.f;
		for (int32 Index = 0; Index < Tracks.Num(); ++Index)
		{
			Used += Tracks[Index];
			FillTotal += Fill.IsValidIndex(Index) ? FMath::Max(0.f, Fill[Index]) : 0.f;
		}
		const float Left = Allotted - Used;
		// Tracks are not shrunk: when they overflow or nothing fills, they keep their measured
		// sizes.
		if (FillTotal <= 0.f || Left <= 0.f)
		{
			return;
		}
		for (int32 Index = 0; Index < Tracks.Num(); ++Index)
		{
			Tracks[Index] += Fill.IsValidIndex(Index) ? Left * FMath::Max(0.f, Fill[Index]) / FillTotal : 0.f;
		}
	}

	float SumTracks(const TArray<float>& Tracks, int32 First, int32 Count)
	{
		float Sum = 0.f;
		// A span that runs past the last track is cut off there.
		for (int32 Index = First; Index < First + Count && Index < Tracks.Num(); ++Index)
		{
			Sum += Tracks[Index];
		}
		return Sum;
	}
}

UClass* UGridPanel::GetSlotClass() const
{
	return UGridSlot::StaticClass();
}

UGridSlot* UGridPanel::AddChildToGrid(UWidget* Content, int32 InRow, int32 InColumn)
{
	UGridSlot* GridSlot = Cast<UGridSlot>(AddChild(Content));
	if (GridSlot != nullptr)
	{
		GridSlot->SetRow(InRow);
		GridSlot->SetColumn(InColumn);
	}
	return GridSlot;
}

// Indices outside 0 to MaxCells - 1 are ignored. Growing the array zero-fills the gap, so skipped
// columns take no spare space, but they do count as columns: a fill at index 3 makes at least
// four.
void UGridPanel::SetColumnFill(int32 ColumnIndex, float Coefficient)
{
	if (ColumnIndex >= 0 && ColumnIndex < MaxCells)
	{
		if (ColumnFill.Num() <= ColumnIndex)
		{
			ColumnFill.SetNumZeroed(ColumnIndex + 1);
		}
		ColumnFill[ColumnIndex] = Coefficient;
	}
}

void UGridPanel::SetRowFill(int32 RowIndex, float Coefficient)
{
	if (RowIndex >= 0 && RowIndex < MaxCells)
	{
		if (RowFill.Num() <= RowIndex)
		{
			RowFill.SetNumZeroed(RowIndex + 1);
		}
		RowFill[RowIndex] = Coefficient;
	}
}

void UGridPanel::MeasureTracks(TArray<float>& OutColumns, TArray<float>& OutRows) const
{
	// The counts must be final before the second pass, which indexes the arrays by slot. Column 2
	// with a span of 3 needs 5 columns.
	int32 Columns = FMath::Min(ColumnFill.Num(), MaxCells);
	int32 Rows = FMath::Min(RowFill.Num(), MaxCells);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		if (const UGridSlot* GridSlot = Cast<UGridSlot>(PanelSlot))
		{
			Columns = FMath::Max(Columns, FMath::Min(GridSlot->Column + GridSlot->ColumnSpan, MaxCells));
			Rows = FMath::Max(Rows, FMath::Min(GridSlot->Row + GridSlot->RowSpan, MaxCells));
		}
	}
	OutColumns.SetNumZeroed(Columns);
	OutRows.SetNumZeroed(Rows);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UGridSlot* GridSlot = Cast<UGridSlot>(PanelSlot);
		if (GridSlot == nullptr || GridSlot->Content == nullptr || GridSlot->Column >= MaxCells || GridSlot->Row >= MaxCells)
		{
			continue;
		}
		const FVector2D Desired = ChildDesiredSize(GridSlot->Content) + GridSlot->Padding.GetDesiredSize();
		// A spanning child widens no track, so its cell can be smaller than its desired size.
		if (GridSlot->ColumnSpan == 1)
		{
			OutColumns[GridSlot->Column] = FMath::Max(OutColumns[GridSlot->Column], Desired.X);
		}
		if (GridSlot->RowSpan == 1)
		{
			OutRows[GridSlot->Row] = FMath::Max(OutRows[GridSlot->Row], Desired.Y);
		}
	}
}

FVector2D UGridPanel::LayoutDesiredSize(float LayoutScale) const
{
	TArray<float> Columns;
	TArray<float> Rows;
	MeasureTracks(Columns, Rows);
	return FVector2D(SumTracks(Columns, 0, Columns.Num()), SumTracks(Rows, 0, Rows.Num()));
}

void UGridPanel::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	TArray<float> Columns;
	TArray<float> Rows;
	MeasureTracks(Columns, Rows);
	DistributeFill(Columns, ColumnFill, AllottedGeometry.GetLocalSize().X);
	DistributeFill(Rows, RowFill, AllottedGeometry.GetLocalSize().Y);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UGridSlot* GridSlot = Cast<UGridSlot>(PanelSlot);
		if (GridSlot == nullptr || GridSlot->Content == nullptr || GridSlot->Column >= MaxCells || GridSlot->Row >= MaxCells)
		{
			continue;
		}
		const FVector2D CellOffset(SumTracks(Columns, 0, GridSlot->Column), SumTracks(Rows, 0, GridSlot->Row));
		const FVector2D CellSize(SumTracks(Columns, GridSlot->Column, GridSlot->ColumnSpan), SumTracks(Rows, GridSlot->Row, GridSlot->RowSpan));
		FVector2D Offset;
		FVector2D Size;
		// The offset that comes back is relative to the cell, so CellOffset is added to place the
		// child in the panel.
		UE::UMG::Private::AlignChild(CellSize, ChildDesiredSize(GridSlot->Content), GridSlot->Padding, GridSlot->HorizontalAlignment, GridSlot->VerticalAlignment, Offset, Size);
		ArrangeChild(GridSlot->Content, AllottedGeometry, CellOffset + Offset, Size, Grid, bChildrenMayHit);
	}
}
