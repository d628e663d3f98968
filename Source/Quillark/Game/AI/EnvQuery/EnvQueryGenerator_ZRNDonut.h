#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_Donut.h"
#include "EnvQueryGenerator_ZRNDonut.generated.h"

// The engine's donut rings around centres raised by ZOffset before they are put down on the world.
UCLASS(EditInlineNew, meta = (DisplayName = "Donut (raised)"))
class QUILLARK_API UEnvQueryGenerator_ZRNDonut : public UEnvQueryGenerator_Donut
{
	GENERATED_BODY()

public:
	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionDetails() const override;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FAIDataProviderFloatValue ZOffset;
};
