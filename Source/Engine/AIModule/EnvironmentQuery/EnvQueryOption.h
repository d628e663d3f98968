#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryOption.generated.h"

class UEnvQueryGenerator;

// One way of answering a query: a generator of items (tests that score them come later).
UCLASS()
class AIMODULE_API UEnvQueryOption : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Instanced, Category = "Option")
	UEnvQueryGenerator* Generator = nullptr;
};
