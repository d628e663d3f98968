#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "HitResult.generated.h"

class AActor;
class UPhysicalMaterial;
class UPrimitiveComponent;

/**
 * One hit of a trace, sweep or swept move.
 *  - Time: fraction of the way from TraceStart to TraceEnd (0 for a start-penetrating hit).
 *  - Location: where the query shape's centre was at the hit; ImpactPoint: the contact point
 *    on the hit shape. For line traces the two are equal.
 *  - Normal: for sweeps the way the query shape is pushed back (from the hit surface towards
 *    the shape's centre); ImpactNormal: the hit surface's normal. For a start-penetrating hit
 *    Normal is the direction that moves the query shape out and PenetrationDepth how far.
 *  - bBlockingHit: the query's response to the component is block; false for overlap hits.
 *  - Actor and component are weak: a destroyed one reads null.
 *  - FaceIndex is -1 (shapes are simple; complex queries use them too); PhysMaterial only when
 *    the query asked for it (FCollisionQueryParams::bReturnPhysicalMaterial).
 */
USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	GENERATED_BODY()

	FHitResult()
		: bBlockingHit(false)
		, bStartPenetrating(false)
	{
	}
	explicit FHitResult(float InTime)
		: FHitResult()
	{
		Time = InTime;
	}
	FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLoc, const FVector& HitNorm);

	void Init() { *this = FHitResult(); }
	void Init(FVector Start, FVector End)
	{
		Init();
		TraceStart = Start;
		TraceEnd = End;
	}
	void Reset(float InTime = 1.f, bool bPreserveTraceData = true);

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
	// Distance along the trace, as Time is a fraction of it.
	float GetDistance() const { return Distance; }
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	// The hit's normals flipped and its actor and component set to the other side of the hit.
	static FHitResult GetReversedHit(const FHitResult& Hit);

	UPROPERTY()
	int32 FaceIndex = -1;

	UPROPERTY()
	float Time = 1.f;

	UPROPERTY()
	float Distance = 0.f;

	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	UPROPERTY()
	FVector ImpactPoint = FVector::ZeroVector;

	UPROPERTY()
	FVector Normal = FVector::ZeroVector;

	UPROPERTY()
	FVector ImpactNormal = FVector::ZeroVector;

	UPROPERTY()
	FVector TraceStart = FVector::ZeroVector;

	UPROPERTY()
	FVector TraceEnd = FVector::ZeroVector;

	UPROPERTY()
	float PenetrationDepth = 0.f;

	UPROPERTY()
	int32 Item = -1;

	UPROPERTY()
	uint8 ElementIndex = 0;

	UPROPERTY()
	uint8 bBlockingHit : 1;

	UPROPERTY()
	uint8 bStartPenetrating : 1;

	UPROPERTY()
	TWeakObjectPtr<UPhysicalMaterial> PhysMaterial;

	UPROPERTY()
	TWeakObjectPtr<AActor> Actor;

	UPROPERTY()
	TWeakObjectPtr<UPrimitiveComponent> Component;

	UPROPERTY()
	FName BoneName;

	UPROPERTY()
	FName MyBoneName;
};
