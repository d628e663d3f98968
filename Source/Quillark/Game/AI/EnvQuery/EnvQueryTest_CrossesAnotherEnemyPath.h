#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvQueryTest_CrossesAnotherEnemyPath.generated.h"

// Whether the querying enemy's move to the item would cross another enemy's move (the enemy
// manager decides); false without an enemy querier or a manager. BoolValue defaults to false, so
// crossing items fail the match.
UCLASS(meta = (DisplayName = "Crosses Another Enemy's Path"))
class QUILLARK_API UEnvQueryTest_CrossesAnotherEnemyPath : public UEnvQueryTest
{
	GENERATED_BODY()

public:
	UEnvQueryTest_CrossesAnotherEnemyPath();

	virtual void RunTest(FEnvQueryInstance& QueryInstance) const override;
	virtual FText GetDescriptionTitle() const override;
	virtual FText GetDescriptionDetails() const override;
};
