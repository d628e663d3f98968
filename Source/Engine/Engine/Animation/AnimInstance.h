#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimMontage.h"
#include "Animation/RootMotionMovementParams.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "AnimInstance.generated.h"

class AActor;
class APawn;
class USkeletalMeshComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageBlendingOutStartedMCDelegate, UAnimMontage*, Montage, bool, bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageEndedMCDelegate, UAnimMontage*, Montage, bool, bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMontageStarted, UAnimMontage*, Montage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayMontageAnimNotifyDelegate, FName, NotifyName, const FBranchingPointNotifyPayload&, BranchingPointPayload);

// The animation of one skeletal mesh component, without a graph: montages play and blend by
// weight and advance with the component's pose tick.
//
// Montage_Play starts a montage at a rate from a start position, stopping (interrupting) the
// active montages of its group first (with bStopAllMontages; montages of other groups play on
// beside it), and returns its length (or its duration at that rate); 0 and nothing played for
// no montage, a zero length or a rate that is not finite. The new instance's weight rises from 0
// to 1 over the blend-in (the montage's, or the one given to Montage_PlayWithBlendIn), and the
// instances it stops blend out over that same time and curve. Advancing moves the position by
// delta x rate x the montage's rate scale; notify windows the position enters, moves inside and
// leaves call NotifyBegin, NotifyTick and NotifyEnd (a window jumped over in one step still gets
// its begin and end); instant notifies fire as the position passes them. At the end the montage
// broadcasts OnMontageBlendingOut, then OnMontageEnded, once each, not interrupted. A stop or a
// newer montage ends the notify windows it is in and broadcasts OnMontageBlendingOut
// (interrupted) at once; the instance is then no longer active, holds its position, fires no
// notifies and blends out over the stop's time with its montage's blend-out curve, and
// OnMontageEnded (interrupted) follows when its weight reaches 0, with the events of the update
// that got it there. A stop with no blend-out time (or on an instance of weight 0) ends it at
// once. Handlers may bind and unbind (themselves too) and may destroy the owner during any
// broadcast.
//
// Sections: at the end of a section play goes on at the start of its next section (a section
// that leads to itself loops) and the montage ends at the end of a section without one; the
// step's rest carries over, and the windows of each piece of the step tick with their share of
// the frame. Backwards play follows the links in reverse. A jump moves the position without
// firing the notifies between; windows it leaves end and those it lands in begin on the next
// advance.
//
// Each instance may carry its own blending-out and ended delegates (Montage_SetBlendingOutDelegate,
// Montage_SetEndDelegate); they run before the anim instance's broadcasts of the same event.
// Notifies of a montage get a payload naming the instance that plays it; the montage notify and
// notify window classes hand it on through OnPlayMontageNotifyBegin and OnPlayMontageNotifyEnd.
//
// Root motion: a playing montage whose track sequence extracts root motion adds the root's motion
// over each advance to the gathered root motion, weighted by the montage's weight, until the
// character's movement takes it (ConsumeExtractedRootMotion).
//
// Notifies and montage endings found while advancing are queued; the component dispatches them
// right after its own pose tick, and the caller of TickPose dispatches them itself.
UCLASS(Blueprintable, Transient)
class ENGINE_API UAnimInstance : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FOnMontageBlendingOutStartedMCDelegate OnMontageBlendingOut;

	UPROPERTY(BlueprintAssignable)
	FOnMontageEndedMCDelegate OnMontageEnded;

	UPROPERTY(BlueprintAssignable)
	FPlayMontageAnimNotifyDelegate OnPlayMontageNotifyBegin;

	UPROPERTY(BlueprintAssignable)
	FPlayMontageAnimNotifyDelegate OnPlayMontageNotifyEnd;

	UPROPERTY(BlueprintAssignable)
	FOnMontageStarted OnMontageStarted;

	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.f, EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength, float InTimeToStartMontageAt = 0.f, bool bStopAllMontages = true);
	// Montage_Play with a blend-in of its own instead of the montage's.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float Montage_PlayWithBlendIn(UAnimMontage* MontageToPlay, const FAlphaBlendArgs& BlendIn, float InPlayRate = 1.f, EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength, float InTimeToStartMontageAt = 0.f, bool bStopAllMontages = true);
	// Stops the montage's active instances (every active one when none is given), each blending
	// out over InBlendOutTime with its montage's blend-out curve.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
	// Montage_Stop with a blend-out of its own, time and curve.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_StopWithBlendOut(const FAlphaBlendArgs& BlendOut, const UAnimMontage* Montage = nullptr);
	// Stops the active instances of the group's montages, as Montage_Stop does.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_StopGroupByName(float InBlendOutTime, FName GroupName);
	void StopAllMontages(float BlendOut) { Montage_Stop(BlendOut); }
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool Montage_IsPlaying(const UAnimMontage* Montage) const;
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	float Montage_GetPosition(const UAnimMontage* Montage) const;
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_SetPosition(const UAnimMontage* Montage, float NewPosition);
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	float Montage_GetPlayRate(const UAnimMontage* Montage) const;
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate = 1.f);
	// Every playing instance of the montage (of any montage for none) moves to the section's start,
	// or just inside its end when playing backwards; a name the montage lacks changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage = nullptr);
	// Links a section to the one play goes on with after it (None: the montage ends after it), for
	// the playing instances only.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_SetNextSection(FName SectionNameToChange, FName NextSection, const UAnimMontage* Montage = nullptr);
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	FName Montage_GetCurrentSection(const UAnimMontage* Montage = nullptr) const;
	// The delegate of the montage's playing instance (of the active one for none), replacing the
	// one it had; nothing without such an instance.
	void Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage = nullptr);
	void Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage = nullptr);
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	UAnimMontage* GetCurrentActiveMontage() const;
	FAnimMontageInstance* GetActiveMontageInstance() const;
	FAnimMontageInstance* GetActiveInstanceForMontage(const UAnimMontage* Montage) const;
	FAnimMontageInstance* GetMontageInstanceForID(int32 MontageInstanceID) const;
	bool IsAnyMontagePlaying() const { return MontageInstances.Num() > 0; }
	// The active, playing instance of a montage with root motion (the heaviest one), or null.
	FAnimMontageInstance* GetRootMotionMontageInstance() const;
	bool IsPlayingRootMotion() const { return GetRootMotionMontageInstance() != nullptr; }
	// The root motion of the updates since it was last taken, scaled by Alpha; cleared.
	FRootMotionMovementParams ConsumeExtractedRootMotion(float Alpha = 1.f);
	// A named float curve of the active montage at its position; false without one.
	bool GetCurveValue(FName CurveName, float& OutValue) const;

	USkeletalMeshComponent* GetOwningComponent() const;
	AActor* GetOwningActor() const;
	APawn* TryGetPawnOwner() const;

	// Called by the owning component: set-up once, then one update per pose tick.
	void InitializeAnimation();
	// Undoes the set-up: its montages stop at once; a later InitializeAnimation sets it up again.
	void UninitializeAnimation();
	void UpdateAnimation(float DeltaSeconds);
	// Runs the notifies and montage endings queued by updates, in order.
	void DispatchQueuedAnimEvents();
	bool HasQueuedAnimEvents() const { return QueuedEvents.Num() > 0; }

	virtual void NativeInitializeAnimation() {}
	// On the game thread before each update (and before NativeUpdateAnimation): the place to copy
	// what the update reads from the owner.
	virtual void PreUpdateAnimation(float DeltaSeconds) {}
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}
	// Runs the instance's handler of a named notify, its function AnimNotify_<NotifyName> (as a
	// montage's notify without an object does); false when it has none.
	bool TriggerAnimNotifyByName(FName NotifyName);
	// An instant notify about to run (notify windows do not come here): true when the anim
	// instance has handled it, and the notify's own handling is skipped.
	virtual bool HandleNotify(const FAnimNotifyEvent& AnimNotifyEvent) { return false; }
	// A montage instance stops (ended or interrupted), before OnMontageEnded.
	virtual void OnMontageInstanceStopped(FAnimMontageInstance& StoppedMontageInstance) {}

	// The proxy, made on first use by CreateAnimInstanceProxy. On the game thread it is handed out
	// only once the owning component's running evaluation has finished; the graph's own steps
	// (which run inside that evaluation) take it with GetProxyOnAnyThread.
	template <typename T = FAnimInstanceProxy>
	T& GetProxyOnGameThread()
	{
		WaitForParallelEvaluation();
		return static_cast<T&>(GetProxy());
	}
	template <typename T = FAnimInstanceProxy>
	T& GetProxyOnAnyThread()
	{
		return static_cast<T&>(GetProxy());
	}
	// Every montage instance, oldest first, blending out ones included.
	const TArray<TSharedPtr<FAnimMontageInstance>>& GetMontageInstances() const { return MontageInstances; }
	// Stops one of this anim instance's active montage instances (FAnimMontageInstance::Stop).
	void StopInstance(FAnimMontageInstance& Instance, const FAlphaBlendArgs& BlendOut, bool bInterrupt);

	virtual void BeginDestroy() override;
	// Playing montages stay alive while they play.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	virtual FAnimInstanceProxy* CreateAnimInstanceProxy() { return new FAnimInstanceProxy(this); }
	// Builds the instance's graph out of node members, once before it is initialised: the root
	// node, the nodes with a game-thread pre-update, the sub-instance input (no graph: the mesh
	// keeps its reference pose).
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) {}

