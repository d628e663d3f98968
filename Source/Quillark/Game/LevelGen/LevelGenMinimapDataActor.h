#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenMinimapDataActor.generated.h"

// A finished minimap mesh for the room; it replaces what the minimap volumes give.
UCLASS()
class QUILLARK_API ALevelGenMinimapDataActor : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FVector> VertPos;

	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FVector> VertNormal;

	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FColor> VertColor;

	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<int32> TriIndices;
};
