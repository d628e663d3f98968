// The wave generator's grid volume: cells, corners and the blocks within.
#include "Game/LevelGen/WaveGen/GridVolume.h"

#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/Patterns/PaletteEntry.h"
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/ConstructorHelpers.h"

#include <cmath>

// Divides a box in the actor's local space into equal cells, turns world positions into cells and
// cells into world transforms, and fills cells with block actors made from palette entries. Grid
// and cell size are read afresh by each lookup, but the corner markers follow a change only when
// their transforms are updated again. Spawned actors are held weakly; a replacement takes over its
// predecessor's entry, so one call can still clear them together.
const FString AGridVolume::CornerMatHighlightFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Highlight.M_WaveGen_Corner_Highlight'");
const FString AGridVolume::CornerMatLevelFullname = TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Level.M_WaveGen_Corner_Level'");
const FString AGridVolume::CornerMatSampleFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Sample.M_WaveGen_Corner_Sample'");
const FString AGridVolume::CornerMatVisualizerFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Visualizer.M_WaveGen_Corner_Visualizer'");
const FString AGridVolume::CornerMeshFullname = TEXT("StaticMesh'/Game/Gameplay/LevelGen/WaveGen/SM_WaveGen_Corner.SM_WaveGen_Corner'");
const FIntVector AGridVolume::InvalidCell(-1, -1, -1);

namespace
{
	// Looked up at the first construction only: every volume shares the assets, and a missing
	// one is reported once rather than for each volume.
	struct FGridVolumeAssets
	{
		// Object finders may only run inside a UObject constructor, so the struct is built from
		// the volume's constructor and not at namespace scope.
		ConstructorHelpers::FObjectFinder<UStaticMesh> CornerMesh{*AGridVolume::CornerMeshFullname};
		ConstructorHelpers::FObjectFinder<UMaterialInterface> CornerMatHighlight{*AGridVolume::CornerMatHighlightFullname};
		ConstructorHelpers::FObjectFinder<UMaterialInterface> CornerMatLevel{*AGridVolume::CornerMatLevelFullname};
		ConstructorHelpers::FObjectFinder<UMaterialInterface> CornerMatSample{*AGridVolume::CornerMatSampleFullname};
		ConstructorHelpers::FObjectFinder<UMaterialInterface> CornerMatVisualizer{*AGridVolume::CornerMatVisualizerFullname};
	};
}

AGridVolume::AGridVolume()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	static const FGridVolumeAssets Assets;
	CornerMarkerMesh = Assets.CornerMesh.Object;
	CornerMatHighlight = Assets.CornerMatHighlight.Object;
	CornerMatLevel = Assets.CornerMatLevel.Object;
	CornerMatSample = Assets.CornerMatSample.Object;
	CornerMatVisualizer = Assets.CornerMatVisualizer.Object;
	PrimaryActorTick.bCanEverTick = true;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		// Subobject names must differ within an actor, hence the index; it also ties each marker
		// to its row in the table of UpdateCornerMarkerTrns.
		UStaticMeshComponent* Marker = CreateDefaultSubobject<UStaticMeshComponent>(*FString::Printf(TEXT("Volume Corner Marker %d"), Index));
		Marker->SetupAttachment(GetRootComponent());
		Marker->SetStaticMesh(CornerMarkerMesh);
		VolumeCornerMarkers.Add(Marker);
	}
}

void AGridVolume::OnConstruction(const FTransform& Transform)
{
	Super::OnConstruction(Transform);
	// The scale is held at 1 so that GridCellSize is also a cell's size in the world.
	SetActorScale3D(FVector(1.0, 1.0, 1.0));
	UpdateCornerMarkerTrns();
}

void AGridVolume::Destroyed()
{
	// The blocks are actors of their own and would outlive the volume if they were not destroyed
	// here.
	destroySpawnedActors();
	Super::Destroyed();
}

