#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/Tuple.h"

// Header lists and URL queries, shared by requests and responses.
namespace HttpHeaderUtils
{
// The value of the first header named Name (without regard to case), or empty.
FString Find(const TArray<TPair<FString, FString>>& Headers, const FString& Name);
TArray<FString> Format(const TArray<TPair<FString, FString>>& Headers);
// The raw value of the first query parameter named Name, or empty.
FString GetURLParameter(const FString& URL, const FString& Name);
}
