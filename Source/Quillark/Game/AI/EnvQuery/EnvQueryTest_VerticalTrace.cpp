/*
 * Yes-or-no query test that casts one line straight up or down from each item and matches the hit
 * result against BoolValue.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_VerticalTrace.h"

#include "Engine/World.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"

UEnvQueryTest_VerticalTrace::UEnvQueryTest_VerticalTrace()
{
	// The high cost lets the query order cheaper tests ahead of these traces.
	Cost = EEnvTestCost::High;
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	SetWorkOnFloatValues(false);
}

void UEnvQueryTest_VerticalTrace::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	BoolValue.BindData(Owner, QueryInstance.QueryID);
	CastDistance.BindData(Owner, QueryInstance.QueryID);
	const bool bWanted = BoolValue.GetValue();
	// A distance of -200 gives (0, 0, -200), so the line ends 200 units below the item.
	const FVector Cast = FVector::UpVector * CastDistance.GetValue();
	if (QueryInstance.World == nullptr)
	{
		return;
	}
	// Default query settings; the tag only names the trace in collision reports.
	const FCollisionQueryParams Params(TEXT("EnvQueryTrace"));
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const FVector Start = QueryInstance.GetItemAsLocation(*It);
		It.SetScore(TestPurpose, FilterType, QueryInstance.World->LineTraceTestByChannel(Start, Start + Cast, ECC_WorldStatic, Params), bWanted);
	}
}

FText UEnvQueryTest_VerticalTrace::GetDescriptionTitle() const
{
	const float Distance = CastDistance.GetValue();
	// The word carries the sign and the number is absolute: -200 reads "Vertical Trace Down
	// 200.000000", and 0 counts as Up.
	return FText::FromString(FString::Printf(TEXT("Vertical Trace %s %f"), Distance >= 0.f ? TEXT("Up") : TEXT("Down"), FMath::Abs(Distance)));
}

FText UEnvQueryTest_VerticalTrace::GetDescriptionDetails() const
{
	return GetDescriptionTitle();
}
