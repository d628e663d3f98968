#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "ProceduralMeshComponent.h"
#include "DamageShapeComponent.generated.h"

class ADamageSpline;
class APlayerCharacter;
class UDamageShapeType;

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

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// A live type with a spline and a material.
	bool HasValidData() const;

	// Fills the player or enemy targets and the blockers the type shares a bit with.
	void GatherTargets();
	// Whether the capsule at Location meets the tube the slices swept since the last step; Point
	// gets the slice point that touched, else the nearest one found.
	bool TestCapsule(const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point) const;
	// Damages a live target the shape touches; with bOncePerTarget, only on its first touch.
	void TestTarget(AActor* Target, bool bOncePerTarget, FDamageShapeSplinePoint& Point);
	void CollideTargets();
	// Every entry of the type's damages list, each a separate application.
	void DealDamageTo(AActor* Target);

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

	void BroadcastBlockerHit(UDamageShapeBlockerComponent* Blocker);

	TArray<TWeakObjectPtr<AActor>> PlayerTargets;
	TArray<TWeakObjectPtr<AActor>> EnemyTargets;
	TArray<TWeakObjectPtr<UDamageShapeBlockerComponent>> BlockerTargets;
	TArray<TWeakObjectPtr<AActor>> PendingDamagedActors;
	TArray<TWeakObjectPtr<UDamageShapeBlockerComponent>> PendingBlockerHits;
	TArray<TPair<TWeakObjectPtr<AActor>, FDamageShapeSplinePoint>> PendingClosestPoints;

	UPROPERTY(Transient)
	FVector ShapeScale = FVector(1.f, 1.f, 1.f);
};
