#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyAggressionComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FEnemyAggressionComponentStateChanged, EAggressionState, OldState, EAggressionState, NewState);

// One rung of the aggression ladder and how it decays.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAggressionInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	EAggressionState AggressionState = EAggressionState::EAS_Inactive;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	bool bDecayWithTime = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	float DecayTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	EAggressionState StateToDecayTo = EAggressionState::EAS_Unaware;
};

/**
 * An enemy's aggression state, a ladder from inactive to in combat where each rung may decay to a
 * lower one after a time. Callers keep a decaying state alive by setting it again with the timer
 * reset allowed; a state with no rung lands on the nearest configured one in the same direction.
 */
UCLASS(ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyAggressionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyAggressionComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "Aggression")
	void SetAggressionState(EAggressionState NewState, bool bAllowResetTimer);
	UFUNCTION(BlueprintCallable, Category = "Aggression")
	void IncreaseAggressionState();
	UFUNCTION(BlueprintCallable, Category = "Aggression")
	void DecreaseAggressionState();
	UFUNCTION(BlueprintPure, Category = "Aggression")
	EAggressionState GetAggressionState() const { return AggressionState; }
	UFUNCTION(BlueprintPure, Category = "Aggression")
	bool TryGetAggressionInfo(EAggressionState State, FEnemyAggressionInfo& OutInfo) const;
	UFUNCTION(BlueprintPure, Category = "Aggression")
	float GetTimeInAggressionState() const { return AggressionStateTimer; }
	UFUNCTION(BlueprintPure, Category = "Aggression")
	float GetTimeActive() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	TArray<FEnemyAggressionInfo> AggressionInfo;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aggression")
	EAggressionState DefaultAggressionState = EAggressionState::EAS_Unaware;
	UPROPERTY(BlueprintAssignable, Category = "Aggression")
	FEnemyAggressionComponentStateChanged OnAggressionStateChanged;

protected:
	UPROPERTY(Transient)
	EAggressionState AggressionState = EAggressionState::EAS_Inactive;
	UPROPERTY(Transient)
	FEnemyAggressionInfo AggressionStateInfo;
	UPROPERTY(Transient)
	TMap<EAggressionState, FEnemyAggressionInfo> AggressionInfoLookup;
	UPROPERTY(Transient)
	float AggressionStateTimer = 0.f;
	UPROPERTY(Transient)
	float ActivationTime = 0.f;

private:
	float GetWorldSeconds() const;
};
