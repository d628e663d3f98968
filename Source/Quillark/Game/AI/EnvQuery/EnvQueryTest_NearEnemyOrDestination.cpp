/*
 * Float query test that asks the enemy manager for a distance at each item and lets the engine
 * filter or score it against the bound limits.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_NearEnemyOrDestination.h"

#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

#include <limits>

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_NearEnemyOrDestination::UEnvQueryTest_NearEnemyOrDestination()
{
	Cost = EEnvTestCost::Medium;
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
}

void UEnvQueryTest_NearEnemyOrDestination::RunTest(FEnvQueryInstance& QueryInstance) const
{
	UObject* Owner = QueryInstance.Owner.Get();
	// The limits can come from a data provider, so they are bound to the query's owner before
	// being read.
	FloatValueMin.BindData(Owner, QueryInstance.QueryID);
	FloatValueMax.BindData(Owner, QueryInstance.QueryID);
	const float Min = FloatValueMin.GetValue();
	const float Max = FloatValueMax.GetValue();
	const AEnemyManager* Manager = AEnemyManager::Get(Owner);
	AEnemyBase* Querier = Cast<AEnemyBase>(Owner);
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		// Querier is null when the owner is not an enemy. The fallback for a missing manager fails
		// a maximum limit of 500 but passes a minimum limit of 500.
		const float Distance = Manager != nullptr ? Manager->GetDistanceToNearestEnemyOrDestination(QueryInstance.GetItemAsLocation(*It), Querier) : std::numeric_limits<float>::max();
		It.SetScore(TestPurpose, FilterType, Distance, Min, Max);
	}
}

FText UEnvQueryTest_NearEnemyOrDestination::GetDescriptionTitle() const
{
	return LOCTEXT("NearEnemyTitle", "Distance From Enemies");
}

FText UEnvQueryTest_NearEnemyOrDestination::GetDescriptionDetails() const
{
	return DescribeFloatTestParams();
}

#undef LOCTEXT_NAMESPACE
