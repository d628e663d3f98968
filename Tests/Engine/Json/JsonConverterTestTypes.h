/*
 * Reflected structs that the converter tests fill, write as JSON and read back: a record with many
 * kinds of field, a small struct nested in it, and a pair of types that travel as text.
 */
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"

#include "JsonConverterTestTypes.generated.h"

UENUM()
enum class EJsonTestColor : uint8
{
	Red,
	Green,
	Blue
};

USTRUCT()
struct FJsonTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;

	UPROPERTY()
	int32 Count = 0;
};

USTRUCT()
struct FJsonTestRecord
{
	GENERATED_BODY()

	UPROPERTY()
	int8 Tiny = 0;

	UPROPERTY()
	uint8 Byte = 0;

	UPROPERTY()
	int16 Short = 0;

	UPROPERTY()
	uint16 UShort = 0;

	UPROPERTY()
	int32 Int = 0;

	UPROPERTY()
	uint32 UInt = 0;

	UPROPERTY()
	int64 Long = 0;

	UPROPERTY()
	uint64 ULong = 0;

	UPROPERTY()
	float Ratio = 0.0f;

	UPROPERTY()
	double Precise = 0.0;

	UPROPERTY()
	bool bEnabled = false;

	UPROPERTY()
	FString PlayerID;

	UPROPERTY()
	FName Tag;

	UPROPERTY()
	EJsonTestColor Color = EJsonTestColor::Red;

	UPROPERTY()
	FJsonTestInner Inner;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FJsonTestInner> Items;

	UPROPERTY()
	TMap<FString, int32> Counts;

	/* Transient sets CPF_Transient on this property alone in the record, so a test can pick or
	   drop it by that flag. */
	UPROPERTY(Transient)
	FString Scratch;
};

USTRUCT()
struct FJsonTestStamped
{
	GENERATED_BODY()

	UPROPERTY()
	FDateTime When;

	UPROPERTY()
	FGuid Id;
};
