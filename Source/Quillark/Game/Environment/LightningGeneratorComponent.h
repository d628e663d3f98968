#pragma once

#include "CoreMinimal.h"
#include "Collision/CollisionMesh.h"
#include "Engine/TimerHandle.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "LightningGeneratorComponent.generated.h"

class AActor;
class ULightningGeneratorComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FOnLightningGeneratedSignature, ULightningGeneratorComponent*, GeneratorComp, AActor*, LightningActor, FVector,
	VolumeLocation, FVector, VolumeExtent, float, MaxDuration);

/**
 * Strikes lightning over a generated map while the tower mode is in an active phase. The air
 * above the map is cut into a grid of cells (one row a tick, so the room tests spread over
 * frames); a cell with enough clear height above the rooms is a candidate. At random intervals
 * (shorter in phase 2) a lightning actor strikes a candidate at the right distance ahead of the
 * local player's camera. Both random streams start from seed 0, so every run strikes alike.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULightningGeneratorComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	ULightningGeneratorComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	TSubclassOf<AActor> LightningActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	FVector LightningExtent = FVector(5000.f, 5000.f, 1000.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	int32 MinActivePhase = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float MinPlayerDistance = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float MaxPlayerDistance = 100000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float Phase1MinInterval = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float Phase1MaxInterval = 20.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float Phase2MinInterval = 5.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float Phase2MaxInterval = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float MapHorizontalOffset = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float MapTopOffset = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lightning")
	float MapBottomOffset = 0.f;

	UPROPERTY(BlueprintAssignable, Category = "Lightning")
	FOnLightningGeneratedSignature OnLightningGenerated;

	// A cell a strike may hit: its centre, its middle height, its half sizes and its clear height.
	struct FLightningVolume
	{
		FVector Center = FVector::ZeroVector;
		FVector Extent = FVector::ZeroVector;
	};

	int32 GetPhase() const { return CurrentPhase; }
	bool IsBuildingGrid() const { return bBuildingGrid; }
	bool IsStrikeTimerPending() const;
	const TArray<FLightningVolume>& GetVolumes() const { return Volumes; }
	int32 GetNumRows() const { return NumRows; }
	int32 GetNumColumns() const { return NumColumns; }

private:
	UFUNCTION()
	void SpawnTimer();

	int32 FindPhase() const;
	void ChangePhase(int32 NewPhase);
	void StartGrid();
	void BuildLightningRow();
	void SpawnLightning(float Interval);
	void ClearStrikeTimer();

	int32 CurrentPhase = -1;
	FTimerHandle StrikeTimer;
	bool bBuildingGrid = false;
	int32 RowCounter = 0;
	int32 NumRows = 0;
	int32 NumColumns = 0;
	FVector2D FirstCell = FVector2D::ZeroVector;
	float BandBottom = 0.f;
	float BandTop = 0.f;
	TArray<FLightningVolume> Volumes;
	TArray<FCollisionMesh> RoomMeshes;
	FRandomStream IntervalStream{0};
	FRandomStream CellStream{0};
};
