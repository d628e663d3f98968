#pragma once

#include "CoreMinimal.h"

#include "NimbrelTestRecords.generated.h"

USTRUCT()
struct FNimbrelTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	FString ID;
};

// Field names that the services' naming rule renames.
USTRUCT()
struct FNimbrelTestRecord
{
	GENERATED_BODY()

	UPROPERTY()
	FString ID;

	UPROPERTY()
	TArray<FString> IDs;

	UPROPERTY()
	FString PlayerID;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<FNimbrelTestInner> Inner;

	// Not reflected: never in a body.
	FString Hidden;
};
