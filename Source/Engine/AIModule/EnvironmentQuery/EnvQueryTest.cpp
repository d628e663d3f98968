/*
 * Holds what tests share: the check for supported items, the scoring of tested values and the
 * texts that describe a test. A test leaves raw values in the instance's ItemValues; once all
 * items are walked, the manager has them scaled to 0..1, shaped by the scoring equation, weighted
 * and added to the item scores. Items that are invalid or have no value are left out of both the
 * range and the scoring.
 */
#include "EnvironmentQuery/EnvQueryTest.h"

#include <cfloat>

#include "EnvironmentQuery/Items/EnvQueryItemType.h"

UEnvQueryTest::UEnvQueryTest()
{
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
}

void UEnvQueryTest::SetWorkOnFloatValues(bool bWorkOnFloats)
{
	bWorkOnFloatValues = bWorkOnFloats;
	// A boolean value filters by matching; a float one by range.
	if (!bWorkOnFloats)
	{
		// The other filter types compare against float bounds, which a boolean value does not use.
		FilterType = EEnvTestFilterType::Match;
	}
	else if (FilterType == EEnvTestFilterType::Match)
	{
		FilterType = EEnvTestFilterType::Range;
	}
}

bool UEnvQueryTest::IsSupportedItem(TSubclassOf<UEnvQueryItemType> ItemType) const
{
	// An option without an item type is never supported, while a test without ValidItemType takes
	// any type.
	return ItemType != nullptr && (ValidItemType == nullptr || ItemType->IsChildOf(ValidItemType));
}

// Picks one end of the scoring range: a configured value, the filter's own threshold, or the
// extreme found among the items.
float UEnvQueryTest::NormalizationBound(EEnvQueryTestClamping::Type Clamping, const FAIDataProviderFloatValue& Specified, const FAIDataProviderFloatValue& Threshold, float ItemsExtreme) const
{
	switch (Clamping)
	{
	case EEnvQueryTestClamping::SpecifiedValue:
		return Specified.GetValue();
	case EEnvQueryTestClamping::FilterThreshold:
		return Threshold.GetValue();
	default:
		return ItemsExtreme;
	}
}

// Meant to run once per test, after its last pass, because each call adds to the scores.
void UEnvQueryTest::NormalizeItemScores(FEnvQueryInstance& QueryInstance) const
{
	if (TestPurpose == EEnvTestPurpose::Filter)
	{
		return;
	}
	const UObject* Owner = QueryInstance.Owner.Get();
	// Bound settings must be refreshed for this query before GetValue reads them below.
	ScoringFactor.BindData(Owner, QueryInstance.QueryID);
	ScoreClampMin.BindData(Owner, QueryInstance.QueryID);
	ScoreClampMax.BindData(Owner, QueryInstance.QueryID);
	FloatValueMin.BindData(Owner, QueryInstance.QueryID);
	FloatValueMax.BindData(Owner, QueryInstance.QueryID);
	float Factor = ScoringFactor.GetValue();
	// A negative factor flips the preference and its size stays the weight: -2 prefers low values
	// with weight 2.
	const bool bInvert = Factor < 0.f;
	Factor = FMath::Abs(Factor);

	// Boolean tests keep this fixed range. Measured from the items, a list without a single match
	// would collapse to one value and score in full.
	float MinValue = 0.f;
	float MaxValue = 1.f;
	if (bWorkOnFloatValues)
	{
		float ItemsMin = FLT_MAX;
		float ItemsMax = -FLT_MAX;
		for (int32 Index = 0; Index < QueryInstance.Items.Num(); ++Index)
		{
			const float Value = QueryInstance.ItemValues[Index];
			// The skipped mark is no measurement and would distort the range.
			if (QueryInstance.Items[Index].IsValid() && Value != UEnvQueryTypes::SkippedItemValue)
			{
				ItemsMin = FMath::Min(ItemsMin, Value);
				ItemsMax = FMath::Max(ItemsMax, Value);
			}
		}
		// The bounds are still crossed as initialised, so no item had a value to score.
		if (ItemsMin > ItemsMax)
		{
			return;
		}
		MinValue = NormalizationBound(ClampMinType, ScoreClampMin, FloatValueMin, ItemsMin);
		MaxValue = NormalizationBound(ClampMaxType, ScoreClampMax, FloatValueMax, ItemsMax);
	}
	// With bounds 100 and 500 a value of 200 normalises to 0.25; Square makes that 0.0625, and
	// factor 2 adds 0.125 to the score.
	const float Range = MaxValue - MinValue;
	for (int32 Index = 0; Index < QueryInstance.Items.Num(); ++Index)
	{
		const float Value = QueryInstance.ItemValues[Index];
		FEnvQueryItem& Item = QueryInstance.Items[Index];
		if (!Item.IsValid() || Value == UEnvQueryTypes::SkippedItemValue)
		{
			continue;
		}
		// Every item on one value: none is preferred, each gets the full weight.
		float Normalized = Range > 0.f ? (FMath::Clamp(Value, MinValue, MaxValue) - MinValue) / Range : 1.f;
		if (bInvert)
		{
			Normalized = 1.f - Normalized;
		}
		float Weighted = 0.f;
		switch (ScoringEquation)
		{
		case EEnvTestScoreEquation::Linear:
			Weighted = Normalized;
			break;
		case EEnvTestScoreEquation::InverseLinear:
			Weighted = 1.f - Normalized;
			break;
		case EEnvTestScoreEquation::Square:
			Weighted = Normalized * Normalized;
			break;
		case EEnvTestScoreEquation::SquareRoot:
			Weighted = FMath::Sqrt(Normalized);
			break;
		case EEnvTestScoreEquation::Constant:
			// A boolean test scores its matches only.
			Weighted = bWorkOnFloatValues || Value > 0.f ? 1.f : 0.f;
			break;
		}
		// Added rather than assigned, so the item's score sums up the option's tests.
		Item.Score += Weighted * Factor;
	}
}

