/*
 * Declares the float key type, a stateless description whose static accessors and const overrides
 * work on a value held in memory outside the object.
 */
#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Float.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Float"))
class AIMODULE_API UBlackboardKeyType_Float : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef float FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Float();
	explicit UBlackboardKeyType_Float(const FObjectInitializer& ObjectInitializer);

	// KeyOb is not consulted: the result comes from RawData alone, which must point at a float
	// value.
	static float GetValue(const UBlackboardKeyType_Float* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Float* KeyOb, uint8* RawData, float Value);

	virtual EBlackboardCompare::Type CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
		const uint8* OtherMemoryBlock) const override;
	// Compares with OtherFloatValue, using the same tolerance as CompareValues, and ignores
	// OtherIntValue.
	virtual bool TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
		float OtherFloatValue) const override;
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	// Shared by both constructors, so that the value type and the supported operations are set
	// whichever one runs.
	void Init();
};
