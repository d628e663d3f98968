/*
 * Scores items by their straight-line distance to the locations of a context, by default the
 * querier. RunTest resolves the limits once, gathers the targets, then walks the items.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Distance.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"

UEnvQueryTest_Distance::UEnvQueryTest_Distance()
{
	Cost = EEnvTestCost::Low;
	DistanceTo = UEnvQueryContext_Querier::StaticClass();
}

void UEnvQueryTest_Distance::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	// Binding comes before GetValue so that limits fed by a data provider are resolved for this
	// query.
	FloatValueMin.BindData(Owner, QueryInstance.QueryID);
	FloatValueMax.BindData(Owner, QueryInstance.QueryID);
	const float Min = FloatValueMin.GetValue();
	const float Max = FloatValueMax.GetValue();
	TArray<FVector> Targets;
	if (!QueryInstance.PrepareContext(DistanceTo, Targets))
	{
		return;
	}
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const FVector Location = QueryInstance.GetItemAsLocation(*It);
		for (const FVector& Target : Targets)
		{
			// One score is submitted per target, so an item facing three targets gets three.
			It.SetScore(TestPurpose, FilterType, FVector::Dist(Location, Target), Min, Max);
		}
	}
}

FText UEnvQueryTest_Distance::GetDescriptionTitle() const
{
	return FText::FromString(FString::Printf(TEXT("%s: to %s"), *Super::GetDescriptionTitle().ToString(), *UEnvQueryTypes::DescribeContext(DistanceTo).ToString()));
}
