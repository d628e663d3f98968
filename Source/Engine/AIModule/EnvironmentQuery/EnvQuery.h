#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "EnvQuery.generated.h"

class UEnvQueryOption;

// A query asset: its options are tried in order, the first that yields items answers.
UCLASS(BlueprintType)
class AIMODULE_API UEnvQuery : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Instanced, Category = "Query")
	TArray<UEnvQueryOption*> Options;
};
