#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_Trace.generated.h"

class UEnvQueryContext;

// Whether a line on TraceChannel from the item (raised by ItemHeightOffset) to each location of
// Context (raised by ContextHeightOffset) is blocked; BoolValue true keeps the blocked ones.
UCLASS()
class AIMODULE_API UEnvQueryTest_Trace : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_Trace();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override { return DescribeBoolTestParams(TEXT("hit")); }

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	TSubclassOf<UEnvQueryContext> Context;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_Visibility;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	FAIDataProviderFloatValue ItemHeightOffset;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	FAIDataProviderFloatValue ContextHeightOffset;
};