private:
	FAnimInstanceProxy& GetProxy();
	void WaitForParallelEvaluation() const;

	enum class EQueuedEventKind : uint8
	{
		Notify,
		StateBegin,
		StateTick,
		StateEnd,
		MontageEnded,
		// A stopped instance finished its blend-out: its blending out was told at the stop.
		MontageBlendedOut,
	};

	struct FQueuedAnimEvent
	{
		EQueuedEventKind Kind = EQueuedEventKind::Notify;
		TWeakObjectPtr<UObject> Notify;
		TWeakObjectPtr<UAnimMontage> Montage;
		float Value = 0.f;
		TSharedPtr<FAnimMontageInstance> Instance;
		int32 MontageInstanceID = INDEX_NONE;
		// The event within the montage's Notifies.
		int32 NotifyIndex = INDEX_NONE;
		bool bReachedEnd = false;
	};

	void AdvanceInstance(const TSharedPtr<FAnimMontageInstance>& Instance, float DeltaSeconds);
	// Moves the position by a step of play time across linked sections; true when the montage
	// reached its end (of a section without a next one).
	bool AdvanceThroughSections(FAnimMontageInstance& Instance, float Step, float DeltaSeconds);
	// The section a step from the position runs in and its bounds (the whole montage without
	// sections; the lead-in before a late first section is INDEX_NONE).
	static int32 SectionOfStep(const UAnimMontage& Montage, float Position, bool bForward, float& OutStart, float& OutEnd);
	static int32 NextSectionOf(const FAnimMontageInstance& Instance, int32 Section);
	static int32 PreviousSectionOf(const FAnimMontageInstance& Instance, int32 Section);
	void QueueNotifyCrossings(FAnimMontageInstance& Instance, float OldPosition, float NewPosition, float DeltaSeconds);
	void QueueState(EQueuedEventKind Kind, const FAnimMontageInstance& Instance, int32 NotifyIndex, float Value, bool bReachedEnd = false);
	FBranchingPointNotifyPayload MakePayload(UAnimMontage* Montage, int32 NotifyIndex, int32 MontageInstanceID, bool bReachedEnd) const;
	// Stops the active instances whose montage matches, each with the blend-out given for it.
	void StopMatching(TFunctionRef<bool(const UAnimMontage*)> Matches, TFunctionRef<FAlphaBlendArgs(const UAnimMontage*)> BlendOutOf);
	void StopGroup(FName GroupName, TFunctionRef<FAlphaBlendArgs(const UAnimMontage*)> BlendOutOf);
	// Stops an active instance: ends it now without a blend-out, else tells its blending out and
	// leaves it to blend out.
	void StopMontageInstance(const TSharedPtr<FAnimMontageInstance>& Instance, const FAlphaBlendArgs& BlendOut, bool bInterrupted);
	// Removes the instance and runs its ending now (blending out, stopped, ended).
	void EndInstance(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted);
	// Ends the notify windows the instance is in, at once.
	void CloseNotifyStates(FAnimMontageInstance& Instance);
	// Moves the weights of the instances and queues the ending of those that finished blending out.
	void UpdateMontageWeights(float DeltaSeconds);
	// The ending's broadcasts, blending out and then the end (each false when this anim instance
	// went away during them).
	bool BroadcastEnded(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted);
	bool BroadcastBlendingOut(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted);
	bool BroadcastStopped(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted);
	void RunQueuedEvent(const FQueuedAnimEvent& Event);
	// A stopped instance nothing holds any more, made new, or a fresh one.
	TSharedPtr<FAnimMontageInstance> MakeMontageInstance();
	// Removes a stopped instance from the playing ones and keeps it for reuse.
	void RetireInstance(const TSharedPtr<FAnimMontageInstance>& Instance);

	// A copy of the playing instances to walk while handlers may change the list: a few fit
	// without the heap.
	using FInstanceSnapshot = TArray<TSharedPtr<FAnimMontageInstance>, TInlineAllocator<4>>;

	TArray<TSharedPtr<FAnimMontageInstance>> MontageInstances;
	// Stopped instances kept so that starting a montage allocates nothing once warm; one is
	// reused only when no queued event or snapshot holds it any more.
	TArray<TSharedPtr<FAnimMontageInstance>> SpareMontageInstances;
	TArray<FQueuedAnimEvent> QueuedEvents;
	FRootMotionMovementParams ExtractedRootMotion;
	TUniquePtr<FAnimInstanceProxy> AnimInstanceProxy;
	int32 LastInstanceID = 0;
	bool bInitialized = false;
};
