#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/GridGen/GridGenGeneratorSettings.h"
#include "GridGenLevelGenActor.generated.h"

// Lays out a level on a grid for designers; the game itself never calls it.
UCLASS()
class QUILLARK_API AGridGenLevelGenActor : public AActor
{
	GENERATED_BODY()

public:
	// The world transforms of a grid level's floor pieces and of its wall pieces along X and
	// along Y, drawn from Rnd (a copy, so the caller's stream does not move). No layout is made
	// yet: the three lists come back empty.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void GenerateLevel(FRandomStream Rnd, const FGridGenGeneratorSettings& Settings, TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX,
		TArray<FTransform>& OutWallY);
};