// Gives texts such as "filter: at least 100.0; score: linear x1.0"; a part that the test's purpose
// rules out is missing.
FText UEnvQueryTest::DescribeFloatTestParams() const
{
	TArray<FString> Parts;
	if (TestPurpose != EEnvTestPurpose::Score)
	{
		switch (FilterType)
		{
		case EEnvTestFilterType::Minimum:
			Parts.Add(FString::Printf(TEXT("filter: at least %s"), *FloatValueMin.ToString()));
			break;
		case EEnvTestFilterType::Maximum:
			Parts.Add(FString::Printf(TEXT("filter: up to %s"), *FloatValueMax.ToString()));
			break;
		case EEnvTestFilterType::Range:
			Parts.Add(FString::Printf(TEXT("filter: between %s and %s"), *FloatValueMin.ToString(), *FloatValueMax.ToString()));
			break;
		default:
			break;
		}
	}
	if (TestPurpose != EEnvTestPurpose::Filter)
	{
		// Indexed by the value of ScoringEquation, so the order must follow the enum and a new
		// equation needs an entry here.
		static const TCHAR* const Equations[] = {TEXT("linear"), TEXT("square"), TEXT("inverse linear"), TEXT("square root"), TEXT("constant")};
		Parts.Add(FString::Printf(TEXT("score: %s x%s"), Equations[ScoringEquation.GetValue()], *ScoringFactor.ToString()));
	}
	return FText::FromString(FString::Join(Parts, TEXT("; ")));
}

FText UEnvQueryTest::DescribeBoolTestParams(const FString& ConditionDesc) const
{
	// A bound value is unknown until the query runs, so only a fixed false reads as "not".
	const TCHAR* Not = BoolValue.IsDynamic() || BoolValue.DefaultValue ? TEXT("") : TEXT("not ");
	// For a bound value the provider's text follows in brackets, to show what decides the wanted
	// result.
	const FString Condition = BoolValue.IsDynamic() ? FString::Printf(TEXT("%s (%s)"), *ConditionDesc, *BoolValue.ToString()) : ConditionDesc;
	TArray<FString> Parts;
	if (TestPurpose != EEnvTestPurpose::Score)
	{
		Parts.Add(FString::Printf(TEXT("require %s%s"), Not, *Condition));
	}
	if (TestPurpose != EEnvTestPurpose::Filter)
	{
		Parts.Add(FString::Printf(TEXT("prefer %s%s"), Not, *Condition));
	}
	return FText::FromString(FString::Join(Parts, TEXT(", ")));
}