void AGridVolume::UpdateCornerMarkerTrns()
{
	// E is the corner opposite the origin: 4 x 3 x 2 cells of 100 units give (400, 300, 200). S is
	// a hundredth of the cell size, so a 200-unit cell scales its marker by 2. A transform scales
	// before it rotates, so a marker turned a quarter about Y needs its X and Z factors exchanged.
	const FVector E(GridDimensions.X * GridCellSize.X, GridDimensions.Y * GridCellSize.Y, GridDimensions.Z * GridCellSize.Z);
	const FVector S = GridCellSize * 0.01;
	struct FMarker
	{
		FVector Location;
		FQuat Rotation;
		FVector Scale;
	};
	// Each marker turned to face into the box, its scale permuted to follow the turn.
	const FMarker Markers[8] = {
		{FVector(0, 0, 0), FQuat(0, 0, 0, 1), FVector(S.X, S.Y, S.Z)},
		{FVector(E.X, 0, 0), FQuat(0, -0.7071068, 0, 0.7071067), FVector(S.Z, S.Y, S.X)},
		{FVector(0, E.Y, 0), FQuat(0, 0, -0.7071068, 0.7071067), FVector(S.Y, S.X, S.Z)},
		{FVector(0, 0, E.Z), FQuat(-0.7071068, 0, 0, 0.7071067), FVector(S.X, S.Z, S.Y)},
		{FVector(E.X, E.Y, E.Z), FQuat(0.7070999, -0.7070999, 0, -0.0000001), FVector(S.Y, S.X, S.Z)},
		{FVector(0, E.Y, E.Z), FQuat(0.9999999, 0, 0, -0.0000001), FVector(S.X, S.Y, S.Z)},
		{FVector(E.X, 0, E.Z), FQuat(0, 0.9999999, 0, -0.0000001), FVector(S.X, S.Y, S.Z)},
		{FVector(E.X, E.Y, 0), FQuat(0, 0, 0.9999999, -0.0000001), FVector(S.X, S.Y, S.Z)},
	};
	for (int32 Index = 0; Index < VolumeCornerMarkers.Num() && Index < 8; ++Index)
	{
		if (VolumeCornerMarkers[Index] != nullptr)
		{
			VolumeCornerMarkers[Index]->SetRelativeTransform(FTransform(Markers[Index].Rotation, Markers[Index].Location, Markers[Index].Scale));
		}
	}
}

void AGridVolume::setCornerMarkerMaterial(UMaterialInterface* Material, bool bEnabled)
{
	// One instance is shared by the markers, so the parameter is set once for them together; if
	// none is made they keep their present material.
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, nullptr);
	if (Instance == nullptr)
	{
		return;
	}
	Instance->SetScalarParameterValue(TEXT("bIsVolumeEnabled"), bEnabled ? 1.f : 0.f);
	for (UStaticMeshComponent* Marker : VolumeCornerMarkers)
	{
		if (Marker != nullptr)
		{
			Marker->SetMaterial(0, Instance);
		}
	}
}

// With 4 cells of 100 units on an axis, a local 250 gives cell 2, while -10 gives -1 and 400 gives
// 4, both outside: the lower face belongs to the box, the upper one does not.
FIntVector AGridVolume::GetContainingCell(const FVector& WorldPosition) const
{
	const USceneComponent* Root = GetRootComponent();
	const FVector Local = Root != nullptr ? Root->GetComponentTransform().InverseTransformPosition(WorldPosition) : WorldPosition;
	const double Size[3] = {GridCellSize.X, GridCellSize.Y, GridCellSize.Z};
	const double Position[3] = {Local.X, Local.Y, Local.Z};
	const int32 Dimensions[3] = {GridDimensions.X, GridDimensions.Y, GridDimensions.Z};
	int32 Cell[3] = {0, 0, 0};
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		// Floored, so positions before the origin are outside rather than in cell 0; a cell
		// size that is not positive holds nothing.
		const double Index = Size[Axis] > 0.0 ? std::floor(Position[Axis] / Size[Axis]) : -1.0;
		// Negated so that NaN is refused too, and compared as doubles so that a far position is
		// refused before the cast to int32 could overflow.
		if (!(Index >= 0.0) || Index >= (double)Dimensions[Axis])
		{
			return InvalidCell;
		}
		Cell[Axis] = (int32)Index;
	}
	return FIntVector(Cell[0], Cell[1], Cell[2]);
}

