#pragma once

#include "CoreMinimal.h"
#include "MinimapMeshData.generated.h"

// A room's minimap mesh: three indices per triangle into the vertex arrays.
USTRUCT(BlueprintType)
struct QUILLARK_API FMinimapMeshData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<int32> Indices;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<FVector> Pos;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<FVector> Normal;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<FLinearColor> Color;
};
