#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SpatialGridObject.generated.h"

class AActor;
class USpatialGrid;
class USpatialGridObject;

// A grid object's box moved: the cells it left and entered (the cell coordinates' Z is always 0),
// the grid's inverse height fidelity and the box it had before.
DECLARE_DELEGATE_SixParams(FSpatialGridCellsChanged, USpatialGridObject* /*ThisObject*/, const TArray<FIntVector>& /*OldCells*/, const TArray<FIntVector>& /*NewCells*/,
	float /*InvZFilterFidelity*/, const FVector& /*OldAABBMin*/, const FVector& /*OldAABBMax*/);

/**
 * One box in a spatial grid, owned by an actor. The grid lists it in every cell its box
 * overlaps; the cell range is inclusive on both ends.
 */
UCLASS()
class ZRNGAME_API USpatialGridObject : public UObject
{
	GENERATED_BODY()

public:
	AActor* GetOwnerActor() const { return Owner.Get(); }
	const FVector& GetAABBMin() const { return AABBMin; }
	const FVector& GetAABBMax() const { return AABBMax; }
	const FIntVector& GetCellMin() const { return CellMin; }
	const FIntVector& GetCellMax() const { return CellMax; }
	// Still registered in its grid.
	bool IsValidInGrid() const { return bRegistered; }
	// The grid that made it.
	USpatialGrid* GetGrid() const;

private:
	friend class USpatialGrid;

	TWeakObjectPtr<AActor> Owner;
	FSpatialGridCellsChanged OnChanged;
	FVector AABBMin = FVector::ZeroVector;
	FVector AABBMax = FVector::ZeroVector;
	FIntVector CellMin = FIntVector::ZeroValue;
	FIntVector CellMax = FIntVector::ZeroValue;
	// The quantised height range the cells were last reported with.
	int32 QuantisedMinZ = 0;
	int32 QuantisedMaxZ = 0;
	bool bRegistered = false;
};
