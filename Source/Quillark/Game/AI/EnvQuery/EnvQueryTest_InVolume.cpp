/*
 * Yes-or-no query test that hands each item's location and the configured volume class to the
 * helper library's point-in-volume check, with the query's owner as its context object.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_InVolume.h"

#include "CorvainHelperLibrary.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "GameFramework/Volume.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_InVolume::UEnvQueryTest_InVolume()
{
	Cost = EEnvTestCost::Medium;
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	SetWorkOnFloatValues(false);
}

void UEnvQueryTest_InVolume::RunTest(FEnvQueryInstance& QueryInstance) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	BoolValue.BindData(Owner, QueryInstance.QueryID);
	const bool bWanted = BoolValue.GetValue();
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		It.SetScore(TestPurpose, FilterType, UCorvainHelperLibrary::IsPointInVolume(Owner, QueryInstance.GetItemAsLocation(*It), VolumeClass), bWanted);
	}
}

FText UEnvQueryTest_InVolume::GetDescriptionTitle() const
{
	return LOCTEXT("InVolumeTitle", "Is Inside Volume");
}

FText UEnvQueryTest_InVolume::GetDescriptionDetails() const
{
	// With no class chosen the name stays blank instead of being read through null. A BoolValue of
	// true reads "Require Inside Volume", false reads "Require Not Inside Volume".
	const FString ClassName = VolumeClass != nullptr ? VolumeClass->GetName() : FString();
	return FText::FromString(FString::Printf(TEXT("Require%s Inside Volume\nVolume Class: %s"), BoolValue.GetValue() ? TEXT("") : TEXT(" Not"), *ClassName));
}

#undef LOCTEXT_NAMESPACE
