/*
 * Runs a function, looked up by name on the task's owner, and turns its answer into the task's
 * result. SetOwner resolves receiver and function once; executing, ticking and aborting then work
 * from those stored pointers. The signature is checked first, because the call helpers write raw
 * parameter memory. A finish may arrive during the call or long after it, and bInCall decides
 * whether FinishExecuteOrAbort only records CurrentResult or tells the tree component directly.
 */
#include "Game/AI/BehaviorTree/ZRNBTTaskCallBP.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "GameFramework/Pawn.h"
#include "Quillark.h"
#include "UObject/BoolProperty.h"
#include "UObject/EnumProperty.h"
#include "UObject/FieldIterator.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"

namespace
{
// Accepts both ways a one-byte enum parameter can be declared: an enum property, or a byte
// property tied to the enum. The size matters because CallLatent writes a one-byte value.
bool IsReasonProperty(const FProperty& Property)
{
	const UEnum* Reason = StaticEnum<EZRNBTTaskCallBP_Reason>();
	if (const FEnumProperty* Enum = CastField<FEnumProperty>(&Property))
	{
		return Enum->GetEnum() == Reason && Enum->GetUnderlyingProperty() != nullptr && Enum->GetUnderlyingProperty()->GetSize() == 1;
	}
	const FByteProperty* Byte = CastField<FByteProperty>(&Property);
	return Byte != nullptr && Byte->GetEnum() == Reason;
}

// The latent shape: (a call task, a reason), nothing returned. The one-shot shape: nothing in, a
// bool out.
bool HasShape(const UFunction& Function, bool bOneShot)
{
	TArray<const FProperty*> Params;
	const FProperty* Return = nullptr;
	for (TFieldIterator<FProperty> It(&Function); It; ++It)
	{
		// Tested first because a return value carries the parameter flag too. Blueprint locals
		// carry neither flag and are skipped.
		if (It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Return = *It;
		}
		else if (It->HasAnyPropertyFlags(CPF_Parm))
		{
			Params.Add(*It);
		}
	}
	if (bOneShot)
	{
		return Params.Num() == 0 && Return != nullptr && CastField<FBoolProperty>(Return) != nullptr;
	}
	const FObjectPropertyBase* Node = Params.Num() == 2 ? CastField<FObjectPropertyBase>(Params[0]) : nullptr;
	// The node parameter may be typed as this class or one of its parents, since CallLatent stores
	// this in it; a narrower type is refused.
	return Return == nullptr && Node != nullptr && UZRNBTTaskCallBP::StaticClass()->IsChildOf(Node->PropertyClass) && IsReasonProperty(*Params[1]);
}
} // namespace

UZRNBTTaskCallBP::UZRNBTTaskCallBP()
{
	// Each running tree needs its own copy: the run state and the named values live in members,
	// and the copy's outer is the tree component that FinishExecuteOrAbort casts to.
	bCreateNodeInstance = true;
	bNotifyTick = true;
	bNotifyTaskFinished = true;
}

UFunction* UZRNBTTaskCallBP::FindCallableFunction() const
{
	// A dead receiver, an unset name or a missing function gives null silently; only a wrong shape
	// is warned about.
	UFunction* Found = IsValid(Receiver) && !ReciveFunction.IsNone() ? Receiver->FindFunction(ReciveFunction) : nullptr;
	if (Found == nullptr || HasShape(*Found, bOneShot))
	{
		return Found;
	}
	// Once a node of a tree: every enemy running the tree would say it again.
	static TSet<FString> Warned;
	const FString Key = FString::Printf(TEXT("%s/%s/%s"), GetTreeAsset() != nullptr ? *GetTreeAsset()->GetPathName() : TEXT("?"), *GetNodeName(), *ReciveFunction.ToString());
	if (!Warned.Contains(Key))
	{
		Warned.Add(Key);
		UE_LOG(LogQuillark, Warning, TEXT("%s: %s has a function %s, but not of the shape a %s call needs; the task does not call it"), *Key, *Receiver->GetName(),
			*ReciveFunction.ToString(), bOneShot ? TEXT("one-shot") : TEXT("latent"));
	}
	return nullptr;
}

void UZRNBTTaskCallBP::SetOwner(AActor* InActorOwner)
{
	ActorOwner = InActorOwner;
	Receiver = InActorOwner;
	// With bCallPawn but no pawn at this moment, the controller stays the receiver.
	if (const AAIController* Controller = Cast<AAIController>(InActorOwner); bCallPawn && Controller != nullptr && Controller->GetPawn() != nullptr)
	{
		Receiver = Controller->GetPawn();
	}
	// Comes last because the lookup reads Receiver. A pawn possessed later is not picked up until
	// SetOwner runs again.
	Function = FindCallableFunction();
}

void UZRNBTTaskCallBP::CallLatent(EZRNBTTaskCallBP_Reason Reason)
{
	// The receiver may have been destroyed since SetOwner. Callers have already ruled out a null
	// Function.
	if (!IsValid(Receiver))
	{
		return;
	}
	TArray<uint8, TInlineAllocator<32>> Parms;
	Parms.SetNumZeroed(Function->ParmsSize);
	Function->InitializeParms(Parms.GetData());
	// The iterator's first two properties are the task and the reason. HasShape proved their
	// number, order and types, and these unchecked writes rely on that.
	TFieldIterator<FProperty> It(Function);
	*It->ContainerPtrToValuePtr<UZRNBTTaskCallBP*>(Parms.GetData()) = this;
	++It;
	*It->ContainerPtrToValuePtr<EZRNBTTaskCallBP_Reason>(Parms.GetData()) = Reason;
	Receiver->ProcessEvent(Function, Parms.GetData());
	Function->DestroyParms(Parms.GetData());
}

