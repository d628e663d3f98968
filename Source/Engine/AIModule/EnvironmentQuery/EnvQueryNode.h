#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryNode.generated.h"

// A generator or test of a query asset, with the texts the editor shows for it.
UCLASS(Abstract, EditInlineNew)
class AIMODULE_API UEnvQueryNode : public UObject
{
	GENERATED_BODY()

public:
	// The node's class name without its "EnvQuery" prefix.
	virtual FText GetDescriptionTitle() const;
	virtual FText GetDescriptionDetails() const { return FText::GetEmpty(); }
};
