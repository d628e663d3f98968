#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GridVolume.generated.h"

class UMaterialInterface;
class UStaticMesh;

/**
 * A box of equal cells placed in a level for the wave-function-collapse tool. So far it holds
 * its root and the corner marker assets, which every volume shares.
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

	UStaticMesh* GetCornerMarkerMesh() const { return CornerMarkerMesh; }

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
};
