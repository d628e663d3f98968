#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EQSTestTypes.generated.h"

// A float test whose value is the item's X, or, with Contexts set, the item's X distance to each
// of them (one value per context location).
UCLASS()
class UEQSTestValueX : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;

	void SetCost(EEnvTestCost::Type InCost) { Cost = InCost; }
	TArray<float> Contexts;
};

// A boolean test: whether the item's X is a multiple of 200.
UCLASS()
class UEQSTestEvenX : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEQSTestEvenX() { SetWorkOnFloatValues(false); }

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
};

// The locations tests put in Points (shared by every query).
UCLASS()
class UEQSTestPointsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<FVector> Points;
};
