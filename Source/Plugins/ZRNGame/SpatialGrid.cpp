/*
 * Files objects under the flat X/Y cells their boxes cover and tells each object's listener which
 * cells it left and entered. Registration fills the cells, updates go through Place, which touches
 * only what changed, and deregistration empties them. LeftCells and EnteredCells are scratch lists
 * shared by all objects and refilled by each change, so their contents hold only for the callback
 * being made. Height picks no cell, but a change in quantised height still counts as a change.
 */
#include "SpatialGrid.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// A box wider than this many cells is cut at its far end: no caller's box comes near it, and a
	// stray one must not walk millions of cells.
	constexpr int32 MaxCellsPerAxis = 256;

	FIntVector ClampedMax(const FIntVector& Min, const FIntVector& Max)
	{
		// Both ends are inclusive, hence the -1: from cell 10 the last one allowed is 265, which
		// makes 256 cells.
		return FIntVector(FMath::Min(Max.X, Min.X + MaxCellsPerAxis - 1), FMath::Min(Max.Y, Min.Y + MaxCellsPerAxis - 1), 0);
	}

	bool IsInRange(int32 X, int32 Y, const FIntVector& Min, const FIntVector& Max)
	{
		return X >= Min.X && X <= Max.X && Y >= Min.Y && Y <= Max.Y;
	}

	FVector OwnerLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

USpatialGridObject* USpatialGrid::RegisterGridObject(AActor* Actor, FSpatialGridCellsChanged OnChanged)
{
	const FVector Location = OwnerLocation(Actor);
	// Registers a box of zero size, so later updates by location alone keep the object a single
	// point.
	return RegisterGridObject(Actor, MoveTemp(OnChanged), Location, Location);
}

USpatialGridObject* USpatialGrid::RegisterGridObject(AActor* Actor, FSpatialGridCellsChanged OnChanged, const FVector& Min, const FVector& Max)
{
	USpatialGridObject* Object = NewObject<USpatialGridObject>(this);
	Object->Owner = Actor;
	Object->OnChanged = MoveTemp(OnChanged);
	Object->bRegistered = true;
	Objects.Add(Object);
	// The corners may come in any order; sorting them here keeps the cell loops from running over
	// an empty range.
	Object->AABBMin = Min.ComponentMin(Max);
	Object->AABBMax = Min.ComponentMax(Max);
	Object->CellMin = CellOf(Object->AABBMin);
	Object->CellMax = ClampedMax(Object->CellMin, CellOf(Object->AABBMax));
	Object->QuantisedMinZ = Quantise(Object->AABBMin.Z);
	Object->QuantisedMaxZ = Quantise(Object->AABBMax.Z);
	// With the last argument false the two zero ranges are ignored; otherwise cell (0, 0) would be
	// skipped.
	AddToCells(Object, Object->CellMin, Object->CellMax, FIntVector::ZeroValue, FIntVector::ZeroValue, false);
	if (Object->OnChanged.IsBound())
	{
		// AddToCells refills only EnteredCells, so without this the listener would get the cells
		// left in some earlier change.
		LeftCells.Reset();
		Object->OnChanged.Execute(Object, LeftCells, EnteredCells, InvZFilterFidelity, Object->AABBMin, Object->AABBMax);
	}
	return Object;
}

void USpatialGrid::UpdateGridObject(USpatialGridObject* Object)
{
	if (Object == nullptr || !Object->bRegistered)
	{
		return;
	}
	const AActor* Owner = Object->Owner.Get();
	// An object whose owner is gone stays in its last cells until it is deregistered.
	if (Owner == nullptr)
	{
		return;
	}
	const FVector Location = OwnerLocation(Owner);
	// Only the size of the stored box is reused: it is centred on the owner's root, so a box from
	// 0 to 100 with the owner at 0 becomes -50 to 50.
	const FVector HalfSize = (Object->AABBMax - Object->AABBMin) * 0.5f;
	Place(Object, Location - HalfSize, Location + HalfSize);
}

void USpatialGrid::UpdateGridObject(USpatialGridObject* Object, const FVector& Min, const FVector& Max)
{
	if (Object != nullptr && Object->bRegistered)
	{
		Place(Object, Min.ComponentMin(Max), Min.ComponentMax(Max));
	}
}

void USpatialGrid::DeregisterGridObject(USpatialGridObject* Object)
{
	if (Object == nullptr || !Object->bRegistered || !Objects.Contains(Object))
	{
		return;
	}
	EnteredCells.Reset();
	RemoveFromCells(Object, Object->CellMin, Object->CellMax, FIntVector::ZeroValue, FIntVector::ZeroValue, false);
	// Cleared before the callback, so that an update or a second deregistration made from inside
	// it returns at once. The delegate is unbound last because the callback still needs it.
	Object->bRegistered = false;
	Objects.RemoveSingle(Object);
	if (Object->OnChanged.IsBound())
	{
		Object->OnChanged.Execute(Object, LeftCells, EnteredCells, InvZFilterFidelity, Object->AABBMin, Object->AABBMax);
	}
	Object->OnChanged.Unbind();
}

