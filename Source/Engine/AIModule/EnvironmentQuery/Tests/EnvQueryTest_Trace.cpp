/*
 * Tests items by tracing a line from each to the locations of a context and scoring whether
 * something blocks it. RunTest binds its parameters, prepares the targets and collision settings
 * once, then traces for each pair of item and target.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Trace.h"

#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "GameFramework/Actor.h"

UEnvQueryTest_Trace::UEnvQueryTest_Trace()
{
	Cost = EEnvTestCost::High;
	Context = UEnvQueryContext_Querier::StaticClass();
	// The outcome is a hit or a miss, so the test is set up for BoolValue rather than a float
	// range.
	SetWorkOnFloatValues(false);
}

void UEnvQueryTest_Trace::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	BoolValue.BindData(Owner, QueryInstance.QueryID);
	ItemHeightOffset.BindData(Owner, QueryInstance.QueryID);
	ContextHeightOffset.BindData(Owner, QueryInstance.QueryID);
	const bool bWantsHit = BoolValue.GetValue();
	const FVector ItemOffset(0.f, 0.f, ItemHeightOffset.GetValue());
	const FVector ContextOffset(0.f, 0.f, ContextHeightOffset.GetValue());
	TArray<FVector> Targets;
	// The world is checked first because the traces below dereference it.
	if (QueryInstance.World == nullptr || !QueryInstance.PrepareContext(Context, Targets))
	{
		return;
	}
	// The true argument traces against complex collision.
	FCollisionQueryParams Params(TEXT("EnvQueryTrace"), true);
	// The querier does not hide the items from itself.
	if (const AActor* Querier = Cast<AActor>(Owner))
	{
		Params.AddIgnoredActor(Querier);
	}
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const FVector Start = QueryInstance.GetItemAsLocation(*It) + ItemOffset;
		for (const FVector& Target : Targets)
		{
			// The cost grows with both lists: 50 items against 2 targets need up to 100 traces.
			const bool bHit = QueryInstance.World->LineTraceTestByChannel(Start, Target + ContextOffset, TraceChannel, Params);
			It.SetScore(TestPurpose, FilterType, bHit, bWantsHit);
		}
	}
}

FText UEnvQueryTest_Trace::GetDescriptionTitle() const
{
	return FText::FromString(FString::Printf(TEXT("%s: to %s"), *Super::GetDescriptionTitle().ToString(), *UEnvQueryTypes::DescribeContext(Context).ToString()));
}
