#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "LatentActionManager.generated.h"

class FPendingLatentAction;

// Where a Blueprint node goes on when its latent action finishes: the function to call on the
// callback target (an event graph), the output link passed to it, and the node's identity.
USTRUCT(BlueprintType)
struct ENGINE_API FLatentActionInfo
{
	GENERATED_BODY()

	FLatentActionInfo() = default;
	FLatentActionInfo(int32 InLinkage, int32 InUUID, const TCHAR* InFunctionName, UObject* InCallbackTarget)
		: Linkage(InLinkage), UUID(InUUID), ExecutionFunction(InFunctionName), CallbackTarget(InCallbackTarget)
	{
	}

	UPROPERTY()
	int32 Linkage = -1;

	UPROPERTY()
	int32 UUID = -1;

	UPROPERTY()
	FName ExecutionFunction;

	UPROPERTY()
	UObject* CallbackTarget = nullptr;
};

/*
 * What one update of a latent action answers.
 *
 * DoneIf(true) removes the action after the update; FinishAndTriggerIf(true, ...) removes it and
 * fires its output link once. TriggerLink fires a link without finishing. Links fire after the
 * update returned, in the order they were asked for.
 */
class ENGINE_API FLatentResponse
{
public:
	explicit FLatentResponse(float InDeltaTime) : DeltaTime(InDeltaTime) {}

	FLatentResponse& DoneIf(bool Condition)
	{
		bRemoveAction |= Condition;
		return *this;
	}
	FLatentResponse& TriggerLink(FName ExecutionFunction, int32 LinkID, const FWeakObjectPtr& InCallbackTarget);
	FLatentResponse& FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 LinkID, const FWeakObjectPtr& InCallbackTarget);
	float ElapsedTime() const { return DeltaTime; }

private:
	friend class FLatentActionManager;

	struct FExecutionInfo
	{
		FName ExecutionFunction;
		int32 LinkID = -1;
		FWeakObjectPtr CallbackTarget;
	};

	TArray<FExecutionInfo> LinksToExecute;
	bool bRemoveAction = false;
	float DeltaTime = 0.f;
};

// A latent operation kept by the manager until it says it is done.
class ENGINE_API FPendingLatentAction
{
public:
	virtual ~FPendingLatentAction() = default;
	// Called once per processing of its object's actions.
	virtual void UpdateOperation(FLatentResponse& Response) { Response.DoneIf(true); }
	// The object the action is keyed on is gone; the action is then deleted.
	virtual void NotifyObjectDestroyed() {}
	// The action was removed without finishing; it is then deleted.
	virtual void NotifyActionAborted() {}
};

/*
 * The latent actions of a world (or of the game instance that owns it), keyed by the object
 * they belong to (a node's callback target) and the node's UUID.
 *
 * Contract:
 * - AddNewAction takes ownership. Callers first ask FindExistingAction so that a node started
 *   twice keeps one action; the manager does not refuse a duplicate itself.
 * - ProcessLatentActions(nullptr, Delta) updates every object's actions in the order the
 *   objects first got one, each object's in the order they were added. Actions added during
 *   processing first run at the next processing. An action whose object is gone gets
 *   NotifyObjectDestroyed and is deleted without running.
 * - A finished action's links fire after it was removed, so a continuation may start the same
 *   node again. Firing calls the target's function ExecutionFunction with the link as its one
 *   int32 argument, or with no argument when the function takes none; a target or function that
 *   is gone fires nothing.
 * - UWorld::Tick processes its manager once a frame after the primary tick pass and before the
 *   timers (not while the world is paused).
 */
class ENGINE_API FLatentActionManager
{
public:
	FLatentActionManager() = default;
	~FLatentActionManager();
	FLatentActionManager(const FLatentActionManager&) = delete;
	FLatentActionManager& operator=(const FLatentActionManager&) = delete;

	void AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction);
	FPendingLatentAction* FindExistingActionRaw(UObject* InActionObject, int32 UUID) const;
	template <typename TActionClass>
	TActionClass* FindExistingAction(UObject* InActionObject, int32 UUID) const
	{
		return static_cast<TActionClass*>(FindExistingActionRaw(InActionObject, UUID));
	}

	// Null: every object's actions.
	void ProcessLatentActions(UObject* InObject, float DeltaTime);
	int32 GetNumActionsForObject(TWeakObjectPtr<UObject> InObject) const;
	// Aborts and deletes the object's actions.
	void RemoveActionsForObject(TWeakObjectPtr<UObject> InObject);
	void RemoveAllActions();

	// Continues a node as a finished action's link would: the target's ExecutionFunction with
	// LinkID; nothing for a target or function that is gone. For actions that must continue a
	// node outside an update (their object went).
	static void ExecuteLink(FName ExecutionFunction, int32 LinkID, UObject* Target);

private:
	struct FEntry
	{
		int32 UUID = 0;
		TUniquePtr<FPendingLatentAction> Action;
	};
	struct FObjectActions
	{
		FWeakObjectPtr Object;
		TArray<FEntry> Actions;
	};

	void ProcessObjectActions(FObjectActions& Entry, float DeltaTime);
	static void ExecuteLinks(const FLatentResponse& Response);
	FObjectActions* FindObjectEntry(const UObject* InObject);
	const FObjectActions* FindObjectEntry(const UObject* InObject) const;

	TArray<TUniquePtr<FObjectActions>> Objects;
};
