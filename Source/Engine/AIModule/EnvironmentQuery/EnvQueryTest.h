#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryNode.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvQueryTest.generated.h"

class UEnvQueryItemType;

/**
 * Gives every item a value (RunTest, through the item iterator) that filters it, scores it or
 * both. Float values filter by FloatValueMin and FloatValueMax; boolean ones by matching
 * BoolValue. Scoring normalises the values over the remaining items (between their extremes,
 * or the clamps) and adds ScoringFactor times the equation of the normalised value to each
 * item's score; a negative factor prefers the low end.
 */
UCLASS(Abstract)
class AIMODULE_API UEnvQueryTest : public UEnvQueryNode
{
	GENERATED_BODY()

public:
	UEnvQueryTest();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const {}
	// Turns the running test's values into score, once every item has one.
	virtual void NormalizeItemScores(FEnvQueryInstance& QueryInstance) const;

	void SetWorkOnFloatValues(bool bWorkOnFloats);
	bool GetWorkOnFloatValues() const { return bWorkOnFloatValues; }
	EEnvTestCost::Type GetCost() const { return Cost; }
	bool IsSupportedItem(TSubclassOf<UEnvQueryItemType> ItemType) const;

	// "filter: ...; score: ..." for float tests, "require/prefer [not] <condition>" for boolean ones.
	FText DescribeFloatTestParams() const;
	FText DescribeBoolTestParams(const FString& ConditionDesc) const;

	UPROPERTY(EditDefaultsOnly, Category = "Test")
	TEnumAsByte<EEnvTestPurpose::Type> TestPurpose = EEnvTestPurpose::FilterAndScore;

	UPROPERTY(EditDefaultsOnly, Category = "Test")
	TEnumAsByte<EEnvTestFilterOperator::Type> MultipleContextFilterOp = EEnvTestFilterOperator::AllPass;

	UPROPERTY(EditDefaultsOnly, Category = "Test")
	TEnumAsByte<EEnvTestScoreOperator::Type> MultipleContextScoreOp = EEnvTestScoreOperator::AverageScore;

	UPROPERTY(EditDefaultsOnly, Category = "Filter")
	TEnumAsByte<EEnvTestFilterType::Type> FilterType = EEnvTestFilterType::Range;

	UPROPERTY(EditDefaultsOnly, Category = "Filter")
	FAIDataProviderBoolValue BoolValue = FAIDataProviderBoolValue(true);

	UPROPERTY(EditDefaultsOnly, Category = "Filter")
	FAIDataProviderFloatValue FloatValueMin;

	UPROPERTY(EditDefaultsOnly, Category = "Filter")
	FAIDataProviderFloatValue FloatValueMax;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	TEnumAsByte<EEnvTestScoreEquation::Type> ScoringEquation = EEnvTestScoreEquation::Linear;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	TEnumAsByte<EEnvQueryTestClamping::Type> ClampMinType = EEnvQueryTestClamping::None;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	TEnumAsByte<EEnvQueryTestClamping::Type> ClampMaxType = EEnvQueryTestClamping::None;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	FAIDataProviderFloatValue ScoreClampMin;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	FAIDataProviderFloatValue ScoreClampMax;

	UPROPERTY(EditDefaultsOnly, Category = "Score")
	FAIDataProviderFloatValue ScoringFactor = FAIDataProviderFloatValue(1.f);

protected:
	UPROPERTY()
	TEnumAsByte<EEnvTestCost::Type> Cost = EEnvTestCost::Low;

	UPROPERTY()
	TSubclassOf<UEnvQueryItemType> ValidItemType;

	UPROPERTY()
	bool bWorkOnFloatValues = true;

private:
	float NormalizationBound(EEnvQueryTestClamping::Type Clamping, const FAIDataProviderFloatValue& Specified, const FAIDataProviderFloatValue& Threshold, float ItemsExtreme) const;
};
