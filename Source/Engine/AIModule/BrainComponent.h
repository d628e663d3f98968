#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "BrainComponent.generated.h"

class AAIController;
class UBlackboardComponent;

// The logic that decides what an AI controller does; a behaviour tree is one kind.
UCLASS(Abstract)
class AIMODULE_API UBrainComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void StartLogic() {}
	virtual void RestartLogic() {}
	virtual void StopLogic(const FString& Reason) {}
	virtual void Cleanup() {}
	virtual bool IsRunning() const { return false; }

	// The controller owning this component, or null.
	AAIController* GetAIOwner() const;
	// The blackboard the logic reads and writes, or null.
	UBlackboardComponent* GetBlackboardComponent() const { return BlackboardComp; }
	void CacheBlackboardComponent(UBlackboardComponent* BBComp);

protected:
	UPROPERTY(Transient)
	UBlackboardComponent* BlackboardComp = nullptr;
};
