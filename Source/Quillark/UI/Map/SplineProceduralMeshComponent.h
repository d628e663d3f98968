#pragma once

#include "CoreMinimal.h"
#include "ProceduralMeshComponent.h"
#include "UI/Map/SplineMeshControlPoint.h"
#include "SplineProceduralMeshComponent.generated.h"

class UMaterialInterface;

/*
 * A tube along a polyline (a map's path): one section a segment, each a ring of PolyCount
 * vertices at either end. While active it rebuilds every segment each tick from the points,
 * updating sections in place; a shorter polyline hides the sections past its end.
 */
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class QUILLARK_API USplineProceduralMeshComponent : public UProceduralMeshComponent
{
	GENERATED_BODY()

public:
	explicit USplineProceduralMeshComponent(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintCallable, Category = "Spline")
	void SetPoints(const TArray<FVector>& Points, FVector FirstPointUpVector);
	UFUNCTION(BlueprintCallable, Category = "Spline")
	void SetMeshActive(bool Active);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	const TArray<FSplineMeshControlPoint>& GetControlPoints() const { return ControlPoints; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spline")
	UMaterialInterface* Material = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spline")
	bool UseWorldCoordinates = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spline")
	bool HandleCollisions = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spline")
	int32 PolyCount = 4;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Spline")
	float Radius = 20.f;

protected:
	void CalculateVerticesForControlPoint(const FSplineMeshControlPoint& Point, float V, TArray<FVector>& Vertices, TArray<FVector>& Normals, TArray<FVector2D>& UVs) const;
	void UpdateSection(int32 From, int32 To);
	void UpdateMesh();
	void ClearMesh() { ClearAllMeshSections(); }

private:
	TArray<FSplineMeshControlPoint> ControlPoints;
};
