#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryNode.h"
#include "Templates/SubclassOf.h"
#include "EnvQueryGenerator.generated.h"

class UEnvQueryItemType;
struct FEnvQueryInstance;

// Makes the items of a query option, all of ItemType (points unless a generator says otherwise).
UCLASS(Abstract, EditInlineNew)
class AIMODULE_API UEnvQueryGenerator : public UEnvQueryNode
{
	GENERATED_BODY()

public:
	UEnvQueryGenerator();

	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const {}

	UPROPERTY()
	TSubclassOf<UEnvQueryItemType> ItemType;
};
