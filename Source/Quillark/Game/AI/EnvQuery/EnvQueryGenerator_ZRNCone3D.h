#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvQueryGenerator_ZRNCone3D.generated.h"

class UEnvQueryContext;

/**
 * A ring of NumPoints points Distance from each cone centre actor, Angle degrees off the line
 * towards each target (away from it with ReverseDirection, level with Direction2D), starting at
 * the point tilted upwards. A steeply climbing line gives a narrower, shorter cone (the tilt axis
 * is not normalised). Point order: centre, target, around the ring.
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Cone 3D"))
class QUILLARK_API UEnvQueryGenerator_ZRNCone3D : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_ZRNCone3D();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> ConeCentre;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> ConeTarget;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue Angle;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue Distance;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumPoints;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue ReverseDirection;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue Direction2D;

protected:
	void BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const;
};
