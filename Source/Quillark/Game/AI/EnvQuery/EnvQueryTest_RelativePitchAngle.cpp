/*
 * Float query test on how steeply each item lies above or below the base locations. The base
 * context is resolved once, then each item is scored against each base location.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_RelativePitchAngle.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_RelativePitchAngle::UEnvQueryTest_RelativePitchAngle()
{
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
}

void UEnvQueryTest_RelativePitchAngle::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	FloatValueMin.BindData(Owner, QueryInstance.QueryID);
	FloatValueMax.BindData(Owner, QueryInstance.QueryID);
	const float Min = FloatValueMin.GetValue();
	const float Max = FloatValueMax.GetValue();
	TArray<FVector> Bases;
	// Without a base location there is no direction to measure, so the run ends with no item
	// scored.
	if (!QueryInstance.PrepareContext(Base, Bases))
	{
		return;
	}
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const FVector Item = QueryInstance.GetItemAsLocation(*It);
		for (const FVector& From : Bases)
		{
			// From (0, 0, 0), an item at (100, 0, 100) gives 45 degrees and one at (100, 0, -100)
			// gives -45; an item exactly on the base gives 0.
			It.SetScore(TestPurpose, FilterType, (Item - From).ToOrientationRotator().Pitch, Min, Max);
		}
	}
}

FText UEnvQueryTest_RelativePitchAngle::GetDescriptionTitle() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Base"), UEnvQueryTypes::DescribeContext(Base));
	return FText::Format(LOCTEXT("RelativePitchTitle", "Relative Pitch Angle from {Base}"), Args);
}

FText UEnvQueryTest_RelativePitchAngle::GetDescriptionDetails() const
{
	return DescribeFloatTestParams();
}

#undef LOCTEXT_NAMESPACE
