/*
 * Makes the engine's donut rings around centres lifted by ZOffset, and warns when the settings ask
 * for more items than the limit passed to GenerateRingItems.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNDonut.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

void UEnvQueryGenerator_ZRNDonut::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<FVector> Centres;
	if (!QueryInstance.PrepareContext(Center, Centres))
	{
		return;
	}
	// ZOffset is bound here because the centres are raised before GenerateRingItems runs.
	ZOffset.BindData(QueryInstance.Owner.Get(), QueryInstance.QueryID);
	const float Raise = ZOffset.GetValue();
	for (FVector& Centre : Centres)
	{
		Centre.Z += Raise;
	}
	GenerateRingItems(QueryInstance, Centres, FEnvQueryGeneratedPoints::MaxItems);
	// The settings are bound by now.
	if (int64(NumberOfRings.GetValue()) * PointsPerRing.GetValue() * Centres.Num() > FEnvQueryGeneratedPoints::MaxItems)
	{
		// The count is taken in 64 bits: 3 rings of 8 points around 2 centres make 48.
		FEnvQueryGeneratedPoints::WarnCapped(*this);
	}
}

FText UEnvQueryGenerator_ZRNDonut::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Description"), Super::GetDescriptionDetails());
	Args.Add(TEXT("ZOffset"), FText::FromString(ZOffset.ToString()));
	return FText::Format(LOCTEXT("DonutDetails", "{Description}, Z Offset: {ZOffset}"), Args);
}

#undef LOCTEXT_NAMESPACE
