#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LevelGenStreamingFocus.generated.h"

class ALevelGenBaseActor;
class USpatialGridObject;

/**
 * Makes its owner a streaming focus (a camera, a teleport's destination): once added to the
 * streamer, the biome's level-generation actor keeps the rooms around it loaded and shown as it
 * does around a player. The wish to be added survives the end of play; the registration does not.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenStreamingFocus : public UActorComponent
{
	GENERATED_BODY()

public:
	ULevelGenStreamingFocus();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// False when already registered or no level-generation actor takes the focus.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	bool AddToStreamer();
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	bool RemoveFromStreamer();
	// The live registration, not the wish.
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsAddedToStreamer() const;
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	bool AreAllRoomsShown() const;
	// The rooms inside the focus that are not shown yet.
	TArray<int32> GetRoomsNotShown() const;

	// Applies from the next registration on.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void SetPositionDimensionsOverride(FVector Position, FVector Dimensions);
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void ClearPositionDimensionsOverride() { bUsePositionDimensionsOverride = false; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsPositionDimensionsOverrideSet() const { return bUsePositionDimensionsOverride; }

	USpatialGridObject* GetGridObject() const { return ThisGridObject; }

	// The focus box's half size when above 0.
	UPROPERTY(EditAnywhere, Category = "Streaming", meta = (DisableEditOnInstance))
	float ExtentsOverride = 0.f;

	UPROPERTY()
	bool bAddedToStreamer = false;

	UPROPERTY()
	bool bUsePositionDimensionsOverride = false;

	UPROPERTY(Transient)
	ALevelGenBaseActor* ThisLevelGen = nullptr;

	UPROPERTY(Transient)
	USpatialGridObject* ThisGridObject = nullptr;

	UPROPERTY()
	FVector PositionOverride = FVector::ZeroVector;

	UPROPERTY()
	FVector DimensionsOverride = FVector::ZeroVector;

private:
	bool Register();
	bool Deregister();
};
