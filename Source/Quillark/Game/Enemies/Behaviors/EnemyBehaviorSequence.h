#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorSequenceTypes.h"
#include "EnemyBehaviorSequence.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSequenceStageChangedEvent, const FSequenceBehavior&, NewBehavior, int32, NewBehaviorIndex);

/**
 * A behaviour that runs other behaviours of its controller one after another as stages. The
 * sequence, not the controller, enters, updates and exits a stage's behaviour, which never joins the
 * controller's running set. Stages move on by their branching conditions and, when a stage's
 * behaviour is done, by its finishing action; a sequence with nowhere to go marks itself Finished.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyBehaviorSequence : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;

	UFUNCTION(BlueprintPure, Category = "Sequence")
	int32 GetCurrentSequenceStage() const { return CurrentSequenceStage; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	TArray<FSequenceBehavior> BehaviorSequence;
	// A stage's finishing action is taken only while the sequence itself still passes its test.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	bool bCheckRunnableBetweenBehaviors = true;
	// Heard before the new stage's behaviour enters.
	UPROPERTY(BlueprintAssignable, Category = "Sequence")
	FSequenceStageChangedEvent OnSequenceStageChanged;

protected:
	// Leaves the current stage, then enters NewStage; an index past the end, or a stage whose
	// behaviour cannot be found, ends the sequence.
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void SetSequenceStage(int32 NewStage);
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	bool TryExecuteBranchingAction(const FSequenceBranchingAction& Action);
	// True for an index outside the stages (moving there ends the sequence).
	UFUNCTION(BlueprintPure, Category = "Sequence")
	bool CanRunSequenceBehavior(int32 BehaviorIndex) const;
	UFUNCTION(BlueprintNativeEvent, Category = "Sequence")
	void EvaluateSequenceConditions();
	virtual void EvaluateSequenceConditions_Implementation();

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Sequence")
	int32 CurrentSequenceStage = -1;

private:
	UEnemyBehaviorBase* ResolveStage(int32 Index) const;
	UEnemyBehaviorBase* GetCurrentStageBehavior() const;
	bool IsStageActive(const UEnemyBehaviorBase* Stage) const;
	bool CanEnterStage(int32 Index) const;
	void LeaveCurrentStage();
	void FinishIfRunning();
};
