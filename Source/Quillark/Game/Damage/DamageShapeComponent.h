#pragma once

#include "CoreMinimal.h"
#include "ProceduralMeshComponent.h"
#include "DamageShapeComponent.generated.h"

class APlayerCharacter;
class UDamageShapeType;

// The point of a damage shape closest to one player and the silhouette point nearest to it.
USTRUCT()
struct QUILLARK_API FDamageShapeSplinePoint
{
	GENERATED_BODY()

	FVector Point = FVector::ZeroVector;
	int32 Index = 0;
};

// One slice of a damage shape, at one silhouette point.
USTRUCT()
struct QUILLARK_API FSliceData
{
	GENERATED_BODY()

	// In the component's space.
	UPROPERTY()
	FVector LocalPosition = FVector::ZeroVector;
};

// A shape on the floor that hurts whoever stands in it. It joins the world's damage-shape list
// while it plays; the threat manager warns of it and its sound plays from the points it gives.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDamageShapeComponent : public UProceduralMeshComponent
{
	GENERATED_BODY()

public:
	UDamageShapeComponent();

	// The point kept for Player, or the component's location when none is.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FVector GetClosestPointOnDamageShapeToPlayer(const AActor* Player) const;
	// Where the shape's sound plays for the player: the closest point, and the silhouette points
	// the offset (a fraction of the outline, 0 to 1) away on either side of the nearest one. All
	// three are the component's location without a point kept, a type, a silhouette or slices.
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void GetAudioPoints(APlayerCharacter* PlayerCharacter, float LeftRightPhaseOffset, FVector& OutCentre, FVector& OutLeft, FVector& OutRight) const;
	// The "color" parameter of a dynamic material in slot 0; opaque red otherwise.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FLinearColor GetColor() const;
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void SetShapeScale(FVector InSize) { ShapeScale = InSize; }
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FVector GetShapeScale() const { return ShapeScale; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	UDamageShapeType* Data = nullptr;

	UPROPERTY(Transient)
	TArray<FSliceData> CurSliceDataList;

	UPROPERTY(Transient)
	TMap<AActor*, FDamageShapeSplinePoint> ClosestPointsToPlayers;

private:
	UPROPERTY(Transient)
	FVector ShapeScale = FVector(1.f, 1.f, 1.f);
};
