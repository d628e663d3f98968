#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Bool.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Bool"))
class AIMODULE_API UBlackboardKeyType_Bool : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef bool FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Bool();
	explicit UBlackboardKeyType_Bool(const FObjectInitializer& ObjectInitializer);

	static bool GetValue(const UBlackboardKeyType_Bool* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Bool* KeyOb, uint8* RawData, bool Value);

	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	void Init();
};
