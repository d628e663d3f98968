#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "CinematicManagerComponent.generated.h"

class ACinematicActor;
class APlayerController;
class UCinematicManagerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCinematicManagerSignature, UCinematicManagerComponent*, ManagerComp);

// The states of a player's cinematic; the numbers are read by content and by the skip request.
namespace ECinematicManagerState
{
	enum Type : int32
	{
		// Nothing runs, or a cinematic began and waits for its first pending state.
		Idle = 0,
		// PrepareCinematic faded the screen out ahead of a cinematic.
		Preparing = 1,
		StartFadeOut = 2,
		Setup = 3,
		Running = 4,
		SkipFadeOut = 5,
		// Dark after a skip request; waits for the actor to process the skip.
		SkipHold = 6,
		// The actor performs the skip; waits for it to continue or end.
		Skipping = 7,
		StopFadeOut = 8,
		StopFadeIn = 9,
		// Released; stays here until the next cinematic begins.
		Finished = 10,
	};

	QUILLARK_API const TCHAR* ToString(int32 State);
}

/**
 * The cinematics of one player controller: runs at most one cinematic at a time through a fixed
 * state machine (fade out, set up, run, maybe skip, fade out, stop, fade in, finish), puts the
 * controller in cinematic mode while it runs and tells every object of the world that takes part
 * in cinematics of each step. Requests from outside (skip, end) set a pending state that the tick
 * applies in the states that wait for one.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicManagerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCinematicManagerComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Fades the screen out ahead of a cinematic about to begin, which then skips its own start
	// fade-out; false while a cinematic runs.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool PrepareCinematic(float FadeDuration);
	// The owner when it is a player controller.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerController* GetPlayerController() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	ACinematicActor* GetCinematicActor() const { return CinematicActor; }

	// A cinematic is set and not being destroyed.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicRunning() const;
	// Running, and the cinematic and every feature of it allow a skip.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicSkippable() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicSkipping() const;
	// Asks for a skip; refused while skipping and, unless forced, when not skippable.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool SkipCinematic(bool bForceNotSkippable);
	// Set on entering Skipping, cleared on running again and when the cinematic finishes.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool WasCinematicSkipped() const { return bCinematicWasSkipped; }
	// Whether a cinematic of this player is in progress (set, even if being destroyed).
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsCinematicInProgress() const { return CinematicActor != nullptr; }
	// Running now, or finished at most Seconds ago (at least this frame).
	virtual bool IsCinematicRunningOrEndedWithin(float Seconds) const;
	// The world time the last cinematic finished at; -1 before the first.
	float GetLastCinematicEndTime() const { return LastCinematicEndTime; }

	// The cinematic's local start hands it over: the objects of the world are gathered and
	// told, cinematic mode goes on and the first state is entered (or queued after a prepare).
	void BeginCinematic(ACinematicActor* Cinematic);
	void SetCinematicState(int32 NewState);
	// Ends that cinematic at once when it is the running one, giving the camera back.
	void HandleCinematicFinished(ACinematicActor* Cinematic);
	void SetCinematicModeEnabled(bool bEnabled);
	// The start fade-in, unless held back.
	void FadeIn();
	void StopCinematic();
	void FinishCinematic(bool bImmediate);

	int32 GetState() const { return State; }
	int32 GetPendingState() const { return PendingState; }
	// The actor's requests (skip, process, end) queue states here.
	void SetPendingState(int32 NewPendingState) { PendingState = NewPendingState; }
	float GetFadeTimer() const { return FadeTimer; }
	bool IsPrepared() const { return bPrepared; }
	bool IsCinematicModeActive() const { return bCinematicModeActive; }
	bool IsStartFadeInLocked() const { return bStartFadeInLocked; }
	void SetStartFadeInLocked(bool bLocked) { bStartFadeInLocked = bLocked; }
	void SetSetupComplete(bool bComplete) { bSetupComplete = bComplete; }

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerSignature OnCinematicStart;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerSignature OnCinematicRun;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerSignature OnCinematicStop;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerSignature OnCinematicSkip;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicManagerSignature OnCinematicComplete;

	// The running cinematic; null when none runs.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	ACinematicActor* CinematicActor = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	FString CinematicActorName;
	// Every actor and component of the world that takes part in cinematics, gathered when the
	// cinematic begins.
	UPROPERTY(Transient)
	TArray<UObject*> CinematicObjects;

private:
	// The flags cinematic mode was switched on with, so that it can be switched off again when
	// the cinematic has gone meanwhile.
	struct FAppliedCinematicMode
	{
		bool bHidePlayer = false;
		bool bAffectsHud = false;
		bool bDisableMovement = false;
		bool bDisableLook = false;
		bool bDisableCollision = false;
	};

	void TickState(float DeltaTime);
	// Applies and clears a pending state; false when none was pending.
	bool ApplyPendingState();
	void EnterRunning(int32 OldState);
	void EnterStopFadeIn(int32 OldState);
	void FadeOut(float Duration);
	void ApplyCinematicMode(bool bEnabled);
	void GatherCinematicObjects();
	void ForEachCinematicObject(TFunctionRef<void(UObject*)> Visit) const;
	// The live running cinematic, or null.
	ACinematicActor* GetLiveCinematic() const;

	int32 State = ECinematicManagerState::Idle;
	int32 PendingState = 0;
	float FadeTimer = -1.f;
	float LastCinematicEndTime = -1.f;
	float PrepareFadeDuration = 0.f;
	FAppliedCinematicMode AppliedMode;
	uint8 bCinematicModeActive : 1;
	uint8 bPrepared : 1;
	uint8 bCinematicWasSkipped : 1;
	uint8 bStartFadeInLocked : 1;
	uint8 bSetupComplete : 1;
};
