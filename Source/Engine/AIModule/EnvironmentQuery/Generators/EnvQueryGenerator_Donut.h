#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"
#include "EnvQueryGenerator_Donut.generated.h"

class UEnvQueryContext;

// Where an arc faces: along the line between two contexts' first locations, or a context's rotation.
UENUM()
namespace EEnvDirection
{
	enum Type : int
	{
		TwoPoints,
		Rotation,
	};
}

USTRUCT()
struct AIMODULE_API FEnvDirection
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Direction")
	TSubclassOf<UEnvQueryContext> LineFrom;

	UPROPERTY(EditDefaultsOnly, Category = "Direction")
	TSubclassOf<UEnvQueryContext> LineTo;

	UPROPERTY(EditDefaultsOnly, Category = "Direction")
	TSubclassOf<UEnvQueryContext> Rotation;

	UPROPERTY(EditDefaultsOnly, Category = "Direction")
	TEnumAsByte<EEnvDirection::Type> DirMode = EEnvDirection::TwoPoints;
};

/**
 * Rings of points around each centre location: NumberOfRings radii from InnerRadius to
 * OuterRadius, PointsPerRing sections (turning on from ring to ring with the spiral pattern),
 * only within ArcAngle degrees of the arc's bisector when bDefineArc is set; then put down on
 * the world. Settings that make no ring (a radius not above 0, inner beyond outer, no rings or
 * points) make no items.
 */
UCLASS()
class AIMODULE_API UEnvQueryGenerator_Donut : public UEnvQueryGenerator_ProjectedPoints
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_Donut();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	// The yaw (degrees) the arc is centred on: ArcDirection's, or 0 without an arc or a direction.
	float GetArcBisectorAngle(FEnvQueryInstance& QueryInstance) const;
	// Whether a section at TestAngleRad (radians) lies within half of AngleRangeDeg of the
	// bisector; every angle is allowed when bConstrainAngle is off.
	bool IsAngleAllowed(float TestAngleRad, float BisectAngleDeg, float AngleRangeDeg, bool bConstrainAngle) const;

protected:
	// The rings around Centers (each ring point once per centre), put down on the world and stored:
	// binds and reads the settings, makes nothing when they make no ring, and stops adding points
	// at MaxPoints.
	void GenerateRingItems(FEnvQueryInstance& QueryInstance, const TArray<FVector>& Centers, int32 MaxPoints = MAX_int32) const;

public:
	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue InnerRadius = FAIDataProviderFloatValue(300.f);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue OuterRadius = FAIDataProviderFloatValue(1000.f);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumberOfRings = FAIDataProviderIntValue(3);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue PointsPerRing = FAIDataProviderIntValue(8);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FEnvDirection ArcDirection;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue ArcAngle = FAIDataProviderFloatValue(360.f);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	bool bUseSpiralPattern = false;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> Center;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	bool bDefineArc = false;
};
