#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Rotator.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Rotator"))
class AIMODULE_API UBlackboardKeyType_Rotator : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef FRotator FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Rotator();
	explicit UBlackboardKeyType_Rotator(const FObjectInitializer& ObjectInitializer);

	static FRotator GetValue(const UBlackboardKeyType_Rotator* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Rotator* KeyOb, uint8* RawData, const FRotator& Value);

	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	void Init();
};
