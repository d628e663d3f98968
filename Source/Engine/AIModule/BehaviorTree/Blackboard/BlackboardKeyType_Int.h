/*
 * Declares the integer key type, a stateless description whose static accessors and const
 * overrides work on a value held in memory outside the object.
 */
#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Int.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Int"))
class AIMODULE_API UBlackboardKeyType_Int : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef int32 FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Int();
	explicit UBlackboardKeyType_Int(const FObjectInitializer& ObjectInitializer);

	// KeyOb is not consulted: the result comes from RawData alone, which must point at an int32
	// value.
	static int32 GetValue(const UBlackboardKeyType_Int* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Int* KeyOb, uint8* RawData, int32 Value);

	virtual EBlackboardCompare::Type CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
		const uint8* OtherMemoryBlock) const override;
	// Compares with OtherIntValue exactly and ignores OtherFloatValue, so a fractional constant
	// has no effect here.
	virtual bool TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
		float OtherFloatValue) const override;
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	// Shared by both constructors, so that the value type and the supported operations are set
	// whichever one runs.
	void Init();
};