// Cell (2, 0, 0) with 100-unit cells has its local centre at (250, 50, 50); the product applies
// that first and the root's transform second. The cell is not range-checked, so one outside the
// grid lands beyond the box.
FTransform AGridVolume::GetCellCenterTrnAbs(const FIntVector& Cell) const
{
	const FVector Centre((Cell.X + 0.5) * GridCellSize.X, (Cell.Y + 0.5) * GridCellSize.Y, (Cell.Z + 0.5) * GridCellSize.Z);
	const USceneComponent* Root = GetRootComponent();
	return FTransform(Centre) * (Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity);
}

TArray<AActor*> AGridVolume::GetBlocksWithinVolume() const
{
	TArray<AActor*> Blocks;
	for (TActorIterator<AActor> It(GetWorld()); It; ++It)
	{
		const UWaveGenBlock* Block = It->FindComponentByClass<UWaveGenBlock>();
		// The block component's position decides, not the actor's origin.
		if (Block != nullptr && !It->IsActorBeingDestroyed() && IsWithinVolume(Block->GetComponentLocation()))
		{
			Blocks.Add(*It);
		}
	}
	return Blocks;
}

void AGridVolume::spawnBlock(const FIntVector& Cell, const Palette& InPalette, int32 PaletteIndex)
{
	const bool bInGrid = Cell.X >= 0 && Cell.Y >= 0 && Cell.Z >= 0 && Cell.X < GridDimensions.X && Cell.Y < GridDimensions.Y && Cell.Z < GridDimensions.Z;
	if (!bInGrid || PaletteIndex < 0 || PaletteIndex >= (int32)InPalette.entries.size())
	{
		return;
	}
	const PaletteEntry& Entry = InPalette.entries[PaletteIndex];
	// The palette holds its template weakly: if that block is gone since the pattern data was
	// made, the cell stays empty.
	AActor* Template = Entry.blockTemplate.Get();
	if (Entry.id == -1 || Template == nullptr)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Template = Template;
	// Deferred so that the variant and the cell are set before construction runs.
	Parameters.bDeferConstruction = true;
	AActor* Spawned = GetWorld()->SpawnActor<AActor>(Template->GetClass(), FTransform::Identity, Parameters);
	if (Spawned == nullptr)
	{
		return;
	}
	spawnedActors.Add(Spawned);
	if (UWaveGenBlock* Block = Spawned->FindComponentByClass<UWaveGenBlock>())
	{
		// Mirrored and turned entries keep the template of the block they came from, so the
		// orientation copied from it is overwritten here.
		Block->GridMirroringX = Entry.gridMirroringX;
		Block->GridMirroringY = Entry.gridMirroringY;
		Block->GridRotationZ = Entry.gridRotationZ;
		Block->OwnerGridVolume = this;
		Block->setGridVolumeAndCell(this, Cell);
		Spawned->FinishSpawning(FTransform::Identity);
		Block->snapToGrid();
		return;
	}
	Spawned->FinishSpawning(FTransform::Identity);
}

void AGridVolume::replaceSpawnedBlock(AActor* OldActor, AActor* NewActor)
{
	for (TWeakObjectPtr<AActor>& Spawned : spawnedActors)
	{
		// OldActor must still be alive: the entry of a destroyed actor reads as null and no longer
		// matches. That is why replaceBlock calls this before it destroys its target.
		if (Spawned.Get() == OldActor)
		{
			Spawned = NewActor;
		}
	}
}

void AGridVolume::destroySpawnedActors()
{
	// The list is moved out first, so nothing that runs during a Destroy can change the array
	// being walked, and a second call finds it empty.
	TArray<TWeakObjectPtr<AActor>> Spawned = MoveTemp(spawnedActors);
	spawnedActors.Reset();
	for (const TWeakObjectPtr<AActor>& Actor : Spawned)
	{
		if (AActor* Live = Actor.Get())
		{
			Live->Destroy(false, true);
		}
	}
}
