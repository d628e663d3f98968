/*
 * Supplies query tests whose values depend on an item's X alone, and a context fed from a static
 * list, so that expected results can be worked out by hand.
 */
#include "EQSTestTypes.h"

#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"

// Keeps its contents between queries, so set it before running one that uses this context.
TArray<FVector> UEQSTestPointsContext::Points;

void UEQSTestValueX::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const float Min = FloatValueMin.GetValue();
	const float Max = FloatValueMax.GetValue();
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const float X = QueryInstance.GetItemAsLocation(*It).X;
		if (Contexts.IsEmpty())
		{
			It.SetScore(TestPurpose, FilterType, X, Min, Max);
		}
		for (const float Context : Contexts)
		{
			// With Contexts {0, 400}, an item at X 100 gets two values, 100 and 300.
			It.SetScore(TestPurpose, FilterType, FMath::Abs(X - Context), Min, Max);
		}
	}
}

void UEQSTestEvenX::RunTest(FEnvQueryInstance& QueryInstance) const
{
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		It.SetScore(TestPurpose, FilterType, FMath::RoundToInt(QueryInstance.GetItemAsLocation(*It).X) % 200 == 0, BoolValue.GetValue());
	}
}

void UEQSTestPointsContext::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Point::SetContextHelper(ContextData, Points);
}
