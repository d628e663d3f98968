#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_NearEnemyOrDestination.generated.h"

// The distance from the item to the nearest other enemy or enemy move destination (the enemy
// manager's measure); the largest float without a manager.
UCLASS(meta = (DisplayName = "Distance From Enemies"))
class QUILLARK_API UEnvQueryTest_NearEnemyOrDestination : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_NearEnemyOrDestination();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	// Kept in query assets; the distance itself is filtered by the float limits.
	UPROPERTY(EditDefaultsOnly, Category = "Distance")
	FAIDataProviderFloatValue ThresholdDistance;
};
