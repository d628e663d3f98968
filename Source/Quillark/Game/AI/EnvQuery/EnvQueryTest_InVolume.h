#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_InVolume.generated.h"

class AVolume;

// Whether the item lies inside any volume of VolumeClass in the querier's world.
UCLASS(meta = (DisplayName = "Is Inside Volume"))
class QUILLARK_API UEnvQueryTest_InVolume : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_InVolume();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Volume")
	TSubclassOf<AVolume> VolumeClass;
};
