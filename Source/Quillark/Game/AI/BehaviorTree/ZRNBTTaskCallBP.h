#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTTaskNode.h"
#include "ZRNBTTaskCallBP.generated.h"

class UFunction;

// Why a latent call task calls its function.
UENUM(BlueprintType)
enum class EZRNBTTaskCallBP_Reason : uint8
{
	Execute,
	Tick,
	Abort,
};

/**
 * A task that calls a function named ReciveFunction on its owner (the AI controller, or its pawn
 * with bCallPawn). One-shot: the function takes nothing and returns whether it succeeded, and the
 * task ends with that (or succeeds anyway with bOneShotForceSucceed). Latent: the function takes
 * the task and a reason (execute, tick, abort) and ends the task with FinishExecuteOrAbort. A
 * function of another shape is not called: the task behaves as if the owner had none (it fails,
 * and an abort ends at once), and says so once. The named values let the called script keep
 * state on the task.
 */
UCLASS()
class QUILLARK_API UZRNBTTaskCallBP : public UBTTaskNode
{
	GENERATED_BODY()

public:
	UZRNBTTaskCallBP();

	virtual void SetOwner(AActor* InActorOwner) override;

	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void FinishExecuteOrAbort(bool bSuccess);

	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	float GetDeltaSeconds() const { return DeltaSeconds; }
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	bool IsTaskExecuting() const;
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	bool IsTaskAborting() const { return bAborting; }

	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	float GetFloat(FName VarName) const;
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	int32 GetInt(FName VarName) const;
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	UObject* GetObject(FName VarName) const;
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	FVector GetVector(FName VarName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void SetFloat(FName VarName, float Value);
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void SetInt(FName VarName, int32 Value);
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void SetObject(FName VarName, UObject* Value);
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void SetVector(FName VarName, FVector Value);

	UPROPERTY(Transient)
	AActor* ActorOwner = nullptr;

	UPROPERTY(Transient)
	UObject* Receiver = nullptr;

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float InDeltaSeconds) override;
	virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;

	UPROPERTY()
	TMap<FName, float> FloatVariables;
	UPROPERTY()
	TMap<FName, int32> IntVariables;
	UPROPERTY()
	TMap<FName, UObject*> ObjectVariables;
	UPROPERTY()
	TMap<FName, FVector> VectorVariables;

public:
	UPROPERTY(EditAnywhere, Category = "Call")
	FName ReciveFunction;

	UPROPERTY(EditAnywhere, Category = "Call")
	bool bOneShot = false;

	UPROPERTY(EditAnywhere, Category = "Call")
	bool bOneShotForceSucceed = false;

	UPROPERTY(EditAnywhere, Category = "Call")
	bool bCallPawn = false;

private:
	// The receiver's function of the shape this task calls, or null (with one warning a node).
	UFunction* FindCallableFunction() const;
	void CallLatent(EZRNBTTaskCallBP_Reason Reason);
	bool CallOneShot();

	EBTNodeResult::Type CurrentResult = EBTNodeResult::InProgress;
	bool bAborting = false;
	float DeltaSeconds = 0.f;
	bool bInCall = false;
	UFunction* Function = nullptr;
};
