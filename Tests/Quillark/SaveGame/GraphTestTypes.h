#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "GraphTestTypes.generated.h"

class UGraphTestNode;

USTRUCT()
struct FGraphTestPayload
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	float Weight = 0.0f;

	UPROPERTY()
	FVector Offset = FVector::ZeroVector;

	UPROPERTY(Transient)
	int32 Scratch = 0;

	UPROPERTY()
	UGraphTestNode* Ref = nullptr;
};

UCLASS()
class UGraphTestNode : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Number = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	FName Tag;

	UPROPERTY()
	UGraphTestNode* First = nullptr;

	UPROPERTY()
	UGraphTestNode* Second = nullptr;

	UPROPERTY()
	TArray<UGraphTestNode*> Targets;

	UPROPERTY()
	TMap<FName, UGraphTestNode*> Named;

	UPROPERTY()
	TMap<FName, int32> Counts;

	UPROPERTY()
	TSet<int32> Ids;

	UPROPERTY()
	FGraphTestPayload Payload;

	UPROPERTY()
	TArray<FGraphTestPayload> Payloads;

	UPROPERTY()
	TSubclassOf<UGraphTestNode> NodeClass;

	UPROPERTY()
	UGraphTestNode* Slots[3] = {};

	UPROPERTY(Transient)
	int32 Scratch = 0;
};

// Members whose defaults are not zero, as content's values are.
USTRUCT()
struct FGraphTestTuning
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Level = 2;

	UPROPERTY()
	float Scale = 1.5f;
};

UCLASS()
class UGraphTestTuned : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Lives = 3;

	UPROPERTY()
	FString Title = TEXT("Tuned");

	UPROPERTY()
	FGraphTestTuning Tuning;

	UPROPERTY()
	TArray<FGraphTestTuning> Tunings;

	UPROPERTY()
	UGraphTestTuned* Child = nullptr;
};

// Shares two property names with UGraphTestNode but refers to any object.
UCLASS()
class UGraphTestLoose : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Number = 0;

	UPROPERTY()
	UObject* First = nullptr;
};

UCLASS()
class UGraphTestOther : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 0;
};

UCLASS(Abstract)
class UGraphTestAbstract : public UObject
{
	GENERATED_BODY()
};

// A reference that only a struct inside another struct's array holds.
USTRUCT()
struct FGraphTestDeepPayload
{
	GENERATED_BODY()

	UPROPERTY()
	UGraphTestOther* Other = nullptr;
};

USTRUCT()
struct FGraphTestWrapper
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FGraphTestDeepPayload> Deep;
};

UCLASS()
class UGraphTestDeepHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FGraphTestWrapper Wrapper;
};

// One member of every number form, bools plain, packed into bits and in containers, a
// fixed-size array and an enumeration: the forms a stored value takes byte for byte.
UENUM()
enum class EGraphTestMood : uint8
{
	Calm,
	Cross,
};

UCLASS()
class UGraphTestScalars : public UObject
{
	GENERATED_BODY()

public:
	UGraphTestScalars()
		: bFirstBit(0)
		, bSecondBit(0)
	{
	}

	UPROPERTY()
	int8 Tiny = 0;

	UPROPERTY()
	int16 Short = 0;

	UPROPERTY()
	uint16 UShort = 0;

	UPROPERTY()
	int32 Whole = 0;

	UPROPERTY()
	uint32 UWhole = 0;

	UPROPERTY()
	int64 Long = 0;

	UPROPERTY()
	uint64 ULong = 0;

	UPROPERTY()
	float Single = 0.f;

	UPROPERTY()
	double Double = 0.0;

	UPROPERTY()
	bool bPlain = false;

	UPROPERTY()
	uint8 bFirstBit : 1;

	UPROPERTY()
	uint8 bSecondBit : 1;

	UPROPERTY()
	float Triple[3] = {};

	UPROPERTY()
	TArray<double> Doubles;

	UPROPERTY()
	TArray<bool> Flags;

	UPROPERTY()
	EGraphTestMood Mood = EGraphTestMood::Calm;
};