const TArray<USpatialGridObject*>* USpatialGrid::GetObjectsInCell(const FIntVector& Cell) const
{
	// Null for a cell no object has entered, an empty array for one that all have left. The
	// pointer leads into the map, so don't keep it across a registration or update, which may add
	// cells and move the arrays.
	return Cells.Find(FIntPoint(Cell.X, Cell.Y));
}

void USpatialGrid::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The owners end with the grid: nothing is reported, every object just stops being valid.
	for (USpatialGridObject* Object : Objects)
	{
		// An update or deregistration that arrives after this finds the flag false and does
		// nothing.
		Object->bRegistered = false;
		Object->OnChanged.Unbind();
	}
	Objects.Reset();
	Cells.Reset();
	Super::EndPlay(EndPlayReason);
}

FIntVector USpatialGrid::CellOf(const FVector& Point) const
{
	const float Size = CellSize > 1.f ? CellSize : 1.f;
	// Far-away or non-finite points land on the grid's last cells instead of overflowing.
	const auto Axis = [Size](float Value) {
		// Floor rather than truncation keeps cells equally wide across zero: with size 100, -50
		// gives cell -1 and 50 gives cell 0. A non-finite result becomes cell 0.
		const float Cell = FMath::FloorToFloat(Value / Size);
		return FMath::IsFinite(Cell) ? static_cast<int32>(FMath::Clamp(Cell, -1.0e6f, 1.0e6f)) : 0;
	};
	return FIntVector(Axis(Point.X), Axis(Point.Y), 0);
}

void USpatialGrid::Place(USpatialGridObject* Object, const FVector& Min, const FVector& Max)
{
	const FVector OldMin = Object->AABBMin;
	const FVector OldMax = Object->AABBMax;
	const FIntVector OldCellMin = Object->CellMin;
	const FIntVector OldCellMax = Object->CellMax;
	const FIntVector NewCellMin = CellOf(Min);
	const FIntVector NewCellMax = ClampedMax(NewCellMin, CellOf(Max));
	const int32 NewLowZ = Quantise(Min.Z);
	const int32 NewHighZ = Quantise(Max.Z);
	// Stored before the early return, so the exact box stays current even when no cell or
	// quantised height changes and the listener hears nothing.
	Object->AABBMin = Min;
	Object->AABBMax = Max;
	const bool bHeightChanged = NewLowZ != Object->QuantisedMinZ || NewHighZ != Object->QuantisedMaxZ;
	if (!bHeightChanged && NewCellMin == OldCellMin && NewCellMax == OldCellMax)
	{
		return;
	}
	Object->CellMin = NewCellMin;
	Object->CellMax = NewCellMax;
	Object->QuantisedMinZ = NewLowZ;
	Object->QuantisedMaxZ = NewHighZ;
	// With the same heights only the cells outside the overlap change; otherwise all of them.
	const bool bKeepOverlap = !bHeightChanged;
	// Moving from X cells 0..2 to 1..3 in the same rows leaves column 0 and enters column 3. If
	// the quantised height changed as well, all three old columns are reported as left and all
	// three new ones as entered.
	RemoveFromCells(Object, OldCellMin, OldCellMax, NewCellMin, NewCellMax, bKeepOverlap);
	AddToCells(Object, NewCellMin, NewCellMax, OldCellMin, OldCellMax, bKeepOverlap);
	if (Object->OnChanged.IsBound())
	{
		Object->OnChanged.Execute(Object, LeftCells, EnteredCells, InvZFilterFidelity, OldMin, OldMax);
	}
}

void USpatialGrid::AddToCells(USpatialGridObject* Object, const FIntVector& Min, const FIntVector& Max, const FIntVector& SkipMin, const FIntVector& SkipMax, bool bSkip)
{
	EnteredCells.Reset();
	for (int32 X = Min.X; X <= Max.X; ++X)
	{
		for (int32 Y = Min.Y; Y <= Max.Y; ++Y)
		{
			if (bSkip && IsInRange(X, Y, SkipMin, SkipMax))
			{
				continue;
			}
			// Add doesn't look for duplicates; skipping the cells the object already occupies is
			// what keeps it in each cell once.
			Cells.FindOrAdd(FIntPoint(X, Y)).Add(Object);
			EnteredCells.Add(FIntVector(X, Y, 0));
		}
	}
}

void USpatialGrid::RemoveFromCells(USpatialGridObject* Object, const FIntVector& Min, const FIntVector& Max, const FIntVector& KeepMin, const FIntVector& KeepMax, bool bKeep)
{
	LeftCells.Reset();
	for (int32 X = Min.X; X <= Max.X; ++X)
	{
		for (int32 Y = Min.Y; Y <= Max.Y; ++Y)
		{
			if (bKeep && IsInRange(X, Y, KeepMin, KeepMax))
			{
				continue;
			}
			if (TArray<USpatialGridObject*>* Cell = Cells.Find(FIntPoint(X, Y)))
			{
				// Keeps its capacity: the next object to enter allocates nothing.
				Cell->RemoveSingleSwap(Object, false);
			}
			LeftCells.Add(FIntVector(X, Y, 0));
		}
	}
}
