/*
 * Names the marker mesh and the four marker materials by object path and loads them when a volume
 * is constructed. The first constructor call fills one static set of finders, and each volume then
 * copies its pointers from that set.
 */
#include "Game/LevelGen/WaveGen/GridVolume.h"

#include "Components/SceneComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "UObject/ConstructorHelpers.h"

// Each path holds the asset's class, package and object name, so moving or renaming an asset means
// changing its path here.
const FString AGridVolume::CornerMatHighlightFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Highlight.M_WaveGen_Corner_Highlight'");
const FString AGridVolume::CornerMatLevelFullname = TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Level.M_WaveGen_Corner_Level'");
const FString AGridVolume::CornerMatSampleFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Sample.M_WaveGen_Corner_Sample'");
const FString AGridVolume::CornerMatVisualizerFullname =
	TEXT("MaterialInstanceConstant'/Game/Gameplay/LevelGen/WaveGen/M_WaveGen_Corner_Visualizer.M_WaveGen_Corner_Visualizer'");
const FString AGridVolume::CornerMeshFullname = TEXT("StaticMesh'/Game/Gameplay/LevelGen/WaveGen/SM_WaveGen_Corner.SM_WaveGen_Corner'");

namespace
{
	// Looked up at the first construction only: every volume shares the assets, and a missing
	// one is reported once rather than for each volume.
	struct FGridVolumeAssets
	{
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
	// A function-local static, because Unreal allows ConstructorHelpers finders to run only inside
	// a constructor; at namespace scope they would run too early.
	static const FGridVolumeAssets Assets;
	// Object is null when the asset was not found, and the member is then null too. The members
	// are UPROPERTY fields, so the garbage collector sees these references.
	CornerMarkerMesh = Assets.CornerMesh.Object;
	CornerMatHighlight = Assets.CornerMatHighlight.Object;
	CornerMatLevel = Assets.CornerMatLevel.Object;
	CornerMatSample = Assets.CornerMatSample.Object;
	CornerMatVisualizer = Assets.CornerMatVisualizer.Object;
}
