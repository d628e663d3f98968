#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_RelativePitchAngle.generated.h"

class UEnvQueryContext;

// The pitch in degrees from each location of Base to the item (positive above it): one value
// per base location, combined by the multiple-context operators.
UCLASS(meta = (DisplayName = "Relative Pitch Angle"))
class QUILLARK_API UEnvQueryTest_RelativePitchAngle : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_RelativePitchAngle();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Pitch")
	TSubclassOf<UEnvQueryContext> Base;
};
