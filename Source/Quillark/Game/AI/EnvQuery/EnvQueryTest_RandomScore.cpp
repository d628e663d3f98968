/*
 * Gives each item its own random score, which can vary the choice between otherwise equal points;
 * the item locations are not read.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_RandomScore.h"

#include "EnvironmentQuery/Items/EnvQueryItemType.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_RandomScore::UEnvQueryTest_RandomScore()
{
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	// RunTest passes the Score purpose as a literal too, so changing this property in an asset
	// does not turn the test into a filter.
	TestPurpose = EEnvTestPurpose::Score;
}

void UEnvQueryTest_RandomScore::RunTest(FEnvQueryInstance& QueryInstance) const
{
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		// The 15-bit generator, so 1 itself can come up.
		It.SetScore(EEnvTestPurpose::Score, FilterType, FMath::Rand() / 32767.f, 0.f, 0.f);
	}
}

FText UEnvQueryTest_RandomScore::GetDescriptionTitle() const
{
	return LOCTEXT("RandomScoreTitle", "Random Scoring");
}

FText UEnvQueryTest_RandomScore::GetDescriptionDetails() const
{
	return LOCTEXT("RandomScoreDetails", "Applies a random score to all points");
}

#undef LOCTEXT_NAMESPACE
