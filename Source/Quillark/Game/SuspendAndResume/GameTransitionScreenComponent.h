#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/SuspendAndResume/GameTransitionScreenTypes.h"
#include "GameTransitionScreenComponent.generated.h"

class UBiomeConfig;
class UMediaData;
class UGameTransitionScreenComponent;
enum class EBiome : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGameTransitionScreenSignature, UGameTransitionScreenComponent*, GameTransitionScreen);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGameTransitionRepStateChanged, EGameTransitionScreenState, repState);

/**
 * The full-screen transition shown when a biome boots, restarts, switches or resumes; a component
 * of the game state. The host (or a client whose connection failed, which then takes over) drives
 * the replicated record through Started, PlayingVideo, Finished and Completed; every machine
 * raises each state's events in order for every state it passes, also several at once. A
 * registered biome transition starts when the screen reaches Finished, once per configuration.
 */
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UGameTransitionScreenComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UGameTransitionScreenComponent();

	// The component of the world's game state, or null.
	static UGameTransitionScreenComponent* Get(const UObject* WorldContextObject);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	void StartTransition(EGameTransitionMode Mode, UBiomeConfig* BiomeConfig);
	// A biome restart's screen, on the configuration of the biome manager's restart biome.
	void StartRestartTransition();
	// Removes Owner's bindings from OnFinishTransition, and every binding without a function or
	// whose object is gone.
	void RemoveFinishBindings(const UObject* Owner);
	void SetReady(bool bReady);
	// Holds a transition at Finished until as many unlocks; taken also while no screen shows, it
	// holds the next one.
	void LockTransition();
	// One lock less while a screen shows (never below none); content hears the last one go.
	void UnlockTransition();

	UFUNCTION(BlueprintPure, Category = "Transition")
	bool IsGameTransitionActive() const;
	UFUNCTION(BlueprintPure, Category = "Transition")
	bool IsComplete() const;
	UFUNCTION(BlueprintPure, Category = "Transition")
	bool IsResuming() const { return bResuming; }
	UFUNCTION(BlueprintCallable, Category = "Transition")
	void RegisterBiomeTransition(FName InBiomeTransitionId, EBiomeTransitionType InBiomeTransitionType);

	const FGameTransitionScreenRepState& GetState() const { return State; }
	int32 GetLockCount() const { return LockCount; }
	bool IsNetworkErrorTakeover() const { return bNetworkErrorTakeover; }

	UPROPERTY(BlueprintAssignable)
	FGameTransitionScreenSignature OnFinishTransition;
	UPROPERTY(BlueprintAssignable)
	FGameTransitionScreenSignature OnCompleteTransition;
	UPROPERTY(BlueprintAssignable)
	FGameTransitionRepStateChanged OnRepStateChanged;

protected:
	UFUNCTION(BlueprintPure, Category = "Transition")
	EBiome GetBiome() const;
	UFUNCTION(BlueprintPure, Category = "Transition")
	UBiomeConfig* GetBiomeConfig() const { return State.BiomeConfig.Get(); }
	UFUNCTION(BlueprintPure, Category = "Transition")
	EGameTransitionMode GetMode() const { return State.Mode; }
	UFUNCTION(BlueprintPure, Category = "Transition")
	int32 GetVersion() const;
	UFUNCTION(BlueprintCallable, Category = "Transition")
	void FinishTransition();
	UFUNCTION(BlueprintCallable, Category = "Transition")
	void PlayMedia(UMediaData* Media);
	UFUNCTION(BlueprintCallable, Category = "Transition")
	void SetLoadingScreenState(bool value);
	UFUNCTION(BlueprintCallable, Category = "Transition")
	void TriggerBiomeTransition();

	// Raised on every machine as the states are passed; content gives them their look (the native
	// defaults do nothing).
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_BeginTransition();
	virtual void BP_BeginTransition_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_ReadyTransition();
	virtual void BP_ReadyTransition_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_FinishTransition();
	virtual void BP_FinishTransition_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_EndTransition();
	virtual void BP_EndTransition_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_LockTransition();
	virtual void BP_LockTransition_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Transition")
	void BP_UnlockTransition();
	virtual void BP_UnlockTransition_Implementation() {}

	UPROPERTY(Transient, ReplicatedUsing = OnRep_State)
	FGameTransitionScreenRepState State;

	UPROPERTY(Transient)
	UMediaData* PlayingMediaData = nullptr;

	// Clients: follow the host's record from the state they were in.
	UFUNCTION()
	void OnRep_State(const FGameTransitionScreenRepState& OldState);

	// This machine may advance the record: it has authority, or took over after a network error.
	bool DrivesScreen() const;

private:
	void ApplyStateChange(const FGameTransitionScreenRepState& OldState);
	void PassState(EGameTransitionScreenState Passed);
	void PassFinished();
	void PassCompleted();
	void TestNetworkError();
	void RaiseReadyIfPending();
	void SetStateAndApply(EGameTransitionScreenState NewState);

	int32 LockCount = 0;
	bool bBiomeTransitionTriggered = false;
	bool bReadyEventPending = false;
	bool bResuming = false;
	bool bLoadingScreenHeld = false;
	bool bIsNetworkClient = false;
	bool bNetworkErrorTakeover = false;
};
