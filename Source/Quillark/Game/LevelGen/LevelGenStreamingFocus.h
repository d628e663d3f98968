#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LevelGenStreamingFocus.generated.h"

// A point the room streaming keeps the rooms around loaded and shown for (a player). While
// registered its streaming box follows the owner, unless a position and size override it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenStreamingFocus : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsAddedToStreamer() const { return bAddedToStreamer; }

	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void SetPositionDimensionsOverride(const FVector& Position, const FVector& Dimensions);

	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void AddToStreamer();

	// Also drops the override, so the next registration follows the owner again.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void RemoveFromStreamer();

	// The box the streaming keeps shown: the override's, else around the owner.
	FBox GetStreamingBox() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Streaming")
	FVector Dimensions = FVector(5000.f, 5000.f, 5000.f);

private:
	bool bAddedToStreamer = false;
	bool bOverride = false;
	FVector OverridePosition = FVector::ZeroVector;
	FVector OverrideDimensions = FVector::ZeroVector;
};
