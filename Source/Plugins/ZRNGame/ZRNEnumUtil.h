#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Enum.h"

// The enumerator's name without its enumeration's prefix ("AlienForest" for EBiome::AlienForest);
// empty for a value the reflected enumeration does not hold.
template <typename TEnum>
FString ZRNUEnumToString(TEnum Value)
{
	const UEnum* Enum = StaticEnum<TEnum>();
	return Enum != nullptr ? Enum->GetNameStringByValue(static_cast<int64>(Value)) : FString();
}

// The name of a value of an enumeration that is not reflected, as the enumeration's own
// LexToString spells it ("Development" for EBuildConfiguration::Development).
template <typename TEnum>
FString ZRNEnumToString(TEnum Value)
{
	return FString(LexToString(Value));
}
