#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_InSameRoom.generated.h"

class UEnvQueryContext;

// Whether the item stands in the generated room of the context's first actor. On a map that was
// not generated every item passes; two places outside every room count as the same room.
UCLASS(meta = (DisplayName = "In Same Room"))
class QUILLARK_API UEnvQueryTest_InSameRoom : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_InSameRoom();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Room")
	TSubclassOf<UEnvQueryContext> Context;
};
