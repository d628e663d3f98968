#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_SimulatePhysics.generated.h"

// Over its window an enemy's mesh simulates physics; only its timeline name is here so far.
UCLASS()
class QUILLARK_API UAnimNotifyState_SimulatePhysics : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override { return TEXT("Simulate Physics"); }
};
