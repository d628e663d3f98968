#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "CoreMinimal.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "ProceduralMeshComponent.h"
#include "DamageShapeComponent.generated.h"

class ADamageSpline;
class APlayerCharacter;
class UDamageShapeType;
class USplineComponent;
struct FDamageShapeUpdate;

// A point on a damage shape and the slice whose segment holds it.
USTRUCT()
struct QUILLARK_API FDamageShapeSplinePoint
{
	GENERATED_BODY()

	// In world space.
	FVector Location = FVector::ZeroVector;
	int32 SliceIndex = 0;
};

// The run-time state of one slice, in the component's space.
USTRUCT()
struct QUILLARK_API FSliceData
{
	GENERATED_BODY()

	FVector Position = FVector::ZeroVector;
	FVector PreviousPosition = FVector::ZeroVector;
	// The segment from this slice to the next is shown, collides and may hit obstacles.
	bool bActive = true;
	float GroundZ = 0.f;
	bool bWallContact = false;
	float WallEffectTimeLeft = 0.f;
	// Kept while it follows the slice.
	UPROPERTY()
	AActor* WallEffect = nullptr;
};

// A shape on the floor that hurts whoever stands in it. It joins the world's damage-shape list
// while it plays; the threat manager warns of it and its sound plays from the points it gives.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDamageShapeComponent : public UProceduralMeshComponent
{
	GENERATED_BODY()

public:
	UDamageShapeComponent();

	// Builds the slices, the mesh section and (with bAllowCollisions) one box a connected slice
	// from the type's spline. A type without spline or material changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void SetData(const UDamageShapeType* InData, bool bAllowCollisions);

	// The closest point on the active segments, or Location itself without any.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FVector ClosestPointToLocation(FVector Location) const;
	// The point kept for Player, or the component's location when none is.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FVector GetClosestPointOnDamageShapeToPlayer(const AActor* Player) const;
	// Where the shape's sound plays for the player: the closest point, and the slices the offset (a
	// fraction of the outline, 0 to 1) away on either side of its slice. All three are the
	// component's location without a point kept or a type; the closest point without slices.
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void GetAudioPoints(APlayerCharacter* PlayerCharacter, float LeftRightPhaseOffset, FVector& OutCentre, FVector& OutLeft, FVector& OutRight) const;
	// The "color" parameter of a dynamic material in slot 0; opaque red otherwise.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FLinearColor GetColor() const;
	// Written to a dynamic material in slot 0 only.
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void SetColor(FLinearColor Color);
	UFUNCTION(BlueprintCallable, Category = "Damage Shape")
	void SetShapeScale(FVector InSize) { ShapeScale = InSize; }
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	FVector GetShapeScale() const { return ShapeScale; }
	// The distance along the spline at its input key: the spline's distance table read backwards,
	// linear between its entries and held at both ends; 0 without a spline or a table.
	UFUNCTION(BlueprintPure, Category = "Damage Shape")
	float SplineConvertInputKeyToDistance(USplineComponent* Spline, float InputKey);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Steps the slices, then rewrites the mesh and tests the targets here or on a worker, whose
	// results land in the next frame.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// A live type with a spline and a material.
	bool HasValidData() const;

	// Moves the slices to the scaled silhouette, lets them follow or climb the ground, smooths
	// them and stops those that run into obstacles.
	void StepSlices(float DeltaTime);
	// Fills the player or enemy targets and the blockers the type shares a bit with, each with
	// its capsule as it is now, and takes the transform, scale and slices the pass will read.
	void GatherTargets();
	// Rewrites the gathered slices' vertices, bounds and boxes (shown once the results are applied).
	void UpdateMesh();
	// Whether the capsule at Location meets the tube the slices swept since the last step; Point
	// gets the slice point that touched, else the nearest one found.
	bool TestCapsule(const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point) const;
	// Damages a live target the shape touches now; with bOncePerTarget, only on its first touch.
	void TestTarget(AActor* Target, bool bOncePerTarget, FDamageShapeSplinePoint& Point);
	// Tests the gathered targets and deals, stores and announces what they hit at once.
	void CollideTargets();
	// Every entry of the type's damages list, each a separate application.
	void DealDamageTo(AActor* Target);
	// Shows the rewritten mesh and boxes, updates overlaps, then deals and announces the hits
	// of a worker's pass (or, in synchronous mode, runs the pass now).
	void ApplyUpdateResults();
	// Completes the last frame's worker pass and applies its results.
	void WaitForAsyncUpdate();
	// The worker pass launched last frame, running or done; none without one.
	const FGraphEventRef& GetUpdateTask() const { return UpdateTask; }

	UPROPERTY(BlueprintAssignable, Category = "Damage Shape")
	DamageShapeBlockerHitSignature OnDamageShapeBlockerHit;

	UPROPERTY(BlueprintReadOnly, Category = "Damage Shape")
	const UDamageShapeType* Data = nullptr;

	UPROPERTY(Transient)
	TArray<FSliceData> CurSliceDataList;

	// Enemies already hit by this shape.
	UPROPERTY(Transient)
	TArray<TWeakObjectPtr<AActor>> CollidedActors;

	UPROPERTY(Transient)
	TMap<AActor*, FDamageShapeSplinePoint> ClosestPointsToPlayers;

protected:
	UFUNCTION()
	void OnBeginShapeOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);

private:
	// Appends the vertices of slice I's two rings and trail at their scaled centres.
	void AppendSliceVertices(const ADamageSpline& Spline, int32 I, TArray<FVector>& Vertices, TArray<FVector>& Normals, TArray<FVector2D>& UVs, TArray<FColor>& Colors) const;
	void StepTracedHalf(float DeltaTime, const ADamageSpline& Spline, const FTransform& Transform, float Lift, float TraceUp, bool bGroundTraces, bool bFollowGround);
	void StepOtherHalf(float DeltaTime, const ADamageSpline& Spline);
	void SmoothAndBlock(float DeltaTime, const FTransform& Transform, bool bBlocking);
	void MoveWallEffect(FSliceData& Slice, float DeltaTime, const FTransform& Transform) const;
	void SpawnWallEffect(FSliceData& Slice, const FTransform& Transform);
	void LaunchAsyncUpdate();
	// Waits for a running worker pass (its results stay for WaitForAsyncUpdate): whatever
	// touches the pass's data from the game thread comes after it.
	void FinishRunningPass() const;
	// Deals, stores and announces the pass's hits from the given entries on.
	void DeliverResults(int32 FromPoint, int32 FromCollided, int32 FromDamaged, int32 FromBlocker);
	void BroadcastBlockerHit(UDamageShapeBlockerComponent* Blocker);

	// The pass's data; the worker's task holds it weakly.
	TSharedPtr<FDamageShapeUpdate, ESPMode::ThreadSafe> Update;
	// The running or finished worker pass of the last frame.
	FGraphEventRef UpdateTask;
	// Which half of the slices traces for the ground this step.
	int32 TraceParity = 0;
	bool bFirstStep = true;

	UPROPERTY(Transient)
	FVector ShapeScale = FVector(1.f, 1.f, 1.f);
};
