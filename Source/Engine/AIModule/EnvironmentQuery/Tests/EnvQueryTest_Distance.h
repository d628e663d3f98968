/*
 * Declares a query test that measures items against the locations a chosen context supplies, with
 * limits taken from the inherited float parameters.
 */
#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_Distance.generated.h"

class UEnvQueryContext;

// The item's distance to each location of DistanceTo (3D).
UCLASS()
class AIMODULE_API UEnvQueryTest_Distance : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_Distance();

	// Const: results go into QueryInstance, not into the test object.
	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override { return DescribeFloatTestParams(); }

	UPROPERTY(EditDefaultsOnly, Category = "Distance")
	TSubclassOf<UEnvQueryContext> DistanceTo;
};
