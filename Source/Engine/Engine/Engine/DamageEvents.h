#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Templates/SubclassOf.h"
#include "DamageEvents.generated.h"

class UDamageType;

// The generic damage AActor::TakeDamage receives; point and radial events add where and how.
USTRUCT(BlueprintType)
struct ENGINE_API FDamageEvent
{
	GENERATED_BODY()

	FDamageEvent() = default;
	explicit FDamageEvent(TSubclassOf<UDamageType> InDamageTypeClass) : DamageTypeClass(InDamageTypeClass) {}
	virtual ~FDamageEvent() = default;

	UPROPERTY()
	TSubclassOf<UDamageType> DamageTypeClass;

	static const int32 ClassID = 0;
	virtual int32 GetTypeID() const { return ClassID; }
	bool IsOfType(int32 InID) const { return GetTypeID() == InID; }
	// The hit and impulse direction the event stands for.
	virtual void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const;
};

// Damage at one hit.
USTRUCT(BlueprintType)
struct ENGINE_API FPointDamageEvent : public FDamageEvent
{
	GENERATED_BODY()

	FPointDamageEvent() = default;
	FPointDamageEvent(float InDamage, const FHitResult& InHitInfo, const FVector& InShotDirection, TSubclassOf<UDamageType> InDamageTypeClass)
		: FDamageEvent(InDamageTypeClass), Damage(InDamage), ShotDirection(InShotDirection), HitInfo(InHitInfo)
	{
	}

	UPROPERTY()
	float Damage = 0.f;

	UPROPERTY()
	FVector ShotDirection = FVector::ZeroVector;

	UPROPERTY()
	FHitResult HitInfo;

	static const int32 ClassID = 1;
	virtual int32 GetTypeID() const override { return ClassID; }
	virtual void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const override;
};

// How radial damage falls off: full within InnerRadius, none past OuterRadius, between them
// from BaseDamage down to MinimumDamage along (1 - t)^DamageFalloff.
USTRUCT(BlueprintType)
struct ENGINE_API FRadialDamageParams
{
	GENERATED_BODY()

	FRadialDamageParams() = default;
	FRadialDamageParams(float InBaseDamage, float InMinimumDamage, float InInnerRadius, float InOuterRadius, float InDamageFalloff)
		: BaseDamage(InBaseDamage), MinimumDamage(InMinimumDamage), InnerRadius(InInnerRadius), OuterRadius(InOuterRadius), DamageFalloff(InDamageFalloff)
	{
	}

	UPROPERTY()
	float BaseDamage = 0.f;

	UPROPERTY()
	float MinimumDamage = 0.f;

	UPROPERTY()
	float InnerRadius = 0.f;

	UPROPERTY()
	float OuterRadius = 0.f;

	UPROPERTY()
	float DamageFalloff = 1.f;

	float GetMaxRadius() const { return FMath::Max(FMath::Max(InnerRadius, OuterRadius), 0.f); }
	// 1 inside the inner radius, 0 past the outer one.
	float GetDamageScale(float DistanceFromEpicenter) const;
};

// Damage around a point; ComponentHits are the damaged actor's components the blast reached.
USTRUCT(BlueprintType)
struct ENGINE_API FRadialDamageEvent : public FDamageEvent
{
	GENERATED_BODY()

	UPROPERTY()
	FRadialDamageParams Params;

	UPROPERTY()
	FVector Origin = FVector::ZeroVector;

	UPROPERTY()
	TArray<FHitResult> ComponentHits;

	static const int32 ClassID = 2;
	virtual int32 GetTypeID() const override { return ClassID; }
	virtual void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo, FVector& OutImpulseDir) const override;
};
