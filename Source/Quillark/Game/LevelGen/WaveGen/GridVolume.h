#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"
#include "GridVolume.generated.h"

class UMaterialInterface;
class UStaticMesh;
class UStaticMeshComponent;
struct Palette;

/**
 * An axis-aligned box of equal cells placed in a level for the wave-function-collapse tool: it
 * maps world positions to cells and cells to world transforms, finds the block actors inside it,
 * spawns blocks into cells (and destroys them with itself), and shows its extent with eight
 * corner markers. Cell (x, y, z) covers the local positions from x * GridCellSize.X up to
 * (x + 1) * GridCellSize.X, and likewise for Y and Z.
 */
UCLASS()
class QUILLARK_API AGridVolume : public AActor
{
	GENERATED_BODY()

public:
	AGridVolume();

	static const FString CornerMatHighlightFullname;
	static const FString CornerMatLevelFullname;
	static const FString CornerMatSampleFullname;
	static const FString CornerMatVisualizerFullname;
	static const FString CornerMeshFullname;
	// No cell.
	static const FIntVector InvalidCell;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Grid")
	FVector GridCellSize = FVector(100.0, 100.0, 100.0);

	// At most 256 a side: a sample's grid is read whole into memory.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Grid", meta = (ClampMin = "0", ClampMax = "256"))
	FIntVector GridDimensions = FIntVector(5, 5, 5);

	// The cell holding a world position, or InvalidCell. Positions less than one cell before the
	// origin are outside (the cell is found by flooring, not truncating toward zero).
	FIntVector GetContainingCell(const FVector& WorldPosition) const;
	bool IsWithinVolume(const FVector& WorldPosition) const { return GetContainingCell(WorldPosition) != InvalidCell; }
	// The world transform of a cell's centre; the cell is not range-checked.
	FTransform GetCellCenterTrnAbs(const FIntVector& Cell) const;
	// Block actors whose block component lies in a cell of this volume, in actor order.
	TArray<AActor*> GetBlocksWithinVolume() const;

	// Spawns the palette entry's block into a cell; skips cells outside the grid, the empty
	// block, a template that is gone and a failed spawn.
	void spawnBlock(const FIntVector& Cell, const Palette& InPalette, int32 PaletteIndex);
	// spawnBlock for every cell of Grid (x fastest), from Origin.
	template <typename FGrid>
	void spawnPattern(const FIntVector& Origin, const Palette& InPalette, const FGrid& Grid)
	{
		for (int32 Z = 0; Z < Grid.size[2]; ++Z)
		{
			for (int32 Y = 0; Y < Grid.size[1]; ++Y)
			{
				for (int32 X = 0; X < Grid.size[0]; ++X)
				{
					spawnBlock(Origin + FIntVector(X, Y, Z), InPalette, Grid.at(X, Y, Z));
				}
			}
		}
	}
	void replaceSpawnedBlock(AActor* OldActor, AActor* NewActor);
	virtual void destroySpawnedActors();

	// A dynamic instance of Material, "bIsVolumeEnabled" 1 or 0, on every corner marker.
	void setCornerMarkerMaterial(UMaterialInterface* Material, bool bEnabled);
	void UpdateCornerMarkerTrns();

	UStaticMesh* GetCornerMarkerMesh() const { return CornerMarkerMesh; }
	const TArray<UStaticMeshComponent*>& GetVolumeCornerMarkers() const { return VolumeCornerMarkers; }
	int32 GetSpawnedActorCount() const { return spawnedActors.Num(); }

	virtual void OnConstruction(const FTransform& Transform) override;
	virtual void Destroyed() override;

protected:
	// Each empty while its asset is missing.
	UPROPERTY()
	UStaticMesh* CornerMarkerMesh = nullptr;

	// Markers of a level in visualisation mode.
	UPROPERTY()
	UMaterialInterface* CornerMatHighlight = nullptr;

	// Markers of a sample.
	UPROPERTY()
	UMaterialInterface* CornerMatSample = nullptr;

	// Markers of a level.
	UPROPERTY()
	UMaterialInterface* CornerMatLevel = nullptr;

	// Markers of a visualiser volume.
	UPROPERTY()
	UMaterialInterface* CornerMatVisualizer = nullptr;

	UPROPERTY()
	TArray<UStaticMeshComponent*> VolumeCornerMarkers;

	// Blocks this volume spawned; destroyed with it.
	TArray<TWeakObjectPtr<AActor>> spawnedActors;
};
