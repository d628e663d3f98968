#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryOption.generated.h"

class UEnvQueryGenerator;
class UEnvQueryTest;

// One way of answering a query: a generator of items and the tests that filter and score them.
UCLASS()
class AIMODULE_API UEnvQueryOption : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Instanced, Category = "Option")
	UEnvQueryGenerator* Generator = nullptr;

	UPROPERTY(EditAnywhere, Instanced, Category = "Option")
	TArray<UEnvQueryTest*> Tests;
};