bool UZRNBTTaskCallBP::CallOneShot()
{
	if (!IsValid(Receiver))
	{
		return false;
	}
	// The block holds the one bool, false until the function answers.
	TArray<uint8, TInlineAllocator<8>> Parms;
	Parms.SetNumZeroed(FMath::Max<int32>(Function->ParmsSize, 1));
	Function->InitializeParms(Parms.GetData());
	Receiver->ProcessEvent(Function, Parms.GetData());
	// Copied out before DestroyParms ends the life of the values in the block.
	const bool bSuccess = *Function->GetReturnProperty()->ContainerPtrToValuePtr<bool>(Parms.GetData());
	Function->DestroyParms(Parms.GetData());
	return bSuccess;
}

EBTNodeResult::Type UZRNBTTaskCallBP::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// AbortTask sets this flag and only this line clears it; left over from an earlier abort, it
	// would turn this run's finish into an abort.
	bAborting = false;
	if (Function == nullptr)
	{
		CurrentResult = EBTNodeResult::Failed;
		return CurrentResult;
	}
	// Set before the call, because the function may finish the task inside it and overwrite this.
	// If it does not, InProgress is returned and a later tick or event must finish the task.
	CurrentResult = EBTNodeResult::InProgress;
	bInCall = true;
	if (bOneShot)
	{
		const bool bSuccess = CallOneShot();
		// Takes the same path as a latent finish, but with bInCall set it only records the result.
		// A function returning false with bOneShotForceSucceed gives false || true, so Succeeded.
		FinishExecuteOrAbort(bSuccess || bOneShotForceSucceed);
	}
	else
	{
		CallLatent(EZRNBTTaskCallBP_Reason::Execute);
	}
	bInCall = false;
	return CurrentResult;
}

void UZRNBTTaskCallBP::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float InDeltaSeconds)
{
	if (Function != nullptr && !bOneShot)
	{
		// Stored before the call so that the function can read it through GetDeltaSeconds.
		DeltaSeconds = InDeltaSeconds;
		// Not in a call: a finish reported here ends the task at once.
		CallLatent(EZRNBTTaskCallBP_Reason::Tick);
	}
}

EBTNodeResult::Type UZRNBTTaskCallBP::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	bAborting = true;
	const bool bHasFunction = Function != nullptr;
	// Without a function nobody could report the end of the abort, so it ends here.
	CurrentResult = bHasFunction ? EBTNodeResult::InProgress : EBTNodeResult::Aborted;
	if (!bHasFunction || bOneShot)
	{
		return CurrentResult;
	}
	// Lets the function finish the abort within the call: CurrentResult becomes Aborted and is
	// returned below. Otherwise the abort stays in progress until FinishExecuteOrAbort is called
	// later.
	bInCall = true;
	CallLatent(EZRNBTTaskCallBP_Reason::Abort);
	bInCall = false;
	return CurrentResult;
}

void UZRNBTTaskCallBP::FinishExecuteOrAbort(bool bSuccess)
{
	UBehaviorTreeComponent* OwnerComp = Cast<UBehaviorTreeComponent>(GetOuter());
	// While aborting, bSuccess has no effect: the only outcome is Aborted.
	if (IsTaskAborting())
	{
		if (bInCall)
		{
			CurrentResult = EBTNodeResult::Aborted;
		}
		else if (OwnerComp != nullptr)
		{
			FinishLatentAbort(*OwnerComp);
		}
		return;
	}
	const EBTNodeResult::Type Result = bSuccess ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
	// Inside ExecuteTask the result travels back as the return value; telling the tree here as
	// well would report it twice.
	if (bInCall)
	{
		CurrentResult = Result;
	}
	else if (OwnerComp != nullptr)
	{
		FinishLatentTask(*OwnerComp, Result);
	}
}

bool UZRNBTTaskCallBP::IsTaskExecuting() const
{
	const UBehaviorTreeComponent* OwnerComp = Cast<UBehaviorTreeComponent>(GetOuter());
	// The tree has a separate status for an aborting task, so this is false during an abort.
	return OwnerComp != nullptr && OwnerComp->GetTaskStatus(this) == EBTTaskStatus::Active;
}

float UZRNBTTaskCallBP::GetFloat(FName VarName) const
{
	// A name never set reads as zero, so the caller cannot tell it from a stored zero. The other
	// getters fall back in the same way.
	const float* Found = FloatVariables.Find(VarName);
	return Found != nullptr ? *Found : 0.f;
}

int32 UZRNBTTaskCallBP::GetInt(FName VarName) const
{
	const int32* Found = IntVariables.Find(VarName);
	return Found != nullptr ? *Found : 0;
}

UObject* UZRNBTTaskCallBP::GetObject(FName VarName) const
{
	UObject* const* Found = ObjectVariables.Find(VarName);
	return Found != nullptr ? *Found : nullptr;
}

FVector UZRNBTTaskCallBP::GetVector(FName VarName) const
{
	const FVector* Found = VectorVariables.Find(VarName);
	return Found != nullptr ? *Found : FVector::ZeroVector;
}

void UZRNBTTaskCallBP::SetFloat(FName VarName, float Value)
{
	// Replaces any earlier value of that name. Each type has its own map, so one name can hold a
	// float and an int at once. ExecuteTask does not clear the maps, so values outlast a run.
	FloatVariables.Add(VarName, Value);
}

void UZRNBTTaskCallBP::SetInt(FName VarName, int32 Value)
{
	IntVariables.Add(VarName, Value);
}

void UZRNBTTaskCallBP::SetObject(FName VarName, UObject* Value)
{
	ObjectVariables.Add(VarName, Value);
}

void UZRNBTTaskCallBP::SetVector(FName VarName, FVector Value)
{
	VectorVariables.Add(VarName, Value);
}
