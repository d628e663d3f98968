#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Engine/LatentActionManager.h"
#include "Game/Cinematics/CinematicSequenceBinding.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNActor.h"
#include "CinematicActor.generated.h"

class ACharacter;
class AController;
class ALevelSequenceActor;
class ASequenceCinematicPlayer;
class ULevelSequence;
class APlayerCameraManager;
class APlayerController;
class ACinematicActor;
class ASequenceCinematicPlayer;
class UCinematicFeatureComponent;
class UCinematicManagerComponent;
class UCinematicSequenceComponent;
class UCinematicWrapperComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCinematicGenericSignature, ACinematicActor*, Cinematic);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCinematicCompleteSignature, ACinematicActor*, Cinematic, bool, bImmediate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCinematicEventSignature, ACinematicActor*, Cinematic, FName, EventName);

// What a start check answers.
enum class ECinematicStartCheck : uint8
{
	NotChecked = 0,
	Refused = 1,
	// Another cinematic runs, or a condition fails.
	Blocked = 2,
	Startable = 3,
};

/**
 * A cinematic placed in a level: what a player's cinematic manager runs. It decides whether it
 * may start for a player (the first answer is kept until the cinematic completes), routes a start
 * in a co-op game through the host, and starts locally: the manager takes it and drives it
 * through its steps (setup, run, skip, stop, completion), each of which reaches its feature
 * components in order, its Blueprint events and its delegates.
 */
UCLASS(Blueprintable)
class QUILLARK_API ACinematicActor : public AZRNActor
{
	GENERATED_BODY()

public:
	ACinematicActor();

	virtual void BeginPlay() override;
	virtual void Reset() override;

