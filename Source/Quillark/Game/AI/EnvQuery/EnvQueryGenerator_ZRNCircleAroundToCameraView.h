#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvQueryGenerator_ZRNCircleAroundToCameraView.generated.h"

class AActor;
class UEnvQueryContext;

/**
 * Directions for circling around a pivot (a player): for each around-angle, the chord from the
 * start's place on the circle to the place that many degrees further round, fanned by pitch and
 * yaw. Each item is the point one unit from its start along a direction. With
 * DirectionTowardsCamera only the side that leads into the pivot's camera view is made, else both
 * (left first). Point order: start, pivot, side, around-angle, pitch, yaw.
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Circle Around To Camera View"))
class QUILLARK_API UEnvQueryGenerator_ZRNCircleAroundToCameraView : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator_ZRNCircleAroundToCameraView();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> Start;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	TSubclassOf<UEnvQueryContext> Pivot;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue AngleAroundPlayerMin;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue AngleAroundPlayerMax;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumAnglesAroundPlayer;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue PitchVariationMin;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue PitchVariationMax;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumPitchVariations;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue YawVariationMin;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue YawVariationMax;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderIntValue NumYawVariations;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue MinDistanceFromPlayer;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderBoolValue DirectionTowardsCamera;

	// The side that turns the start into the pivot's camera view: -1 when the start lies clockwise
	// of the view's heading, +1 counter-clockwise, 0 straight ahead; 1 for a pivot that is no player
	// character or a view or start without a horizontal direction.
	float GetCameraCircleDirection(const FVector& StartLocation, const AActor* PivotActor) const;

protected:
	void BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const;
};
