#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "HAL/CriticalSection.h"
#include "ArcThrowIndicatorComponent.generated.h"

class UMaterialInterface;
class UStaticMesh;
class UStaticMeshComponent;

// A mesh shown where a predicted throw ends.
USTRUCT(BlueprintType)
struct QUILLARK_API FArcHitIndicatorData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	bool bShowIndicator = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	UStaticMesh* IndicatorMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	UMaterialInterface* IndicatorMaterial = nullptr;
	// Applied in the mesh's own frame when it is not the identity.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	FTransform IndicatorTransform;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	bool bRotateToImpactNormal = false;
};

/**
 * The predicted flight of a throw as a chain of stretched cylinders, bouncing off what it hits,
 * with meshes marking its end. The prediction (one engine path prediction per bounce) runs on a
 * pool thread and a game-thread task places the meshes; one lock covers the whole calculation
 * and the whole placement, so no mesh is placed from a half-written path, and at most one
 * calculation is in flight (a new one, and the end of play, wait for the last). The game thread
 * changes no collision while a calculation runs.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UArcThrowIndicatorComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UArcThrowIndicatorComponent();

	// A throw that never bounces: one prediction, ended by its first hit.
	UFUNCTION(BlueprintCallable, Category = "Arc")
	void Update(FVector Start, FVector InitialVelocity, float ArcTime, float ProjectileRadius, float GravityOverride);
	// Bounciness is the share of its speed a bounce keeps; a gravity of 0 is the world's. A hit on
	// an actor of one of StopOnImpactClasses ends the path there.
	UFUNCTION(BlueprintCallable, Category = "Arc")
	void UpdateWithBounce(FVector Start, FVector InitialVelocity, const TArray<UClass*>& StopOnImpactClasses, float ArcTime, int32 MaxBounces, float Bounciness,
		float ProjectileRadius, float GravityOverride);
	// Hiding hides every cylinder; showing leaves them to the next placement.
	UFUNCTION(BlueprintCallable, Category = "Arc")
	void SetArcVisibility(bool bArcVisible);
	UFUNCTION(BlueprintPure, Category = "Arc")
	const TArray<UStaticMeshComponent*>& GetCylinders() const { return Cylinders; }
	UFUNCTION(BlueprintPure, Category = "Arc")
	FVector GetImpactPoint() const { return ImpactPoint; }

	const TArray<UStaticMeshComponent*>& GetArcHitMeshes() const { return ArcHitMeshes; }
	// The path as last placed; under the lock.
	TArray<FVector> GetPoints();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	float Radius = 5.f;
	// Points of the path: one cylinder for each two in a row.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	int32 NumPoints = 16;
	// Its length runs along its Z axis.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	UStaticMesh* StaticMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	UMaterialInterface* Material = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arc")
	TArray<FArcHitIndicatorData> ArcHitIndicators;

protected:
	// Pool thread, under the lock: the path, then the task that places it.
	void CalculateArcPoints(FVector Start, FVector InitialVelocity, TArray<UClass*> StopOnImpactClasses, float ArcTime, int32 MaxBounces, float Bounciness,
		float ProjectileRadius, float GravityOverride);
	// Game thread, under the lock.
	void UpdateArcGraphics(const FHitResult& Hit);
	void WaitForCalculation();

	UPROPERTY(Transient)
	TArray<FVector> Points;
	UPROPERTY(Transient)
	TArray<UStaticMeshComponent*> Cylinders;
	UPROPERTY(Transient)
	TArray<UStaticMeshComponent*> ArcHitMeshes;
	UPROPERTY(Transient)
	FVector ImpactPoint = FVector::ZeroVector;

private:
	static void CalculateArcPointsTask(TWeakObjectPtr<UArcThrowIndicatorComponent> Component, FVector Start, FVector InitialVelocity, TArray<UClass*> StopOnImpactClasses,
		float ArcTime, int32 MaxBounces, float Bounciness, float ProjectileRadius, float GravityOverride);
	static void ApplyArcPoints(TWeakObjectPtr<UArcThrowIndicatorComponent> Component, FHitResult Hit);
	UStaticMeshComponent* MakeMesh(const FString& Name, UStaticMesh* Mesh);
	void PlaceCylinders();
	void PlaceHitMeshes(const FHitResult& Hit);

	FCriticalSection PointsLock;
	FGraphEventRef Calculation;
	// The ArcHitIndicators entry of each hit mesh: an entry without a mesh has none.
	TArray<int32> ArcHitMeshEntries;
};
