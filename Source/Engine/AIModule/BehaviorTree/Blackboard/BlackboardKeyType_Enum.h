#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Enum.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Enum"))
class AIMODULE_API UBlackboardKeyType_Enum : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef uint8 FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Enum();
	explicit UBlackboardKeyType_Enum(const FObjectInitializer& ObjectInitializer);

	static uint8 GetValue(const UBlackboardKeyType_Enum* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Enum* KeyOb, uint8* RawData, uint8 Value);

	// The enumeration the value belongs to; names the value in descriptions.
	UPROPERTY(EditDefaultsOnly, Category = "Blackboard")
	UEnum* EnumType = nullptr;

	virtual EBlackboardCompare::Type CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
		const uint8* OtherMemoryBlock) const override;
	virtual bool TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
		float OtherFloatValue) const override;
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;
	virtual FString DescribeSelf() const override;
	virtual bool IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const override;

private:
	void Init();
};
