#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_CharacterVisibility.generated.h"

class UEnvQueryContext;

/**
 * Whether the context's character is hidden from the item: lines from the item (raised by
 * ContextHeightOffset) to the character's centre, optional top, scaled top, bottom and scaled
 * sides are traced in that order, and the first clear one ends the item's tests. BoolValue true
 * keeps the items the character cannot be seen from. Up to six traces an item, so the query's
 * time budget may spread it over several frames.
 */
UCLASS(meta = (DisplayName = "Character Visibility"))
class QUILLARK_API UEnvQueryTest_CharacterVisibility : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_CharacterVisibility();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override { return GetDescriptionTitle(); }

	UPROPERTY(EditDefaultsOnly, Category = "Visibility")
	TSubclassOf<UEnvQueryContext> Context;

	UPROPERTY(EditDefaultsOnly, Category = "Visibility")
	FAIDataProviderFloatValue ContextHeightOffset;

	UPROPERTY(EditDefaultsOnly, Category = "Visibility")
	FAIDataProviderFloatValue TargetTopHeightOffset;

	UPROPERTY(EditDefaultsOnly, Category = "Visibility")
	FAIDataProviderFloatValue TargetCapsuleScale;
};
