#pragma once

#include "CoreMinimal.h"
#include "BTNodeTypes.generated.h"

class UBehaviorTreeComponent;

AIMODULE_API DECLARE_LOG_CATEGORY_EXTERN(LogBehaviorTree, Log, All);

// How a task or a branch ended, or that it is still running.
UENUM(BlueprintType)
namespace EBTNodeResult
{
	enum Type : int
	{
		Succeeded,
		Failed,
		Aborted,
		InProgress,
	};
}

// Why a node's memory is being set up: a fresh tree instance, or one brought back whose memory was kept.
namespace EBTMemoryInit
{
	enum Type : int
	{
		Initialize,
		RestoringSubtree,
	};
}

// Why a node's memory is being let go: the instance is destroyed, or kept for a later restore.
namespace EBTMemoryClear
{
	enum Type : int
	{
		Destroy,
		StoreSubtree,
	};
}

// What a decorator stops when its condition changes: nothing, its own running branch, the
// branches after it (to run its own), or whichever of the two applies.
UENUM(BlueprintType)
namespace EBTFlowAbortMode
{
	enum Type : int
	{
		None,
		LowerPriority,
		Self,
		Both,
	};
}

// What a decorator watching a value asks for: a new search only when its result changed, or also
// when the value changed and the result still passes (the running branch starts over).
namespace EBTDecoratorAbortRequest
{
	enum Type : int
	{
		ConditionResultChanged,
		ConditionPassing,
	};
}

// When a decorator watching a blackboard value asks for a new search: on every change of the
// value, or only when its result changed.
UENUM(BlueprintType)
namespace EBTBlackboardRestart
{
	enum Type : int
	{
		ValueChange,
		ResultChange,
	};
}

// A composite's answers besides a child index.
namespace BTSpecialChild
{
	constexpr int32 NotInitialized = -1;
	constexpr int32 ReturnToParent = -2;
}

namespace EBTTaskStatus
{
	enum Type : int
	{
		Active,
		Aborting,
		Inactive,
	};
}

// One search for the next task: which component runs it, and its id (a new one for every search).
struct AIMODULE_API FBTNodeSearchData
{
	explicit FBTNodeSearchData(UBehaviorTreeComponent& InOwnerComp)
		: OwnerComp(InOwnerComp)
	{
	}

	UBehaviorTreeComponent& OwnerComp;
	int32 SearchId = 0;
	// The instance the searched nodes belong to.
	int32 InstanceIdx = 0;

	// Set by the component. A search that switches to a higher-priority branch goes straight
	// down to the decorator that asked for it (SearchStart) and gives up on reaching a node at or
	// after SearchEnd (the running branch keeps running).
	const class UBTDecorator* SearchStart = nullptr;
	int32 SearchEnd = INDEX_NONE;
	bool bSearchEndReached = false;
	// Steps taken and allowed: a search that cycles through its children stops at the cap.
	int32 Steps = 0;
	int32 MaxSteps = 0;
	bool bCapReached = false;
};
