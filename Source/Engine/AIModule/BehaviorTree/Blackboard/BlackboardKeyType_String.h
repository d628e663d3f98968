#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_String.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "String"))
class AIMODULE_API UBlackboardKeyType_String : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef FString FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_String();
	explicit UBlackboardKeyType_String(const FObjectInitializer& ObjectInitializer);

	static FString GetValue(const UBlackboardKeyType_String* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_String* KeyOb, uint8* RawData, const FString& Value);

	virtual bool TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const override;
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	void Init();
};
