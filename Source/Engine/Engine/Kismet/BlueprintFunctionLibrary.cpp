/*
 * Defines the defaulted constructor that the header only declares.
 */
#include "Kismet/BlueprintFunctionLibrary.h"

UBlueprintFunctionLibrary::UBlueprintFunctionLibrary() = default;
