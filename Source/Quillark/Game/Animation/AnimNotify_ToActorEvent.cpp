/*
 * Looks up a function by name on the actor that owns the anim instance and calls it through
 * reflection. Notify filters by the function's flags, then CallOn checks its signature before
 * building any arguments. A missing function or an unsuitable signature is skipped silently.
 */
#include "AnimNotify_ToActorEvent.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/FieldIterator.h"
#include "UObject/Function.h"
#include "UObject/ObjectProperty.h"

FString UAnimNotify_ToActorEvent::GetNotifyName() const
{
	return FString::Printf(TEXT("%s:%i"), *EventName.ToString(), CustomInt);
}

FName UAnimNotify_ToActorEvent::GetFunctionName() const
{
	// With the prefix, an EventName of Open looks for AnimNotify_Open.
	return bAnimNotifyPrefix ? FName(*FString::Printf(TEXT("AnimNotify_%s"), *EventName.ToString())) : EventName;
}

void UAnimNotify_ToActorEvent::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	const UAnimInstance* AnimInstance = MeshComp != nullptr ? MeshComp->GetAnimInstance() : nullptr;
	AActor* Actor = AnimInstance != nullptr ? AnimInstance->GetOwningActor() : nullptr;
	if (!IsValid(Actor))
	{
		return;
	}
	UFunction* Function = Actor->FindFunction(GetFunctionName());
	// Either flag is enough.
	if (Function != nullptr && Function->HasAnyFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintEvent))
	{
		CallOn(*Actor, *Function);
	}
}

void UAnimNotify_ToActorEvent::CallOn(AActor& Actor, UFunction& Function)
{
	if (Function.NumParms == 0)
	{
		Actor.ProcessEvent(&Function, nullptr);
		return;
	}
	TFieldIterator<FProperty> It(&Function);
	// NumParms counts a return value too, so a function with only a return value gets this far and
	// is rejected by the CPF_ReturnParm test below.
	const FObjectPropertyBase* Parameter = Function.NumParms == 1 && It ? CastField<FObjectPropertyBase>(*It) : nullptr;
	// An object parameter of another class would receive an object it cannot be.
	if (Parameter == nullptr || Parameter->HasAnyPropertyFlags(CPF_ReturnParm) || !IsA(Parameter->PropertyClass))
	{
		return;
	}
	// ProcessEvent reads arguments from a raw buffer laid out as the function expects. The buffer
	// must be sized and initialized before the object is written, and its values destroyed only
	// after the call.
	TArray<uint8, TInlineAllocator<32>> Parms;
	Parms.SetNumZeroed(Function.ParmsSize);
	Function.InitializeParms(Parms.GetData());
	Parameter->SetObjectPropertyValue(Parameter->ContainerPtrToValuePtr<void>(Parms.GetData()), this);
	Actor.ProcessEvent(&Function, Parms.GetData());
	Function.DestroyParms(Parms.GetData());
}
