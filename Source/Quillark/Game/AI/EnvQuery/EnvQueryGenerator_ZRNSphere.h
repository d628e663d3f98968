#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvQueryGenerator_ZRNSphere.generated.h"

class UEnvQueryContext;

/**
 * Concentric spheres of points around each centre: PitchesPerSphere rings of elevation between
 * the poles (the poles themselves never), PointsPerPitch yaws a ring, NumberOfSpheres radii from
 * InnerRadius to OuterRadius. Settings that make no sphere make nothing. Point order: ring (top
 * first), yaw, sphere (inner first), centre.
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Sphere"))
class QUILLARK_API UEnvQueryGenerator_ZRNSphere : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_ZRNSphere();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue InnerRadius;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue OuterRadius;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumberOfSpheres;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue PitchesPerSphere;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue PointsPerPitch;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> Center;
};
