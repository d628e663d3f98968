#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Engine/LatentActionManager.h"
#include "GameFramework/Actor.h"
#include "MathEaseFunction.h"
#include "CinematicActor.generated.h"

class ACharacter;
class AController;
class ALevelSequenceActor;
class APlayerCameraManager;
class APlayerController;
class UMovementComponent;
class UCinematicSequenceComponent;
class ACinematicActor;
class UCinematicFeatureComponent;
class UCinematicManagerComponent;
class UCinematicWrapperComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCinematicActorEvent, ACinematicActor*, Cinematic);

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
 * in a co-op game through the host, and starts locally: the manager takes it, its feature
 * components start in priority order and everything that takes part in cinematics is told.
 */
UCLASS(Blueprintable)
class QUILLARK_API ACinematicActor : public AActor
{
	GENERATED_BODY()

public:
	// Starts for the player with the run conditions on; in a co-op game a cinematic for everyone
	// goes through the host, and the answer is true at once.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool StartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);
	// The same for a player controller, its pawn the initiator; false for any other controller.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	bool StartCinematicFromController(AController* InController);

	// The start for this machine's player: the start check, then the refusal hooks or the start.
	bool LocalStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions);
	// Whether the cinematic may start for the controller (the first answer is kept).
	ECinematicStartCheck CheckStart(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions);
	// The end of a run: the next start is checked afresh.
	virtual void CompleteCinematic();

	// Content's extra condition.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	bool CanStartCinematic() const;
	virtual bool CanStartCinematic_Implementation() const { return true; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveStartCinematic();
	UFUNCTION(BlueprintImplementableEvent, Category = "Cinematic")
	void ReceiveCannotStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	AActor* GetInitiatorActor() const { return InitiatorActor; }
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	ACharacter* GetInitiatorCharacter() const;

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
	// Moves the movement component's updated component to Target's place and facing over Duration.
	UFUNCTION(BlueprintCallable, Category = "Cinematic", meta = (Latent, LatentInfo = "LatentInfo"))
	void InterpolateToLocationAndRotation(UMovementComponent* MovementComponent, AActor* Target, float Duration, EMathEaseFunction EaseFunction,
		FLatentActionInfo LatentInfo);

	UCinematicManagerComponent* GetCinematicManagerComponent() const { return CinematicManagerComponent; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	ECinematicStartCheck GetLastStartCheck() const { return LastStartCheck; }
	int32 GetRunCount() const { return RunCount; }
	int32 GetCompleteCount() const { return CompleteCount; }
	const TArray<UCinematicFeatureComponent*>& GetFeatureComponents() const { return FeatureComponents; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bCinematicRunOnce = false;
	// Only the player who starts it sees it; no co-op routing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bOnlyInteractingPlayer = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	bool bAllowDuringJoining = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Cinematic")
	UCinematicWrapperComponent* WrapperComponent = nullptr;

	// The screen fades in from black over this many seconds at the start, after
	// FadeStartInSleep; negative: no fade at the start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	float FadeStartInDuration = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Cinematic")
	float FadeStartInSleep = 0.f;

	// The actor's first sequence component, found at begin of play.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cinematic")
	UCinematicSequenceComponent* SequenceComponent = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicActorEvent OnCinematicStart;

private:
	// The running cinematic of the manager blocks a start; one for the interacting player only
	// gives way to one for everyone.
	bool IsAnotherCinematicRunning() const;
	void GatherFeatureComponents();
	void StartLocally(AActor* InInitiatorActor);
	void TellCinematicObjects();

	// The manager component of the controller the last check ran for.
	UPROPERTY(Transient)
	UCinematicManagerComponent* CinematicManagerComponent = nullptr;
	UPROPERTY(Transient)
	AActor* InitiatorActor = nullptr;
	UPROPERTY(Transient)
	TArray<UCinematicFeatureComponent*> FeatureComponents;
	int32 RunCount = 0;
	int32 CompleteCount = 0;
	bool bSkipped = false;
	ECinematicStartCheck LastStartCheck = ECinematicStartCheck::NotChecked;
};
