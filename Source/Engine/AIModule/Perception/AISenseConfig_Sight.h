#pragma once

#include "CoreMinimal.h"
#include "Perception/AISenseConfig.h"
#include "AISenseConfig_Sight.generated.h"

/**
 * Sight: an actor within SightRadius and PeripheralVisionAngleDegrees of the listener's view
 * direction, with nothing blocking the visibility channel between the listener's eyes and it, is
 * seen; once seen it stays seen out to LoseSightRadius. Only actors whose team the listener
 * regards with an attitude DetectionByAffiliation names are seen (by default enemies only: an
 * agent without a team is neutral to everyone).
 */
UCLASS(meta = (DisplayName = "AI Sight config"))
class AIMODULE_API UAISenseConfig_Sight : public UAISenseConfig
{
	GENERATED_BODY()

public:
	UAISenseConfig_Sight();
	explicit UAISenseConfig_Sight(const FObjectInitializer& ObjectInitializer);

	virtual TSubclassOf<UAISense> GetSenseImplementation() const override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Sense", meta = (UIMin = 0.0, ClampMin = 0.0))
	float SightRadius = 3000.f;

	// Greater than SightRadius, so that a target at the edge does not flicker in and out.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Sense", meta = (UIMin = 0.0, ClampMin = 0.0))
	float LoseSightRadius = 3500.f;

	// Half the field of view: the largest angle from the view direction that is seen (180 sees
	// all round).
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Sense", meta = (UIMin = 0.0, ClampMin = 0.0, UIMax = 180.0, ClampMax = 180.0))
	float PeripheralVisionAngleDegrees = 90.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Sense")
	FAISenseAffiliationFilter DetectionByAffiliation;
};
