/*
 * Turns the enemy manager's path-crossing answer into a yes-or-no query test on locations. RunTest
 * resolves the wanted value, the querying enemy and the manager once per run, then asks the
 * manager about each item the iterator yields.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_CrossesAnotherEnemyPath.h"

#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_CrossesAnotherEnemyPath::UEnvQueryTest_CrossesAnotherEnemyPath()
{
	Cost = EEnvTestCost::Medium;
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	SetWorkOnFloatValues(false);
	BoolValue.DefaultValue = false;
}

void UEnvQueryTest_CrossesAnotherEnemyPath::RunTest(FEnvQueryInstance& QueryInstance) const
{
	UObject* Owner = QueryInstance.Owner.Get();
	BoolValue.BindData(Owner, QueryInstance.QueryID);
	const bool bWanted = BoolValue.GetValue();
	AEnemyBase* Querier = Cast<AEnemyBase>(Owner);
	const AEnemyManager* Manager = AEnemyManager::Get(Owner);
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		// The null checks come first, so the manager is asked only on behalf of a real enemy.
		// Without one, items score as not crossing, which matches the default wanted value of
		// false.
		const bool bCrosses = Querier != nullptr && Manager != nullptr && Manager->DoesEnemyPathCrossAnotherEnemyPath(Querier, QueryInstance.GetItemAsLocation(*It));
		It.SetScore(TestPurpose, FilterType, bCrosses, bWanted);
	}
}

FText UEnvQueryTest_CrossesAnotherEnemyPath::GetDescriptionTitle() const
{
	return LOCTEXT("CrossesTitle", "Crosses Another Enemy's Path");
}

FText UEnvQueryTest_CrossesAnotherEnemyPath::GetDescriptionDetails() const
{
	return DescribeBoolTestParams(TEXT("crossing"));
}

#undef LOCTEXT_NAMESPACE
