#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvQueryGenerator_CameraArc.generated.h"

class UEnvQueryContext;

/**
 * Lays points inside each player's camera view around the player: rings of radius, a fan of
 * yaws across the field of view less 10 degrees (more yaws on each farther ring with
 * NumExtraYawAnglesPerSuccessiveRadius), rows of pitch. Point order: player, radius (nearest
 * first), yaw (from the left edge), pitch (lowest first).
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Camera Arc"))
class QUILLARK_API UEnvQueryGenerator_CameraArc : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_CameraArc();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	// From now on the four ranges are read from these values instead of the settings (same clamps);
	// nothing switches the override off again.
	void OverrideValues(float InMinRadialDistance, float InMaxRadialDistance, float InMinPitchAngle, float InMaxPitchAngle);

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> PlayerActor;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MinPitchAngle;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MaxPitchAngle;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumPitchAngles;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MinRadialDistance;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MaxRadialDistance;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumRadialDistances;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue BaseNumYawAngles;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumExtraYawAnglesPerSuccessiveRadius;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue Use2DRadialDistances;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue UseFixedHeight;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue FixedHeight;

protected:
	void BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const;

private:
	bool bOverrideValues = false;
	float OverrideMinPitchAngle = 0.f;
	float OverrideMaxPitchAngle = 0.f;
	float OverrideMinRadialDistance = 0.f;
	float OverrideMaxRadialDistance = 0.f;
};
