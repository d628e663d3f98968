#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Name.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Name"))
class AIMODULE_API UBlackboardKeyType_Name : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef FName FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Name();
	explicit UBlackboardKeyType_Name(const FObjectInitializer& ObjectInitializer);

	static FName GetValue(const UBlackboardKeyType_Name* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Name* KeyOb, uint8* RawData, FName Value);

	virtual bool TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const override;
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	void Init();
};
