#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_VerticalTrace.generated.h"

// Whether a vertical line on the world-static channel from the item, CastDistance long (up when
// positive, down when negative), hits anything.
UCLASS(meta = (DisplayName = "Vertical Trace"))
class QUILLARK_API UEnvQueryTest_VerticalTrace : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_VerticalTrace();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	FAIDataProviderFloatValue CastDistance;
};
