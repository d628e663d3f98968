#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenMinimapDataActor.generated.h"

// A room's minimap mesh captured at authoring time; room extraction reads it from the room's
// level. It has no part in play: it removes itself when play begins.
UCLASS()
class QUILLARK_API ALevelGenMinimapDataActor : public AActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ClearMinimapData();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<int32> TriIndices;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FVector> VertPos;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FVector> VertNormal;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FColor> VertColor;
};
