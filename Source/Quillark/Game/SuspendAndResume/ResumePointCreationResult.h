#pragma once

#include "CoreMinimal.h"
#include "ResumePointCreationResult.generated.h"

// Whether a resume point was (or can be) created, and why not.
USTRUCT(BlueprintType)
struct QUILLARK_API FResumePointCreationResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly)
	bool bSuccess = false;

	UPROPERTY(BlueprintReadOnly)
	TArray<FString> FailureReasons;
};
