#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Dom/JsonValue.h"
#include "Templates/SharedPointer.h"

namespace JsonSaxBuilder
{
// Parses one JSON value (strict syntax, nothing after it) into a value tree, nesting at most
// MaxDepth arrays and objects. Returns null with a reason on any failure; never throws.
TSharedPtr<FJsonValue> Parse(const FString& Text, int32 MaxDepth, FString& OutError);
// As above; OutLine is the 1-based line of a failure when it is known, else 0.
TSharedPtr<FJsonValue> Parse(const FString& Text, int32 MaxDepth, FString& OutError, int32& OutLine);
}