	// Starts for the player with the run conditions on. A cinematic for everyone in a co-op game
	// is sent to the host, which decides: true then means "sent", not "started".
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool StartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);
	// The same for a player controller, its pawn the initiator; false for any other controller.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool StartCinematicFromController(AController* InController);

	// The start for this machine's player: the start check, then the refusal hooks or the start.
	bool LocalStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions);
	// Whether the cinematic may start for the controller (the first answer is kept).
	ECinematicStartCheck CheckStart(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions);

	// The manager's steps, as it enters setup, running (from the start), completion, the stop
	// and the skip, and every tick while running.
	virtual void HandleSetupCinematic();
	virtual void HandleRunCinematic();
	virtual void HandleCompleteCinematic();
	virtual void HandleStopCinematic();
	virtual void HandleSkipCinematic();
	virtual void HandleTickCinematic(float DeltaTime);

	// Requests. A skip asked for this cinematic of the controller's manager; the skip carried
	// out once its fade-out ran (shared with the other machines); running again after a skip;
	// the end; the end at once.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool SkipCinematic(APlayerController* InPlayerController);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual void ProcessSkipCinematic();
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual void ContinueCinematic();
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual void EndCinematic();
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual void ImmediatelyCompleteCinematic();

	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void CinematicEvent(FName EventName);
	// Holds the manager in Setup until set again.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetSetupComplete(bool bNewComplete);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetDestroyWhenComplete(bool bNewDestroyWhenComplete) { bDestroyWhenComplete = bNewDestroyWhenComplete; }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetStopFadeInEnabled(bool bNewStopFadeInEnabled) { bStopFadeInEnabled = bNewStopFadeInEnabled; }
	// Only the other player's screen fades: no start or stop fades here, a short skip fade.
	void DisableStartAndStopFades();

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsCinematicRunning() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsCinematicSkipping() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool WasCinematicSkipped() const { return bSkipped; }
	// In co-op, whether this machine's player may trigger it.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsCinematicTriggerable() const;
	// In co-op, whether both players are ready (and alive, when required).
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsCinematicTriggerableMPCheck() const;

	// Content's extra condition.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	bool CanStartCinematic() const;
	virtual bool CanStartCinematic_Implementation() const { return true; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveStartCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveCannotStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveSetupCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveRunCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceivePrepareStopCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveStopCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveSkipCinematic(FName InSkipGate);
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveTickCinematic(float DeltaTime);

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	AActor* GetInitiatorActor() const { return InitiatorActor; }
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	ACharacter* GetInitiatorCharacter() const;
	UCinematicManagerComponent* GetCinematicManager() const { return CinematicManagerComponent; }

	// The controls of a running cinematic. The running controller is the one whose cinematic
	// manager the last start check took; every control does nothing (or answers null or false)
	// without it.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerController* GetPlayerController() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerCameraManager* GetPlayerCameraManager() const;
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetInitiatorActor(AActor* NewInitiatorActor) { InitiatorActor = NewInitiatorActor; }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor);
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsSequencePlaying(ALevelSequenceActor* SequenceActor) const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const;
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void StopSequence(ALevelSequenceActor* SequenceActor);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	ALevelSequenceActor* SpawnSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	ALevelSequenceActor* StartSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void StartSequenceByActor(ALevelSequenceActor* SequenceActor, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	ALevelSequenceActor* StartSequenceByTag(FName SequenceTag, ASequenceCinematicPlayer* Player);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool EndSequence(ALevelSequenceActor* SequenceActor);
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	float GetSequencePlaybackPercentage(ALevelSequenceActor* SequenceActor) const;
	// From black to the picture over Duration; the fade lets go when done.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void PlayerCameraFadeIn(float Duration);
	// To black over Duration, held there until the next fade.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void PlayerCameraFadeOut(float Duration);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams);
	// Keeps the manager from fading in at the start until UnlockStartFadeIn; only the cinematic the
	// manager runs can hold or release it.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void LockStartFadeIn();
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void UnlockStartFadeIn();

	UCinematicManagerComponent* GetCinematicManagerComponent() const { return CinematicManagerComponent; }

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	ECinematicStartCheck GetLastStartCheck() const { return LastStartCheck; }
	int32 GetRunCount() const { return RunCount; }
	int32 GetCompleteCount() const { return CompleteCount; }
	const TArray<UCinematicFeatureComponent*>& GetFeatureComponents() const { return FeatureComponents; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicRunOnce = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicSkippable = true;
	// The manager applies cinematic mode to the controller while it runs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bHideHud = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bDisableMovementInput = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bDisableLookInput = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bHidePlayer = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bDisablePlayerCollision = false;
	// The player character hides its weapons while it runs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bHidePlayerWeapon = true;
	// Only the player who starts it sees it; no co-op routing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bOnlyInteractingPlayer = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bHostTriggerable = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bClientTriggerable = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bBothPlayersAliveRequired = true;
	// In co-op both screens fade; otherwise only the other player's does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bBothPlayersFade = false;
	// Set on the machine whose player triggered a shared start; sent with the end notification.
	bool bStartedByLocalPlayer = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bTerminateIfDisconnectedAsClient = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bAllowDuringJoining = false;

	// Fades in seconds; a negative one is left out.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeStartOutDuration = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeStartInSleep = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeStartInDuration = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeSkipOutDuration = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeSkipInDuration = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeStopOutDuration = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic|Fade")
	float FadeStopInDuration = -1.f;

	// Shown while it runs, hidden while it runs, destroyed when it stops.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	TArray<AActor*> VisibleCinematicActors;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	TArray<AActor*> HiddenCinematicActors;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	TArray<AActor*> DestroyableCinematicActors;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Cinematic")
	bool bStopFadeInEnabled = true;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Cinematic")
	bool bSkipFadeInEnabled = true;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	bool bSkipped = false;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Cinematic")
	bool bLockStartFadeIn = false;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Cinematic")
	bool bDestroyWhenComplete = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	bool bWasClientWhenStarted = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Cinematic")
	UCinematicWrapperComponent* WrapperComponent = nullptr;
	// The gate the next skip jumps to; taken by the skip.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Cinematic")
	FName SkipGate;

	// The actor's first sequence component, found at begin of play.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	UCinematicSequenceComponent* SequenceComponent = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicGenericSignature OnCinematicStart;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicGenericSignature OnCinematicSetup;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicGenericSignature OnCinematicRun;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicGenericSignature OnCinematicStop;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicGenericSignature OnCinematicCompleteImmediate;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicCompleteSignature OnCinematicComplete;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicEventSignature OnCinematicEvent;

protected:
	// The cinematic's content glides Actor (through its movement component) to Location and
	// Rotation over Duration, eased by EaseType (an EMathEaseFunction). ActionType 0 moves (a
	// running glide of this node starts again from where Actor stands), 1 stops a running glide
	// where it is, 2 sends it back to where it began in the time it has run.
	UFUNCTION(BlueprintCallable, Category = "Cinematic", meta = (Latent, LatentInfo = "LatentInfo"))
	void InterpolateToLocationAndRotation(AActor* Actor, const FVector& Location, const FRotator& Rotation, float Duration, uint8 EaseType, uint8 ActionType,
		FLatentActionInfo LatentInfo);

private:
	// The running cinematic of the manager blocks a start; one for the interacting player only
	// gives way to one for everyone.
	bool IsAnotherCinematicRunning() const;
	void GatherFeatureComponents();
	void StartLocally(AActor* InInitiatorActor);
	void TellCinematicObjects();
	// The manager when it is set, live and runs this cinematic.
	UCinematicManagerComponent* GetOwnManager() const;
	UCinematicManagerComponent* GetUsableManager() const;
	void SetActorsHidden(const TArray<AActor*>& Actors, bool bHidden) const;
	void ForEachFeature(TFunctionRef<void(UCinematicFeatureComponent&)> Visit) const;
	// Holds the world's time dilation off while this cinematic runs, or lets go of it.
	void SetWorldTimeDilationDisabled(bool bDisabled);

	// The manager component of the controller the last check ran for.
	UPROPERTY(Transient)
	UCinematicManagerComponent* CinematicManagerComponent = nullptr;
	UPROPERTY(Transient)
	AActor* InitiatorActor = nullptr;
	// Sequences content starts on the actor itself; the sequence component keeps its own lists
	// of what it starts and spawns.
	UPROPERTY(Transient)
	TArray<AActor*> SequenceActors;
	UPROPERTY(Transient)
	TArray<AActor*> SpawnedSequenceActors;
	UPROPERTY(Transient)
	TArray<ASequenceCinematicPlayer*> SequencePlayers;
	UPROPERTY(Transient)
	TArray<UCinematicFeatureComponent*> FeatureComponents;
	UPROPERTY(Transient)
	int32 RunCount = 0;
	UPROPERTY(Transient)
	int32 CompleteCount = 0;
	ECinematicStartCheck LastStartCheck = ECinematicStartCheck::NotChecked;
	// This cinematic holds the world's time dilation off (from its start until it completes).
	bool bHoldsTimeDilationOff = false;
};
