#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_RandomScore.generated.h"

// A random score from 0 to 1 for every item, from the 15-bit generator; always scores, never filters.
UCLASS(meta = (DisplayName = "Random Scoring"))
class QUILLARK_API UEnvQueryTest_RandomScore : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_RandomScore();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;
};
