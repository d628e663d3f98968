#pragma once

#include "CoreMinimal.h"

// The address of one request: the template (base URL and endpoint path, placeholders in
// braces), the values of the placeholders (keys match without regard to case) and the query
// pairs in order (a key may repeat).
struct NIMBREL_API FNimbrelRequestUrl
{
	FString Template;
	TMap<FString, FString> PathParams;
	TArray<TPair<FString, FString>> QueryParams;
};
