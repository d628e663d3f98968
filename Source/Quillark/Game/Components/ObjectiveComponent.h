/*
 * Declares one node of an objective tree, with the calls and events through which Blueprint
 * content drives and watches it. Content sets the node's own outcome or overrides the native
 * events, and the update derives the other two states from it and the children. Parent and child
 * refer to each other, and both links replicate together with the states, so clients can read the
 * tree. The blocked, modified and optional flags and the destroy timer do not replicate.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HUDDetailsData.h"
#include "Templates/SubclassOf.h"
#include "ZRNSceneComponent.h"
#include "ObjectiveComponent.generated.h"

class UHUDDetailsComponent;
class UObjectiveComponent;
class UObjectiveSystemComponent;
struct FSerializedObjectiveComponent;

// Success can still be raised to Complete, while Failure and Complete are final. The number itself
// is sent to analytics at the end of an objective, so renumbering would change what recorded
// values mean.
UENUM(BlueprintType)
enum class EObjectiveState : uint8
{
	Pending = 0,
	Success = 1,
	Failure = 2,
	Complete = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FObjectiveTickSignature, UObjectiveComponent*, ObjectiveComp, float, DeltaTime);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FObjectiveSignature, UObjectiveComponent*, ObjectiveComp);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FObjectiveChildSignature, UObjectiveComponent*, ObjectiveComp, UObjectiveComponent*, ChildObjectiveComp);

// One objective: its own outcome, the outcome of its children and the two combined, advanced by
// the objective system's tick on the server. A finished objective removes itself after a second of
// update time and, by default, takes its actor with it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UObjectiveComponent : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	UObjectiveComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

	// Asked on every update; a false answer sets the countdown back to a full second. A Blueprint
	// override replaces the base rule, including its wait for TotalState to leave Pending, unless
	// it calls the parent version.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Objective")
	bool CanDestroyObjective() const;
	virtual bool CanDestroyObjective_Implementation() const;
	// Runs after the children's update and before TotalState is combined, so an outcome set here
	// counts in the same update.
	UFUNCTION(BlueprintNativeEvent, Category = "Objective")
	void TickObjective(float DeltaTime);
	virtual void TickObjective_Implementation(float DeltaTime);
	// A parent calls this for its children. Calling it for a child separately as well would run
	// that child's destroy timer twice as fast.
	virtual void UpdateObjective(float DeltaTime);
	virtual void BeginObjective();
	virtual void EndObjective();
	// The base leaves the record untouched and returns true, so a subclass with data of its own
	// has to override it.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Objective")
	bool SerializeObjectiveData(UPARAM(ref) FSerializedObjectiveComponent& ObjectiveData, bool bSave);
	virtual bool SerializeObjectiveData_Implementation(FSerializedObjectiveComponent& ObjectiveData, bool bSave);
	// May be called more than once: after the first call the links are cleared, and the end is not
	// reported again.
	virtual void DestroyObjective();

	// The three outcome setters are ignored without authority or while blocked. They broadcast
	// nothing themselves, and TotalState follows at the next update.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetSuccess();
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetFailure();
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetComplete();
	// Setting the value it already has does nothing; a real change also marks the objective
	// modified.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetBlocked(bool bNewBlocked);
	UFUNCTION(BlueprintPure, Category = "Objective")
	bool IsBlocked() const { return bBlocked; }
	// Unlike SetBlocked, this raises no modified event.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetOptional(bool bNewOptional);
	// Broadcasts on each call with authority, even when the flag is already set.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void SetModified();
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void ClearModified();
	bool IsModified() const { return bModified; }
	// Unlike the begin and the end, this has no delegate: only the Blueprint event and analytics
	// hear of it.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void ContinueObjective();

	UFUNCTION(BlueprintCallable, Category = "Objective")
	void AddChildObjective(UObjectiveComponent* ChildObjective);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* AddChildObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* AddChildObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void RemoveChildObjective(UObjectiveComponent* ChildObjective);
	// bRecursive true searches the direct children only; false also their children. The reflected
	// name is kept for the content that calls it.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* FindChildObjective(FName InObjectiveName, bool bRecursive) const;
	UFUNCTION(BlueprintPure, Category = "Objective")
	void GetChildObjectives(TArray<UObjectiveComponent*>& OutChildObjectives) const;

	UFUNCTION(BlueprintPure, Category = "Objective")
	FName GetObjectiveName() const { return ObjectiveName; }
	UFUNCTION(BlueprintPure, Category = "Objective")
	EObjectiveState GetSelfState() const { return SelfState; }
	UFUNCTION(BlueprintPure, Category = "Objective")
	EObjectiveState GetChildState() const { return ChildState; }
	// This is the state a parent reads from its children, and the one that has to leave Pending
	// before the base rule allows destruction.
	UFUNCTION(BlueprintPure, Category = "Objective")
	EObjectiveState GetTotalState() const { return TotalState; }
	UFUNCTION(BlueprintPure, Category = "Objective")
	UObjectiveComponent* GetParentObjective() const { return ParentObjectiveComponent; }
	UFUNCTION(BlueprintPure, Category = "Objective")
	UObjectiveSystemComponent* GetObjectiveSystemComponent() const { return ObjectiveSystemComponent; }
	UFUNCTION(BlueprintPure, Category = "Objective")
	bool IsPrimaryObjective() const;

	UFUNCTION(BlueprintCallable, Category = "Objective|HUD")
	void SetHUDTitle(FText Title);
	UFUNCTION(BlueprintCallable, Category = "Objective|HUD")
	void SetHUDDescription(FText Description);
	UFUNCTION(BlueprintCallable, Category = "Objective|HUD")
	void SetHUDWidgetClass(TSubclassOf<UObject> WidgetClass);
	UFUNCTION(BlueprintCallable, Category = "Objective|HUD")
	void SetHUDDetails(const FHUDDetailsData& NewDetails);

	// The three BP events run with authority only, each before the analytics event and, for begin
	// and end, before the delegate.
	UFUNCTION(BlueprintImplementableEvent, Category = "Objective")
	void BP_BeginObjective();
	UFUNCTION(BlueprintImplementableEvent, Category = "Objective")
	void BP_ContinueObjective();
	UFUNCTION(BlueprintImplementableEvent, Category = "Objective")
	void BP_EndObjective();

	UPROPERTY(EditAnywhere, Replicated, Category = "Objective", meta = (DisableEditOnInstance))
	FName ObjectiveName;
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	FName DefaultParentObjectiveName;
	// While still pending, an optional child takes over its parent's outcome: Complete for a
	// parent's Success or Complete, Failure for its Failure.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Objective")
	bool bOptional = false;
	// The whole actor goes, with everything else on it, so an objective that shares its actor with
	// other components needs this off.
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	bool bDestroyOwner = true;
	// When off, the countdown does not start while the parent is valid; the parent's own
	// destruction still takes the child along.
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	bool bDestroyAsChild = true;

	// Fires before TotalState is combined, so a listener reads the TotalState of the previous
	// update.
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveTickSignature OnTickObjective;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSignature OnBeginObjective;
	// Fires when the objective leaves its parent or system, whatever the outcome, so a listener
	// has to read the state to tell success from failure.
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSignature OnEndObjective;
	// The objective system's delegate of the same name is broadcast right after this one.
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSignature OnObjectiveModified;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveChildSignature OnChildObjectiveAdded;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveChildSignature OnChildObjectiveRemoved;

	// While this is valid, DestroyObjective leaves the parent and does not call RemoveObjective on
	// the system.
	UPROPERTY(Replicated, Transient, Instanced)
	UObjectiveComponent* ParentObjectiveComponent = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_ChildObjectiveComponents, Transient, Instanced)
	TArray<UObjectiveComponent*> ChildObjectiveComponents;
	UPROPERTY(Transient, Instanced)
	TArray<UObjectiveComponent*> ClientLocalChildObjectiveComponents;
	UPROPERTY(Replicated, Transient, Instanced)
	UObjectiveSystemComponent* ObjectiveSystemComponent = nullptr;
	UPROPERTY(Transient, Instanced)
	UHUDDetailsComponent* HUDDetailsComponent = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_HUDDetailsData, Transient)
	FHUDDetailsData HUDDetailsData;
	// Change it through the setters: a direct write would skip the checks for authority, blocking
	// and final outcomes.
	UPROPERTY(Replicated, Transient)
	EObjectiveState SelfState = EObjectiveState::Pending;
	// Worked out anew on each update, so a value written by hand does not last.
	UPROPERTY(Replicated, Transient)
	EObjectiveState ChildState = EObjectiveState::Pending;
	UPROPERTY(Replicated, Transient)
	EObjectiveState TotalState = EObjectiveState::Pending;

	bool bBlocked = false;
	bool bModified = false;
	// Seconds of update time left once destruction is allowed; below zero means it has already
	// fired.
	float DestroyTimer = 1.f;

	// The restore of a saved record sets the state as the setters would, without their broadcast.
	void ApplySavedState(EObjectiveState State);
	// A client announces a replicated child once, whether its parent or the system sees it first.
	void AnnounceReplicatedChild(UObjectiveComponent* Child);

private:
	UFUNCTION()
	void OnRep_ChildObjectiveComponents(const TArray<UObjectiveComponent*>& OldChildObjectives);
	UFUNCTION()
	void OnRep_HUDDetailsData();

	bool HasObjectiveAuthority() const;
	void SetSelfStateFromTable(EObjectiveState Requested);
	void UpdateChildState(float DeltaTime);
	void AdvanceDestroyTimer(float DeltaTime);
	// Makes no authority check of its own; SetModified and UpdateObjective check before calling
	// it.
	void BroadcastModified();
	void DetachFromParent();
	void DetachChild(UObjectiveComponent* Child);
	void SendObjectiveAnalytics(const TCHAR* EventName, bool bWithState) const;
	UHUDDetailsComponent* FindHUDDetails();
	void ChangeHUDDetails(TFunctionRef<void(FHUDDetailsData&)> Change);

	// The children as the update found them; each child references itself from its parent's list.
	TArray<UObjectiveComponent*> UpdateSnapshot;
};
