#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

#include "NimbrelError.generated.h"

// The error record of every online-services call: the service's error code (or the HTTP status)
// and its message.
USTRUCT()
struct NIMBREL_API FNimbrelError
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Code = 0;

	UPROPERTY()
	FString Message;
};

// The completion of an asynchronous service call: (bSuccess, result record valid only during
// the call or null, error record).
template <typename ResultType>
using TNimbrelCallback = TFunction<void(bool, const ResultType*, const FNimbrelError&)>;
