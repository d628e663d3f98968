#pragma once

#include "CoreMinimal.h"
#include "LargeInteger.generated.h"

// A whole number wider than a Blueprint integer, for amounts such as a bank's money.
USTRUCT(BlueprintType)
struct ZRNGAME_API FLargeInteger
{
	GENERATED_BODY()

	FLargeInteger() = default;
	explicit FLargeInteger(int64 InValue) : Value(InValue) {}

	bool operator==(const FLargeInteger& Other) const = default;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Large Integer")
	int64 Value = 0;
};
