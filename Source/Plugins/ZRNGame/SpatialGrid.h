#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SpatialGridObject.h"
#include "SpatialGrid.generated.h"

/**
 * A uniform grid of square cells over the XY plane holding boxes (grid objects). When an
 * object's box moves to other cells, its callback hears the cells it left and entered, once per
 * update; a box that keeps its cells reports nothing. Heights are compared after quantisation
 * (height x InvZFilterFidelity, truncated): a change of an object's quantised height range
 * reports all its old cells as left and all its new ones as entered, so whatever a listener
 * counts per cell and height comes back exactly when it leaves. Registering reports every cell
 * as entered and deregistering every cell as left, for the same reason.
 *
 * Steady-state updates allocate nothing: cells are kept once made and the callbacks' lists are
 * the grid's own scratch arrays.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API USpatialGrid : public UActorComponent
{
	GENERATED_BODY()

public:
	// The box from the actor itself: its location.
	USpatialGridObject* RegisterGridObject(AActor* Actor, FSpatialGridCellsChanged OnChanged);
	USpatialGridObject* RegisterGridObject(AActor* Actor, FSpatialGridCellsChanged OnChanged, const FVector& Min, const FVector& Max);
	// The box again from the owner; an object without a live owner keeps its box.
	void UpdateGridObject(USpatialGridObject* Object);
	void UpdateGridObject(USpatialGridObject* Object, const FVector& Min, const FVector& Max);
	// Reports every cell left, then forgets the object; one of another grid is ignored.
	void DeregisterGridObject(USpatialGridObject* Object);

	// The objects listed in a cell (Z ignored); null for a cell nothing ever entered.
	const TArray<USpatialGridObject*>* GetObjectsInCell(const FIntVector& Cell) const;
	float GetInvZFilterFidelity() const { return InvZFilterFidelity; }
	int32 Quantise(float Z) const { return static_cast<int32>(Z * InvZFilterFidelity); }
	int32 GetNumObjects() const { return Objects.Num(); }

	// Edge of a cell in world units.
	UPROPERTY(EditAnywhere, Category = "Grid")
	float CellSize = 2000.f;

	UPROPERTY(EditAnywhere, Category = "Grid")
	float InvZFilterFidelity = 0.002f;

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	FIntVector CellOf(const FVector& Point) const;
	void Place(USpatialGridObject* Object, const FVector& Min, const FVector& Max);
	void AddToCells(USpatialGridObject* Object, const FIntVector& Min, const FIntVector& Max, const FIntVector& SkipMin, const FIntVector& SkipMax, bool bSkip);
	void RemoveFromCells(USpatialGridObject* Object, const FIntVector& Min, const FIntVector& Max, const FIntVector& KeepMin, const FIntVector& KeepMax, bool bKeep);

	UPROPERTY(Transient)
	TArray<USpatialGridObject*> Objects;

	TMap<FIntPoint, TArray<USpatialGridObject*>> Cells;
	// The lists handed to a callback; reused.
	TArray<FIntVector> LeftCells;
	TArray<FIntVector> EnteredCells;
};
