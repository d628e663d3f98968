#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvQueryGenerator_SphereArc.generated.h"

class UEnvQueryContext;

/**
 * Fans points out of each sphere centre towards each arc centre: rows of pitch around the
 * direction between them, columns of yaw across MaxDeltaYaw either side, rings of radius
 * (the distance between the centres unless a custom radius range is used). Point order: sphere
 * centre, arc centre, row (lowest pitch first), column (from -MaxDeltaYaw), radius (nearest first).
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Sphere Arc"))
class QUILLARK_API UEnvQueryGenerator_SphereArc : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_SphereArc();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> SphereCentre;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> ArcCentre;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue UseMaxDeltaPitch;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MaxDeltaPitch;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MaxDeltaYaw;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumRows;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumColumns;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue UseCustomRadius;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue CustomRadiusMin;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue CustomRadiusMax;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumRadii;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue UseAbsolutePitchRange;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue AbsolutePitchMin;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue AbsolutePitchMax;

protected:
	void BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const;
};
